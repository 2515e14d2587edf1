// The gameplay screen's making, its level start and what it forwards to its
// play session, and the panels that follow the session.
#include "play/GameWindow.h"

#include "online/HighScoreWindow.h"
#include "play/ComicManager.h"
#include "play/EatenDisplay.h"
#include "play/LevelStatus.h"
#include "play/PlayScreenChanges.h"
#include "play/ScriptManager.h"
#include "play/TimerDisplay.h"
#include "play/TipWindow.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

namespace {

// The fixed step of this update, times the game speed.
double step() { return ZGUI::Timer::instance()->getDeltaT(); }

}  // namespace

GameWindow::GameWindow() : GameWindow(nullptr) {}

GameWindow::GameWindow(std::unique_ptr<PlaySession> shown) {
    setName("gamewindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);

    eatenDisplay = std::make_unique<EatenDisplay>(this);
    addWindow(eatenDisplay.get());
    levelStatus = std::make_unique<LevelStatus>();
    addWindow(levelStatus.get());
    timerDisplay = std::make_unique<TimerDisplay>();
    addWindow(timerDisplay.get());
    tipWindow = std::make_unique<TipWindow>();
    tipWindow->setVisible(false);
    tipWindow->setAlwaysOnTop(true);
    addWindow(tipWindow.get());

    // The session is the world's host from here on.
    session = shown ? std::move(shown) : std::make_unique<PlaySession>();
    session->setListener(this);
    comicManager = std::make_unique<ComicManager>(this);
    screenChanges = std::make_unique<PlayScreenChanges>(*this);

    // The first use of the script host creates it, which runs the start-up scripts.
    ScriptManager::instance()->setGameWindow(this);
    ScriptManager::instance()->setComicManager(comicManager.get());
    init();
}

GameWindow::~GameWindow() {
    finish();
    if (ScriptManager::exists()) {
        // No script can reach the screen once it is gone.
        ScriptManager::instance()->setGameWindow(nullptr);
        if (ScriptManager::instance()->getComicManager() == comicManager.get())
            ScriptManager::instance()->setComicManager(nullptr);
    }
    // The level's entities may call their host while they go.
    session.reset();
}

void GameWindow::init() {
    endComicPending = false;
    creditsPending = false;
    session->init();
}

void GameWindow::finish() { session->finish(); }

bool GameWindow::loadLevel(str name, int mode, int players, bool isDeadly) {
    finish();
    init();
    return loadMultiLevel(std::move(name), mode, players, isDeadly);
}

bool GameWindow::loadMultiLevel(str name, int mode, int players, bool isDeadly) {
    if (HighScoreWindow* scores = Screens::instance()->highScoreWindow)
        scores->setSelectedLevel(name, players, isDeadly);
    tipWindow->clearTipVars();
    const bool loaded = session->loadMultiLevel(std::move(name), mode, players, isDeadly, step());
    // A level that cannot be played leaves the screen without one.
    if (!loaded) timerDisplay->setVisible(false);
    return loaded;
}

void GameWindow::loadLevelImages() {
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    maps->setAllNeeded(false);
    if (MultiLevel* multiLevel = getMultiLevel())
        for (int i = 0; i < multiLevel->getNumLevels(); ++i) multiLevel->getLevel(i)->setNeededImages();
    if (!tipWindow->getTipImage().empty())
        if (ZGUI::ImageMapCellPair* pair = maps->getPair(tipWindow->getTipImage()))
            if (pair->getImageMap()) pair->getImageMap()->setNeeded(true);
    maps->loadUnloadNeeded();
}

void GameWindow::initEntityVisualReps() { session->initEntityVisualReps(step()); }

void GameWindow::nextInMultiLevel() { session->nextInMultiLevel(step()); }

void GameWindow::updateOldGooUpdaters() { session->updateOldGooUpdaters(step()); }

bool GameWindow::checkFailedLevel() { return session->checkFailedLevel(step()); }

bool GameWindow::checkSmallerEntityFailed() { return session->checkSmallerEntityFailed(step()); }

// ---------------------------------------------------------------- forwarded to the screen changes

void GameWindow::setPauseTransition() { screenChanges->openPauseDialog(); }
void GameWindow::setVictoryVars() { screenChanges->setVictoryVars(); }
void GameWindow::setVictoryWindowTransition() { screenChanges->toVictoryWindow(); }
void GameWindow::setCreditsWindowTransition() { screenChanges->toCredits(); }
void GameWindow::setEndComicWindowTransition() { screenChanges->toEndComic(); }
bool GameWindow::hasCreditsAtEndOfLevel() { return screenChanges->hasCreditsAtEndOfLevel(); }
void GameWindow::transitionFinished(bool in) { screenChanges->transitionFinished(in); }

// ---------------------------------------------------------------- the panels follow the session

// The level start shows the level: its panels, then its tip and music
// scripts, then the pictures it needs (the tip's among them).
void GameWindow::levelStarting() {
    levelStatus->clear();
    eatenDisplay->hide();
    const bool hasTimeLimit = session->getHasTimeLimit();
    timerDisplay->setVisible(hasTimeLimit);
    if (hasTimeLimit) timerDisplay->setTimeLeft(session->getTimeLimit());

    MultiLevel* multiLevel = getMultiLevel();
    levelStatus->setMeterPerPix(getLevel()->meterPerPix);
    levelStatus->setMultiLevel(multiLevel);
    if (multiLevel->getVictoryType() == 0)
        levelStatus->setVictoryBySize();
    else if (multiLevel->getVictoryType() == 1)
        levelStatus->setVictorySpecialEntities(multiLevel->getNumSpecialEntities());
    levelStatus->setGooActualArea(getGreyGoo(0)->getActualArea());

    runMultiLevelTipScript();
    runMultiLevelMusicAdd();
    loadLevelImages();
}

void GameWindow::showStep() {
    levelStatus->setGooActualArea(session->getLargestGooArea());
    levelStatus->setNumSpecialEaten(session->getNumSpecialEaten());
    if (session->getHasTimeLimit()) timerDisplay->setTimeLeft(session->getTimeLeft());
}

void GameWindow::gooAte(const std::shared_ptr<ElementEntity>& eaten) { eatenDisplay->setEatenEntity(eaten); }

void GameWindow::specialTargetPlayed() { levelStatus->setLimitGooFromMax(true); }

void GameWindow::gooHandedOver(double area) { levelStatus->setGooInitialArea(area); }

void GameWindow::levelHandedOver() { levelStatus->setMeterPerPix(getLevel()->meterPerPix); }

void GameWindow::levelLost(LevelLoss why) { screenChanges->showLoss(why); }
