#pragma once
// The ground contact of a walking entity. Here its interface: no ground is
// ever touched, so the entity is never virtually on the ground.
#include "zgui/core/Vector2d.h"

class ElementEntity;

class EntityOnGround {
public:
    // Once per entity update while the entity has a body.
    void update(ElementEntity*) {}
    // True while at most 0.1 s have passed since the last ground contact.
    bool getVirtualOnGround() const { return false; }
    // From the last ground contact point to the entity's position.
    ZGUI::Vector2d getGroundNormal() const { return ZGUI::Vector2d(); }
    // Forgets the ground contact until the next one.
    void jumped() {}
};
