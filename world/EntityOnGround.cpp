/*
 * Finds what a walking entity stands on from its body's Box2D contacts. Each update ages the time
 * since ground and clears the flag, then picks the touching contact nearest straight down and, if
 * one qualifies, sets flag, timer and normal from it. The grace check and a jump work on that same
 * timer.
 */
#include "world/EntityOnGround.h"

#include "world/ContactPoint.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/media/Shapes.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// A contact point counts as ground within this many degrees of straight down.
constexpr double kGroundAngle = 50.0;
constexpr double kStraightDown = 270.0;
// Seconds after the last ground contact during which the entity is still on
// the ground, and the time since ground after a jump.
constexpr double kGrace = 0.1;
constexpr double kJumped = 1000.0;

}  // namespace

void EntityOnGround::update(ElementEntity* entity, const WorldTick& tick) {
    timeSinceGround += tick.dt;
    onGround = false;
    const Level* level = entity->getLevel();
    b2Body* body = entity->getB2Body();
    if ((level && !level->sideScroll) || !body) return;

    const ZGUI::Vector2d pos = entity->getPos();
    bool found = false;
    double best = 0.0;
    ZGUI::Vector2d ground;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        // A contact edge can exist while only the bounding boxes overlap; without manifold points
        // nothing touches.
        if (edge->contact->GetManifold()->pointCount < 1) continue;
        const ZGUI::Vector2d q = getContactPoint(*edge->contact).pos;
        // Degrees, from centre to contact: one at 300 is 30 off and counts, one at 200 is 70 off
        // and does not.
        const double off =
            std::fabs(ZGUI::angleDifference(kStraightDown, ZGUI::change0To360((q - pos).getTheta())));
        if (off < kGroundAngle && (!found || off < best)) {
            found = true;
            best = off;
            ground = q;
        }
    }
    if (!found) return;
    onGround = true;
    timeSinceGround = 0.0;
    groundNormal = pos - ground;
    groundNormal.normalize();
    if (tick.host && tick.host->getShowCollisionInfo()) {
        const ZGUI::Vector2d tip = ground + groundNormal * 50.0;
        ZGUI::Shapes::instance()->addDelayDrawFillCircle(true, ground.x, ground.y, 5, 0, 1, 0, 0.3);
        ZGUI::Shapes::instance()->addDrawLine(true, ground.x, ground.y, tip.x, tip.y, 0, 1, 0, 0.3);
    }
}

bool EntityOnGround::getVirtualOnGround() const { return timeSinceGround <= kGrace; }

void EntityOnGround::jumped() {
    onGround = false;
    // Far past the grace time, or the entity would stay virtually grounded for 0.1 s after
    // leaping.
    timeSinceGround = kJumped;
}
