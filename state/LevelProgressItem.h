#pragma once
// One recorded level variant of a profile: whether it was won and the best
// time. Its key is (time mode, name, players, deadly flag). Owned by
// LevelProgressProfile.
#include "platform/str.h"

struct LevelProgressItem {
    // The best time that means "no time": two hours.
    static constexpr int noTimeMs = 7200000;

    str name;
    // The game version that recorded the best time; this version stamps 8.
    int gameVersion = 0;
    bool completed = false;
    int bestTimeMs = noTimeMs;
    // 1 timed, 0 untimed.
    int timeMode = 0;
    int numPlayers = 1;
    bool deadly = false;
};
