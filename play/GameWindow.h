#pragma once
// The gameplay screen, named "gamewindow": it loads a multi-level with one
// goo per player, steps its current level once per update, follows the goos
// with the camera, counts the meals, decides the win or the loss, records it
// and changes to the next screen; it draws the level through its camera with
// its status panels on top. It is the world's host (WorldHost) from its
// making to its deletion.
//
// Owns its four child windows (eaten display, level status, timer display,
// tip window), its particle pool, the comic manager, the eat warnings and the
// eaten list for its whole life; the multi-level (with its levels and their
// entities) and the camera from one level start to the next. The goos are
// shared with the current level's engine. Times are seconds of the fixed
// step, areas square world units, the camera's zoom world units per pixel.
#include "platform/str.h"
#include "screenbase/Screens.h"
#include "world/WorldHost.h"
#include "world/WorldRect.h"
#include "zgui/core/Vector2d.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <memory>
#include <optional>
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
class SpriteCamera;
class SpriteToScreen;
class TimerDisplay;
class TipWindow;

namespace ZGUI {
class Animation;
class Button;
class ZEvent;
}  // namespace ZGUI

class GameWindow : public ZGUI::Window, public ZGUI::Listener, public WorldHost {
public:
    GameWindow();
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // ---- lifetime and level start ----
    // A new camera; no end-of-level route pending.
    void init();
    // Drops the camera and the goo lists.
    void finish();
    // finish, init, loadMultiLevel. False when the level cannot be played:
    // a name that is not lower-case letters, digits and underscores, a
    // multi-level that does not load or has no level, a first level without
    // a goo start, or no "goo" prototype. The screen then holds no
    // multi-level, and its update and draw do nothing.
    bool loadLevel(str name, int timeMode, int numPlayers, bool deadly);
    bool loadMultiLevel(str name, int timeMode, int numPlayers, bool deadly);
    // Stores the goo at that player index, growing the list as needed.
    void setGreyGoo(int index, std::shared_ptr<ElementEntity> goo);
    // One goo: every device; two: the options' pair; more: mouse, arrows, W A S D.
    void setGooInputDevices();
    void setGooSoundEffects();
    void loadLevelImages();
    void initEntityVisualReps();
    // The first goo start with that flag; the multiplayer ones fall back to
    // the single-player start. Empty when there is none.
    std::shared_ptr<ElementGooStart> getSinglePlayerStart(Level* l);
    std::shared_ptr<ElementGooStart> getMultiPlayer1Start(Level* l);
    std::shared_ptr<ElementGooStart> getMultiPlayer2Start(Level* l);
    // The mean position of the starts serving the player count; (0, 0) without one.
    ZGUI::Vector2d getAverageGooStart(Level* l);

    // ---- multi-level hand-over ----
    // The hand-over into the next level of a multi-level: new goos where the
    // old ones were (or at the new level's goo starts), scaled by the ratio
    // of the two levels' metres per pixel, the travelling entities copied,
    // the paths, particles and camera carried into the new level's
    // coordinates. Nothing on the last level, or when the next level has no
    // layer to play in.
    void nextInMultiLevel();
    // During a hand-over the goos left behind follow the new ones and what
    // they were swallowing plays to its end; afterwards the list is emptied.
    void updateOldGooUpdaters();
    // The goos left in the previous level, per player, and what they were
    // swallowing at the hand-over.
    const std::vector<std::shared_ptr<ElementEntity>>& getOldGreyGoos() const { return oldGreyGoos; }
    const std::vector<std::shared_ptr<ElementEntity>>& getOldGooUpdaters() const { return oldGooUpdaters; }

    // ---- getters ----
    Level* getLevel() override { return level; }
    MultiLevel* getMultiLevel() override { return multiLevel.get(); }
    // The name given to the level start; empty without a multi-level.
    str getMultiLevelFilename() const;
    SpriteCamera* getSpriteCamera() const { return spriteCamera.get(); }
    ParticleEngine* getParticleEngine() override { return particleEngine.get(); }
    ComicManager* getComicManager() const { return comicManager.get(); }
    GooEatWarnings* getGooEatWarnings() const { return gooEatWarnings.get(); }
    double getGameTime() override { return gameTime; }
    int getTimeMode() const { return timeMode; }
    int getNumPlayers() const { return numPlayers; }
    bool getDeadly() override { return deadly; }
    int getNumGreyGoos() override { return int(greyGoos.size()); }
    // Empty out of range.
    std::shared_ptr<ElementEntity> getGreyGoo(int index) override;
    void setCheated(bool on) { cheated = on; }
    EatenDisplay* getEatenDisplay() const { return eatenDisplay.get(); }
    LevelStatus* getLevelStatus() const { return levelStatus.get(); }
    TimerDisplay* getTimerDisplay() const { return timerDisplay.get(); }
    TipWindow* getTipWindow() const { return tipWindow.get(); }
    EatenEntities* getEatenEntities() const { return eatenEntities.get(); }

