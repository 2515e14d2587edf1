/*
 * Builds the mode dialog, keeps its bonus buttons locked or open, and hands the chosen mode to the
 * level select. Activation computes the locks; after that, updates pick the description for the
 * pointer's place and the draw hook lays padlocks over disabled bonus buttons. A released mode
 * button becomes a time mode and a level type, which go to the level select before the screens
 * change. The player count feeds the locks, the bonus descriptions and the level select alike.
 */
#include "front/ModeSelectWindow.h"

#include "front/LevelSelect.h"
#include "front/MainMenu.h"
#include "play/Cheats.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "zgui/core/Input.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Button.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <memory>

namespace {

constexpr double kChangeSeconds = 0.25;
constexpr double kDimFactor = 0.5;
// These numbers go to LevelSelect::setTimeMode and, for kTimed, to
// LevelProgress::getCompletedMainGame, so they must agree with what both use.
constexpr int kTimed = 1;
constexpr int kUntimed = 0;
constexpr int kMainLevels = 0;
constexpr int kBonusLevels = 1;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

// The caller gets ownership; the constructor passes it on to widgets.add and keeps only the plain
// pointer that comes back.
std::unique_ptr<ZGUI::TextButton> makeButton(ZGUI::Listener* listener, const str& key, int x, int y, int width,
                                             int alignX, int alignY) {
    auto b = std::make_unique<ZGUI::TextButton>();
    b->setText(text(key));
    b->setAlign(alignX, alignY);
    b->setPixAlPos(x, y);
    b->setPixSize(width, 36);
    b->setListener(listener);
    return b;
}

// A pressed button counts as hovered too, so its description stays up while the mouse button is
// held.
bool hovered(ZGUI::Button* b) {
    const int state = b->getState();
    return state == ZGUI::buttonOver || state == ZGUI::buttonDown;
}

}  // namespace

ModeSelectWindow::ModeSelectWindow() : ModalDialog(kDimFactor) {
    setName("modeselectwindow");
    setTitle(text("modeselecttitle"));
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(465, 335);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    randomizeGooGraphics(10);

    timedButton = widgets.add(makeButton(this, "timedbutton", 30, 70, 200, ZGUI::alignLeft, ZGUI::alignTop));
    untimedButton = widgets.add(makeButton(this, "untimedbutton", 30, 120, 200, ZGUI::alignLeft, ZGUI::alignTop));
    timedBonusButton = widgets.add(makeButton(this, "timedbonusbutton", 30, 170, 200, ZGUI::alignLeft, ZGUI::alignTop));
    untimedBonusButton =
        widgets.add(makeButton(this, "untimedbonusbutton", 30, 220, 200, ZGUI::alignLeft, ZGUI::alignTop));
    // Both start locked: the player count is still its default here, and calculateButtonLocks
    // settles the real state at each activation.
    timedBonusButton->setDisabled(true);
    untimedBonusButton->setDisabled(true);
    backButton = widgets.add(makeButton(this, "modebackbutton", 30, 20, 150, ZGUI::alignRight, ZGUI::alignBottom));
    backButton->setTooltip(true, text("modebackbuttontip"));
    for (ZGUI::TextButton* b : {timedButton, untimedButton, timedBonusButton, untimedBonusButton, backButton})
        addWindow(b);

    descriptionFrame = widgets.make<ZGUI::GraphicGroupBox>();
    descriptionFrame->setAlign(ZGUI::alignRight, ZGUI::alignTop);
    descriptionFrame->setPixAlPos(30, 70);
    descriptionFrame->setPixSize(190, 190);
    addWindow(descriptionFrame);

    description = widgets.make<ZGUI::TextBox>(ZGUI::alignLeft, ZGUI::alignTop);
    description->setAlign(ZGUI::alignRight, ZGUI::alignTop);
    // Sits five pixels inside the frame on each side: 35 is 30 + 5, 75 is 70 + 5, and 180 is 190
    // less twice 5.
    description->setPixAlPos(35, 75);
    description->setPixSize(180, 180);
    description->setBackColour(1, 1, 1, 0);
    addWindow(description);

    lockPicture = ZGUI::ImageMaps::instance()->getPair("mode_lock");
}

void ModeSelectWindow::transitionFinished(bool) {}

// One answer serves both bonus buttons, and it asks for the timed win even for the untimed bonus
// mode. With numPlayers at 2, a timed win made with one player does not count, so both stay
// disabled unless the all-levels switch is on.
void ModeSelectWindow::calculateButtonLocks() {
    const bool open =
        LevelProgress::instance()->getCompletedMainGame(kTimed, numPlayers) || Cheats::instance()->getAllLevels();
    timedBonusButton->setDisabled(!open);
    untimedBonusButton->setDisabled(!open);
}

// Runs at each activation, so a win since the last showing opens the bonus buttons. A player count
// changed after this point leaves the locks as they are until calculateButtonLocks runs again.
void ModeSelectWindow::messageActivate() {
    calculateButtonLocks();
    description->setText("");
    ZGUI::FancyWindow::messageActivate();
}

void ModeSelectWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }

// The box lays its text out again whenever it is set: only a change sets it.
void ModeSelectWindow::showDescription(const str& key) {
    const str shown = key.empty() ? str() : text(key);
    if (description->getText() != shown) description->setText(shown);
}

