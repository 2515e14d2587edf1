/*
 * Carries the gameplay screen over to the screens that follow it. updateEndOfLevel picks a route
 * once the session says one is due; the failure and victory windows are reached by a direct screen
 * change, while the end comic and the credits go in two steps. For those a pending flag is set on
 * the game along with the fade-out, and transitionFinished reads the flag when the fade ends and
 * fades the next window in. The three winning routes each call setVictoryVars once, as it adds to
 * running totals.
 */
#include "play/PlayScreenChanges.h"

#include "play/ComicManager.h"
#include "play/ComicWindow.h"
#include "play/EatenEntities.h"
#include "play/FailureWindow.h"
#include "play/GamePaused.h"
#include "play/GameWindow.h"
#include "play/VictoryWindow.h"
#include "screenbase/ScreenParts.h"
#include "state/LevelProgress.h"
#include "state/TotalEntitiesEaten.h"
#include "world/MultiLevel.h"
#include "zgui/core/Functions.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <memory>

namespace {

// The routes' transitions, seconds.
constexpr double kDialogOutSeconds = 0.5;
constexpr double kDialogInSeconds = 0.5;
// Used for both halves of the way to the comic or the credits, so the whole change takes two
// seconds.
constexpr double kLongFadeSeconds = 1.0;
constexpr double kDialogSlideAngle = 90.0;
// The pause dialog slides in over this time, from this direction.
constexpr double kPauseSlideSeconds = 0.3;
constexpr double kPauseSlideAngle = 90.0;
// The music when play gives way to the front end, seconds.
constexpr double kFrontEndLoopFadeIn = 0.5;
constexpr double kSongFadeOut = 0.3;
// The multi-level after whose win (not in the deadly variant) the credits run.
constexpr const char* kCreditsLevel = "futurefull";

// Sets just type and length; second type, angle and colour are left to the caller.
std::unique_ptr<ZGUI::Transition> makeTransition(int type, double seconds) {
    auto t = std::make_unique<ZGUI::Transition>();
    t->setType(type);
    t->setTotalTime(seconds);
    return t;
}

// A dialog's in-transition: it fades in while it slides in.
std::unique_ptr<ZGUI::Transition> makeDialogIn() {
    std::unique_ptr<ZGUI::Transition> t = makeTransition(ZGUI::transitionOpacityIn, kDialogInSeconds);
    t->setType2(ZGUI::transitionSlideFrom);
    t->setAngle(kDialogSlideAngle);
    return t;
}

}  // namespace

void PlayScreenChanges::openPauseDialog() {
    // Changes nothing when play is already paused or a tip is showing.
    if (game.paused || game.tipVisible) return;
    GamePaused* dialog = Screens::instance()->gamePaused;
    // A transition on the dialog means it is still moving; a new one would start the slide over.
    if (!dialog || dialog->getTransition()) return;
    auto in = std::make_unique<ZGUI::Transition>();
    in->setType(ZGUI::transitionOpacityIn);
    in->setType2(ZGUI::transitionSlideFrom);
    in->setAngle(kPauseSlideAngle);
    in->setTotalTime(kPauseSlideSeconds);
    dialog->setTransition(std::move(in));
    dialog->setAlwaysActive(true);
    dialog->setTimeMode(game.getTimeMode());
    // Raised above its siblings, so that the game window does not cover it.
    ZGUI::Manager::instance()->moveChildToTopMes(dialog);
    game.setAlwaysActive(false);
    game.setPaused(true);
}

// Not while the screen is still coming in: the arriving fade-in would
// replace the way out.
void PlayScreenChanges::updateEndOfLevel() {
    if (ScreenParts::isArriving(ScreenId::gameWindow)) return;
    PlaySession& session = *game.getSession();
    // The running transition is the guard against taking a route twice: the route stays due, but
    // the fade-out it started blocks the next update.
    if (!game.getTransition() && session.isVictoryRouteDue()) {
        // Has to run before showingComic is asked, as the answer decides the route. The comic goes
        // before the credits; a level with both gets its credits after the comic, through
        // transitionFinished.
        game.runMultiLevelComicEnd();
        if (game.getComicManager()->showingComic())
            toEndComic();
        else if (hasCreditsAtEndOfLevel())
            toCredits();
        else
            toVictoryWindow();
    }
    // The transition is asked for again because the victory branch above may just have started
    // one.
    if (!game.getTransition() && session.isFailureRouteDue()) toFailureWindow();
}

bool PlayScreenChanges::hasCreditsAtEndOfLevel() const {
    const MultiLevel* multiLevel = game.getMultiLevel();
    // Without a multi-level the answer is no. transitionFinished asks again after the fade, so the
    // level and its deadly setting must still be in place then.
    return multiLevel && multiLevel->getFilename() == kCreditsLevel && !game.getDeadly();
}

// Leaves the transition on the game, where toCredits and toEndComic fetch it to set its colour.
// Unlike leaveFor it names no next screen; the caller's pending flag does that.
void PlayScreenChanges::leaveWithTransition(double seconds) {
    game.setTransition(makeTransition(ZGUI::transitionFadeOut, seconds));
    game.setAlwaysActive(false);
    game.setPaused(true);
}

void PlayScreenChanges::leaveFor(ScreenId to) {
    ScreenParts::changeScreen(&game, makeTransition(ZGUI::transitionFadeOut, kDialogOutSeconds), makeDialogIn(), to);
    game.setPaused(true);
}

