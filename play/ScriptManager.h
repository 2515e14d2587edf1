#pragma once
// The game's Lua environment: one script host on the game's Lua state, the
// game's functions registered on it as globals, the start-up scripts, and
// coroutine threads of the same state for the developer console, whose
// commands it installs.
#include "platform/str.h"
#include "play/GameConsoleCommands.h"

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
    // text when the transfer fails or outlasts kReplyWaitSeconds.
    int luaPrintWebsite(lua_State* L);
    // The score server's requests sent straight from a script: each waits
    // for its reply and gives it unread, or the empty text when the transfer
    // failed or outlasted kReplyWaitSeconds (the whole call, "submitScores"
    // with its two requests included). They touch no saved state.
    //   validProfileName(name), createProfile(name),
    //   changeProfileName(id, newName), getLevelRank(id, level, type),
    //   getLevelScores(startRank, endRank, level, type),
    //   submitScores(id): the profile's scores, then, to a server on this
    //   machine only, a fixed test upload; the upload's reply when it came,
    //   else the first.
    int luaValidProfileName(lua_State* L);
    int luaCreateProfile(lua_State* L);
    int luaChangeProfileName(lua_State* L);
    int luaGetLevelRank(lua_State* L);
    int luaGetLevelScores(lua_State* L);
    int luaSubmitScores(lua_State* L);

    // How long a script's request may hold the game before it gives up.
    static constexpr double kReplyWaitSeconds = 5.0;
    // The body "printWebsite" posts.
    static constexpr const char* kPrintWebsiteBody = "source=nomlix&request=webpage";
    // Posts body to url (http or https) and waits for the transfer to end,
    // sleeping briefly between polls rather than spinning. The reply body,
    // or the empty text when the transfer fails or takes longer than
    // giveUpSeconds of real time (the request is then abandoned).
    static str postAndWait(const str& url, const str& body, double giveUpSeconds = kReplyWaitSeconds);

private:
    ScriptManager();
    ~ScriptManager();

    TScript* script = nullptr;
    LevelSelect* levelSelect = nullptr;
    GameConsoleCommands consoleCommands;
    ComicManager* comicManager = nullptr;
    static ScriptManager* pinstance;
};
