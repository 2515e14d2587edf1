#pragma once
// The built-in catalogue of the 192 levels the player can pick, in four lists
// (main and bonus levels for one and for two players), with the lookups by
// level variant and the medal rating of a finished time. Built once on first
// use and read-only afterwards; it owns every entry until deleteInstance.
//
// Medal types: 0 gold, 1 silver, 2 bronze, 3 none. Times are rated in
// hundredths of a second; a time equal to a limit earns that medal.
#include "platform/str.h"
#include "state/LevelDefinition.h"

#include <vector>

class LevelDefinitions {
public:
    static LevelDefinitions* instance();
    static void deleteInstance();

    LevelDefinitions(const LevelDefinitions&) = delete;
    LevelDefinitions& operator=(const LevelDefinitions&) = delete;

    // Creates an entry, appends it to the list and returns it for the caller
    // to fill in; only the table building uses it.
    LevelDefinition* addLevelDefinition(std::vector<LevelDefinition*>& list, str name, bool deadly, int x, int y,
                                        int numPlayers);

    // The centre of the index-th of count buttons spaced evenly on an arc
    // (angles in degrees, counter-clockwise on screen), rounded to pixels.
    static void getButtonPos(double centreX, double centreY, double radius, double startAngle, double endAngle,
                             int count, int index, int& x, int& y);

    // The first entry of that exact name, player count and deadly flag,
    // searching the lists in their declaration order; null when none.
    LevelDefinition* getLevelDefinition(const str& name, int numPlayers, bool deadly) const;
    // The entry's medal times in milliseconds; the outputs are left as they
    // were when there is no entry.
    void getMedalTimes(const str& name, int numPlayers, bool deadly, int& goldMs, int& silverMs, int& bronzeMs) const;
    // Rates a time against three limits, all in milliseconds.
    static int getMedalType(int timeMs, int goldMs, int silverMs, int bronzeMs);
    // Rates a time against the entry's medal times; an unknown level has
    // limits of 0, so only a time under 5 ms earns gold and any other none.
    int getMedalType(const str& name, int numPlayers, bool deadly, int timeMs) const;

    // Read by index in list order; the catalogue owns the entries.
    std::vector<LevelDefinition*> mainSingleLevels;
    std::vector<LevelDefinition*> bonusSingleLevels;
    std::vector<LevelDefinition*> mainTwoLevels;
    std::vector<LevelDefinition*> bonusTwoLevels;

private:
    LevelDefinitions();
    ~LevelDefinitions();

    static LevelDefinitions* sInstance;
};
