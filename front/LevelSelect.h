#pragma once
// The level select, named "levelselect": the window and the choices the mode
// select hands it (time mode, players, level type). It shows no level map.
#include "platform/str.h"
#include "zgui/ui/Window.h"

class LevelSelect : public ZGUI::Window {
public:
    LevelSelect();
    // Recomputes which level buttons are open, completed or locked.
    void calculateScreenState();
    // Points the play target at the last level the state above left open.
    void setNextLevelToLastAvailable();
    // Moves the play target past the level of that name (a level just won).
    void setNextLevelAfter(const str& levelName) { nextLevelAfter = levelName; }
    // The name the target was last moved past; empty when none.
    const str& getNextLevelAfter() const { return nextLevelAfter; }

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
    str nextLevelAfter;
};
