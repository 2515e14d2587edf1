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

float MyRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float) {
    const BodyOwner* record = ShapeDefs::ownerOf(fixture->GetBody());
    const std::weak_ptr<Element>* owner = record ? &record->owner : nullptr;
    // A body without an owner, or whose owner has gone, is no obstacle.
    if (!owner) return kContinue;
    const std::shared_ptr<Element> element = owner->lock();
    if (!element || element.get() == ignoreElement) return kContinue;
    if (!controller || !controller->affectElement(element.get())) return kContinue;
    auto hit = std::make_shared<ElementIntersection>();
    hit->element = *owner;
    hit->point = ZGUI::PhysicsUnits::box2dToSprite(point);
    hit->normal = ZGUI::Vector2d(normal);
    intersections.push_back(std::move(hit));
    return kStop;
}
