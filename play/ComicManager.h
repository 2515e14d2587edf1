#pragma once
// The comic pages the comic scripts build for the gameplay screen. It holds
// none: there is never a comic to show. The gameplay screen is not owned.
class GameWindow;

class ComicManager {
public:
    explicit ComicManager(GameWindow* gameWindow) : gameWindow(gameWindow) {}

    // Whether a comic waits to be shown.
    bool showingComic() const { return false; }
    GameWindow* getGameWindow() const { return gameWindow; }

private:
    GameWindow* gameWindow;
};
