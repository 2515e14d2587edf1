#pragma once
// The level map as the screens that lead to it reach it, without the map's
// own header: before they open it they have it rebuild its state from the
// saved progress (which levels are open, completed or locked, their medals,
// the chapter pictures reached), and after a win they move its next-level
// target past the level won. The level select implements it. Also the
// level's name as the player reads it, which the map and the online table
// share.
#include "platform/str.h"

class LevelMap {
public:
    // Rebuilds the map's widgets and level list for its stored choices and
    // decides which levels are open, completed or locked.
    virtual void calculateScreenState() = 0;
    // The play target after a win: the level after the one of that name.
    virtual void setNextLevelAfter(const str& levelName) = 0;

    // The text of name + "_level" with the deadly word and, when asked for
    // and there are two players, the two-player word.
    static str getLevelDisplayName(const str& name, bool deadly, bool nameTwoPlayers, int players);

protected:
    ~LevelMap() = default;
};
