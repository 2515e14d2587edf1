#include "play/ScriptManager.h"

#include "front/LevelSelect.h"
#include "online/HighScoreProtocol.h"
#include "play/LuaBinding.h"
#include "screenbase/Screens.h"

#include "platform/TDebug.h"
#include "platform/TScript.h"
#include "platform/TScriptBudget.h"
#include "platform/TSignals.h"
#include "play/ComicManager.h"
#include "play/GameWindow.h"
#include "world/ElementEntity.h"
#include "zgui/core/Functions.h"
#include "zgui/core/HttpPost.h"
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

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
    registerLuaMember(L, "bigger", this, &ScriptManager::luaBigger);
    registerLuaMember(L, "mult", this, &ScriptManager::luaMultiplyGooSize);
    registerLuaMember(L, "getGooArea", this, &ScriptManager::luaGetGooArea);
    registerLuaMember(L, "addSpecialEaten", this, &ScriptManager::luaAddSpecialEaten);
    // The blocking requests wait on the call's own clock: six of them share
    // one deadline.
    constexpr ScriptClock kShared = ScriptClock::Runs;
    registerLuaMember(L, "printWebsite", this, &ScriptManager::luaPrintWebsite, kShared);
    registerLuaMember(L, "validProfileName", this, &ScriptManager::luaValidProfileName, kShared);
    registerLuaMember(L, "createProfile", this, &ScriptManager::luaCreateProfile, kShared);
    registerLuaMember(L, "changeProfileName", this, &ScriptManager::luaChangeProfileName, kShared);
    registerLuaMember(L, "getLevelRank", this, &ScriptManager::luaGetLevelRank, kShared);
    registerLuaMember(L, "getLevelScores", this, &ScriptManager::luaGetLevelScores, kShared);
    registerLuaMember(L, "submitScores", this, &ScriptManager::luaSubmitScores, kShared);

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
        // Raw: a script may have given the globals a metatable.
        lua_pushglobaltable(L);
        lua_pushstring(L, name);
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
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