    // ---- play update, pause and camera ----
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
    // In two-player play the larger live goo is never smaller than one goo
    // alone would be after the same meals.
    void makeSureTwoPlayersBigAsSingle();
    // The centre of the box around every goo's intersection box.
    ZGUI::Vector2d getAverageGooPos();
    // The live goo nearest the point; else the camera's centre, else (0, 0).
    ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d point) override;
    // The square the camera keeps in view: centred on the goo's body, half
    // its radius to each side.
    WorldRect getGooIntersectionExtents(const std::shared_ptr<ElementEntity>& goo);
    // The camera's rules, on plain values (world units, seconds):
    // the velocity closing gain x the distance per second on the target;
    static ZGUI::Vector2d cameraVelocity(ZGUI::Vector2d centre, ZGUI::Vector2d target, double gain);
    // one goo's zoom for its speed;
    static double oneGooZoom(double speed);
    // the zoom showing the goos' box with its margins from the camera's centre;
    static double twoGooZoom(ZGUI::Vector2d centre, const WorldRect& box, int screenWidth, int screenHeight);
    // one axis of a goo kept inside the view: near an edge its speed toward
    // it is limited, beyond it it is put back on it. moved and slowed are
    // set when pos or vel change.
    static void keepOnAxis(double boxLow, double boxHigh, double viewLow, double viewHigh, double& pos, double& vel,
                           bool& moved, bool& slowed);
    void playBuzzerSound();
    void playTickSound();
    // A "clock" for every whole second from 10 to 1 passed, a "buzz" at 0;
    // nothing once the level is won or lost.
    void timeLeftTickSound(double now, double before);
    // The whole seconds from 10 down to 1 that the time left passed, and
    // whether it ran out, between two updates.
    static int ticksPassed(double now, double before);
    static bool ranOut(double now, double before) { return now <= 0.0 && before > 0.0; }

    // ---- winning, losing, the end of a level ----
    bool checkVictoryAchieved();
    bool checkFailedLevel();
    bool checkSmallerEntityFailed();
    void setVictoryVars();
    void setVictoryWindowTransition();
    void setCreditsWindowTransition();
    void setEndComicWindowTransition();
    bool hasCreditsAtEndOfLevel();
    void transitionFinished(bool in) override;
    void playVictoryExplosions();

    // ---- growth, eating and shots ----
    void gooAteEntity(int gooIndex, std::shared_ptr<ElementEntity> eaten) override;
    int getGooIndex(ElementEntity* entity) override;
    double getPlayerGrowthRate(double area) override;
    double getGrowthRate() override;
    void setSinglePlayerGrowthTracker(double area) override { singlePlayerGrowthTracker = area; }
    void addSinglePlayerGrowth(double area) override { singlePlayerGrowthTracker += area; }
    void removeSinglePlayerGrowth(ElementEntity* attacker) override;
    void addSpecialEntityEaten();
    // count at once (none when not above 0); the counts stop at the int range.
    void addSpecialEntitiesEaten(int count);
    // A clone of the named prototype launched into the level's layer; a name
    // no prototype has fires nothing.
    void shoot(str name, Level* level, int layer, int priority, ZGUI::Vector2d pos, double angle, double width,
               double speed) override;
    // The arrow of the goo of that player; null for any other entity.
    HelperArrow* getEntityHelperArrow(ElementEntity* entity);
    // The arrow of that player, null out of range.
    HelperArrow* getHelperArrow(int index) const;
    int getNumHelperArrows() const { return int(helperArrows.size()); }
    void addGooEatWarning(ElementEntity* entity) override;
    // Where the goo's arrow has its eyes look; false for an entity without one.
    bool getEyeBallTarget(ElementEntity* goo, ZGUI::Vector2d& target) override;
    bool getShowCollisionInfo() override;
    bool getShowGrid() override;
    bool getShowPaths() override;

    // ---- drawing ----
    void draw() override;
    void drawLevelOrMultiLevel(bool drawAbove);
    bool requireFadingToBlackLevelTransition();
    void drawFadeToBlackLevelTransition();

    // ---- values read by tests and the dialogs ----
    bool getVictoryAchieved() const { return victoryAchieved; }
    double getTimeSinceVictory() const { return timeSinceVictory; }
    bool getLevelFailed() const { return levelFailed; }
    double getTimeSinceFailure() const { return timeSinceFailure; }
    bool getCheated() const { return cheated; }
    double getSinglePlayerGrowthTracker() const { return singlePlayerGrowthTracker; }
    double getTimeSinceSmallerCheck() const { return timeSinceSmallerCheck; }
    bool getHasTimeLimit() const { return hasTimeLimit; }
    double getTimeLimit() const { return timeLimit; }
    int getNumSpecialEaten() const { return numSpecialEaten; }
    int getNumSpecialEatenInLevel() const { return numSpecialEatenInLevel; }
    double getLevelTime() const { return levelTime; }
    double getTimeLeft() const { return timeLeft; }
    double getGooDeadTime() const { return gooDeadTime; }
    bool getEndComicPending() const { return endComicPending; }
    bool getCreditsPending() const { return creditsPending; }

