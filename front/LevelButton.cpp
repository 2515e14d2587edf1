/*
 * Rates a level's best time against the catalogue's medal times and tests whether a locked level's
 * requirements are met. calculateMedal reads completed and bestTime, so both must be filled in
 * before it is called.
 */
#include "front/LevelButton.h"

#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "zgui/ui/GraphicButton.h"

namespace {
constexpr int kNoMedal = 3;
constexpr int kMsPerSecond = 1000;
}  // namespace

LevelButton::LevelButton(str name_, int players_, bool deadly_, bool bonus_, int completedNeeded_, int bronzeNeeded_,
                         int silverNeeded_, int goldNeeded_, ZGUI::GraphicButton* button_)
    : name(std::move(name_)),
      players(players_),
      deadly(deadly_),
      bonus(bonus_),
      completedNeeded(completedNeeded_),
      bronzeNeeded(bronzeNeeded_),
      silverNeeded(silverNeeded_),
      goldNeeded(goldNeeded_),
      button(button_) {}

LevelButton::~LevelButton() = default;

void LevelButton::calculateMedal() {
    const LevelDefinition* def = LevelDefinitions::instance()->getLevelDefinition(name, players, deadly);
    if (!def) return;
    // The catalogue gives seconds while bestTime is in milliseconds, so 90 becomes 90000 before
    // both go to getMedalType.
    goldTime = def->goldSeconds * kMsPerSecond;
    silverTime = def->silverSeconds * kMsPerSecond;
    bronzeTime = def->bronzeSeconds * kMsPerSecond;
    medal = completed ? LevelDefinitions::getMedalType(bestTime, goldTime, silverTime, bronzeTime) : kNoMedal;
}

bool LevelButton::lockedButtonUnlocked() const {
    const LevelProgress* progress = LevelProgress::instance();
    const bool one = players == 1;
    const int completedCount = one ? progress->getNumSingleTimedCompleted() : progress->getNumTwoTimedCompleted();
    const int bronze = one ? progress->getNumSingleBronzeTimed() : progress->getNumTwoBronzeTimed();
    const int silver = one ? progress->getNumSingleSilverTimed() : progress->getNumTwoSilverTimed();
    const int gold = one ? progress->getNumSingleGoldTimed() : progress->getNumTwoGoldTimed();
    // The four conditions hold together or not at all: needs of 5, 3, 0 and 0 are met by counts of
    // 5, 3, 0 and 0, but not by 9, 2, 4 and 1.
    return completedCount >= completedNeeded && bronze >= bronzeNeeded && silver >= silverNeeded &&
           gold >= goldNeeded;
}
