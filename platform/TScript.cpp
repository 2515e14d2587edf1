#include "platform/TScript.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "platform/TScriptLibrary.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstdint>
#include <cstring>

namespace {

// An error outside any protected call ends the program; at least say why.
int panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    WriteErr("Lua error outside a protected call: %s", message ? message : "(not a text)");
    return 0;
}

// Opening the libraries can raise a memory error; run it protected.
int openLibraries(lua_State* L) {
    static const luaL_Reg kLibraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_COLIBNAME, luaopen_coroutine}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& lib : kLibraries) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    // Scripts come from the data set and the console; neither reads files
    // behind the kit's back.
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    TScriptLibrary::Install(L);
    return 0;
}

// Makes a thread and anchors it in the registry, so the collector keeps it
// while its host lives. Leaves the thread and its reference.
int makeThread(lua_State* L) {
    lua_newthread(L);
    lua_pushvalue(L, -1);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushinteger(L, ref);
    return 2;
}

// Around one protected call.
class BudgetedCall {
public:
    explicit BudgetedCall(lua_State* L) : mState(L) { TScriptBudget::Begin(L); }
    ~BudgetedCall() { TScriptBudget::End(mState); }
    BudgetedCall(const BudgetedCall&) = delete;
    BudgetedCall& operator=(const BudgetedCall&) = delete;

private:
    lua_State* mState;
};

}  // namespace

TScript::TScript(TScript* parent) : mParent(parent) {
    if (!parent) {
        mMemory = std::make_unique<TScriptBudget::Memory>();
        mState = lua_newstate(&TScriptBudget::Allocate, mMemory.get());
        if (!mState) {
            mLastError = "no memory for a Lua state";
            WriteDbg("Lua: %s", mLastError.c_str());
            return;
        }
        lua_atpanic(mState, panic);
        lua_pushcfunction(mState, openLibraries);
        if (!report(lua_pcall(mState, 0, 0, 0), "opening the libraries")) {
            lua_close(mState);
            mState = nullptr;
        }
        return;
    }
    lua_State* L = parent->mState;
    if (!L) {
        mLastError = "the parent host has no Lua state";
        return;
    }
    lua_pushcfunction(L, makeThread);
    if (lua_pcall(L, 0, 2, 0) != LUA_OK) {
        mLastError = lua_tostring(L, -1) ? lua_tostring(L, -1) : "thread not made";
        WriteDbg("Lua: %s", mLastError.c_str());
        lua_pop(L, 1);
        return;
    }
    mState = lua_tothread(L, -2);
    mThreadRef = int(lua_tointeger(L, -1));
    lua_pop(L, 2);
}

TScript::~TScript() {
    if (IsThread()) {
        // The parent must outlive its threads; the registry reference is what
        // kept this thread from the collector.
        if (mParent && mParent->mState) luaL_unref(mParent->mState, LUA_REGISTRYINDEX, mThreadRef);
    } else if (mState) {
        lua_close(mState);
    }
    mState = nullptr;
}

bool TScript::RunScript(const str& file) {
    if (!mState) return false;
    std::string bytes;
    if (!TFile::ReadWholeFile(file, bytes)) {
        mLastError = "cannot read script " + file;
        WriteDbg("Lua: %s", mLastError.c_str());
        return false;
    }
    const str chunk = "@" + file;
    BudgetedCall budget(mState);
    // Text only: precompiled chunks are not checked by Lua and could crash it.
    if (!report(luaL_loadbufferx(mState, bytes.data(), bytes.size(), chunk.c_str(), "t"), file.c_str()))
        return false;
    return report(lua_pcall(mState, 0, 0, 0), file.c_str());
}

bool TScript::DoLuaString(const char* text, int length, int) {
    if (!mState || !text) return false;
    const size_t size = length < 0 ? std::strlen(text) : size_t(length);
    BudgetedCall budget(mState);
    if (!report(luaL_loadbufferx(mState, text, size, "=console", "t"), "console")) return false;
    return report(lua_pcall(mState, 0, 0, 0), "console");
}

bool TScript::RunFunction(int nargs, int nresults) {
    if (!mState) return false;
    if (nargs < 0 || lua_gettop(mState) < nargs + 1) {
        mLastError = "no function to call";
        WriteDbg("Lua: %s", mLastError.c_str());
        return false;
    }
    BudgetedCall budget(mState);
    return report(lua_pcall(mState, nargs, nresults, 0), "function call");
}

TScript* TScript::NewThread() {
    if (!mState) return nullptr;
    auto* thread = new TScript(this);
    if (!thread->mState) {
        delete thread;
        return nullptr;
    }
    return thread;
}

bool TScript::report(int status, const char* what) {
    if (status == LUA_OK) return true;
    const char* message = lua_tostring(mState, -1);
    mLastError = message ? message : "error object is not a string";
    lua_pop(mState, 1);
    // A stopped call fails with its reason whatever error the script made
    // of it on the way out; a refused allocation names the cap.
    if (TScriptBudget::Reason() != TScriptBudget::Stop::None)
        mLastError = TScriptBudget::Message(TScriptBudget::Reason());
    else if (status == LUA_ERRMEM && TScriptBudget::MemoryRefused())
        mLastError = TScriptBudget::Message(TScriptBudget::Stop::Memory);
    WriteDbg("Lua error (%s): %s", what, mLastError.c_str());
    return false;
}