// The two fades overlap: the song is gone after 0.3 seconds, while the loop needs 0.5 to reach
// full volume.
void PlayScreenChanges::musicToFrontEnd() {
    IntroLoop::instance()->playFade(kFrontEndLoopFadeIn);
    MusicSystem::instance()->stop(kSongFadeOut);
    MusicSystem::instance()->setJukeboxOn(false);
}

void PlayScreenChanges::toFailureWindow() {
    leaveFor(ScreenId::failureWindow);
    if (FailureWindow* failure = Screens::instance()->failureWindow) failure->setAlwaysActive(true);
    // What was eaten in a lost level counts as well.
    TotalEntitiesEaten::instance()->addEatenEntities(game.getEatenEntities()->entityNums);
    musicToFrontEnd();
}

void PlayScreenChanges::toVictoryWindow() {
    leaveFor(ScreenId::victoryWindow);
    // The victory window needs its results before it is shown; the comic and credits routes fill
    // it at the same point, as their fade-out starts.
    setVictoryVars();
    if (VictoryWindow* victory = Screens::instance()->victoryWindow) victory->setAlwaysActive(true);
    musicToFrontEnd();
}

void PlayScreenChanges::toCredits() {
    leaveWithTransition(kLongFadeSeconds);
    game.getTransition()->setColour(ZGUI::Manager::getDefaultBackR(), ZGUI::Manager::getDefaultBackG(),
                                    ZGUI::Manager::getDefaultBackB());
    // Read by transitionFinished when the fade-out ends; without it the screen would fade out and
    // nothing would follow.
    game.creditsPending = true;
    setVictoryVars();
}

void PlayScreenChanges::toEndComic() {
    leaveWithTransition(kLongFadeSeconds);
    game.getTransition()->setColour(0.0, 0.0, 0.0);
    game.endComicPending = true;
    setVictoryVars();
}

void PlayScreenChanges::transitionFinished(bool in) {
    // The end of a fade-in needs no follow-up; the pending flags belong to the fade-out.
    if (in) return;
    Screens* screens = Screens::instance();
    if (game.endComicPending) {
        // Cleared before the window is checked, so the flag cannot linger and fire on a later
        // fade-out.
        game.endComicPending = false;
        ComicWindow* comic = screens->comicWindow;
        if (!comic) return;
        // The results were already handed over in toEndComic, so the window after the comic needs
        // no further call to setVictoryVars.
        comic->setNextWindow(hasCreditsAtEndOfLevel() ? ScreenId::creditsWindow : ScreenId::victoryWindow);
        comic->setComicManager(game.getComicManager());
        comic->setAlwaysActive(true);
        std::unique_ptr<ZGUI::Transition> fadeIn = makeTransition(ZGUI::transitionFadeIn, kLongFadeSeconds);
        // Black again, to match the fade-out of toEndComic, so the colour does not jump between
        // the two halves.
        fadeIn->setColour(0.0, 0.0, 0.0);
        comic->setTransition(std::move(fadeIn));
    } else if (game.creditsPending) {
        game.creditsPending = false;
        ZGUI::Window* credits = screens->window(ScreenId::creditsWindow);
        if (!credits) return;
        credits->setAlwaysActive(true);
        credits->setTransition(makeTransition(ZGUI::transitionFadeIn, kLongFadeSeconds));
    }
}

// Must run once per won level, since a second call would count the meals twice.
void PlayScreenChanges::setVictoryVars() {
    PlaySession& session = *game.getSession();
    // Seconds to whole milliseconds, rounded rather than cut: 83.4567 becomes 83457.
    const int timeMs = ZGUI::roundToInt(session.getLevelTime() * 1000.0);
    const str name = session.getMultiLevelFilename();
    if (VictoryWindow* victory = Screens::instance()->victoryWindow) {
        victory->setEatenEntities(session.getEatenEntities());
        victory->setLevelTime(timeMs, name, session.getNumPlayers(), session.getDeadly(), session.getTimeMode());
    }
    // Outside the window check, so totals and progress are kept even when there is no victory
    // window. A cheated level still counts its meals but records no progress.
    TotalEntitiesEaten::instance()->addEatenEntities(session.getEatenEntities()->entityNums);
    if (!session.getCheated())
        LevelProgress::instance()->setProgressVars(session.getTimeMode(), name, session.getNumPlayers(),
                                                   session.getDeadly(), true, timeMs);
}

void PlayScreenChanges::showLoss(LevelLoss why) {
    FailureWindow* failure = Screens::instance()->failureWindow;
    if (!failure) return;
    switch (why) {
        case LevelLoss::timeOut: failure->setMessageType(1); break;
        case LevelLoss::gooEaten:
            // With several players the loss gets a message of its own instead of the numbered one.
            if (game.getNumPlayers() == 1)
                failure->setMessageType(0);
            else
                failure->setMessageCustom("failureeaten2");
            break;
        case LevelLoss::nothingSmaller: {
            // A level may bring its own wording for this loss; the standard message 2 stands in
            // when its key is empty.
            const str& key = game.getMultiLevel()->getSmallerFailureStringID();
            if (!key.empty())
                failure->setMessageCustom(key);
            else
                failure->setMessageType(2);
            break;
        }
    }
}
