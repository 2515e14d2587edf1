#pragma once
// A point of an entity where gravity pulls it down above the level's water
// line and buoyancy lifts it below, each faded in over the 10 world units
// next to the line and proportional to the body's mass (so the acceleration
// does not depend on it): at the body's centre of mass, or at an offset in
// entity widths turning with the entity (such a point also turns the body).
// Owned by its entity, which updates it while the level scrolls sideways
// and the body is awake.
//
// Units: world units per second squared; the force goes to the body in
// physics units through the entity's force record.
#include "world/WorldTick.h"
#include "zgui/core/Vector2d.h"

class ElementEntity;

class GravBuoyPoint {
public:
    // At the centre, gravity 2000, no buoyancy.
    GravBuoyPoint() = default;
    // At the centre.
    GravBuoyPoint(double gravity, double buoyancy);
    // At an offset in entity widths.
    GravBuoyPoint(ZGUI::Vector2d offset, double gravity, double buoyancy);

    // The point in world units: the body's centre of mass, plus the offset
    // turned by the entity's angle and scaled by its width.
    ZGUI::Vector2d getWorldPoint(ElementEntity* entity) const;
    // This update's force at the point (the entity has a body); the tick's
    // host says whether the point is shown.
    void update(ElementEntity* entity, const WorldTick& tick);

    bool isCentre() const { return centre; }
    ZGUI::Vector2d getOffset() const { return offset; }
    double getGravity() const { return gravity; }
    double getBuoyancy() const { return buoyancy; }

private:
    bool centre = true;
    ZGUI::Vector2d offset;
    double gravity = 2000.0;
    double buoyancy = 0.0;
};
