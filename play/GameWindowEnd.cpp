// The end of a level on the gameplay screen: the level triggers, the win by
// special entities, the losses, the routes off the screen with their
// transitions and music, the result handed on and recorded, and the burst of
// the win.
#include "play/GameWindow.h"

#include "play/ComicManager.h"
#include "play/ComicWindow.h"
#include "play/EatenEntities.h"
#include "play/FailureWindow.h"
#include "play/LevelStatus.h"
#include "play/VictoryWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/TotalEntitiesEaten.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/EntityEmitter.h"
#include "world/EntityGooSounds.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/ParticleOverlay.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The wait after a win or a loss before the screen changes, seconds.
constexpr double kEndWait = 0.5;
// The least level time before a win by special entities counts.
constexpr double kSpecialWinLeastTime = 2.0;
// A goo dead for longer than this loses the level.
constexpr double kGooDeadLoss = 0.15;
// The routes' transitions, seconds.
constexpr double kDialogOutSeconds = 0.5;
constexpr double kDialogInSeconds = 0.5;
constexpr double kLongFadeSeconds = 1.0;
constexpr double kDialogSlideAngle = 90.0;
// The music when play gives way to the front end, seconds.
constexpr double kFrontEndLoopFadeIn = 0.5;
constexpr double kSongFadeOut = 0.3;
// The multi-level after whose win (not in the deadly variant) the credits run.
constexpr const char* kCreditsLevel = "futurefull";

// The victory burst: particles per goo, and the ranges of their draws.
constexpr int kBurstParticles = 150;
constexpr int kBurstParticleType = 2;
constexpr double kBurstMinSpeed = 400.0, kBurstMaxSpeed = 800.0;
constexpr double kBurstMinSize = 40.0, kBurstMaxSize = 50.0;
constexpr double kBurstMinLife = 0.5, kBurstMaxLife = 2.0;
constexpr double kBurstMinChannel = 0.3;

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

void GameWindow::checkLevelTriggers() {
    // A step long enough to pass the limit (a game sped up from the console)
    // ends in the loss the failure check finds, not a win.
    if (hasTimeLimit && levelTime > timeLimit) return;
    if (level->targetSpecialCount < 0) {
        for (size_t i = 0; i < greyGoos.size(); ++i) {
            // Only a finite size reaches the target (a NaN compares false
            // both ways).
            if (!greyGoos[i]) continue;
            const double area = greyGoos[i]->getActualArea();
            if (!(std::isfinite(area) && area >= level->targetArea)) continue;
            if (multiLevel->hasNextLevel()) {
                // One hand-over an update: the new level's goos are weighed
                // against its own target from the next update on, so a
                // second goo already past it cannot skip a level.
                nextInMultiLevel();
                return;
            } else if (multiLevel->getVictoryType() == 0 && !victoryAchieved) {
                victoryAchieved = true;
                playVictoryExplosions();
            }
        }
        return;
    }
    levelStatus->setLimitGooFromMax(true);
    if (numSpecialEatenInLevel < level->targetSpecialCount) return;
    if (multiLevel->hasNextLevel()) {
        nextInMultiLevel();
    } else if (!victoryAchieved) {
        victoryAchieved = true;
        playVictoryExplosions();
    }
}

bool GameWindow::checkVictoryAchieved() {
    if (hasTimeLimit && levelTime > timeLimit) return false;
    return !greyGoos.empty() && greyGoos[0] && levelTime >= kSpecialWinLeastTime && multiLevel &&
           multiLevel->getVictoryType() == 1 && numSpecialEaten >= multiLevel->getNumSpecialEntities();
}

