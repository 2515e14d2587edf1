#pragma once
// One look-ahead ray hit: the owner of the body hit, the hit point (world
// units) and the surface normal (a unit vector, as the physics library
// reports it). Held by std::shared_ptr; the caller locks the owner within the
// update it cast the ray in.
#include "zgui/core/Vector2d.h"

#include <memory>

class Element;

class ElementIntersection {
public:
    ElementIntersection() = default;

    // A copy of the body's owner reference, so the record stays safe even
    // if the body goes before the caller reads it.
    std::weak_ptr<Element> element;
    ZGUI::Vector2d point;
    ZGUI::Vector2d normal;
};
