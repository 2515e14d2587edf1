#pragma once
// The ground contact of a walking entity (the player's goo in a
// side-scrolling level): once per entity update it looks for a touching
// contact of the body within 50 degrees of straight down from the entity's
// centre, keeps the normal of the best one, and for 0.1 s after the last such
// contact still reports the entity as virtually on the ground. Owned by its
// entity.
#include "world/WorldTick.h"
#include "zgui/core/Vector2d.h"

class ElementEntity;

class EntityOnGround {
public:
    EntityOnGround() = default;
    virtual ~EntityOnGround() = default;

    // Once per entity update while the entity has a body; in a level that
    // does not scroll sideways only the time since ground counts up (by the
    // tick's length); the tick's host says whether the ground is shown.
    virtual void update(ElementEntity* entity, const WorldTick& tick);
    // The last update found ground.
    virtual bool contactingGround() const { return onGround; }
    // Unit vector from the last ground contact point to the entity's
    // position (stale once the entity has left the ground).
    virtual ZGUI::Vector2d getGroundNormal() const { return groundNormal; }
    // True while at most 0.1 s have passed since the last ground contact.
    virtual bool getVirtualOnGround() const;
    // Off the ground until the next ground contact.
    virtual void jumped();

    double getTimeSinceGround() const { return timeSinceGround; }

private:
    bool onGround = false;
    double timeSinceGround = 1000.0;
    ZGUI::Vector2d groundNormal;
};
