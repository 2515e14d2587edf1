#pragma once
// What the world asks of the screen that plays it: growth rates and the
// single-player growth tracker, the players' goos, meals, shots, eat
// warnings, the particle pool, the level being played, the game time and
// the developer switches. The gameplay screen implements it and is the
// current host while it exists; there is none while the entity prototypes
// are built. Tests install a host of their own.
//
// Where the world acts only while a gameplay screen exists it skips the call
// without a host; anywhere else a missing host is the caller's error
// (asserted, then the call is skipped). A null answer is skipped.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

#include <memory>

class ElementEntity;
class Level;
class MultiLevel;
class ParticleEngine;

class WorldHost {
public:
    // The host of the world, or null.
    static WorldHost* current();
    // The host from now on (null: none).
    static void setCurrent(WorldHost* host);
    // The current host where the world needs one: asserts that there is one.
    static WorldHost* required();

    virtual ~WorldHost();

    // The level is played in deadly mode.
    virtual bool getDeadly() = 0;
    // The level's growth rate, and a goo's growth rate for its actual area.
    virtual double getGrowthRate() = 0;
    virtual double getPlayerGrowthRate(double area) = 0;
    // Sets, adds to, and takes the attacker's bite off the single-player
    // growth tracker.
    virtual void setSinglePlayerGrowthTracker(double area) = 0;
    virtual void addSinglePlayerGrowth(double area) = 0;
    virtual void removeSinglePlayerGrowth(ElementEntity* attacker) = 0;
    // The player index of a goo, -1 for any other entity.
    virtual int getGooIndex(ElementEntity* entity) = 0;
    // The goo of that index ate the entity.
    virtual void gooAteEntity(int gooIndex, std::shared_ptr<ElementEntity> eaten) = 0;
    virtual int getNumGreyGoos() = 0;
    virtual std::shared_ptr<ElementEntity> getGreyGoo(int index) = 0;
    // The position of the live goo nearest the point.
    virtual ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d point) = 0;
    virtual ParticleEngine* getParticleEngine() = 0;
    virtual MultiLevel* getMultiLevel() = 0;
    virtual Level* getLevel() = 0;
    // Seconds of game time since the level started.
    virtual double getGameTime() = 0;
    // Places a clone of the named prototype in the level's layer.
    virtual void shoot(str name, Level* level, int layer, int priority, ZGUI::Vector2d pos, double angle, double width,
                       double speed) = 0;
    // The entity would eat a goo in this update.
    virtual void addGooEatWarning(ElementEntity* entity) = 0;
    // The point the goo's pupils look at; false when the goo has none.
    virtual bool getEyeBallTarget(ElementEntity* goo, ZGUI::Vector2d& target) = 0;
    // The developer switches.
    virtual bool getShowCollisionInfo() = 0;
    virtual bool getShowGrid() = 0;
    virtual bool getShowPaths() = 0;

private:
    static WorldHost* sCurrent;
};
