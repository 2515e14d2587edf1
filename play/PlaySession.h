#pragma once
// One level being played, apart from any window: the multi-level with its
// levels, the players' goos, the camera that follows them, the helper arrows,
// the eat warnings, the eaten list, the particle pool and the rules that win
// or lose the level. It is the world's host (WorldHost) while it exists.
//
// It advances by update(dt, input): the seconds of one step and the players'
// input of that update are handed in; it reads neither the clock nor the
// input devices. It opens no screen and draws nothing: whoever shows it (the
// gameplay screen) is told what happens through a PlaySessionListener, and
// reads the rest from its getters. A test plays it in process without any
// window.
//
// Owns the multi-level (with its levels and their entities), the camera and
// the helper arrows from one level start to the next; the particle pool, the
// eat warnings and the eaten list for its whole life. The goos are shared with
// the current level's engine. Times are seconds of the fixed step, areas
// square world units, the camera's zoom world units per pixel.
#include "platform/str.h"
#include "world/WorldHost.h"
#include "world/WorldRect.h"
#include "zgui/core/Vector2d.h"

#include <memory>
#include <optional>
#include <vector>

class EatenEntities;
class ElementEntity;
class ElementGooStart;
class GooEatWarnings;
class HelperArrow;
class Level;
class MultiLevel;
class ParticleEngine;
class SpriteCamera;
class SpriteToScreen;
struct GooInput;
struct lua_State;

// Why a level was lost.
enum class LevelLoss {
    timeOut,         // the time limit passed
    gooEaten,        // a goo died
    nothingSmaller,  // nothing small enough to eat is left
};

// What a session tells whoever shows it, when it happens. Every call has an
// empty default.
class PlaySessionListener {
public:
    // A level start has placed the goos: show the level (its panels, its tip
    // and music scripts, the pictures it needs). The entities' looks and the
    // camera's first step follow.
    virtual void levelStarting() {}
    // A goo ate the entity.
    virtual void gooAte(const std::shared_ptr<ElementEntity>& eaten) { (void)eaten; }
    // A level counted by special entities is being played: a goo's size is
    // shown against the size of the level's goal.
    virtual void specialTargetPlayed() {}
    // A hand-over: a goo entered the next level with that area; then the
    // new level is the current one.
    virtual void gooHandedOver(double area) { (void)area; }
    virtual void levelHandedOver() {}
    // The level is lost, and why.
    virtual void levelLost(LevelLoss why) { (void)why; }

    virtual ~PlaySessionListener() = default;
};

class PlaySession : public WorldHost {
public:
    // Told of what happens; null tells nobody.
    explicit PlaySession(PlaySessionListener* listener = nullptr);
    ~PlaySession() override;
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Whoever is told from now on; null tells nobody.
    void setListener(PlaySessionListener* told) { listener = told; }

    // ---- lifetime and level start ----
    // A new camera.
    void init();
    // Drops the camera and the goo lists.
    void finish();
    // finish, init, loadMultiLevel.
    bool loadLevel(str name, int timeMode, int numPlayers, bool deadly, double dt);
    // The level start proper, its entities posed with a step of dt. False
    // when the level cannot be played: a name that is not lower-case
    // letters, digits and underscores, a multi-level that does not load or
    // has no level, a first level without a goo start, or no "goo"
    // prototype. The session then holds no multi-level, and its update does
    // nothing.
    bool loadMultiLevel(str name, int timeMode, int numPlayers, bool deadly, double dt);
    // Stores the goo at that player index, growing the list as needed.
    void setGreyGoo(int index, std::shared_ptr<ElementEntity> goo);
    // One goo: every device; two: the options' pair; more: mouse, arrows, W A S D.
    void setGooInputDevices();
    void setGooSoundEffects();
    void initEntityVisualReps(double dt);
    // The first goo start with that flag; the multiplayer ones fall back to
    // the single-player start. Empty when there is none.
    std::shared_ptr<ElementGooStart> getSinglePlayerStart(Level* l);
    std::shared_ptr<ElementGooStart> getMultiPlayer1Start(Level* l);
    std::shared_ptr<ElementGooStart> getMultiPlayer2Start(Level* l);
    // The mean position of the starts serving the player count; (0, 0) without one.
    ZGUI::Vector2d getAverageGooStart(Level* l);

