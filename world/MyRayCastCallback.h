#pragma once
// The physics library's ray-cast callback of the look-ahead: the ray passes
// through the looking entity's own fixtures, fixtures whose owner is gone and
// whatever the controller's affect rules do not count as an obstacle; it
// ends at the first fixture reported that counts, recording it. The library
// reports fixtures in no promised order, so the record is the first accepted
// one reported, not necessarily the nearest. One callback per ray.
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <vector>

class Element;
class ElementIntersection;
class EntityController;

class MyRayCastCallback : public b2RayCastCallback {
public:
    MyRayCastCallback() = default;
    ~MyRayCastCallback() override;

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    // Whether the fixture would stop a ray of the looking entity and its
    // controller, and the owner that would be recorded (empty when not).
    static std::shared_ptr<Element> obstacle(b2Fixture* fixture, const Element* ignoreElement,
                                             EntityController* controller);

    // The looking entity and its controller; both must be set before casting.
    Element* ignoreElement = nullptr;
    EntityController* controller = nullptr;
    // The hits recorded, at most one.
    std::vector<std::shared_ptr<ElementIntersection>> intersections;
};
