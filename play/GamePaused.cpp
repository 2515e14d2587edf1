/*
 * Builds the dialog from a table of button rows, then turns a button release or a key press into a
 * way back to play, over to the options or out of play. Resume and restart share the dialog's own
 * exit and differ in what they do with the gameplay screen. Leaving play gives the dialog and the
 * gameplay screen separate transitions, and changes the music last. Steps on the gameplay screen
 * are skipped when there is none.
 */
#include "play/GamePaused.h"

#include "front/OptionsWindow.h"
#include "play/DialogParts.h"
#include "play/GameWindow.h"
#include "screenbase/LevelMap.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 300;
constexpr int kGooSeed = 6326;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 36;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kBackToPlaySeconds = 0.3;
constexpr double kOptionsInSeconds = 0.25;
constexpr double kDialogOutSeconds = 0.25;
constexpr double kScreenChangeSeconds = 0.3;
constexpr double kIntroLoopInSeconds = 0.5;
constexpr double kSongOutSeconds = 0.3;
constexpr double kDimFactor = 0.5;

// Key indices that resume.
constexpr int kSpaceKey = 4;
constexpr int kEscapeKey = 24;
constexpr int kPKey = 40;

struct ButtonRow {
    const char* textKey;
    const char* tipKey;  // null: no tooltip
    int top;
};

// Rows are 45 pixels apart and buttons 36 high, which leaves gaps of 9. The last row ends at 240 +
// 36 = 276 of the dialog's 300, so a further row needs a taller dialog.
const ButtonRow kButtons[] = {
    {.textKey = "resume", .tipKey = "resumetip", .top = 60},
    {.textKey = "restart", .tipKey = "restarttip", .top = 105},
    {.textKey = "options", .tipKey = nullptr, .top = 150},
    {.textKey = "pauselevelselect", .tipKey = "pauselevelselecttip", .top = 195},
    {.textKey = "mainmenu", .tipKey = "mainmenutip", .top = 240},
};

GameWindow* gameWindow() { return Screens::instance()->gameWindow; }

}  // namespace

GamePaused::GamePaused() : ModalDialog(kDimFactor) {
    DialogParts::setUp(*this, "gamepaused", "gamepausedtitle", kWidth, kHeight, kGooSeed);

    // In the order of kButtons, since row i fills field i: reorder or extend both together. A row
    // without a field here would make the loop read past the end of this array.
    ZGUI::TextButton** fields[] = {&resumeButton, &restartButton, &optionsButton, &levelSelectButton,
                                   &mainMenuButton};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonRow& row = kButtons[i];
        auto* b = widgets.make<ZGUI::TextButton>();
        b->setText(DialogParts::text(row.textKey));
        if (row.tipKey) b->setTooltip(true, DialogParts::text(row.tipKey));
        b->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
        b->setPixAlPos(0, row.top);
        b->setPixSize(kButtonWidth, kButtonHeight);
        b->setListener(this);
        addWindow(b);
        *fields[i] = b;
    }
}

void GamePaused::buttonReleased(ZGUI::Button* button) {
    if (button == resumeButton)
        resumeGame();
    else if (button == restartButton)
        retryGame();
    else if (button == optionsButton)
        openOptions();
    else if (button == levelSelectButton)
        leavePlay(true);
    else if (button == mainMenuButton)
        leavePlay(false);
}

// Moves only the dialog; what happens to the gameplay screen is up to the caller.
void GamePaused::leaveToPlay() {
    setTransition(ScreenParts::make(ZGUI::transitionOpacityOut, kBackToPlaySeconds, ZGUI::transitionSlideTo,
                                    kSlideUpDegrees));
    setAlwaysActive(false);
}

void GamePaused::resumeGame() {
    leaveToPlay();
    if (GameWindow* game = gameWindow()) {
        // Being active and being paused are separate states of the gameplay screen, so a resume
        // sets both.
        game->setAlwaysActive(true);
        game->setPaused(false);
    }
}

void GamePaused::retryGame() {
    leaveToPlay();
    // The state of the gameplay screen is left to restartLevel, which the failure dialog's retry
    // uses too.
    if (GameWindow* game = gameWindow()) DialogParts::restartLevel(*game);
}

void GamePaused::openOptions() {
    // The dialog stays drawn under the options and gets control back when they close.
    setAlwaysActive(false);
    OptionsWindow* options = Screens::instance()->optionsWindow;
    if (!options) return;
    // Raised before its slide starts, so the options come in above this dialog.
    ZGUI::Manager::instance()->moveChildToTopMes(options);
    options->setFromWindow(0);
    // The reverse of this dialog's exit: the options come in from the side towards which the
    // dialog leaves, fading in over 0.25 s.
    options->setTransition(
        ScreenParts::make(ZGUI::transitionOpacityIn, kOptionsInSeconds, ZGUI::transitionSlideFrom, kSlideUpDegrees));
    options->setAlwaysActive(true);
}

void GamePaused::leavePlay(bool toLevelSelect) {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    Screens* screens = Screens::instance();
    // The dialog is out after 0.25 s, shortly before the gameplay screen's fade of 0.3 s ends.
    std::unique_ptr<ZGUI::Transition> dialogOut =
        ScreenParts::make(ZGUI::transitionSlideTo, kDialogOutSeconds, ZGUI::transitionOpacityOut, kSlideUpDegrees);
    std::unique_ptr<ZGUI::Transition> gameOut = ScreenParts::make(ZGUI::transitionFadeOut, kScreenChangeSeconds);

    GameWindow* game = screens->gameWindow;
    if (game) game->setAlwaysActive(false);

    const ScreenId targetId = toLevelSelect ? ScreenId::levelSelect : ScreenId::mainMenu;
    ZGUI::Window* target = screens->window(targetId);
    if (toLevelSelect) {
        // The map is worked out before its screen is raised and made active, so the level select
        // does not come up with old unlocks.
        if (LevelMap* map = screens->levelMap) map->calculateScreenState();
        manager->moveChildToTopMes(target);
        if (target) target->setAlwaysActive(true);
    } else {
        if (target) target->setAlwaysActive(true);
        manager->moveChildToTopMes(target);
    }

    setTransition(std::move(dialogOut));
    setAlwaysActive(false);
    // The screen being left is the gameplay screen, not this dialog, which has its own transition
    // from just above. With no gameplay screen there is no screen change, though the dialog still
    // goes and the music still changes.
    if (game)
        ScreenParts::changeScreen(game, std::move(gameOut),
                                  ScreenParts::make(ZGUI::transitionFadeIn, kScreenChangeSeconds), targetId);

    // The reverse of the music change in FailureWindow::retryGame. The loop fades in over 0.5 s
    // while the song fades out over 0.3 s, so the two overlap without a silent gap.
    IntroLoop::instance()->playFade(kIntroLoopInSeconds);
    MusicSystem::instance()->stop(kSongOutSeconds);
    MusicSystem::instance()->setJukeboxOn(false);
}

// Nothing waits for a slide to end, because each exit does its work at the moment it is chosen.
void GamePaused::transitionFinished(bool) {}

void GamePaused::updateSelf() { ZGUI::FancyWindow::updateSelf(); }

// Acts on the key going down, not on its release. The event goes on to the base class even when it
// has just resumed play.
void GamePaused::messageCallback(ZGUI::ZEvent& event) {
    if (event.type == ZGUI::eventKeyDown &&
        (event.keyIndex == kEscapeKey || event.keyIndex == kPKey || event.keyIndex == kSpaceKey))
        resumeGame();
    ZGUI::FancyWindow::messageCallback(event);
}
