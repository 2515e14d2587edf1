#pragma once
// A gameplay screen that plays no one, for the fuzz targets and benchmarks
// that update a level without it: its creatures ask the host for goos,
// growth rates and the time while they update, and get neutral answers
// (the game time is what the caller keeps in gameTime).
#include "world/WorldHost.h"

class QuietHost : public WorldHost {
public:
    static QuietHost& get() {
        static QuietHost quiet;
        return quiet;
    }

    bool getDeadly() override { return false; }
    double getGrowthRate() override { return 0.1; }
    double getPlayerGrowthRate(double) override { return 0.1; }
    void setSinglePlayerGrowthTracker(double) override {}
    void addSinglePlayerGrowth(double) override {}
    void removeSinglePlayerGrowth(ElementEntity*) override {}
    int getGooIndex(ElementEntity*) override { return -1; }
    void gooAteEntity(int, std::shared_ptr<ElementEntity>) override {}
    int getNumGreyGoos() override { return 0; }
    std::shared_ptr<ElementEntity> getGreyGoo(int) override { return nullptr; }
    ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d p) override { return p; }
    ParticleEngine* getParticleEngine() override { return nullptr; }
    MultiLevel* getMultiLevel() override { return nullptr; }
    Level* getLevel() override { return level; }
    double getGameTime() override { return gameTime; }
    void shoot(str, Level*, int, int, ZGUI::Vector2d, double, double, double) override {}
    void addGooEatWarning(ElementEntity*) override {}
    bool getEyeBallTarget(ElementEntity*, ZGUI::Vector2d&) override { return false; }
    bool getShowCollisionInfo() override { return false; }
    bool getShowGrid() override { return false; }
    bool getShowPaths() override { return false; }

    // The level being updated, or null.
    Level* level = nullptr;
    double gameTime = 0.0;
};
