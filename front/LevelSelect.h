#pragma once
// The level select with its level map, named "levelselect". So far the
// window and the choices the mode select hands it (time mode, players, level
// type); the map, its buttons and the play target come with the level
// select itself.
#include "zgui/ui/Window.h"

class LevelSelect : public ZGUI::Window {
public:
    LevelSelect();
    // Recomputes which level buttons are open, completed or locked.
    void calculateScreenState();
    // Points the play target at the last level the state above left open.
    void setNextLevelToLastAvailable();

    // 1 timed, 0 untimed.
    void setTimeMode(int mode) { timeMode = mode; }
    int getTimeMode() const { return timeMode; }
    void setNumPlayers(int players) { numPlayers = players; }
    int getNumPlayers() const { return numPlayers; }
    // 0 main levels, 1 bonus levels.
    void setLevelType(int type) { levelType = type; }
    int getLevelType() const { return levelType; }

private:
    int timeMode = 1;
    int numPlayers = 1;
    int levelType = 0;
};
