#pragma once
// One entry of the built-in level catalogue: a level variant (name, players,
// deadly flag), the centre of its button on the level map in screen pixels,
// its medal times and time limit in whole seconds and, for a bonus level, the
// medal counts that open it. Owned by LevelDefinitions.
#include "platform/str.h"

class LevelDefinition {
public:
    LevelDefinition(str name, bool deadly, int buttonX, int buttonY, int numPlayers);

    str name;
    bool deadly;
    int buttonX;
    int buttonY;
    int numPlayers;
    int goldSeconds = 50;
    int silverSeconds = 70;
    int bronzeSeconds = 90;
    int timeLimitSeconds = 120;
    bool bonus = false;
    int unlockRequireCompleted = 0;
    int unlockRequireBronze = 0;
    int unlockRequireSilver = 0;
    int unlockRequireGold = 0;
};
