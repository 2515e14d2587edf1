#include "platform/TScriptLibrary.h"

#include "platform/TScriptBudget.h"
#include "platform/TScriptPatterns.h"

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Calls the replaced function (upvalue 1) with the whole stack as its
// arguments and returns all its results.
int callOriginal(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// ---------------------------------------------------------------- base

// Stack after the protected call: function, handler, true, then the
// results, or the error.
int finishXpcall(lua_State* L, int status, lua_KContext) {
    if (status == LUA_OK || status == LUA_YIELD) return lua_gettop(L) - 2;
    lua_pushvalue(L, 2);
    lua_rotate(L, -2, 1);
    // The handler's own error stands in for its result.
    lua_pcall(L, 1, 1, 0);
    lua_pushboolean(L, 0);
    lua_rotate(L, -2, 1);
    return 2;
}

int guardedXpcall(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);
    return finishXpcall(L, lua_pcallk(L, n - 2, LUA_MULTRET, 0, 0, finishXpcall), 0);
}

int guardedSetmetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "finalizers (__gc) are not allowed in scripts");
        lua_pop(L, 1);
    }
    return callOriginal(L);
}

int guardedLoad(lua_State* L) {
    std::string mode = luaL_optstring(L, 3, "bt");
    mode.erase(std::remove(mode.begin(), mode.end(), 'b'), mode.end());
    if (lua_gettop(L) < 3) lua_settop(L, 3);
    lua_pushlstring(L, mode.data(), mode.size());
    lua_replace(L, 3);
    return callOriginal(L);
}

// ---------------------------------------------------------------- string

int guardedRep(lua_State* L) {
    size_t length = 0, separator = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Integer count = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &separator);
    if (count > 0 && length == 0 && separator == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    return callOriginal(L);
}

// ---------------------------------------------------------------- table

// The elements from position pos to the end of the table at index 1 (a
// shift's length); 1 when pos is beyond.
int64_t elementsFrom(lua_State* L, lua_Integer pos) {
    const lua_Integer size = luaL_len(L, 1);
    return pos <= size ? int64_t(lua_Unsigned(size) - lua_Unsigned(pos)) + 1 : 1;
}

int guardedInsert(lua_State* L) {
    // insert(t, value) appends; insert(t, pos, value) shifts the rest up.
    TScriptBudget::Spend(L, lua_gettop(L) == 3 ? elementsFrom(L, luaL_checkinteger(L, 2)) : 1);
    return callOriginal(L);
}

int guardedRemove(lua_State* L) {
    TScriptBudget::Spend(L, lua_isnoneornil(L, 2) ? 1 : elementsFrom(L, luaL_checkinteger(L, 2)));
    return callOriginal(L);
}

int guardedMove(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    if (last >= first) {
        const lua_Unsigned count = lua_Unsigned(last) - lua_Unsigned(first) + 1;
        TScriptBudget::Spend(L, count > lua_Unsigned(INT64_MAX) ? INT64_MAX : int64_t(count));
    }
    return callOriginal(L);
}

// A comparison for the sort: the script's function (upvalue 1) or "<", each
// costing a step and a step per 64 bytes of the texts compared.
int countedLess(lua_State* L) {
    int64_t cost = 1;
    for (int i = 1; i <= 2; ++i)
        if (lua_type(L, i) == LUA_TSTRING) cost += int64_t(lua_rawlen(L, i) / 64);
    TScriptBudget::Spend(L, cost);
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
        return 1;
    }
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

int guardedSort(lua_State* L) {
    if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, countedLess, 1);
    lua_replace(L, 2);
    return callOriginal(L);
}

// Replaces table[name] (the table on top of the stack) by fn, which gets the
// replaced function as its upvalue.
void replace(lua_State* L, const char* name, lua_CFunction fn) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, fn, 1);
    lua_setfield(L, -2, name);
}

}  // namespace

namespace TScriptLibrary {

void Install(lua_State* L) {
    lua_pushglobaltable(L);
    lua_pushcfunction(L, guardedXpcall);
    lua_setfield(L, -2, "xpcall");
    replace(L, "setmetatable", guardedSetmetatable);
    replace(L, "load", guardedLoad);
    lua_pop(L, 1);

    lua_getglobal(L, "string");
    replace(L, "rep", guardedRep);
    TScriptPatterns::Install(L);
    lua_pop(L, 1);

    lua_getglobal(L, "table");
    replace(L, "insert", guardedInsert);
    replace(L, "remove", guardedRemove);
    replace(L, "move", guardedMove);
    replace(L, "sort", guardedSort);
    lua_pop(L, 1);
}

}  // namespace TScriptLibrary
