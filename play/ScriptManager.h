#pragma once
// The game's Lua environment: one script host on the game's Lua state, the
// game's functions registered on it as globals, the start-up scripts, and
// coroutine threads of the same state for the developer console, whose
// commands it installs. The game's work inside its functions does not spend
// a script's wall time (LuaBinding.h); the blocking requests' waits do.
#include "platform/str.h"
#include "play/GameConsoleCommands.h"

#include <set>

class ComicManager;
struct lua_State;
class GameWindow;
class LevelSelect;
class TScript;

namespace ZGUI {
class ConsolePrompt;
}

class ScriptManager {
public:
    static ScriptManager* instance();
    static void deleteInstance();
    static bool exists() { return pinstance != nullptr; }

    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    // The main host; the caller does not own it.
    TScript* getScript() const { return script; }
    // A new host on a new coroutine thread of the main state; the caller owns it.
    TScript* getScriptThread();

    // Registers "cout", "reload" and "load" bound to the console and gives
    // the console the game's commands.
    void setConsolePrompt(ZGUI::ConsolePrompt* prompt);
    // Registers the gameplay screen's script functions bound to the screen.
    // Null takes them away again (the screen is going), so no script can
    // reach a deleted screen.
    void setGameWindow(GameWindow* window);
    // Registers "loadLevel" bound to the level select; null takes it away
    // again.
    void setLevelSelect(LevelSelect* levelSelect);
    LevelSelect* getLevelSelect() const { return levelSelect; }

    // Registers "createComic", "addText" and "addMouseOver" bound to the
    // comic manager; null takes them away again.
    void setComicManager(ComicManager* manager);
    ComicManager* getComicManager() const { return comicManager; }

    static int luaZASSERT(lua_State* L);
    static int luaDEBUG_OUTPUT(lua_State* L);

    // Developer aids on the gameplay screen's goos (player index optional,
    // every goo when absent for "bigger" and "mult", the first for
    // "getGooArea"). "bigger" and "mult" mark the level cheated; without a
    // gameplay screen they do nothing and "getGooArea" gives 0.
    int luaBigger(lua_State* L);
    int luaMultiplyGooSize(lua_State* L);
    int luaGetGooArea(lua_State* L);
    // Counts that many special entities eaten at once, held to the int range.
    int luaAddSpecialEaten(lua_State* L);
    // Posts a short fixed body to the URL and gives the reply, or the empty
    // text when the transfer fails or outlasts the call (below). The address
    // rule is the score requests': https anywhere, plain http only to this
    // machine and never through a proxy; any other address gives the empty
    // text with nothing sent.
    int luaPrintWebsite(lua_State* L);
    // The score server's requests sent straight from a script: each waits
    // for its reply and gives it unread, or the empty text when the transfer
    // failed or outlasted the call. They touch no saved state.
    //   validProfileName(name), createProfile(name),
    //   changeProfileName(id, newName), getLevelRank(id, level, type),
    //   getLevelScores(startRank, endRank, level, type),
    //   submitScores(id): the profile's scores, then, to a server on this
    //   machine only, a fixed test upload; the upload's reply when it came,
    //   else the first.
    // A script's blocking requests share the wall time of the call into Lua
    // they are made in (TScriptBudget): once it is spent, a request gives up,
    // and later ones are not sent.
    int luaValidProfileName(lua_State* L);
    int luaCreateProfile(lua_State* L);
    int luaChangeProfileName(lua_State* L);
    int luaGetLevelRank(lua_State* L);
    int luaGetLevelScores(lua_State* L);
    int luaSubmitScores(lua_State* L);

    // The body "printWebsite" posts.
    static constexpr const char* kPrintWebsiteBody = "source=nomlix&request=webpage";

    // Calls a function of the game's scripts by its global name, as a
    // multi-level file names it (attribute: the file and attribute, for
    // the message). Only a function the scripts defined is called: a name
    // that is empty calls nothing, and one that names nothing, something
    // other than a function, or one of the game's own functions is ignored,
    // said once per name. False when nothing was called or the call failed.
    bool callDataFunction(const str& name, const str& attribute);

private:
    ScriptManager();
    ~ScriptManager();

    TScript* script = nullptr;
    LevelSelect* levelSelect = nullptr;
    GameConsoleCommands consoleCommands;
    ComicManager* comicManager = nullptr;
    std::set<str> refusedFunctionNames;
    static ScriptManager* pinstance;
};