void ScriptManager::setComicManager(ComicManager* manager) {
    comicManager = manager;
    lua_State* L = script->GetState();
    registerOrClear(L, "createComic", manager, &ComicManager::luaCreateComic);
    registerOrClear(L, "addText", manager, &ComicManager::luaAddText);
    registerOrClear(L, "addMouseOver", manager, &ComicManager::luaAddMouseOver);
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

// ---------------------------------------------------------------- developer aids

namespace {

// A player index argument: rounded when it reads as a number, else the default.
int playerArgument(lua_State* L, int index, int absent) {
    return lua_isnumber(L, index) ? ZGUI::roundToInt(lua_tonumber(L, index)) : absent;
}

GameWindow* gameWindow() { return Screens::instance()->gameWindow; }

// Every goo of the player index (every goo for -1) has its area multiplied.
// A factor that is not above 0 or not finite, or a result that is not
// finite, changes nothing: an area of 0 or infinity spoils every size that
// follows. The level counts as cheated either way.
void multiplyGoos(double factor, int player) {
    GameWindow* game = gameWindow();
    if (!game) return;
    game->setCheated(true);
    if (!std::isfinite(factor) || factor <= 0.0) return;
    for (int i = 0; i < game->getNumGreyGoos(); ++i) {
        if (player != -1 && i != player) continue;
        std::shared_ptr<ElementEntity> goo = game->getGreyGoo(i);
        if (!goo) continue;
        const double area = goo->getActualArea() * factor;
        if (std::isfinite(area)) goo->setActualArea(area);
    }
}

// A text argument: a number becomes its text, nothing or nil the empty text.
str textArgument(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_isstring(L, index) ? lua_tolstring(L, index, &length) : nullptr;
    return text ? str(text, length) : str();
}

// A number argument, rounded to a whole number; 0 when it is none.
int numberArgument(lua_State* L, int index) { return ZGUI::roundToInt(lua_tonumber(L, index)); }

int pushReply(lua_State* L, const str& reply) {
    lua_pushlstring(L, reply.data(), reply.size());
    return 1;
}

constexpr double kBiggerFactor = 3.0;
// Between two polls of a transfer: short beside the give-up time, long
// enough that waiting costs next to no processor time.
constexpr auto kPollPause = std::chrono::milliseconds(5);

}  // namespace

int ScriptManager::luaBigger(lua_State* L) {
    multiplyGoos(kBiggerFactor, playerArgument(L, 1, -1));
    return 0;
}

int ScriptManager::luaMultiplyGooSize(lua_State* L) {
    multiplyGoos(lua_tonumber(L, 1), playerArgument(L, 2, -1));
    return 0;
}

int ScriptManager::luaGetGooArea(lua_State* L) {
    const int player = playerArgument(L, 1, 0);
    double area = 0.0;
    if (GameWindow* game = gameWindow(); game && player >= 0 && player < game->getNumGreyGoos())
        if (std::shared_ptr<ElementEntity> goo = game->getGreyGoo(player)) area = goo->getActualArea();
    lua_pushnumber(L, area);
    return 1;
}

int ScriptManager::luaAddSpecialEaten(lua_State* L) {
    const int count = ZGUI::roundToInt(lua_tonumber(L, 1));
    if (GameWindow* game = gameWindow(); game && count > 0) game->addSpecialEntitiesEaten(count);
    return 0;
}

namespace {

// Waits for the end of a transfer, as long as the running call into Lua may
// still last and no stop is asked for; the request is abandoned then. The
// reply body when the transfer ended, else the empty text; ended tells which.
str awaitReply(ZGUI::HttpPost& post, const char* what, bool* ended) {
    if (ended) *ended = false;
    const double giveUpAt = TScriptBudget::Now() + TScriptBudget::SecondsLeft();
    for (;;) {
        const int status = post.getStatus();
        if (status == 1) {
            if (ended) *ended = true;
            return post.getContents();
        }
        if (status != 0) return str();
        if (TScriptBudget::Now() >= giveUpAt || TSignals::StopRequested()) {
            WriteDbg("%s: no reply within the script's time; given up", what);
            return str();
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

// The milliseconds a request started now may take: what is left of the call.
long requestMilliseconds() { return static_cast<long>(std::ceil(TScriptBudget::SecondsLeft() * 1000.0)); }

// Posts body to the score server's page and waits for the reply (above).
// Once the call's time is spent nothing more is sent.
str onlineReply(const char* page, const str& body, bool* ended = nullptr) {
    if (ended) *ended = false;
    const long left = requestMilliseconds();
    if (left <= 0 || TSignals::StopRequested()) return str();
    std::unique_ptr<ZGUI::HttpPost> post = HighScoreProtocol::post(page, body, left);
    return awaitReply(*post, page, ended);
}

}  // namespace

int ScriptManager::luaPrintWebsite(lua_State* L) {
    const str url = textArgument(L, 1);
    str reply;
    if (const long left = requestMilliseconds(); left > 0 && !TSignals::StopRequested()) {
        ZGUI::HttpPost post(url, kPrintWebsiteBody, std::min(left, ZGUI::HttpPost::kConnectTimeoutMs), left,
                            ZGUI::HttpPost::Reach::SecureOrLocal);
        reply = awaitReply(post, "printWebsite", nullptr);
    }
    return pushReply(L, reply);
}

int ScriptManager::luaValidProfileName(lua_State* L) {
    const str body = HighScoreProtocol::validProfileBody(textArgument(L, 1));
    return pushReply(L, onlineReply(HighScoreProtocol::kValidProfileName, body));
}

int ScriptManager::luaCreateProfile(lua_State* L) {
    const str body = HighScoreProtocol::createProfileBody(textArgument(L, 1));
    return pushReply(L, onlineReply(HighScoreProtocol::kCreateProfileName, body));
}

int ScriptManager::luaChangeProfileName(lua_State* L) {
    const str body = HighScoreProtocol::changeProfileBody(textArgument(L, 1), textArgument(L, 2));
    return pushReply(L, onlineReply(HighScoreProtocol::kChangeProfileName, body));
}

int ScriptManager::luaGetLevelRank(lua_State* L) {
    const str body = HighScoreProtocol::levelRankBody(textArgument(L, 1), textArgument(L, 2), textArgument(L, 3));
    return pushReply(L, onlineReply(HighScoreProtocol::kGetLevelRank, body));
}

int ScriptManager::luaGetLevelScores(lua_State* L) {
    const str body = HighScoreProtocol::levelScoresBody(numberArgument(L, 1), numberArgument(L, 2),
                                                        textArgument(L, 3), textArgument(L, 4));
    return pushReply(L, onlineReply(HighScoreProtocol::kGetLevelScores, body));
}

int ScriptManager::luaSubmitScores(lua_State* L) {
    const str id = ZGUI::intToString(numberArgument(L, 1));
    const str first = onlineReply(HighScoreProtocol::kGetProfileScores, HighScoreProtocol::profileScoresBody(id));
    // The fixed rows would overwrite real results: only a server on this
    // machine (a test server) gets them.
    str scheme, host;
    const bool local = ZGUI::HttpPost::parseAddress(HighScoreProtocol::pageUrl(HighScoreProtocol::kSetProfileScores),
                                                    scheme, host) &&
                       ZGUI::HttpPost::isLocalHost(host);
    if (!local) return pushReply(L, first);
    bool ended = false;
    const str upload =
        onlineReply(HighScoreProtocol::kSetProfileScores, HighScoreProtocol::testUploadBody(id), &ended);
    return pushReply(L, ended ? upload : first);
}

bool ScriptManager::callDataFunction(const str& name, const str& attribute) {
    if (name.empty()) return false;
    lua_State* L = script->GetState();
    // Raw: a metatable on the globals must not run script code here,
    // outside a protected call.
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    // The game's own functions are C functions; the scripts' are Lua's.
    if (lua_type(L, -1) != LUA_TFUNCTION || lua_iscfunction(L, -1)) {
        lua_pop(L, 1);
        if (refusedFunctionNames.insert(attribute + "\n" + name).second)
            WriteDbg("%s \"%s\" names no function of the game's scripts; ignored", attribute.c_str(), name.c_str());
        return false;
    }
    return script->RunFunction(0, 0);
}
