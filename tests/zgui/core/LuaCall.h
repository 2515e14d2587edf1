#pragma once
// Calls one C function the way a script would: on a fresh Lua state, pushed
// with lua_pushcfunction, its arguments after it, through lua_pcall. The
// results stay on the state's stack for the test to read.
#include <lauxlib.h>
#include <lua.h>

#include <string>

class LuaCall {
public:
    LuaCall() : L(luaL_newstate()) {}
    ~LuaCall() { lua_close(L); }
    LuaCall(const LuaCall&) = delete;
    LuaCall& operator=(const LuaCall&) = delete;

    // The number of results, or -1 when the call raised an error.
    template <class... Args>
    int call(lua_CFunction function, Args... args) {
        lua_settop(L, 0);
        lua_pushcfunction(L, function);
        (push(args), ...);
        if (lua_pcall(L, int(sizeof...(Args)), LUA_MULTRET, 0) != LUA_OK) return -1;
        return lua_gettop(L);
    }

    bool isInteger(int index) const { return lua_isinteger(L, index) != 0; }
    bool isNumber(int index) const { return lua_type(L, index) == LUA_TNUMBER; }
    bool isString(int index) const { return lua_type(L, index) == LUA_TSTRING; }
    lua_Integer integer(int index) const { return lua_tointeger(L, index); }
    double number(int index) const { return lua_tonumber(L, index); }
    std::string string(int index) const {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return text ? std::string(text, length) : std::string();
    }

    lua_State* const L;

private:
    void push(double v) { lua_pushnumber(L, v); }
    void push(int v) { lua_pushinteger(L, v); }
    void push(bool v) { lua_pushboolean(L, v); }
    void push(const char* v) { lua_pushstring(L, v); }
};
