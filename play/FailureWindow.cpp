/*
 * Builds the dialog's buttons and message box once, then turns a button release into one of two
 * exits. Retry slides the dialog away, swaps the front-end loop for the jukebox and restarts the
 * level under a fade-in of its own, so two transitions run side by side. The level select instead
 * hands both of its transitions to one screen change, after the map has been brought up to date.
 */
#include "play/FailureWindow.h"

#include "play/DialogParts.h"
#include "play/GameWindow.h"
#include "screenbase/LevelMap.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 170;
constexpr int kGooSeed = 8434;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kRetrySeconds = 0.5;
constexpr double kLevelSelectSeconds = 0.3;
constexpr double kIntroLoopOutSeconds = 0.3;

using DialogParts::text;

}  // namespace

FailureWindow::FailureWindow() : ZGUI::FancyWindow(false, "") {
    DialogParts::setUp(*this, "failurewindow", "failurewindowtitle", kWidth, kHeight, kGooSeed);

    retryButton = widgets.make<ZGUI::TextButton>();
    retryButton->setText(text("retry"));
    retryButton->setTooltip(true, text("retrytip"));
    retryButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    retryButton->setPixAlPos(20, 20);
    retryButton->setPixSize(100, 36);
    retryButton->setAlwaysOnTop(true);
    retryButton->setListener(this);
    addWindow(retryButton);

    levelSelectButton = widgets.make<ZGUI::TextButton>();
    levelSelectButton->setText(text("retrylevelselect"));
    levelSelectButton->setTooltip(true, text("retrylevelselecttip"));
    levelSelectButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    // Offsets count from the right edge: the retry button covers 20 to 120, so 125 leaves a gap of
    // 5 pixels, and this button ends at 265 of the dialog's 360.
    levelSelectButton->setPixAlPos(125, 20);
    levelSelectButton->setPixSize(140, 36);
    levelSelectButton->setListener(this);
    addWindow(levelSelectButton);

    // Transparent: the message lies on the dialog itself.
    messageBox = widgets.make<ZGUI::TextBox>(ZGUI::alignLeft, ZGUI::alignCenter);
    messageBox->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    messageBox->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    messageBox->setPixAlPos(0, 45);
    // 360 - 40 gives a width of 320, which leaves 20 pixels free on either side of the centred
    // box.
    messageBox->setPixSize(kWidth - 40, 70);
    addWindow(messageBox);
}

void FailureWindow::setMessageType(int type) {
    switch (type) {
    case messageEaten: setMessageCustom("failureeaten"); break;
    case messageTimeout: setMessageCustom("failuretimeout"); break;
    case messageNothingSmaller: setMessageCustom("failurenothingsmaller"); break;
    default: break;
    }
}

void FailureWindow::setMessageCustom(str key) { messageBox->setText(text(key)); }

void FailureWindow::buttonReleased(ZGUI::Button* button) {
    if (button == retryButton)
        retryGame();
    else if (button == levelSelectButton)
        toLevelSelect();
}

void FailureWindow::retryGame() {
    // Not chained: the dialog slides away while the level fades back in.
    setTransition(ScreenParts::make(ZGUI::transitionSlideTo, kRetrySeconds, 0, kSlideUpDegrees));
    setAlwaysActive(false);

    // The loop's fade takes 0.3 s, so it is over before the 0.5 s slide and fade-in end.
    IntroLoop::instance()->stopFade(kIntroLoopOutSeconds);
    // Set ahead of the jukebox, so the flag already stands when the jukebox goes on.
    MusicSystem::instance()->setIgnoreRepeatOnNextSong(true);
    MusicSystem::instance()->setJukeboxOn(true);

    GameWindow* game = Screens::instance()->gameWindow;
    // Without a gameplay screen the dialog still slides away and the music still changes; only the
    // restart is left out.
    if (!game) return;
    game->setTransition(ScreenParts::make(ZGUI::transitionFadeIn, kRetrySeconds));
    DialogParts::restartLevel(*game);
}

void FailureWindow::toLevelSelect() {
    // The dialog goes up and fades out as the level select fades in, both over 0.3 s. Ownership of
    // the two transitions passes to changeScreen at the end.
    std::unique_ptr<ZGUI::Transition> out =
        ScreenParts::make(ZGUI::transitionSlideTo, kLevelSelectSeconds, ZGUI::transitionFadeOut, kSlideUpDegrees);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionFadeIn, kLevelSelectSeconds);
    Screens* screens = Screens::instance();
    ZGUI::Window* target = screens->window(ScreenId::levelSelect);
    ZGUI::Manager::instance()->moveChildToTopMes(target);
    if (LevelMap* map = screens->levelMap) {
        // Computed before the screen change begins, so the map comes into view with its state
        // already worked out.
        map->calculateScreenState();
        target->setAlwaysActive(true);
    }
    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::levelSelect);
}

void FailureWindow::updateSelf() {
    // Asked for again on each update, not switched on once, so the exits above have no call to
    // switch it off.
    ZGUI::Manager::instance()->setFillBack();
    ZGUI::FancyWindow::updateSelf();
}

void FailureWindow::draw() { ZGUI::FancyWindow::draw(); }

void FailureWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }
