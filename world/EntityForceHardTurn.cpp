/*
 * Times how long turning and touching go on together, and keeps a countdown of plain turning
 * topped up once that lasts too long. Turn requests set a flag between updates; the next update
 * consumes it.
 */
#include "world/EntityForceHardTurn.h"

#include "world/ElementEntity.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Functions.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// A touching contact joins the body to an entity that is not a player's goo.
bool touchesCreature(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        // Box2D also lists contacts whose bounding boxes merely overlap; those have no manifold
        // points.
        if (edge->contact->GetManifold()->pointCount < 1) continue;
        std::shared_ptr<Element> other = ShapeDefs::getBodyOwner(edge->other);
        if (other && other->getElementType() == elementEntity &&
            !static_cast<ElementEntity&>(*other).isPlayer())
            return true;
    }
    return false;
}

}  // namespace

void EntityForceHardTurn::updateTurning(double requested, double current) {
    if (std::fabs(ZGUI::angleDifference(requested, current)) > kTurningAngle) turning = true;
}

void EntityForceHardTurn::updateAfterTurning(ElementEntity* entity, double dt) {
    b2Body* body = entity ? entity->getB2Body() : nullptr;
    if (body && touchesCreature(body))
        contactTime += dt;
    else
        contactTime = 0.0;
    // Contact time is not reset here, so the countdown refills on each update while the contact
    // and turning last.
    if (contactTime > kContactTime) hardTurnTime = kHardTurnTime;
    hardTurnTime -= dt;
    turning = false;
    overrideForceHardTurn = false;
}
