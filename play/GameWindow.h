#pragma once
// The gameplay screen, named "gamewindow": it shows a play session (the
// level being played, PlaySession) through the session's camera with its
// status panels on top, and hands the session the players' input and the
// fixed step once per update. What the session does it forwards: the level
// start, the hand-over, the rules, growth and meals, shots and the camera;
// the ways off the screen at the end of a level and into the pause dialog
// are PlayScreenChanges'. Its own code draws, collects input and keeps the
// tip dialog the scripts fill.
//
// Owns its four child windows (eaten display, level status, timer display,
// tip window), the comic manager, the play session and the screen changes
// for its whole life. Times are seconds of the fixed step, areas square
// world units, the camera's zoom world units per pixel.
#include "platform/str.h"
#include "play/PlaySession.h"
#include "screenbase/Screens.h"
#include "world/WorldRect.h"
#include "zgui/core/Vector2d.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <memory>
#include <vector>

class ComicManager;
class EatenDisplay;
class EatenEntities;
class ElementEntity;
class ElementGooStart;
class GooEatWarnings;
class HelperArrow;
class Level;
class LevelStatus;
class MultiLevel;
class ParticleEngine;
class PlayScreenChanges;
class SpriteCamera;
class SpriteToScreen;
class TimerDisplay;
class TipWindow;

namespace ZGUI {
class Animation;
class Button;
class ZEvent;
}  // namespace ZGUI

class GameWindow : public ZGUI::Window, public ZGUI::Listener, private PlaySessionListener {
public:
    GameWindow();
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The level being played, the world's host.
    PlaySession* getSession() const { return session.get(); }

    // ---- lifetime and level start ----
    // A new camera; no end-of-level route pending.
    void init();
    // Drops the camera and the goo lists.
    void finish();
    // finish, init, loadMultiLevel. False when the level cannot be played
    // (PlaySession::loadMultiLevel says when): the screen then holds no
    // multi-level, and its update and draw do nothing.
    bool loadLevel(str name, int timeMode, int numPlayers, bool deadly);
    bool loadMultiLevel(str name, int timeMode, int numPlayers, bool deadly);
    void setGreyGoo(int index, std::shared_ptr<ElementEntity> goo) { session->setGreyGoo(index, std::move(goo)); }
    void setGooInputDevices() { session->setGooInputDevices(); }
    void setGooSoundEffects() { session->setGooSoundEffects(); }
    // The pictures the multi-level and the tip need loaded, the others not.
    void loadLevelImages();
    void initEntityVisualReps();
    std::shared_ptr<ElementGooStart> getSinglePlayerStart(Level* l) { return session->getSinglePlayerStart(l); }
    std::shared_ptr<ElementGooStart> getMultiPlayer1Start(Level* l) { return session->getMultiPlayer1Start(l); }
    std::shared_ptr<ElementGooStart> getMultiPlayer2Start(Level* l) { return session->getMultiPlayer2Start(l); }
    ZGUI::Vector2d getAverageGooStart(Level* l) { return session->getAverageGooStart(l); }

    // ---- multi-level hand-over ----
    void nextInMultiLevel();
    void updateOldGooUpdaters();
    const std::vector<std::shared_ptr<ElementEntity>>& getOldGreyGoos() const { return session->getOldGreyGoos(); }
    const std::vector<std::shared_ptr<ElementEntity>>& getOldGooUpdaters() const {
        return session->getOldGooUpdaters();
    }

    // ---- getters ----
    Level* getLevel() { return session->getLevel(); }
    MultiLevel* getMultiLevel() { return session->getMultiLevel(); }
    str getMultiLevelFilename() const { return session->getMultiLevelFilename(); }
    SpriteCamera* getSpriteCamera() const { return session->getSpriteCamera(); }
    ParticleEngine* getParticleEngine() { return session->getParticleEngine(); }
    ComicManager* getComicManager() const { return comicManager.get(); }
    GooEatWarnings* getGooEatWarnings() const { return session->getGooEatWarnings(); }
    double getGameTime() { return session->getGameTime(); }
    int getTimeMode() const { return session->getTimeMode(); }
    int getNumPlayers() const { return session->getNumPlayers(); }
    bool getDeadly() { return session->getDeadly(); }
    int getNumGreyGoos() { return session->getNumGreyGoos(); }
    // Empty out of range.
    std::shared_ptr<ElementEntity> getGreyGoo(int index) { return session->getGreyGoo(index); }
    void setCheated(bool on) { session->setCheated(on); }
    EatenDisplay* getEatenDisplay() const { return eatenDisplay.get(); }
    LevelStatus* getLevelStatus() const { return levelStatus.get(); }
    TimerDisplay* getTimerDisplay() const { return timerDisplay.get(); }
    TipWindow* getTipWindow() const { return tipWindow.get(); }
    EatenEntities* getEatenEntities() const { return session->getEatenEntities(); }

