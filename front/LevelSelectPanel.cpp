// The level select's panel describing the level under the pointer, and the
// flash on the play target.
#include "front/LevelSelect.h"

#include "state/LevelProgress.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr int kTimed = 1;
constexpr int kUntimed = 0;
// The flash runs from dark to full and back in one second of game time.
constexpr double kFlashPerSecond = 2.0;

// A pressed button counts as hovered too, so the panel does not go blank while the player holds a
// level down.
bool hovered(ZGUI::Button* b) {
    const int state = b->getState();
    return state == ZGUI::buttonOver || state == ZGUI::buttonDown;
}

str timeText(int ms) { return ZGUI::timeHundredthsToHundredthsDisplay(ZGUI::timeMStoHundredths(ms)); }

}  // namespace

// The seven labels that are shown and hidden as one group. levelNameLabel, completedLabel and
// bestTimeCaption are not among them and have to be switched separately.
std::array<ZGUI::Label*, 7> LevelSelect::timeLabels() const {
    return {bestTimeValue, goldCaption, goldValue, silverCaption, silverValue, bronzeCaption, bronzeValue};
}

void LevelSelect::setTimeLabelsVisible(bool visible) {
    for (ZGUI::Label* label : timeLabels()) label->setVisible(visible);
}

void LevelSelect::updateMedalTimeDisplay() {
    // During the fade-out the panel keeps what it showed; with no widgets
    // there is nothing to show.
    if (const ZGUI::Transition* t = getTransition(); t && t->isOut()) return;
    if (!levelNameLabel) return;

    ZGUI::Input* input = ZGUI::Input::instance();
    // The pointer is made relative to this window's corner before it is tested against the
    // buttons' areas.
    const int x = input->getMouseX() - getLeft();
    const int y = input->getMouseY() - getTop();
    // A locked level's button is disabled and never hovered: its area is
    // what tells that the pointer is on it.
    bool requirement = false;
    // The search does not stop at a match: were two locked areas to overlap, the later level's
    // text would stand.
    for (const auto& level : levels)
        if (level->getButton()->contains(x, y) && level->bonus && !level->lockedButtonUnlocked()) {
            showUnlockRequirement(*level);
            requirement = true;
        }
    // The requirement takes over the whole panel. Returning here matters, because both update
    // functions below hide unlockText again.
    if (requirement) {
        unlockText->setVisible(true);
        levelNameLabel->setVisible(false);
        completedLabel->setVisible(false);
        bestTimeCaption->setVisible(false);
        setTimeLabelsVisible(false);
        return;
    }
    if (timeMode == kTimed)
        updateTimedPanel();
    else
        updateUntimedPanel();
}

// Fills the unlock box with the medals held and the medals needed. Only the first requirement
// above zero is shown, gold before silver before bronze: with goldNeeded 0, silverNeeded 5 and 3
// silvers held, the silver text gets 3 and 5. Any player count other than 1 reads the two-player
// totals.
void LevelSelect::showUnlockRequirement(const LevelButton& level) {
    const LevelProgress* progress = LevelProgress::instance();
    const bool one = numPlayers == 1;
    const int gold = one ? progress->getNumSingleGoldTimed() : progress->getNumTwoGoldTimed();
    const int silver = one ? progress->getNumSingleSilverTimed() : progress->getNumTwoSilverTimed();
    const int bronze = one ? progress->getNumSingleBronzeTimed() : progress->getNumTwoBronzeTimed();
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    str shown;
    if (level.goldNeeded > 0)
        shown = strings->getString("unlockrequiregold", ZGUI::intToString(gold), ZGUI::intToString(level.goldNeeded));
    else if (level.silverNeeded > 0)
        shown = strings->getString("unlockrequiresilver", ZGUI::intToString(silver),
                                   ZGUI::intToString(level.silverNeeded));
    else if (level.bronzeNeeded > 0)
        shown = strings->getString("unlockrequirebronze", ZGUI::intToString(bronze),
                                   ZGUI::intToString(level.bronzeNeeded));
    else
        return;  // the box keeps its text
    // The box lays its text out again whenever it is set: only a change sets it.
    if (unlockText->getText() != shown) unlockText->setText(shown);
}

