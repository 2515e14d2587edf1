#pragma once
// What one call into Lua may spend: from the outermost call the kit makes
// (TScript's RunScript, DoLuaString, RunFunction) until it returns, calls
// made back into Lua inside it included. The limits:
// - instructions: kInstructions virtual-machine instructions; the kit's
//   guarded library functions (patterns, table moves, sorting) count their
//   own work in the same unit;
// - time: kSeconds of wall time, on a clock tests can replace; a script's
//   blocking requests wait at most until then (SecondsLeft). The game's own
//   work that a script calls (loading a comic's pictures, a level) is not
//   the script's: its clock stands still inside the game's functions
//   (PauseClock), up to kGameWorkSeconds a call, so that a slow machine does
//   not stop a script for the game's slowness;
// - a stop request (TSignals);
// - memory: every state made by TScript has an allocator capped at
//   kMemoryBytes. Inside a call a request beyond the cap fails as Lua's
//   memory error; after a few such failures the call is stopped, so that a
//   script cannot go on retrying.
// A call past a limit is over for good: every further instruction, and every
// further step of a guarded library function, fails again with the same
// error until the outermost call has returned, whatever protected calls,
// error handlers or coroutines the script puts in the way.
#include "platform/str.h"

#include <cstddef>
#include <cstdint>

struct lua_State;

class TScriptBudget {
public:
    static constexpr int64_t kInstructions = 200000000;  // about a second's work
    static constexpr double kSeconds = 2.0;
    static constexpr size_t kMemoryBytes = size_t(64) << 20;
    // The most of a call's wall time its game functions may take without
    // counting: enough for any script's loading, and a script that only
    // calls slow functions over and over still ends.
    static constexpr double kGameWorkSeconds = 10.0;

    enum class Stop { None, Instructions, Time, Memory, Request };

    // Around one call; the outermost call starts the budget afresh, and its
    // end forgets a stop (and collects what a refused allocation left).
    static void Begin(lua_State* L);
    static void End(lua_State* L);
    static bool InCall();

    // Spends steps of the running call's instructions and raises the stop
    // error on L when the call is over a limit (nothing outside a call).
    static void Spend(lua_State* L, int64_t steps);
    // Why the running call was stopped; None while it may go on.
    static Stop Reason();
    // The error a stopped call fails with.
    static str Message(Stop reason);
    // A memory request was refused for the cap in the running call.
    static bool MemoryRefused();

    // The clock, in seconds, and what is left of the running call's wall
    // time (all of it outside a call; never below 0).
    static double Now();
    static double SecondsLeft();

    // Around the game's work inside one of its functions a script called:
    // PauseClock stops the running call's clock (false outside a call or
    // when it stands still already), and ResumeClock, called when PauseClock
    // gave true, sets it going again. Lua code run meanwhile (a callback, a
    // nested call) sets it going too, as does an error that leaves the
    // function before ResumeClock: the clock runs whenever Lua does.
    static bool PauseClock();
    static void ResumeClock();

    // Lua allocator with the cap; its user data is a TScriptBudget::Memory.
    struct Memory {
        size_t used = 0;
    };
    static void* Allocate(void* memory, void* block, size_t oldSize, size_t newSize);

    // Settings, for tests and the kit's command line; Reset restores the
    // defaults. Unlimited drops the instruction and time limits (a stop
    // request and the memory cap still hold).
    static void SetInstructions(int64_t instructions);
    static void SetSeconds(double seconds);
    static void SetMemoryBytes(size_t bytes);
    static void SetClock(double (*now)());
    static void SetUnlimited(bool unlimited);
    static void Reset();
};
