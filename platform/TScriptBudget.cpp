#include "platform/TScriptBudget.h"

#include "platform/TSignals.h"

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// How it works: a count hook runs every kHookStep instructions of every
// thread that runs inside a call (threads a script makes inherit it). It
// spends the instructions and looks at the clock and the stop request; once
// the call is over a limit it sets the thread's hook to every instruction
// and raises the error there, and again at each next instruction, on
// whatever thread runs. Errors raised in a hook reach a message handler with
// hooks off; that is why the kit's xpcall calls its handler only after the
// error has unwound (TScriptLibrary).
namespace {

// Short enough that even instructions that compare or copy tens of
// megabytes come back to the hook well within a second.
constexpr int kHookStep = 100;
// Refused memory requests after which a call is stopped: Lua retries a
// refused request once after a full collection, so this lets a script
// recover from a few and keeps one that only retries from going on.
constexpr int kRefusalsToStop = 8;

struct Settings {
    int64_t instructions = TScriptBudget::kInstructions;
    double seconds = TScriptBudget::kSeconds;
    size_t memoryBytes = TScriptBudget::kMemoryBytes;
    double (*now)() = nullptr;
    bool unlimited = false;
};
Settings gSettings;

int gDepth = 0;
int64_t gInstructionsLeft = 0;
double gStartedAt = 0.0;
// When the clock was stopped for the game's work (below 0: it runs), and how
// much of the call's time that work has been excused so far.
double gPausedAt = -1.0;
double gExcused = 0.0;
TScriptBudget::Stop gStop = TScriptBudget::Stop::None;
int gRefusals = 0;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sets the call's clock going again; the time it stood still is excused, as
// far as the call's allowance for the game's work goes.
void resumeClock() {
    if (gPausedAt < 0.0) return;
    const double stood = TScriptBudget::Now() - gPausedAt;
    const double excused = std::clamp(stood, 0.0, std::max(0.0, TScriptBudget::kGameWorkSeconds - gExcused));
    gStartedAt += excused;
    gExcused += excused;
    gPausedAt = -1.0;
}

// The call's wall time so far, without the game's excused work.
double elapsed() { return (gPausedAt >= 0.0 ? gPausedAt : TScriptBudget::Now()) - gStartedAt; }

// Decides whether the call must stop now; the first reason found stays.
void lookForStop() {
    if (gStop != TScriptBudget::Stop::None) return;
    if (TSignals::StopRequested()) {
        gStop = TScriptBudget::Stop::Request;
    } else if (!gSettings.unlimited) {
        if (gInstructionsLeft < 0)
            gStop = TScriptBudget::Stop::Instructions;
        else if (elapsed() > gSettings.seconds)
            gStop = TScriptBudget::Stop::Time;
    }
}

void countHook(lua_State* L, lua_Debug*);

// From now on the thread fails at every instruction.
[[noreturn]] void raiseStop(lua_State* L) {
    if (lua_gethookcount(L) != 1) lua_sethook(L, countHook, LUA_MASKCOUNT, 1);
    const str message = TScriptBudget::Message(gStop);
    luaL_error(L, "%s", message.c_str());
    std::abort();  // luaL_error does not return
}

void countHook(lua_State* L, lua_Debug*) {
    if (gDepth == 0) return;
    // Lua runs: whatever game function stopped the clock called back into
    // the script or was left by an error.
    resumeClock();
    gInstructionsLeft -= lua_gethookcount(L);
    lookForStop();
    if (gStop != TScriptBudget::Stop::None) raiseStop(L);
    // A thread stopped in an earlier call counts in steps again.
    if (lua_gethookcount(L) != kHookStep) lua_sethook(L, countHook, LUA_MASKCOUNT, kHookStep);
}

}  // namespace

void TScriptBudget::Begin(lua_State* L) {
    if (gDepth++ == 0) {
        gInstructionsLeft = gSettings.instructions;
        gStartedAt = Now();
        gStop = Stop::None;
        gRefusals = 0;
        gPausedAt = -1.0;
        gExcused = 0.0;
    } else {
        // A game function runs Lua again: that is the script's time.
        resumeClock();
    }
    lua_sethook(L, countHook, LUA_MASKCOUNT, gStop == Stop::None ? kHookStep : 1);
}

void TScriptBudget::End(lua_State* L) {
    if (gDepth == 0 || --gDepth > 0) return;
    const bool collect = gRefusals > 0;
    gStop = Stop::None;
    gRefusals = 0;
    gPausedAt = -1.0;
    // What the stopped script held is garbage now; the next call gets the
    // memory back.
    if (collect) lua_gc(L, LUA_GCCOLLECT);
}

bool TScriptBudget::InCall() { return gDepth > 0; }

void TScriptBudget::Spend(lua_State* L, int64_t steps) {
    if (gDepth == 0) return;
    gInstructionsLeft -= steps;
    lookForStop();
    if (gStop != Stop::None) raiseStop(L);
}

TScriptBudget::Stop TScriptBudget::Reason() { return gStop; }

bool TScriptBudget::MemoryRefused() { return gRefusals > 0; }

str TScriptBudget::Message(Stop reason) {
    char text[160];
    switch (reason) {
        case Stop::Instructions:
            std::snprintf(text, sizeof text, "the script ran past its budget of %lld instructions and was stopped",
                          static_cast<long long>(gSettings.instructions));
            return text;
        case Stop::Time:
            std::snprintf(text, sizeof text, "the script ran past its %.1f seconds and was stopped", gSettings.seconds);
            return text;
        case Stop::Memory:
            std::snprintf(text, sizeof text, "the script went past its memory limit of %zu MiB and was stopped",
                          gSettings.memoryBytes >> 20);
            return text;
        case Stop::Request:
            return "the game is closing: the script was stopped";
        case Stop::None:
            break;
    }
    return str();
}

double TScriptBudget::Now() { return gSettings.now ? gSettings.now() : steadySeconds(); }

double TScriptBudget::SecondsLeft() {
    if (gDepth == 0) return gSettings.seconds;
    const double left = gSettings.seconds - elapsed();
    return left > 0.0 ? left : 0.0;
}

bool TScriptBudget::PauseClock() {
    if (gDepth == 0 || gPausedAt >= 0.0) return false;
    gPausedAt = Now();
    return true;
}

void TScriptBudget::ResumeClock() { resumeClock(); }

void* TScriptBudget::Allocate(void* memory, void* block, size_t oldSize, size_t newSize) {
    auto* m = static_cast<Memory*>(memory);
    // Lua passes a type tag, not a size, as the old size of a new block.
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        m->used -= held;
        return nullptr;
    }
    // Only a call's own requests are refused: the game's pushes between
    // calls must never fail outside a protected call.
    if (newSize > held && gDepth > 0 && m->used - held + newSize > gSettings.memoryBytes) {
        // The stop itself is raised at the next instruction: an allocator
        // must not raise.
        if (++gRefusals >= kRefusalsToStop && gStop == Stop::None) gStop = Stop::Memory;
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (!grown) return nullptr;
    m->used = m->used - held + newSize;
    return grown;
}

void TScriptBudget::SetInstructions(int64_t instructions) { gSettings.instructions = instructions; }
void TScriptBudget::SetSeconds(double seconds) { gSettings.seconds = seconds; }
void TScriptBudget::SetMemoryBytes(size_t bytes) { gSettings.memoryBytes = bytes; }
void TScriptBudget::SetClock(double (*now)()) { gSettings.now = now; }
void TScriptBudget::SetUnlimited(bool unlimited) { gSettings.unlimited = unlimited; }
void TScriptBudget::Reset() { gSettings = Settings{}; }
