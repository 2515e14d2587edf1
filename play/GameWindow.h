#pragma once
// The gameplay screen, named "gamewindow": the window, the script host it
// makes, and the players' goos of the level in play. It is the world's host
// (WorldHost) from its making to its deletion. It plays no level, so it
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

    // One goo per player of the current level.
    int getNumGreyGoos() override { return int(greyGoos.size()); }
    // The goo of that player index; empty out of range.
    std::shared_ptr<ElementEntity> getGreyGoo(int index) override;

    bool getDeadly() override { return false; }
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

protected:
    std::vector<std::shared_ptr<ElementEntity>> greyGoos;
};
