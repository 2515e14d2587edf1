#pragma once
// The kit's own string.find, string.match, string.gmatch and string.gsub:
// Lua 5.4's patterns, arguments, results and errors, with every step of the
// matching (each try of a pattern item at a subject position, each byte a
// back-reference or a plain search compares) spending an instruction of the
// call's budget (TScriptBudget). The library's own matcher cannot be stopped
// once it runs: a short pattern on a long text can take hours.
struct lua_State;

namespace TScriptPatterns {

// Sets the four functions in the table on top of the stack (the string
// library's).
void Install(lua_State* L);

}  // namespace TScriptPatterns
