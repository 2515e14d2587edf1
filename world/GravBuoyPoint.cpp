/*
 * Turns the height of one point on an entity into a vertical force: getWorldPoint places the
 * point, update compares it with the water line and hands the result to the entity's applyForce,
 * with both force and point in physics units.
 */
#include "world/GravBuoyPoint.h"

#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/Shapes.h"

#include <box2d/box2d.h>

namespace {

// The forces fade in over this many world units next to the water line.
constexpr double kFadeDepth = 10.0;

}  // namespace

GravBuoyPoint::GravBuoyPoint(double gravity_, double buoyancy_)
    : centre(true), gravity(gravity_), buoyancy(buoyancy_) {}

GravBuoyPoint::GravBuoyPoint(ZGUI::Vector2d offset_, double gravity_, double buoyancy_)
    : centre(false), offset(offset_), gravity(gravity_), buoyancy(buoyancy_) {}

ZGUI::Vector2d GravBuoyPoint::getWorldPoint(ElementEntity* entity) const {
    // The entity must have a body here; update checks that before it calls.
    const ZGUI::Vector2d c = ZGUI::PhysicsUnits::box2dToSprite(entity->getB2Body()->GetWorldCenter());
    if (centre) return c;
    ZGUI::Vector2d o = offset;
    o.rotatePoint(entity->getAngle());
    return c + o * entity->getWidth();
}

void GravBuoyPoint::update(ElementEntity* entity, const WorldTick& tick) {
    b2Body* body = entity->getB2Body();
    if (!body) return;
    const ZGUI::Vector2d p = getWorldPoint(entity);
    if (tick.host && tick.host->getShowCollisionInfo())
        ZGUI::Shapes::instance()->addDelayDrawFillCircle(true, p.x, p.y, 3, 0, 0, 1, 1);
    // Without a level the water line lies at y = 0.
    const double water = entity->getLevel() ? entity->getLevel()->waterLevel : 0.0;
    const double mass = body->GetMass();
    double force;
    // As y grows downwards, this is below the line and the negative force lifts. At 5 units deep
    // with buoyancy 1000, s is 0.5 and the lift 500. On the line itself s is 0, so the two
    // branches meet without a jump.
    if (p.y > water) {
        double s = (p.y - water) / kFadeDepth;
        ZGUI::clampDouble(s, 0.0, 1.0);
        force = -ZGUI::PhysicsUnits::spriteToBox2d(buoyancy * s) * mass;
    } else {
        double s = (water - p.y) / kFadeDepth;
        ZGUI::clampDouble(s, 0.0, 1.0);
        force = ZGUI::PhysicsUnits::spriteToBox2d(gravity * s) * mass;
    }
    entity->applyForce(ZGUI::Vector2d(0.0, force), ZGUI::PhysicsUnits::spriteToBox2d(p));
}
