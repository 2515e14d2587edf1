#pragma once
// The standard library functions that TScript replaces on every state, so
// that no library call can outlast a call's budget (TScriptBudget) or reach
// past what the kit allows:
// - xpcall calls its message handler after the error has unwound, with
//   hooks on (Lua runs a handler with hooks off at the point of an error
//   raised by the budget's hook, where an endless handler could never be
//   stopped); the handler's result or error is the second result as before;
// - setmetatable refuses a metatable with a __gc field: finalizers run with
//   hooks off, also at the state's close;
// - load never loads precompiled chunks, which Lua does not check;
// - string.rep of an empty text gives the empty text at once, whatever the
//   count (the library would loop over the count);
// - string.find, match, gmatch and gsub are the kit's own (TScriptPatterns),
//   which count their steps;
// - table.insert, remove, move and sort count the elements they move or
//   compare.
// Every counted step spends one instruction of the call's budget.
struct lua_State;

namespace TScriptLibrary {

// Replaces the functions on a state whose base, string and table libraries
// are open. Raises Lua errors (memory): call it protected.
void Install(lua_State* L);

}  // namespace TScriptLibrary
