/*
 * Edits one line of text, runs it as Lua and shows the latest lines above it. Typed characters and
 * keys come in through messageCallback; enter leads to processCurrentLine, which logs the line,
 * empties the prompt and gives the text to processCommand. The Lua functions for reload and load
 * only raise flags, and the next update acts on them, outside the script call. The line begins
 * with its '>' sign, so the cursor never goes below 1.
 */
#include "zgui/ui/ConsolePrompt.h"

#include "platform/TScript.h"
#include "zgui/core/Input.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/ConsoleCommands.h"
#include "zgui/ui/Manager.h"

#include <lua.h>

#include <algorithm>
#include <cctype>

namespace ZGUI {

namespace {

constexpr double kCaretShownSeconds = 0.5;
constexpr double kCaretHiddenSeconds = 0.1;
constexpr int kBackQuote = '`';
constexpr int kBackspace = 8;

}  // namespace

ConsolePrompt::ConsolePrompt() = default;

ConsolePrompt::~ConsolePrompt() { deleteScript(); }

bool ConsolePrompt::isSafeFileStem(const str& stem) {
    // The cast keeps negative chars within the range isalnum accepts, and the limit of 128 refuses
    // letters that a locale adds beyond ASCII. "save1" passes; "a/b", "a.b" and an empty stem do
    // not.
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128;
    });
}

void ConsolePrompt::messageCallback(ZEvent& event) {
    if (event.type == eventChar) {
        const int c = event.code;
        if (c == kBackQuote) return;
        if (c >= 0 && c < 256 && Input::isPrintableChar(static_cast<char>(c))) {
            line.insert(size_t(cursor), 1, static_cast<char>(c));
            ++cursor;
        } else if (c == kBackspace && cursor > 1) {
            // At cursor 1 only the '>' lies to the left. It must stay, because processCurrentLine
            // cuts off the first character unseen.
            line.erase(size_t(cursor) - 1, 1);
            --cursor;
        }
        return;
    }
    if (event.type != eventKeyDown) return;
    switch (event.keyIndex) {
        case 7:  // enter
            processCurrentLine();
            break;
        case 1:  // up
            // An index equal to the history's size means that no entry is shown. With two entries
            // it starts at 2, and up moves it to 1, then 0, where it stays.
            historyIndex = std::max(0, historyIndex - 1);
            if (historyIndex < int(history.size())) line = ">" + history[size_t(historyIndex)];
            cursor = int(line.size());
            break;
        case 2:  // down
            historyIndex = std::min(int(history.size()), historyIndex + 1);
            // One step past the newest entry gives an empty prompt; text typed before browsing is
            // not kept.
            line = historyIndex < int(history.size()) ? ">" + history[size_t(historyIndex)] : str(">");
            cursor = int(line.size());
            break;
        case 0:  // left
            cursor = std::max(1, cursor - 1);
            break;
        case 3:  // right
            cursor = std::min(int(line.size()), cursor + 1);
            break;
        default:
            break;
    }
}

void ConsolePrompt::processCurrentLine() {
    const str command = line.substr(1);
    // Logged before the command runs, so that whatever the command prints appears below it.
    addOldLine(line);
    line = ">";
    cursor = 1;
    processCommand(command);
}

void ConsolePrompt::processCommand(str command) {
    history.push_back(command);
    historyIndex = int(history.size());
    // The thread is made at the first command and kept for later ones. If none could be made, the
    // next command tries again.
    if (!script && commands) script = commands->makeScriptThread();
    if (script) script->DoLuaString(command.c_str(), -1, 0);
}

void ConsolePrompt::deleteScript() {
    delete script;
    // Cleared so that a second call, such as the destructor's, deletes nothing, and a later
    // command can make a new thread.
    script = nullptr;
}

void ConsolePrompt::addOldLine(str text) {
    oldLines.push_back(std::move(text));
    // One row is left for the prompt: 300 / 15 - 1 keeps 19 old lines. The oldest go first.
    const size_t kept = size_t(std::max(1, height / lineHeight - 1));
    while (oldLines.size() > kept) oldLines.erase(oldLines.begin());
}

void ConsolePrompt::addOldLines(str text) {
    size_t feed;
    // A text that ends in a newline also adds an empty line after it, and an empty text adds one
    // empty line.
    while ((feed = text.find('\n')) != str::npos) {
        addOldLine(text.substr(0, feed));
        text = text.substr(feed + 1);
    }
    addOldLine(text);
}

int ConsolePrompt::luaCout(lua_State* L) {
    str text;
    // Only the first argument is printed. Numbers are converted to text, strings keep embedded
    // zero bytes because the length is passed along, and other types such as nil or a table give
    // an empty line.
    switch (lua_type(L, 1)) {
        case LUA_TSTRING:
        case LUA_TNUMBER: {
            size_t length = 0;
            const char* s = lua_tolstring(L, 1, &length);
            text.assign(s, length);
            break;
        }
        case LUA_TBOOLEAN:
            text = lua_toboolean(L, 1) ? "true" : "false";
            break;
        default:
            break;
    }
    addOldLines(text);
    return 0;
}

int ConsolePrompt::luaReload(lua_State*) {
    reloadRequested = true;
    return 0;
}

int ConsolePrompt::luaLoad(lua_State* L) {
    // Null for a value that is neither string nor number; it becomes an empty stem, which the test
    // below refuses.
    const char* name = lua_tostring(L, 1);
    const str stem = name ? name : "";
    // Only a stem of the form the game names its files with: a script line
    // must not be able to read files from elsewhere.
    if (!isSafeFileStem(stem)) {
        addOldLine("load: a file stem is letters and digits only");
        return 0;
    }
    loadRequested = true;
    loadName = stem;
    return 0;
}

void ConsolePrompt::update() {
    blinkTime += Timer::instance()->getWindowingDeltaT();
    if ((cursorVisible && blinkTime > kCaretShownSeconds) || (!cursorVisible && blinkTime > kCaretHiddenSeconds)) {
        cursorVisible = !cursorVisible;
        blinkTime = 0;
    }
    // If both requests are pending, the reload goes first and the load waits for the next update.
    if (reloadRequested) {
        StringTable::reload();
        if (commands) commands->reloadActiveProfile();
        reloadRequested = false;
    } else if (loadRequested) {
        if (commands) commands->loadFileStem(loadName);
        loadRequested = false;
    }
}

void ConsolePrompt::draw() {
    const int width = Manager::instance()->getWidth();
    Shapes::instance()->drawFillRect(nullptr, 0, 0, width, height, 0, 0, 0.1, 0.7);
    Font* font = Fonts::instance()->getFont(0);
    if (!font) return;
    int y = 0;
    font->setColour(1, 1, 1, 0.7);
    for (const str& old : oldLines) {
        font->drawStringFromLeft(old, 0, y);
        y += lineHeight;
    }
    font->setColour(1, 1, 1, 1);
    font->drawStringFromLeft(line, 0, y);
    if (cursorVisible) {
        const int x1 = font->getStringWidth(line.substr(0, size_t(cursor)));
        // The caret is as wide as the character it underlines, taken as the difference of two
        // prefix widths; at the end of the line it is 8 pixels.
        const int w = size_t(cursor) < line.size() ? font->getStringWidth(line.substr(0, size_t(cursor) + 1)) - x1 : 8;
        const int caretY = y + font->getHeightPix();
        Shapes::instance()->drawLine(nullptr, x1, caretY, x1 + w, caretY, 1, 1, 1, 1);
    }
}

}  // namespace ZGUI