bool GameWindow::checkFailedLevel() {
    FailureWindow* failure = Screens::instance()->failureWindow;
    if (hasTimeLimit && levelTime > timeLimit) {
        if (failure) failure->setMessageType(1);
        return true;
    }
    if (gooDeadTime > kGooDeadLoss) {
        if (failure) {
            if (numPlayers == 1)
                failure->setMessageType(0);
            else
                failure->setMessageCustom("failureeaten2");
        }
        return true;
    }
    if (checkSmallerEntityFailed()) {
        if (failure) {
            const str& key = multiLevel->getSmallerFailureStringID();
            if (!key.empty())
                failure->setMessageCustom(key);
            else
                failure->setMessageType(2);
        }
        return true;
    }
    return false;
}

bool GameWindow::checkSmallerEntityFailed() {
    timeSinceSmallerCheck += ZGUI::Timer::instance()->getDeltaT();
    if (timeSinceSmallerCheck < smallerCheckInterval) return false;
    timeSinceSmallerCheck = 0.0;

    bool anyGoo = false;
    double largest = 0.0;
    for (const auto& goo : greyGoos) {
        if (!goo) continue;
        largest = anyGoo ? std::max(largest, goo->getActualArea()) : goo->getActualArea();
        anyGoo = true;
    }
    if (!anyGoo) return false;
    if (!level || !level->getElementEngine()) return true;

    std::vector<std::shared_ptr<Element>> elements;
    level->getElementEngine()->getAllEntities(elements);
    for (const auto& element : elements) {
        if (element->getElementType() != elementEntity) continue;
        auto* entity = static_cast<ElementEntity*>(element.get());
        const bool eatable = entity->getEatenEntityIndex() != -1;
        if (!eatable || entity->isPlayer()) continue;
        if (entity->isEntityEmitter()) {
            // What an emitter sends out can still be eaten, whether or not the emitter lives.
            const double smallest = entity->widthToArea(entity->getWidth() * entity->getEntityEmitter()->minSizeMult);
            if (largest >= smallest) return false;
        } else if (entity->getAlive() && largest >= entity->getActualArea()) {
            return false;
        }
    }
    return true;
}

// Not while the screen is still coming in: the arriving fade-in would
// replace the way out.
void GameWindow::updateEndOfLevel() {
    if (ScreenParts::isArriving(ScreenId::gameWindow)) return;
    if (!getTransition() && timeSinceVictory > kEndWait) {
        runMultiLevelComicEnd();
        if (comicManager->showingComic())
            setEndComicWindowTransition();
        else if (hasCreditsAtEndOfLevel())
            setCreditsWindowTransition();
        else
            setVictoryWindowTransition();
    }
    if (!getTransition() && timeSinceFailure > kEndWait) setFailureWindowTransition();
}

bool GameWindow::hasCreditsAtEndOfLevel() { return multiLevel && multiLevel->getFilename() == kCreditsLevel && !deadly; }

void GameWindow::leaveWithTransition(double seconds) {
    setTransition(makeTransition(ZGUI::transitionFadeOut, seconds));
    setAlwaysActive(false);
    setPaused(true);
}

void GameWindow::musicToFrontEnd() {
    IntroLoop::instance()->playFade(kFrontEndLoopFadeIn);
    MusicSystem::instance()->stop(kSongFadeOut);
    MusicSystem::instance()->setJukeboxOn(false);
}

void GameWindow::leaveFor(ScreenId to) {
    ScreenParts::changeScreen(this, makeTransition(ZGUI::transitionFadeOut, kDialogOutSeconds), makeDialogIn(), to);
    setPaused(true);
}

void GameWindow::setFailureWindowTransition() {
    leaveFor(ScreenId::failureWindow);
    if (FailureWindow* failure = Screens::instance()->failureWindow) failure->setAlwaysActive(true);
    // What was eaten in a lost level counts as well.
    TotalEntitiesEaten::instance()->addEatenEntities(eatenEntities->entityNums);
    musicToFrontEnd();
}

void GameWindow::setVictoryWindowTransition() {
    leaveFor(ScreenId::victoryWindow);
    setVictoryVars();
    if (VictoryWindow* victory = Screens::instance()->victoryWindow) victory->setAlwaysActive(true);
    musicToFrontEnd();
}

