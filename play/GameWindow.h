#pragma once
// The gameplay screen, named "gamewindow": the window, the script host it
// makes, the players' goos of the level in play and whether play is paused
// or a tip shows. It is the world's host (WorldHost) from its making to its
// deletion. It plays no level, so it
// answers as a screen without a level, goos or particle pool, not in deadly
// mode.
#include "world/WorldHost.h"
#include "zgui/ui/Window.h"

#include <memory>
#include <vector>

class ElementEntity;

class GameWindow : public ZGUI::Window, public WorldHost {
public:
    GameWindow();
    ~GameWindow() override;

    // The level start. It loads no level yet: it records the level asked for
    // (so a restart asks for the same one again) and answers false.
    bool loadLevel(str name, int timeMode, int numPlayers, bool deadly);
    // The name given to the last level start; empty before the first.
    str getMultiLevelFilename() const { return multiLevelFilename; }
    // 1 timed, 0 untimed.
    int getTimeMode() const { return timeMode; }
    int getNumPlayers() const { return numPlayers; }

    // One goo per player of the current level.
    int getNumGreyGoos() override { return int(greyGoos.size()); }
    // The goo of that player index; empty out of range.
    std::shared_ptr<ElementEntity> getGreyGoo(int index) override;

    bool getDeadly() override { return deadly; }
    double getGrowthRate() override { return 0.0; }
    double getPlayerGrowthRate(double) override { return 0.0; }
    void setSinglePlayerGrowthTracker(double) override {}
    void addSinglePlayerGrowth(double) override {}
    void removeSinglePlayerGrowth(ElementEntity*) override {}
    int getGooIndex(ElementEntity* entity) override;
    void gooAteEntity(int, std::shared_ptr<ElementEntity>) override {}
    // Without a live goo, the point itself.
    ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d point) override;
    ParticleEngine* getParticleEngine() override { return nullptr; }
    MultiLevel* getMultiLevel() override { return nullptr; }
    Level* getLevel() override { return nullptr; }
    double getGameTime() override { return 0.0; }
    void shoot(str, Level*, int, int, ZGUI::Vector2d, double, double, double) override {}
    void addGooEatWarning(ElementEntity*) override {}
    bool getEyeBallTarget(ElementEntity*, ZGUI::Vector2d&) override { return false; }
    bool getShowCollisionInfo() override;
    bool getShowGrid() override;
    bool getShowPaths() override;

    bool isPaused() const { return paused; }
    // Paused: the screen gives up being always active, the looping sound
    // effects stop and the normal pointer returns. Resumed: always active,
    // and unless a tip shows the pointer is captured for steering.
    void setPaused(bool p);
    // Only the flag: the tip window and the script functions handle the rest.
    void setTipVisible(bool v) { tipVisible = v; }
    bool isTipVisible() const { return tipVisible; }

protected:
    std::vector<std::shared_ptr<ElementEntity>> greyGoos;
    str multiLevelFilename;
    int timeMode = 0;
    int numPlayers = 1;
    bool deadly = false;
    bool paused = false;
    bool tipVisible = false;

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
    // Until the screen plays levels: the hand-over to the next level of the
    // multi-level (nothing yet) and the tip window the tip functions fill
    // (none yet).
    void nextInMultiLevel() {}

protected:
    class TipWindow* tipWindow = nullptr;
};
