#pragma once
// Binding a member function of an object to a Lua global: the closure's only
// upvalue is a full userdata record of the object pointer and the member
// pointer. The record has no metatable and no finaliser: the closure does not
// own the object, which must outlive every call.
#include <lua.h>

#include <new>

namespace LPCD {

template <typename T>
struct MemberRecord {
    T* object;
    int (T::*member)(lua_State*);
};

// The native function of every member closure: calls the member on the object
// with the calling state and returns its result count.
template <typename T>
int lua_StateMemberDispatcher(lua_State* L) {
    auto* record = static_cast<MemberRecord<T>*>(lua_touserdata(L, lua_upvalueindex(1)));
    return (record->object->*(record->member))(L);
}

}  // namespace LPCD

// Pushes a closure calling member on object; extraUpvalues values already on
// the stack (below nothing) become further upvalues after the record.
template <typename T>
void lua_pushfunctorclosure(lua_State* L, T* object, int (T::*member)(lua_State*), unsigned extraUpvalues) {
    void* memory = lua_newuserdatauv(L, sizeof(LPCD::MemberRecord<T>), 0);
    new (memory) LPCD::MemberRecord<T>{object, member};
    if (extraUpvalues > 0) lua_insert(L, -int(extraUpvalues) - 1);
    lua_pushcclosure(L, &LPCD::lua_StateMemberDispatcher<T>, int(extraUpvalues) + 1);
}

// Registers a plain function or a bound member as a global of the state.
// Raw: a metatable a script gave the globals must not run here, outside a
// protected call.
inline void registerLuaFunction(lua_State* L, const char* name, lua_CFunction fn) {
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushcclosure(L, fn, 0);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

template <typename T>
void registerLuaMember(lua_State* L, const char* name, T* object, int (T::*member)(lua_State*)) {
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushfunctorclosure(L, object, member, 0);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}
