/*
 * Keeps the queue of comic pages and lets Lua scripts fill it. Scripts add pages at the back and
 * address them by position, while drawing and pointer messages go to the front page alone. The
 * finished flag is kept apart from the list, because the last page must still be drawn after the
 * comic has ended.
 */
#include "play/ComicManager.h"

#include "play/Comic.h"
#include "play/MouseOverTag.h"
#include "zgui/core/Functions.h"

#include <lua.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr float kTagBackOpacity = 0.9f;
// Page coordinates are held within this distance of the page, so adding
// the window's place to them never overflows.
constexpr int kCoordinateLimit = 1000000;

// A number argument rounded to an int and held within the coordinate limit;
// 0 when missing or not a number.
int intArgument(lua_State* L, int index) {
    // lua_isnumber also accepts a string that converts to a number, so "12" counts as 12.
    if (!lua_isnumber(L, index)) return 0;
    return std::clamp(ZGUI::roundToInt(lua_tonumber(L, index)), -kCoordinateLimit, kCoordinateLimit);
}

// A text argument; empty when missing or not convertible.
str textArgument(lua_State* L, int index) {
    if (!lua_isstring(L, index)) return str();
    const char* s = lua_tostring(L, index);
    return s ? str(s) : str();
}

}  // namespace

ComicManager::ComicManager(GameWindow* gameWindow)
    : gameWindow(gameWindow), mouseOverTag(std::make_unique<MouseOverTag>(gameWindow)) {
    mouseOverTag->setBackOpacityMult(kTagBackOpacity);
    mouseOverTag->setVisible(true);
}

ComicManager::~ComicManager() { clearComics(); }

Comic* ComicManager::getActiveComic() const { return comics.empty() ? nullptr : comics.front().get(); }

Comic* ComicManager::getComicByIndex(int index) const {
    if (index < 0 || index >= int(comics.size())) return nullptr;
    return std::next(comics.begin(), index)->get();
}

void ComicManager::nextComic() {
    if (comics.empty()) return;
    if (comics.size() == 1) {
        // The page stays in the list, so getActiveComic still returns it although showingComic is
        // now false.
        comicsFinished = true;
        return;
    }
    comics.pop_front();
}

void ComicManager::clearComics() {
    comicsFinished = true;
    comics.clear();
}

void ComicManager::draw(int x, int y, double opacity) {
    if (Comic* page = getActiveComic()) page->draw(x, y, mouseOverTag.get(), opacity);
}

void ComicManager::messageMousePos(int x, int y, bool overChild) {
    if (Comic* page = getActiveComic()) page->messageMousePos(x, y, overChild);
}

int ComicManager::luaCreateComic(lua_State* L) {
    comicsFinished = false;
    comics.push_back(std::make_unique<Comic>(textArgument(L, 1)));
    // The index is a position, not a lasting handle: once nextComic removes the front page, the
    // page created as 2 answers to 1.
    lua_pushinteger(L, lua_Integer(comics.size()) - 1);
    return 1;
}

int ComicManager::luaAddText(lua_State* L) {
    // An index outside the list is ignored without a Lua error, but a missing one reads as 0 and
    // so means the front page.
    if (Comic* page = getComicByIndex(intArgument(L, 1)))
        page->addText(textArgument(L, 2), intArgument(L, 3), intArgument(L, 4), intArgument(L, 5),
                      intArgument(L, 6));
    return 0;
}

int ComicManager::luaAddMouseOver(lua_State* L) {
    if (Comic* page = getComicByIndex(intArgument(L, 1)))
        page->addMouseOver(textArgument(L, 2), intArgument(L, 3), intArgument(L, 4), intArgument(L, 5),
                           intArgument(L, 6), intArgument(L, 7), intArgument(L, 8));
    return 0;
}