void ModeSelectWindow::setTimedDescription() { showDescription("timed_mode_desc"); }

void ModeSelectWindow::setUntimedDescription() { showDescription("untimed_mode_desc"); }

// The bonus descriptions follow the completion only: with the all-levels
// switch on, the buttons open but still say how the modes are earned.
void ModeSelectWindow::setTimedBonusDescription() {
    const bool won = LevelProgress::instance()->getCompletedMainGame(kTimed, numPlayers);
    showDescription(won ? "timed_bonus_desc" : "locked_desc");
}

void ModeSelectWindow::setUntimedBonusDescription() {
    const bool won = LevelProgress::instance()->getCompletedMainGame(kTimed, numPlayers);
    showDescription(won ? "untimed_bonus_desc" : "locked_desc");
}

void ModeSelectWindow::updateSelf() {
    // While a transition runs, the description stays as it was.
    if (!getTransition()) {
        ZGUI::Input* input = ZGUI::Input::instance();
        // The areas are tested relative to the dialog, so its corner is taken off. With the dialog
        // at 160, 130 and the mouse at 200, 210 this gives 40, 80, which lies in the timed button
        // at 30, 70 with size 200 by 36.
        const int x = input->getMouseX() - getLeft();
        const int y = input->getMouseY() - getTop();
        // The first match wins. The button states come before the areas, so a button that reports
        // the pointer settles the text and the area tests serve the rest.
        if (hovered(timedButton))
            setTimedDescription();
        else if (hovered(untimedButton))
            setUntimedDescription();
        else if (hovered(timedBonusButton))
            setTimedBonusDescription();
        else if (hovered(untimedBonusButton))
            setUntimedBonusDescription();
        // A disabled button never shows the pointer over it: its area still
        // explains why it is locked.
        else if (timedButton->contains(x, y))
            setTimedDescription();
        else if (untimedButton->contains(x, y))
            setUntimedDescription();
        else if (timedBonusButton->contains(x, y))
            setTimedBonusDescription();
        else if (untimedBonusButton->contains(x, y))
            setUntimedBonusDescription();
        else
            showDescription("");
    }
    ZGUI::FancyWindow::updateSelf();
}

void ModeSelectWindow::drawLock(ZGUI::TextButton* button) {
    if (!lockPicture || button->isEnabled()) return;
    ZGUI::ImageMap* map = lockPicture->getImageMap();
    // Selects the padlock's cell in the map; both blits below draw from it.
    lockPicture->setCell();
    // Taken from the dialog, so the padlock fades along with it.
    const float alpha = float(getOpacity());
    // A faint black copy goes down first as a shadow, two pixels right of and below the picture:
    // for a button at 30, 170 the shadow is at 20, 168 and the picture at 18, 166.
    map->setBlitColour(0, 0, 0, 0.3f);
    map->blitAlphaRectFx(button->getLeft() - 10, button->getTop() - 2, 0, 1, alpha, false, false);
    // Back to plain white, or the picture would come out in the shadow's black.
    map->setBlitColour(1, 1, 1, 1);
    map->blitAlphaRectFx(button->getLeft() - 12, button->getTop() - 4, 0, 1, alpha, false, false);
}

void ModeSelectWindow::drawBetweenWindowAndTransition() {
    drawLock(timedBonusButton);
    drawLock(untimedBonusButton);
}

void ModeSelectWindow::buttonReleased(ZGUI::Button* button) {
    LevelSelect* levels = Screens::instance()->levelSelect;
    int timeMode = -1;
    int levelType = -1;
    if (button == timedButton) {
        timeMode = kTimed;
        levelType = kMainLevels;
    } else if (button == untimedButton) {
        timeMode = kUntimed;
        levelType = kMainLevels;
    } else if (button == timedBonusButton) {
        timeMode = kTimed;
        levelType = kBonusLevels;
    } else if (button == untimedBonusButton) {
        timeMode = kUntimed;
        levelType = kBonusLevels;
    } else if (button == backButton) {
        goToMainMenu();
        return;
    } else {
        return;
    }
    if (levels) {
        levels->setTimeMode(timeMode);
        levels->setNumPlayers(numPlayers);
        levels->setLevelType(levelType);
    }
    goToLevelSelect();
}

// The time mode, player count and level type must be set before this runs, because the level
// select computes its state here. The transitions are handed over to changeScreen, so neither can
// be used after it.
void ModeSelectWindow::goToLevelSelect() {
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kChangeSeconds);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionFadeIn, kChangeSeconds);
    // The dialog's own fade covers the whole screen from the top.
    ZGUI::Manager::instance()->moveChildToTopMes(this);
    LevelSelect* levels = Screens::instance()->levelSelect;
    levels->calculateScreenState();
    // Relies on the state just computed.
    levels->setNextLevelToLastAvailable();
    levels->setAlwaysActive(true);
    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::levelSelect);
}

void ModeSelectWindow::goToMainMenu() {
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kChangeSeconds);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionFadeIn, kChangeSeconds);
    ZGUI::Window* mainMenu = Screens::instance()->window(ScreenId::mainMenu);
    mainMenu->setAlwaysActive(true);
    // Here the main menu goes to the top, not this dialog as on the way to the level select.
    ZGUI::Manager::instance()->moveChildToTopMes(mainMenu);
    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::mainMenu);
}
