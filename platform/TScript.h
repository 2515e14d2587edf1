#pragma once
// The Lua host: one Lua state (base, coroutine, string, table and math
// libraries only, with the guarded functions of TScriptLibrary) or a
// coroutine thread of another host's state. Script errors are written to the
// debug output and reported by the result; they never stop the program. Each
// call runs within the limits of TScriptBudget (instructions, wall time,
// memory, a stop request) and then stops with an error.
#include "platform/TScriptBudget.h"
#include "platform/str.h"

#include <memory>

struct lua_State;

class TScript {
public:
    // parent null: a new state. Otherwise a host on a new thread of parent's state.
    explicit TScript(TScript* parent = nullptr);
    virtual ~TScript();
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    lua_State* GetState() const { return mState; }
    bool IsThread() const { return mThreadRef != kNoRef; }

    // Loads and runs a script file (an asset name).
    bool RunScript(const str& file);
    // Runs a text; length -1 means up to the terminating zero.
    bool DoLuaString(const char* text, int length = -1, int unused = 0);
    // Calls the function pushed on the stack (under its nargs arguments) in
    // protected mode.
    bool RunFunction(int nargs, int nresults);
    // A new host on a coroutine thread of this state; the caller owns it and
    // deletes it before this host.
    TScript* NewThread();

    const str& GetLastError() const { return mLastError; }

private:
    static constexpr int kNoRef = -2;
    bool report(int status, const char* what);

    lua_State* mState = nullptr;
    // What the state's allocator counts; outlives the state.
    std::unique_ptr<TScriptBudget::Memory> mMemory;
    TScript* mParent = nullptr;
    int mThreadRef = kNoRef;
    str mLastError;
};