void GameWindow::setCreditsWindowTransition() {
    leaveWithTransition(kLongFadeSeconds);
    getTransition()->setColour(ZGUI::Manager::getDefaultBackR(), ZGUI::Manager::getDefaultBackG(),
                               ZGUI::Manager::getDefaultBackB());
    creditsPending = true;
    setVictoryVars();
}

void GameWindow::setEndComicWindowTransition() {
    leaveWithTransition(kLongFadeSeconds);
    getTransition()->setColour(0.0, 0.0, 0.0);
    endComicPending = true;
    setVictoryVars();
}

void GameWindow::transitionFinished(bool in) {
    if (in) return;
    Screens* screens = Screens::instance();
    if (endComicPending) {
        endComicPending = false;
        ComicWindow* comic = screens->comicWindow;
        if (!comic) return;
        comic->setNextWindow(hasCreditsAtEndOfLevel() ? ScreenId::creditsWindow : ScreenId::victoryWindow);
        comic->setComicManager(comicManager.get());
        comic->setAlwaysActive(true);
        std::unique_ptr<ZGUI::Transition> fadeIn = makeTransition(ZGUI::transitionFadeIn, kLongFadeSeconds);
        fadeIn->setColour(0.0, 0.0, 0.0);
        comic->setTransition(std::move(fadeIn));
    } else if (creditsPending) {
        creditsPending = false;
        ZGUI::Window* credits = screens->window(ScreenId::creditsWindow);
        if (!credits) return;
        credits->setAlwaysActive(true);
        credits->setTransition(makeTransition(ZGUI::transitionFadeIn, kLongFadeSeconds));
    }
}

void GameWindow::setVictoryVars() {
    const int timeMs = ZGUI::roundToInt(levelTime * 1000.0);
    const str name = getMultiLevelFilename();
    if (VictoryWindow* victory = Screens::instance()->victoryWindow) {
        victory->setEatenEntities(eatenEntities.get());
        victory->setLevelTime(timeMs, name, numPlayers, deadly, timeMode);
    }
    TotalEntitiesEaten::instance()->addEatenEntities(eatenEntities->entityNums);
    if (!cheated) LevelProgress::instance()->setProgressVars(timeMode, name, numPlayers, deadly, true, timeMs);
}

void GameWindow::playVictoryExplosions() {
    ParticleEngine* overlay = ParticleOverlay::ofManager();
    SpriteToScreen mapping;
    setToScreen(mapping);
    for (const auto& goo : greyGoos) {
        if (!goo) continue;
        for (int i = 0; overlay && i < kBurstParticles; ++i) {
            Particle* p = overlay->popInactive();
            if (!p) continue;
            p->setParticleType(kBurstParticleType);
            const double direction = ZGUI::randomDouble(0.0, 360.0);
            ZGUI::Vector2d offset;
            offset.setPolar(ZGUI::randomDouble(0.0, goo->getWidth() / 2.0), direction);
            const ZGUI::Vector2d start = goo->getPos() + offset;
            p->pos = ZGUI::Vector2d(mapping.spriteToScreenX(start.x), mapping.spriteToScreenY(start.y));
            p->vel.setPolar(ZGUI::randomDouble(kBurstMinSpeed, kBurstMaxSpeed), direction);
            p->angle = float(ZGUI::randomDouble(0.0, 360.0));
            p->red = float(ZGUI::randomDouble(kBurstMinChannel, 1.0));
            p->green = float(ZGUI::randomDouble(kBurstMinChannel, 1.0));
            p->blue = float(ZGUI::randomDouble(kBurstMinChannel, 1.0));
            p->alpha = 1.0f;
            p->size = float(ZGUI::randomDouble(kBurstMinSize, kBurstMaxSize));
            p->life = float(ZGUI::randomDouble(kBurstMinLife, kBurstMaxLife));
            p->additive = true;
            overlay->pushActive(p);
        }
        if (goo->getAlive() && goo->getEntityGooSounds()) goo->getEntityGooSounds()->playVictorySound();
    }
}
