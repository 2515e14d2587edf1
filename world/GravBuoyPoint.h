#pragma once
// A point of an entity where gravity pulls it down above the water line and
// buoyancy lifts it below: an offset in entity widths turning with the
// entity, or the entity's centre. Here the point's values; it applies no
// force yet.
#include "zgui/core/Vector2d.h"

class ElementEntity;

class GravBuoyPoint {
public:
    // At the centre.
    GravBuoyPoint(double gravity, double buoyancy);
    // At an offset in entity widths.
    GravBuoyPoint(ZGUI::Vector2d offset, double gravity, double buoyancy);

    // Once per entity update while the level has water.
    void update(ElementEntity*) {}

    bool isCentre() const { return centre; }
    ZGUI::Vector2d getOffset() const { return offset; }
    double getGravity() const { return gravity; }
    double getBuoyancy() const { return buoyancy; }

private:
    bool centre;
    ZGUI::Vector2d offset;
    double gravity;
    double buoyancy;
};
