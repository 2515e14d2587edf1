#pragma once
// What a player meets in a loaded multi-level, checked without playing it:
// its first level has goo starts flagged for one player when it is played
// alone and for each of two players when it is played by two (and then two
// starts, since a level start places player i at start i),
// and a goo that eats, smallest first, only what is smaller than itself, at
// each level's growth rate and with the game's own meal rule
// (ElementEntity::areaAfterMeal), reaches every level's trigger area (or
// trigger count of special entities) and, for a victory by special
// entities, eats enough of them. The goo starts at the first level's first
// start (the one-player start of a level start) and enters each later level
// as the hand-over makes it: the larger of its area and the trigger area,
// scaled by the square of the two levels' ratio of metres per pixel.
// Only the entities the levels place are counted (not those emitters make
// later); an entity is food when the current prototype source's goo would
// eat it while bigger (every entity when there is no goo prototype).
#include <string>
#include <vector>

class MultiLevel;

// Which player counts a multi-level is played by.
struct PlayerCounts {
    bool one = true;
    bool two = true;
};

class MultiLevelPlayCheck {
public:
    using Players = PlayerCounts;
    // Each problem said as shown + ": level N[/attribute]: problem".
    static void run(const MultiLevel& multiLevel, const std::string& shown, std::vector<std::string>& problems,
                    Players players = {});
};