    // ---- one step of play ----
    // The clocks, the world step with the players' input, the helper arrows,
    // the level triggers, the checks that win or lose the level and the
    // camera. Nothing without a level.
    void update(double dt, const GooInput& input);
    // Half a second has passed since the win, or since the loss.
    bool isVictoryRouteDue() const;
    bool isFailureRouteDue() const;

    // ---- multi-level hand-over ----
    // The hand-over into the next level of a multi-level, posed with a step
    // of dt: new goos where the old ones were (or at the new level's goo
    // starts), scaled by the ratio of the two levels' metres per pixel, the
    // travelling entities copied, the paths, particles and camera carried
    // into the new level's coordinates. Nothing on the last level, or when
    // the next level has no layer to play in.
    void nextInMultiLevel(double dt);
    // During a hand-over the goos left behind follow the new ones and what
    // they were swallowing plays to its end; afterwards the list is emptied.
    void updateOldGooUpdaters(double dt);
    const std::vector<std::shared_ptr<ElementEntity>>& getOldGreyGoos() const { return oldGreyGoos; }
    const std::vector<std::shared_ptr<ElementEntity>>& getOldGooUpdaters() const { return oldGooUpdaters; }

    // ---- getters ----
    Level* getLevel() override { return level; }
    MultiLevel* getMultiLevel() override { return multiLevel.get(); }
    // The name given to the level start; empty without a multi-level.
    str getMultiLevelFilename() const;
    SpriteCamera* getSpriteCamera() const { return spriteCamera.get(); }
    ParticleEngine* getParticleEngine() override { return particleEngine.get(); }
    GooEatWarnings* getGooEatWarnings() const { return gooEatWarnings.get(); }
    EatenEntities* getEatenEntities() const { return eatenEntities.get(); }
    double getGameTime() override { return gameTime; }
    int getTimeMode() const { return timeMode; }
    // Virtual, as the multi-level and the deadly flag are: a test's session
    // stands in values of its own for the script functions.
    virtual int getNumPlayers() const { return numPlayers; }
    bool getDeadly() override { return deadly; }
    int getNumGreyGoos() override { return int(greyGoos.size()); }
    // Empty out of range.
    std::shared_ptr<ElementEntity> getGreyGoo(int index) override;
    ElementEntity* peekGreyGoo(int index) override {
        return index < 0 || index >= int(greyGoos.size()) ? nullptr : greyGoos[size_t(index)].get();
    }
    // The largest goo's actual area, at least 10.
    double getLargestGooArea() const;
    void setCheated(bool on) { cheated = on; }
    bool getCheated() const { return cheated; }
    bool getVictoryAchieved() const { return victoryAchieved; }
    double getTimeSinceVictory() const { return timeSinceVictory; }
    bool getLevelFailed() const { return levelFailed; }
    double getTimeSinceFailure() const { return timeSinceFailure; }
    double getSinglePlayerGrowthTracker() const { return singlePlayerGrowthTracker; }
    double getTimeSinceSmallerCheck() const { return timeSinceSmallerCheck; }
    bool getHasTimeLimit() const { return hasTimeLimit; }
    double getTimeLimit() const { return timeLimit; }
    int getNumSpecialEaten() const { return numSpecialEaten; }
    int getNumSpecialEatenInLevel() const { return numSpecialEatenInLevel; }
    double getLevelTime() const { return levelTime; }
    double getTimeLeft() const { return timeLeft; }
    double getGooDeadTime() const { return gooDeadTime; }

    // ---- the rules ----
    bool checkVictoryAchieved();
    // A loss found in a step of dt; the listener hears why.
    bool checkFailedLevel(double dt);
    // Every 10 s since the last meal or check: no goo can eat anything left.
    bool checkSmallerEntityFailed(double dt);
    // In two-player play the larger live goo is never smaller than one goo
    // alone would be after the same meals.
    void makeSureTwoPlayersBigAsSingle();
    void playVictoryExplosions();
    // A "clock" for every whole second from 10 to 1 passed, a "buzz" at 0;
    // nothing once the level is won or lost.
    void timeLeftTickSound(double now, double before);
    static int ticksPassed(double now, double before);
    static bool ranOut(double now, double before) { return now <= 0.0 && before > 0.0; }
    static void playBuzzerSound();
    static void playTickSound();

