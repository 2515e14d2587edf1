#include "world/EntityPinnedDown.h"

#include "world/ElementEntity.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Functions.h"

#include <box2d/box2d.h>

#include <cmath>

void EntityPinnedDown::newNaturalMass(ElementEntity* entity) {
    if (entity && entity->getB2Body()) naturalMass = entity->getB2Body()->GetMass();
}

void EntityPinnedDown::update(ElementEntity* entity, double dt) {
    b2Body* body = entity ? entity->getB2Body() : nullptr;
    if (!body) return;

    ElementEntity* attacker = nullptr;
    bool attackedNow = false, otherNow = false;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->GetManifold()->pointCount < 1) continue;
        std::shared_ptr<Element> owner = ShapeDefs::getBodyOwner(edge->other);
        if (!owner || owner->getElementType() != elementEntity) continue;
        auto* other = static_cast<ElementEntity*>(owner.get());
        if (lastAttacker && other != lastAttacker)
            otherNow = true;
        else if (!other->isAttackingEntity(entity))
            otherNow = true;
        else if (attacker)
            otherNow = true;  // a second attacker is the other entity
        else {
            attacker = other;
            attackedNow = true;
        }
    }

    const bool attacked = attackedNow || attackedLastUpdate;
    const bool other = otherNow || otherLastUpdate;
    pinnedTime = attacked && other ? pinnedTime + dt : 0.0;

    if (pinnedTime > kPinnedTime) {
        massMultiplier += kRisePerSecond * dt;
        double cap = naturalMass > 0.0 ? kMaxMass / naturalMass : 1000000.0;
        ZGUI::clampDouble(cap, 1.0, 1000000.0);
        ZGUI::clampDouble(massMultiplier, 1.0, cap);
        ZGUI::clampDouble(massMultiplier, 1.0, kMaxMultiplier);
    } else {
        massMultiplier -= kFallPerSecond * dt;
        if (massMultiplier <= 1.0) massMultiplier = 1.0;
    }

    const double target = naturalMass * massMultiplier;
    if (std::fabs(double(body->GetMass()) - target) > 1e-7) setBodyMass(entity, target);

    lastAttacker = attacker;
    attackedLastUpdate = attackedNow;
    otherLastUpdate = otherNow;
}

void EntityPinnedDown::setBodyMass(ElementEntity* entity, double mass) {
    b2Body* body = entity->getB2Body();
    b2MassData data;
    data.mass = float(mass);
    data.center = body->GetLocalCenter();
    // GetInertia is already about the origin: the inertia about the centre
    // plus the mass times the centre's squared distance.
    data.I = body->GetInertia();
    // The library keeps I - mass x |centre|^2 as the inertia about the centre
    // and stops on one that is not positive: a heavier body whose centre lies
    // off its origin keeps its inertia about the centre instead (a body
    // without one keeps none).
    const float offset = b2Dot(data.center, data.center);
    const float aboutCentre = body->GetInertia() - body->GetMass() * offset;
    if (data.I - data.mass * offset <= 0.0f) data.I = aboutCentre > 0.0f ? aboutCentre + data.mass * offset : 0.0f;
    body->SetMassData(&data);
}
