// Placeholder until the Lua host lands.
#include "platform/TScript.h"
TScript::TScript(TScript* parent) : mParent(parent) {}
TScript::~TScript() = default;
bool TScript::RunScript(const str&) { return false; }
bool TScript::DoLuaString(const char*, int, int) { return false; }
bool TScript::RunFunction(int, int) { return false; }
TScript* TScript::NewThread() { return nullptr; }
bool TScript::report(int, const char*) { return false; }