    // ---- growth, eating and shots ----
    void gooAteEntity(int gooIndex, std::shared_ptr<ElementEntity> eaten) override;
    int getGooIndex(ElementEntity* entity) override;
    double getPlayerGrowthRate(double area) override;
    double getGrowthRate() override;
    void setSinglePlayerGrowthTracker(double area) override { singlePlayerGrowthTracker = area; }
    void addSinglePlayerGrowth(double area) override { singlePlayerGrowthTracker += area; }
    void removeSinglePlayerGrowth(ElementEntity* attacker) override;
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
    bool getEyeBallTarget(ElementEntity* goo, ZGUI::Vector2d& target) override;
    bool getShowCollisionInfo() override;
    bool getShowGrid() override;
    bool getShowPaths() override;

    // ---- the level scripts (PlaySessionScript.cpp) ----
    // Call the multi-level's tip, comic-start, comic-end and level-music
    // script functions by their global names, with no arguments and no
    // results. An empty name calls nothing; a failing call is reported by the
    // script host and play goes on. Nothing without a multi-level.
    void runMultiLevelTipScript();
    void runMultiLevelComicStart();
    void runMultiLevelComicEnd();
    void runMultiLevelMusicAdd();
    // The script functions that read or change the level being played, as
    // the gameplay screen forwards them: each reads its arguments from the
    // calling state, pushes its results and returns their count; none raises
    // a Lua error. The scripts' hand-over is the screen's, which hands the
    // session this update's step (nextInMultiLevel).
    int luaGetNumPlayers(lua_State* L);
    int luaGet2PlayerControl(lua_State* L);
    int luaAddAllowedSong(lua_State* L);
    int luaRepeatSameSong(lua_State* L);
    int luaIsLevelDeadly(lua_State* L);

    // ---- the camera ----
    // The centre of the box around every goo's intersection box.
    ZGUI::Vector2d getAverageGooPos();
    // The live goo nearest the point; else the camera's centre, else (0, 0).
    ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d point) override;
    // The square the camera keeps in view: centred on the goo's body, half
    // its radius to each side.
    static WorldRect getGooIntersectionExtents(const std::shared_ptr<ElementEntity>& goo);
    // The world-to-screen mapping of the camera on the whole display.
    void setToScreen(SpriteToScreen& mapping) const;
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

private:
    // The goos' sizes or the special entities eaten against the level's
    // target: a hand-over, or on the last level the win.
    void checkLevelTriggers(double dt);
    // Kills every goo whose area is not a positive finite number.
    void killGoosWithoutSize();
    void updateCamera(double dt);
    // Two goos: each near or beyond an edge of the view is asked of the
    // world to slow toward it or come back on it.
    void keepGoosInView();
    // The box around every goo's intersection box; none without a goo.
    std::optional<WorldRect> getGoosBox();
    // Drops the multi-level and everything of a level: the session plays nothing.
    void dropLevel();
    // Says once why the level cannot start, drops what was loaded; false.
    bool refuseLevel(const str& name, const str& why);
    // The steps of the hand-over (PlaySessionHandOver.cpp).
    void placePreviousLevelForStarts(Level* previous, double r);
    void handOverGoo(int player, Level* previous, double r, bool atStarts, bool& saidNoStart, double dt);
    void carryPaths(Level* previous, double r);
    void carryEntities(Level* previous, double r, double dt);

    PlaySessionListener* listener;
    std::unique_ptr<ParticleEngine> particleEngine;
    std::unique_ptr<GooEatWarnings> gooEatWarnings;
    std::unique_ptr<EatenEntities> eatenEntities;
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
    Level* level = nullptr;
    std::unique_ptr<MultiLevel> multiLevel;
    std::unique_ptr<SpriteCamera> spriteCamera;
    int timeMode = 0;
    int numPlayers = 1;
    bool deadly = false;
    bool hasTimeLimit = false;
    double timeLimit = 10.0;
    int numSpecialEaten = 0;
    int numSpecialEatenInLevel = 0;
    double levelTime = 0.0;
    double timeLeft = 0.0;
    double gooDeadTime = 0.0;
    // One per goo, same index as greyGoos, from one level start to the next.
    std::vector<std::unique_ptr<HelperArrow>> helperArrows;
    // A hand-over this level start could not make was said once.
    bool handOverRefused = false;
};
