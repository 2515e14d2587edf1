#include "world/MyRayCastCallback.h"

#include "world/Element.h"
#include "world/ElementIntersection.h"
#include "world/EntityController.h"
#include "world/ShapeDefs.h"
#include "zgui/core/PhysicsUnits.h"

#include <box2d/box2d.h>

namespace {

// The library's answers: go on without clipping the ray, or end the cast.
constexpr float kContinue = 1.0f;
constexpr float kStop = 0.0f;

}  // namespace

MyRayCastCallback::~MyRayCastCallback() = default;

std::shared_ptr<Element> MyRayCastCallback::obstacle(b2Fixture* fixture, const Element* ignoreElement,
                                                     EntityController* controller) {
    const BodyOwner* record = ShapeDefs::ownerOf(fixture->GetBody());
    // A body without an owner, or whose owner has gone, is no obstacle.
    if (!record) return nullptr;
    std::shared_ptr<Element> element = record->owner.lock();
    if (!element || element.get() == ignoreElement) return nullptr;
    if (!controller || !controller->affectElement(element.get())) return nullptr;
    return element;
}

float MyRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float) {
    if (!obstacle(fixture, ignoreElement, controller)) return kContinue;
    auto hit = std::make_shared<ElementIntersection>();
    hit->element = ShapeDefs::ownerOf(fixture->GetBody())->owner;
    hit->point = ZGUI::PhysicsUnits::box2dToSprite(point);
    hit->normal = ZGUI::Vector2d(normal);
    intersections.push_back(std::move(hit));
    return kStop;
}