protected:
    // The steps of the play update.
    void updatePlay(double dt);
    void checkLevelTriggers();
    // Kills every goo whose area is not a positive finite number.
    void killGoosWithoutSize();
    void updateEndOfLevel();
    void updateCamera();
    // Two goos: each near or beyond an edge of the view is asked of the
    // world to slow toward it or come back on it.
    void keepGoosInView();
    // The box around every goo's intersection box; none without a goo.
    std::optional<WorldRect> getGoosBox();
    // The winning and failure routes' shared start: an out-transition on
    // this screen, which then pauses.
    void leaveWithTransition(double seconds);
    // The same, changing to a dialog that slides in when the screen has
    // faded out.
    void leaveFor(ScreenId to);
    // The level's song out, the jukebox off, the front-end loop in.
    void musicToFrontEnd();
    void setFailureWindowTransition();
    // The world-to-screen mapping of the camera on the whole display.
    void setToScreen(SpriteToScreen& mapping) const;
    // Drops the multi-level and everything of a level: the screen plays nothing.
    void dropLevel();
    // Says once why the level cannot start, drops what was loaded; false.
    bool refuseLevel(const str& name, const str& why);
    // The steps of the hand-over (GameWindowHandOver.cpp).
    void placePreviousLevelForStarts(Level* previous, double r);
    void handOverGoo(int player, Level* previous, double r, bool atStarts, bool& saidNoStart);
    void carryPaths(Level* previous, double r);
    void carryEntities(Level* previous, double r);

    std::unique_ptr<EatenDisplay> eatenDisplay;
    std::unique_ptr<LevelStatus> levelStatus;
    std::unique_ptr<TimerDisplay> timerDisplay;
    std::unique_ptr<TipWindow> tipWindow;
    std::unique_ptr<ParticleEngine> particleEngine;
    std::unique_ptr<ComicManager> comicManager;
    std::unique_ptr<GooEatWarnings> gooEatWarnings;
    bool endComicPending = false;
    bool creditsPending = false;
    std::vector<std::shared_ptr<ElementEntity>> oldGreyGoos;
    std::vector<std::shared_ptr<ElementEntity>> greyGoos;
    std::vector<std::shared_ptr<ElementEntity>> oldGooUpdaters;
    bool victoryAchieved = false;
    double timeSinceVictory = 0.0;
    bool levelFailed = false;
    double timeSinceFailure = 0.0;
    double gameTime = 0.0;
    bool cheated = false;
    double singlePlayerGrowthTracker = 1.0;
    double timeSinceSmallerCheck = 0.0;
    double smallerCheckInterval = 10.0;
    bool paused = false;
    bool tipVisible = false;
    Level* level = nullptr;
    std::unique_ptr<MultiLevel> multiLevel;
    std::unique_ptr<SpriteCamera> spriteCamera;
    int timeMode = 0;
    int numPlayers = 1;
    bool deadly = false;
    bool hasTimeLimit = false;
    double timeLimit = 10.0;
    std::unique_ptr<EatenEntities> eatenEntities;
    int numSpecialEaten = 0;
    int numSpecialEatenInLevel = 0;
    double levelTime = 0.0;
    double timeLeft = 0.0;
    double gooDeadTime = 0.0;
    // One per goo, same index as greyGoos, from one level start to the next.
    std::vector<std::unique_ptr<HelperArrow>> helperArrows;
    // A hand-over this level start could not make was said once.
    bool handOverRefused = false;

    // Script functions and runners
public:
    // Call the multi-level's tip, comic-start, comic-end and level-music
    // script functions by their global names, with no arguments and no
    // results. An empty name calls nothing; a failing call is reported by the
    // script host and play goes on.
    void runMultiLevelTipScript();
    void runMultiLevelComicStart();
    void runMultiLevelComicEnd();
    void runMultiLevelMusicAdd();
    // The functions the level scripts call, bound to their globals by
    // ScriptManager::setGameWindow. Each reads its arguments from the calling
    // state, pushes its results and returns their count; none raises a Lua
    // error.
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
};
