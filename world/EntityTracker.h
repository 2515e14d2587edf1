#pragma once
// The anti-stuck tracker of a moving entity. While its temporary area is
// active the entity's body is built for that area instead of its own width.
// Here its interface: it never makes a temporary area active.
#include "zgui/core/Vector2d.h"

class ElementEntity;

class EntityTracker {
public:
    // Once per entity update while the entity has a body.
    void update(ElementEntity*) {}
    bool getTempAreaActive() const { return false; }
    double getTempArea() const { return 0.0; }
    // The direction (length 0 to 1) the entity's controller steers in this update.
    void setAttemptedTravelDirection(ZGUI::Vector2d direction) { attemptedTravelDirection = direction; }
    ZGUI::Vector2d getAttemptedTravelDirection() const { return attemptedTravelDirection; }

private:
    ZGUI::Vector2d attemptedTravelDirection;
};
