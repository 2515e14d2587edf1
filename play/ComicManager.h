#pragma once
// The comic pages the comic scripts build for the gameplay screen, in
// showing order (the front page is the one shown), with the one hover tag
// every page shares, and the script functions "createComic", "addText" and
// "addMouseOver" that build them. Owns its pages and the tag; the gameplay
// screen is not owned.
#include "platform/str.h"

#include <list>
#include <memory>

class Comic;
class GameWindow;
class MouseOverTag;
struct lua_State;

class ComicManager {
public:
    explicit ComicManager(GameWindow* gameWindow);
    ~ComicManager();
    ComicManager(const ComicManager&) = delete;
    ComicManager& operator=(const ComicManager&) = delete;

    // Whether pages wait to be shown.
    bool showingComic() const { return !comicsFinished; }
    // The front page; null when there is none.
    Comic* getActiveComic() const;
    // The page at that index from the front; null outside the list.
    Comic* getComicByIndex(int index) const;
    int getNumComics() const { return int(comics.size()); }
    // Removes the front page; the last page stays (drawn while the comic
    // window fades) and only marks the comics finished.
    void nextComic();
    // Every page gone, the comics finished.
    void clearComics();
    // The front page with its top-left corner at (x, y) and its hovered
    // area's tag; nothing without a page.
    void draw(int x, int y, double opacity);
    // The pointer relative to the page's top-left corner.
    void messageMousePos(int x, int y, bool overChild);
    void update() {}

    GameWindow* getGameWindow() const { return gameWindow; }
    MouseOverTag* getMouseOverTag() const { return mouseOverTag.get(); }

    // createComic(name): a new page at the back; gives its index.
    int luaCreateComic(lua_State* L);
    // addText(index, text, x1, y1, x2, y2): a caption on that page.
    int luaAddText(lua_State* L);
    // addMouseOver(index, text, x1, y1, x2, y2, tagX, tagY): a hover area.
    int luaAddMouseOver(lua_State* L);

private:
    GameWindow* gameWindow;
    std::list<std::unique_ptr<Comic>> comics;
    bool comicsFinished = true;
    std::unique_ptr<MouseOverTag> mouseOverTag;
};
