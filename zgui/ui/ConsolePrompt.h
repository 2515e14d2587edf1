#pragma once
// The developer console: a prompt at the top of the screen whose lines run as
// Lua text on a coroutine thread of the game's script state, with the lines
// shown above it, a history browsed with the arrow keys, and the script
// functions "cout", "reload" and "load" bound to it. The script thread and the
// reloads come from the game's console commands (not owned).
#include "platform/str.h"

#include <vector>

struct lua_State;
class TScript;

namespace ZGUI {

class ConsoleCommands;
class ZEvent;

class ConsolePrompt {
public:
    ConsolePrompt();
    ~ConsolePrompt();
    ConsolePrompt(const ConsolePrompt&) = delete;
    ConsolePrompt& operator=(const ConsolePrompt&) = delete;

    void messageCallback(ZEvent& event);
    void update();
    void draw();

    void addOldLine(str text);
    void addOldLines(str text);
    void processCurrentLine();
    void processCommand(str command);
    // Deletes the script thread (before the script state goes).
    void deleteScript();
    // Where lines run and reloads go; null for none.
    void setCommands(ConsoleCommands* c) { commands = c; }

    int luaCout(lua_State* L);
    int luaReload(lua_State* L);
    int luaLoad(lua_State* L);

    const str& getLine() const { return line; }
    int getCursor() const { return cursor; }
    const std::vector<str>& getOldLines() const { return oldLines; }
    const std::vector<str>& getHistory() const { return history; }
    bool isCursorVisible() const { return cursorVisible; }

    // A file stem "load" accepts: letters and digits only, as the game names
    // its save files; never a path.
    static bool isSafeFileStem(const str& stem);

private:
    TScript* script = nullptr;
    ConsoleCommands* commands = nullptr;
    str line = ">";
    int cursor = 1;
    bool cursorVisible = true;
    double blinkTime = 0;
    std::vector<str> oldLines;
    bool reloadRequested = false;
    bool loadRequested = false;
    str loadName;
    std::vector<str> history;
    int historyIndex = 0;
    int height = 300;
    int lineHeight = 15;
};

}  // namespace ZGUI
