#include "play/ScriptManager.h"

#include "front/LevelSelect.h"
#include "play/LuaBinding.h"

#include "platform/TScript.h"
#include "play/GameWindow.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/ui/ConsolePrompt.h"
#include "zgui/ui/Manager.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

ScriptManager* ScriptManager::pinstance = nullptr;

ScriptManager* ScriptManager::instance() {
    if (!pinstance) pinstance = new ScriptManager;
    return pinstance;
}

void ScriptManager::deleteInstance() {
    if (!pinstance) return;
    // The console's thread lives on this state: it goes first.
    if (ZGUI::Manager::exists()) {
        if (ZGUI::ConsolePrompt* prompt = ZGUI::Manager::instance()->getConsolePrompt()) {
            prompt->deleteScript();
            prompt->setCommands(nullptr);
        }
    }
    delete pinstance;
    pinstance = nullptr;
}

ScriptManager::ScriptManager() {
    script = new TScript(nullptr);
    lua_State* L = script->GetState();
    luaL_requiref(L, "math", luaopen_math, 1);
    lua_pop(L, 1);

    registerLuaFunction(L, "randomInt", &ZGUI::luaRandomInt);
    registerLuaFunction(L, "randomDouble", &ZGUI::luaRandomDouble);
    registerLuaFunction(L, "distanceBetweenPoints", &ZGUI::luaDistanceBetweenPoints);
    registerLuaFunction(L, "intToFrancs", &ZGUI::luaIntToFrancs);
    registerLuaFunction(L, "intToCommaString", &ZGUI::luaIntToCommaString);
    registerLuaFunction(L, "ZASSERT", &ScriptManager::luaZASSERT);
    registerLuaFunction(L, "DEBUG_OUTPUT", &ScriptManager::luaDEBUG_OUTPUT);
    registerLuaFunction(L, "getDeltaT", &ZGUI::Timer::luaGetDeltaT);
    registerLuaFunction(L, "getSpeed", &ZGUI::Timer::luaGetSpeed);
    registerLuaFunction(L, "setSpeed", &ZGUI::Timer::luaSetSpeed);
    registerLuaFunction(L, "getString", &ZGUI::StringTable::luaGetString);
    registerLuaMember(L, "setReplaySaving", ZGUI::SaveReplay::instance(), &ZGUI::SaveReplay::luaSetSaving);

    if (ZGUI::Manager::exists()) setConsolePrompt(ZGUI::Manager::instance()->getConsolePrompt());

    const str folder = ZGUI::Pathnames::instance()->getScripts();
    for (const char* file : {"tips.lua", "comics.lua", "levelmusic.lua"}) script->RunScript(folder + file);
}

ScriptManager::~ScriptManager() {
    delete script;
    script = nullptr;
}

TScript* ScriptManager::getScriptThread() { return script->NewThread(); }

void ScriptManager::setConsolePrompt(ZGUI::ConsolePrompt* prompt) {
    if (!prompt) return;
    lua_State* L = script->GetState();
    registerLuaMember(L, "cout", prompt, &ZGUI::ConsolePrompt::luaCout);
    registerLuaMember(L, "reload", prompt, &ZGUI::ConsolePrompt::luaReload);
    registerLuaMember(L, "load", prompt, &ZGUI::ConsolePrompt::luaLoad);
    prompt->setCommands(&consoleCommands);
}

namespace {

// The global bound to the object's member, or no global without an object.
template <typename T>
void registerOrClear(lua_State* L, const char* name, T* object, int (T::*member)(lua_State*)) {
    if (object) {
        registerLuaMember(L, name, object, member);
    } else {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

}  // namespace

void ScriptManager::setGameWindow(GameWindow* window) {
    struct Binding {
        const char* global;
        int (GameWindow::*member)(lua_State*);
    };
    static constexpr Binding kBindings[] = {
        {.global = "nextInMultiLevel", .member = &GameWindow::luaNextInMultiLevel},
        {.global = "setTipTitle", .member = &GameWindow::luaSetTipTitle},
        {.global = "setTipText", .member = &GameWindow::luaSetTipText},
        {.global = "setTipImage", .member = &GameWindow::luaSetTipImage},
        {.global = "activateTipWindow", .member = &GameWindow::luaActivateTipWindow},
        {.global = "getNumPlayers", .member = &GameWindow::luaGetNumPlayers},
        {.global = "get2PlayerControl", .member = &GameWindow::luaGet2PlayerControl},
        {.global = "addAllowedSong", .member = &GameWindow::luaAddAllowedSong},
        {.global = "setRepeatSameSong", .member = &GameWindow::luaRepeatSameSong},
        {.global = "isLevelDeadly", .member = &GameWindow::luaIsLevelDeadly},
    };
    lua_State* L = script->GetState();
    for (const Binding& binding : kBindings) registerOrClear(L, binding.global, window, binding.member);
}

void ScriptManager::setLevelSelect(LevelSelect* select) {
    levelSelect = select;
    registerOrClear(script->GetState(), "loadLevel", select, &LevelSelect::luaLoadLevel);
}

int ScriptManager::luaZASSERT(lua_State* L) {
    (void)lua_toboolean(L, 1);
    return 0;
}

int ScriptManager::luaDEBUG_OUTPUT(lua_State*) { return 0; }
