#pragma once
// The active profile's progress: its online identity, one item per level
// variant it has won, and the completion and medal counts that open bonus
// levels. Owns its items. The counts are valid only after
// LevelProgress::calcLevelCompletionStats.
#include "platform/str.h"
#include "state/LevelProgressItem.h"

#include <vector>

class LevelProgressProfile {
public:
    LevelProgressProfile() = default;
    ~LevelProgressProfile();
    LevelProgressProfile(const LevelProgressProfile&) = delete;
    LevelProgressProfile& operator=(const LevelProgressProfile&) = delete;

    // -1 when the profile has no online id.
    int highScoreProfileId = -1;
    str highScoreName;
    // In the order read from the file, then in the order created.
    std::vector<LevelProgressItem*> items;

    // Timed items for one player; bronze counts include silver and gold
    // results, silver counts include gold.
    int numSingleTimedCompleted = 0;
    int numSingleBronzeTimed = 0;
    int numSingleSilverTimed = 0;
    int numSingleGoldTimed = 0;
    // The same for items of any other player count.
    int numTwoTimedCompleted = 0;
    int numTwoBronzeTimed = 0;
    int numTwoSilverTimed = 0;
    int numTwoGoldTimed = 0;
};