// Texts are written only for a hovered level, while visibility is set once after the loop. With
// nothing hovered the labels are hidden and keep their old text.
void LevelSelect::updateTimedPanel() {
    bool shown = false;
    for (const auto& level : levels) {
        if (hovered(level->getButton())) {
            levelNameLabel->setPixAlPos(0, levelNameHeightTimed);
            levelNameLabel->setText(getLevelDisplayName(level->name, level->deadly, false, numPlayers));
            // A level not yet completed has no best time to show and gets a dash; its three medal
            // times are shown all the same.
            bestTimeValue->setText(level->completed ? timeText(level->bestTime) : str("-"));
            goldValue->setText(timeText(level->goldTime));
            silverValue->setText(timeText(level->silverTime));
            bronzeValue->setText(timeText(level->bronzeTime));
            shown = true;
        }
    }
    levelNameLabel->setVisible(shown);
    bestTimeCaption->setVisible(shown);
    setTimeLabelsVisible(shown);
    completedLabel->setVisible(false);
    unlockText->setVisible(false);
}

// Hides the name and the completed mark first, then shows them again for a hovered level, so
// moving the pointer off the buttons clears the panel.
void LevelSelect::updateUntimedPanel() {
    levelNameLabel->setVisible(false);
    completedLabel->setVisible(false);
    levelNameLabel->setPixAlPos(0, levelNameHeightUntimed);
    LevelProgress* progress = LevelProgress::instance();
    for (const auto& level : levels) {
        if (!hovered(level->getButton())) continue;
        levelNameLabel->setText(getLevelDisplayName(level->name, level->deadly, false, numPlayers));
        levelNameLabel->setVisible(true);
        bool completed = false;
        int bestTime = 0;
        // Completion is asked for in untimed mode here, whereas the timed panel reads
        // level->completed. The best time is fetched along with it but not shown.
        progress->getProgressVars(kUntimed, level->name, numPlayers, level->deadly, completed, bestTime);
        completedLabel->setVisible(completed);
    }
    // Runs whether or not a level is hovered, so nothing remains from a timed panel or an unlock
    // box shown before.
    unlockText->setVisible(false);
    bestTimeCaption->setVisible(false);
    setTimeLabelsVisible(false);
}

// Moves flashLevel up and down between 0 and 1. During an in-transition it restarts from 0 on each
// call, so the flash begins dark. During an out-transition it sinks to 0 and stays there, because
// the turn to rising is cancelled on the next call.
void LevelSelect::updateHighlightFlash() {
    if (const ZGUI::Transition* t = getTransition()) {
        if (t->isIn()) {
            flashLevel = 0.0;
            flashRising = true;
        } else {
            flashRising = false;
        }
    }
    // A step of 0.01 s moves the level by 0.02, so a rise from 0 to 1 takes about 50 steps.
    const double step = kFlashPerSecond * ZGUI::Timer::instance()->getDeltaT();
    if (flashRising) {
        flashLevel += step;
        // Clamping at both ends keeps a long time step from carrying the level out of 0 to 1; it
        // is used as an opacity factor when drawn.
        if (flashLevel >= 1.0) {
            flashLevel = 1.0;
            flashRising = false;
        }
    } else {
        flashLevel -= step;
        if (flashLevel <= 0.0) {
            flashLevel = 0.0;
            flashRising = true;
        }
    }
}

void LevelSelect::drawHighlightFlash() {
    if (!glow) return;
    glow->setCell();
    // setNextLevelToLastAvailable() sets the target to -1 for bonus levels, and an empty list has
    // no valid index: neither draws a glow.
    if (playTarget < 0 || playTarget >= int(levels.size())) return;
    ZGUI::GraphicButton* button = levels[size_t(playTarget)]->getButton();
    ZGUI::ImageMap* map = glow->getImageMap();
    // The glow is centred on the button: edges at 100 and 180 with a cell 60 wide give 140 - 30 =
    // 110.
    const int x = (button->getLeft() + button->getRight()) / 2 - map->getCellWidth() / 2;
    const int y = (button->getTop() + button->getBottom()) / 2 - map->getCellHeight() / 2;
    map->setClip(false, 0, 0, 0, 0);
    // Multiplying by the window's opacity lets the glow fade together with the screen.
    map->blitAlphaRectFx(x, y, 0.0f, 1.0f, float(getOpacity() * flashLevel), false, false);
}
