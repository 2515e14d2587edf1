#pragma once
// Binding a member function of an object to a Lua global: the closure's only
// upvalue is a full userdata record of the object pointer and the member
// pointer. The record has no metatable and no finaliser: the closure does not
// own the object, which must outlive every call.
//
// The game's work inside a bound function does not count against the
// script's wall time (TScriptBudget::PauseClock), except in the functions
// bound as ScriptClock::Runs: the blocking online requests, which share
// the call's deadline. No destructor may stand between the dispatchers and
// the bound function: a Lua error leaves them by a long jump.
#include "platform/TScriptBudget.h"

#include <lua.h>

#include <new>

// Whether a script's wall-time clock stands still while a bound function runs.
enum class ScriptClock { Stops, Runs };

namespace LPCD {

template <typename T>
struct MemberRecord {
    T* object;
    int (T::*member)(lua_State*);
    ScriptClock clock;
};

struct FunctionRecord {
    lua_CFunction function;
};

// The native function of every member closure: calls the member on the object
// with the calling state and returns its result count.
template <typename T>
int lua_StateMemberDispatcher(lua_State* L) {
    auto* record = static_cast<MemberRecord<T>*>(lua_touserdata(L, lua_upvalueindex(1)));
    const bool paused = record->clock == ScriptClock::Stops && TScriptBudget::PauseClock();
    const int results = (record->object->*(record->member))(L);
    if (paused) TScriptBudget::ResumeClock();
    return results;
}

// The same for a plain function.
inline int lua_FunctionDispatcher(lua_State* L) {
    auto* record = static_cast<FunctionRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
    const bool paused = TScriptBudget::PauseClock();
    const int results = record->function(L);
    if (paused) TScriptBudget::ResumeClock();
    return results;
}

}  // namespace LPCD

// Pushes a closure calling member on object; extraUpvalues values already on
// the stack (below nothing) become further upvalues after the record.
template <typename T>
void lua_pushfunctorclosure(lua_State* L, T* object, int (T::*member)(lua_State*), unsigned extraUpvalues,
                            ScriptClock clock = ScriptClock::Stops) {
    void* memory = lua_newuserdatauv(L, sizeof(LPCD::MemberRecord<T>), 0);
    new (memory) LPCD::MemberRecord<T>{object, member, clock};
    if (extraUpvalues > 0) lua_insert(L, -int(extraUpvalues) - 1);
    lua_pushcclosure(L, &LPCD::lua_StateMemberDispatcher<T>, int(extraUpvalues) + 1);
}

// Registers a plain function or a bound member as a global of the state.
// Raw: a metatable a script gave the globals must not run here, outside a
// protected call.
inline void registerLuaFunction(lua_State* L, const char* name, lua_CFunction fn) {
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    new (lua_newuserdatauv(L, sizeof(LPCD::FunctionRecord), 0)) LPCD::FunctionRecord{fn};
    lua_pushcclosure(L, &LPCD::lua_FunctionDispatcher, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

template <typename T>
void registerLuaMember(lua_State* L, const char* name, T* object, int (T::*member)(lua_State*),
                       ScriptClock clock = ScriptClock::Stops) {
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushfunctorclosure(L, object, member, 0, clock);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}
