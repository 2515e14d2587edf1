/*
 * Flattens the level catalogue into one list and finds entries by index or by their identifying
 * values. The constructor sends four catalogue groups through addLevel, and the order of adding
 * fixes each index. Pointers from getLevel stay good until deleteInstance destroys the list.
 */
#include "online/HighScoreLevels.h"

#include "screenbase/LevelMap.h"
#include "state/LevelDefinitions.h"

HighScoreLevels* HighScoreLevels::sInstance = nullptr;

HighScoreLevels* HighScoreLevels::instance() {
    if (!sInstance) sInstance = new HighScoreLevels;
    return sInstance;
}

void HighScoreLevels::deleteInstance() {
    delete sInstance;
    // Cleared so that the next instance() builds a new list instead of returning the deleted one.
    sInstance = nullptr;
}

HighScoreLevels::HighScoreLevels() {
    const LevelDefinitions* catalogue = LevelDefinitions::instance();
    for (const std::vector<LevelDefinition*>* group : {&catalogue->mainSingleLevels, &catalogue->bonusSingleLevels,
                                                       &catalogue->mainTwoLevels, &catalogue->bonusTwoLevels})
        for (const LevelDefinition* definition : *group)
            addLevel(definition->name, definition->deadly, definition->numPlayers);
}

str HighScoreLevels::levelType(int numPlayers, bool deadly) {
    // Two players on a deadly level give "two_deadly"; one player on a normal level gives "one".
    str type = numPlayers == 1 ? "one" : "two";
    if (deadly) type += "_deadly";
    return type;
}

void HighScoreLevels::addLevel(const str& levelName, bool deadly, int numPlayers) {
    auto level = std::make_unique<HighScoreLevel>();
    level->levelName = levelName;
    level->numPlayers = numPlayers;
    level->deadly = deadly;
    level->levelType = levelType(numPlayers, deadly);
    level->displayName = LevelMap::getLevelDisplayName(levelName, deadly, true, numPlayers);
    levels.push_back(std::move(level));
}

const HighScoreLevel* HighScoreLevels::getLevel(int index) const {
    // The sign is checked before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= getNumLevels()) return nullptr;
    return levels[size_t(index)].get();
}

int HighScoreLevels::findLevelIndex(const str& levelName, int numPlayers, bool deadly) const {
    for (size_t i = 0; i < levels.size(); ++i) {
        const HighScoreLevel& level = *levels[i];
        // All three must match, so the same name with another player count or deadly flag is
        // passed over.
        if (level.levelName == levelName && level.numPlayers == numPlayers && level.deadly == deadly) return int(i);
    }
    return -1;
}
