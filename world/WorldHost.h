#pragma once
// What the world asks of whoever plays it: growth rates and the
// single-player growth tracker, the players' goos, meals, shots, eat
// warnings, the particle pool, the level being played, the game time and
// the developer switches. The gameplay screen implements it.
//
// The world never looks a host up: each update hands it down in its tick,
// and the calls made outside an update (an entity's first area, a meal, a
// bite, a death) take it as an argument. Without a host (null: the entity
// prototypes being built, a picture drawn) the world skips what it would
// ask. A null answer is skipped. The current host below is only for code
// outside the world: the gameplay screen registers itself while it exists,
// tests install a host of their own.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

#include <memory>

class ElementEntity;
class Level;
class MultiLevel;
class ParticleEngine;

class WorldHost {
public:
    // The host registered now, or null (never read by the world).
    static WorldHost* current();
    // The host from now on (null: none).
    static void setCurrent(WorldHost* host);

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
    // The same goo without a share in it, for a look that keeps nothing;
    // null out of range.
    virtual ElementEntity* peekGreyGoo(int index) { return getGreyGoo(index).get(); }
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