    // ---- play update, pause and camera ----
    // One update: unless paused or a tip shows, the session's step with this
    // update's input, the panels, and the end of the level when it is due.
    // Losing the focus pauses.
    void updateSelf() override;
    bool isPaused() const { return paused; }
    // Paused: not always active, looping effects stopped, the normal
    // pointer back. Resumed: always active, and unless a tip shows the
    // pointer is captured for steering.
    void setPaused(bool p);
    // Only the flag.
    void setTipVisible(bool v) { tipVisible = v; }
    bool isTipVisible() const { return tipVisible; }
    // Opens the pause dialog, unless paused, a tip shows or it is already
    // sliding in.
    void setPauseTransition();
    void messageCallback(ZGUI::ZEvent& event) override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void buttonReleased(ZGUI::Button*) override {}
    void animationDone(ZGUI::Animation*) override {}
    void makeSureTwoPlayersBigAsSingle() { session->makeSureTwoPlayersBigAsSingle(); }
    ZGUI::Vector2d getAverageGooPos() { return session->getAverageGooPos(); }
    ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d point) { return session->getClosestGooPos(point); }
    WorldRect getGooIntersectionExtents(const std::shared_ptr<ElementEntity>& goo) {
        return PlaySession::getGooIntersectionExtents(goo);
    }
    static ZGUI::Vector2d cameraVelocity(ZGUI::Vector2d centre, ZGUI::Vector2d target, double gain) {
        return PlaySession::cameraVelocity(centre, target, gain);
    }
    static double oneGooZoom(double speed) { return PlaySession::oneGooZoom(speed); }
    static double twoGooZoom(ZGUI::Vector2d centre, const WorldRect& box, int screenWidth, int screenHeight) {
        return PlaySession::twoGooZoom(centre, box, screenWidth, screenHeight);
    }
    static void keepOnAxis(double boxLow, double boxHigh, double viewLow, double viewHigh, double& pos, double& vel,
                           bool& moved, bool& slowed) {
        PlaySession::keepOnAxis(boxLow, boxHigh, viewLow, viewHigh, pos, vel, moved, slowed);
    }
    void playBuzzerSound() { PlaySession::playBuzzerSound(); }
    void playTickSound() { PlaySession::playTickSound(); }
    void timeLeftTickSound(double now, double before) { session->timeLeftTickSound(now, before); }
    static int ticksPassed(double now, double before) { return PlaySession::ticksPassed(now, before); }
    static bool ranOut(double now, double before) { return PlaySession::ranOut(now, before); }

    // ---- winning, losing, the end of a level ----
    bool checkVictoryAchieved() { return session->checkVictoryAchieved(); }
    bool checkFailedLevel();
    bool checkSmallerEntityFailed();
    void setVictoryVars();
    void setVictoryWindowTransition();
    void setCreditsWindowTransition();
    void setEndComicWindowTransition();
    bool hasCreditsAtEndOfLevel();
    void transitionFinished(bool in) override;
    void playVictoryExplosions() { session->playVictoryExplosions(); }

    // ---- growth, eating and shots ----
    void gooAteEntity(int gooIndex, std::shared_ptr<ElementEntity> eaten) {
        session->gooAteEntity(gooIndex, std::move(eaten));
    }
    int getGooIndex(ElementEntity* entity) { return session->getGooIndex(entity); }
    double getPlayerGrowthRate(double area) { return session->getPlayerGrowthRate(area); }
    double getGrowthRate() { return session->getGrowthRate(); }
    void setSinglePlayerGrowthTracker(double area) { session->setSinglePlayerGrowthTracker(area); }
    void addSinglePlayerGrowth(double area) { session->addSinglePlayerGrowth(area); }
    void removeSinglePlayerGrowth(ElementEntity* attacker) { session->removeSinglePlayerGrowth(attacker); }
    void addSpecialEntityEaten() { session->addSpecialEntitiesEaten(1); }
    void addSpecialEntitiesEaten(int count) { session->addSpecialEntitiesEaten(count); }
    void shoot(str name, Level* level, int layer, int priority, ZGUI::Vector2d pos, double angle, double width,
               double speed) {
        session->shoot(std::move(name), level, layer, priority, pos, angle, width, speed);
    }
    HelperArrow* getEntityHelperArrow(ElementEntity* entity) { return session->getEntityHelperArrow(entity); }
    HelperArrow* getHelperArrow(int index) const { return session->getHelperArrow(index); }
    int getNumHelperArrows() const { return session->getNumHelperArrows(); }
    void addGooEatWarning(ElementEntity* entity) { session->addGooEatWarning(entity); }
    bool getEyeBallTarget(ElementEntity* goo, ZGUI::Vector2d& target) { return session->getEyeBallTarget(goo, target); }
    bool getShowCollisionInfo() { return session->getShowCollisionInfo(); }
    bool getShowGrid() { return session->getShowGrid(); }
    bool getShowPaths() { return session->getShowPaths(); }

    // ---- drawing ----
    void draw() override;
    void drawLevelOrMultiLevel(bool drawAbove);
    bool requireFadingToBlackLevelTransition();
    void drawFadeToBlackLevelTransition();

    // ---- values read by tests and the dialogs ----
    bool getVictoryAchieved() const { return session->getVictoryAchieved(); }
    double getTimeSinceVictory() const { return session->getTimeSinceVictory(); }
    bool getLevelFailed() const { return session->getLevelFailed(); }
    double getTimeSinceFailure() const { return session->getTimeSinceFailure(); }
    bool getCheated() const { return session->getCheated(); }
    double getSinglePlayerGrowthTracker() const { return session->getSinglePlayerGrowthTracker(); }
    double getTimeSinceSmallerCheck() const { return session->getTimeSinceSmallerCheck(); }
    bool getHasTimeLimit() const { return session->getHasTimeLimit(); }
    double getTimeLimit() const { return session->getTimeLimit(); }
    int getNumSpecialEaten() const { return session->getNumSpecialEaten(); }
    int getNumSpecialEatenInLevel() const { return session->getNumSpecialEatenInLevel(); }
    double getLevelTime() const { return session->getLevelTime(); }
    double getTimeLeft() const { return session->getTimeLeft(); }
    double getGooDeadTime() const { return session->getGooDeadTime(); }
    bool getEndComicPending() const { return endComicPending; }
    bool getCreditsPending() const { return creditsPending; }

    // ---- script functions and runners (GameWindowScript.cpp) ----
    // The runners of the multi-level's script functions are the session's.
    void runMultiLevelTipScript() { session->runMultiLevelTipScript(); }
    void runMultiLevelComicStart() { session->runMultiLevelComicStart(); }
    void runMultiLevelComicEnd() { session->runMultiLevelComicEnd(); }
    void runMultiLevelMusicAdd() { session->runMultiLevelMusicAdd(); }
    // The functions the level scripts call, bound to their globals by
    // ScriptManager::setGameWindow. Each reads its arguments from the calling
    // state, pushes its results and returns their count; none raises a Lua
    // error. The tip dialog's are the screen's own; the others act on the
    // level being played and are the session's (PlaySessionScript.cpp).
    int luaNextInMultiLevel(struct lua_State* L);
    int luaSetTipTitle(struct lua_State* L);
    int luaSetTipText(struct lua_State* L);
    int luaSetTipImage(struct lua_State* L);
    int luaActivateTipWindow(struct lua_State* L);
    int luaGetNumPlayers(struct lua_State* L);
    int luaGet2PlayerControl(struct lua_State* L);
    int luaAddAllowedSong(struct lua_State* L);
    int luaRepeatSameSong(struct lua_State* L);
    int luaIsLevelDeadly(struct lua_State* L);

