#pragma once
// Reads a script's global as the tests compare it: its text, or "<nil>".
#include <lua.h>

#include <string>

inline std::string globalString(lua_State* L, const char* name) {
    lua_getglobal(L, name);
    const char* s = lua_tostring(L, -1);
    std::string out = s ? s : "<nil>";
    lua_pop(L, 1);
    return out;
}