protected:
    // A screen showing the given session (a test's, standing in values of
    // its own) in place of one it makes; the screen becomes its listener.
    explicit GameWindow(std::unique_ptr<PlaySession> shown);

private:
    friend class PlayScreenChanges;

    // What the session tells: the panels follow it, and the failure window
    // hears why a level was lost.
    void levelStarting() override;
    void gooAte(const std::shared_ptr<ElementEntity>& eaten) override;
    void specialTargetPlayed() override;
    void gooHandedOver(double area) override;
    void levelHandedOver() override;
    void levelLost(LevelLoss why) override;
    // The panels after a step of play.
    void showStep();
    // The world-to-screen mapping of the camera on the whole display.
    void setToScreen(SpriteToScreen& mapping) const { session->setToScreen(mapping); }

    std::unique_ptr<EatenDisplay> eatenDisplay;
    std::unique_ptr<LevelStatus> levelStatus;
    std::unique_ptr<TimerDisplay> timerDisplay;
    std::unique_ptr<TipWindow> tipWindow;
    std::unique_ptr<ComicManager> comicManager;
    std::unique_ptr<PlaySession> session;
    std::unique_ptr<PlayScreenChanges> screenChanges;
    bool endComicPending = false;
    bool creditsPending = false;
    bool paused = false;
    bool tipVisible = false;
};
