// ElementEngine: the look-ahead of an avoiding entity, three rays cast along
// its travel.
#include "world/ElementEngine.h"

#include "world/ElementEntity.h"
#include "world/ElementIntersection.h"
#include "world/EntityController.h"
#include "world/MyRayCastCallback.h"
#include "world/ShapeDefs.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/Shapes.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>

namespace {

// The look-ahead length's bounds, world units.
constexpr double kLongestLook = 1000000.0;
constexpr double kShortestLook = 1.0;
// At or below this speed (world units per second) an entity looks along its
// own angle: its velocity's direction means nothing.
constexpr double kStillSpeed = 0.2;
constexpr double kNoHit = std::numeric_limits<double>::max();

struct Ray {
    ZGUI::Vector2d start;
    double length = 0.0;
    std::shared_ptr<ElementIntersection> hit;
    double ahead = kNoHit;  // how far ahead along the travel the hit lies
};

// Whether any fixture in a box is one the look-ahead's rays would stop at.
// The tree hands a ray only fixtures whose fat boxes meet the ray's own
// box, so when a box holding all the rays finds none the rays find nothing.
class AnyObstacle : public b2QueryCallback {
public:
    AnyObstacle(const Element* ignore, EntityController* controller) : ignore(ignore), controller(controller) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found = MyRayCastCallback::obstacle(fixture, ignore, controller) != nullptr;
        return !found;
    }
    bool found = false;

private:
    const Element* ignore;
    EntityController* controller;
};

// A margin (physics units) around the rays' box: the tree's own box of a
// ray is worked out with its rounding, and a wider box only finds more.
constexpr float kBoxMargin = 0.001f;

}  // namespace

void ElementEngine::intersectFuture(EntityController* controller, double timeAhead, double minDistance,
                                    std::shared_ptr<Element>& element, ZGUI::Vector2d& point,
                                    ZGUI::Vector2d& normal) {
    element.reset();
    ElementEntity* entity = controller ? controller->getEntity() : nullptr;
    if (!entity || !entity->getB2Body()) return;
    // Without shapes the entity's edges would lie at infinity: no ray.
    const std::shared_ptr<ShapeDefs>& shapes = entity->getShapeDefs();
    if (!shapes || shapes->getShapes().empty()) return;

    const ZGUI::Vector2d v = ZGUI::PhysicsUnits::box2dToSprite(entity->getB2Body()->GetLinearVelocity());
    const double width = entity->getWidth();
    const double speed = (width * controller->getMaxSpeed() + v.getR()) * 0.5;
    const double look = std::clamp(std::clamp(speed * timeAhead, minDistance, kLongestLook), kShortestLook, kLongestLook);
    double theta = entity->getAngle();
    if (!entity->getDirectedTravel() && speed > kStillSpeed) theta = v.getTheta();

    ZGUI::Vector2d top, bottom;
    double front = 0.0;
    shapes->getEdges(theta - entity->getAngle(), entity->getFlipY(), top, bottom, front);

    const ZGUI::Vector2d pos = entity->getPos();
    ZGUI::Vector2d direction;
    direction.setPolar(1.0, theta);
    // Every ray ends on the line across the travel at width * front + look
    // ahead of the centre.
    Ray rays[3];
    rays[0].start = pos;
    rays[0].length = width * front + look;
    const ZGUI::Vector2d sides[2] = {top, bottom};
    for (int i = 0; i < 2; ++i) {
        ZGUI::Vector2d offset = sides[i] * width;
        offset.rotatePoint(entity->getAngle());
        ZGUI::Vector2d along = offset;
        along.rotatePoint(-theta);
        rays[i + 1].start = pos + offset;
        rays[i + 1].length = width * front - along.x + look;
    }

    b2Vec2 from[3], to[3];
    b2AABB box;
    box.lowerBound.Set(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    box.upperBound = -box.lowerBound;
    for (int i = 0; i < 3; ++i) {
        from[i] = ZGUI::PhysicsUnits::spriteToBox2dVec2(rays[i].start);
        to[i] = ZGUI::PhysicsUnits::spriteToBox2dVec2(rays[i].start + direction * rays[i].length);
        // The tree's end of the ray, as it works it out.
        const b2Vec2 end = from[i] + 1.0f * (to[i] - from[i]);
        for (const b2Vec2& p : {from[i], to[i], end}) {
            box.lowerBound = b2Min(box.lowerBound, p);
            box.upperBound = b2Max(box.upperBound, p);
        }
    }
    bool cast = true;
    if (screenRays) {
        const b2Vec2 margin(kBoxMargin, kBoxMargin);
        box.lowerBound -= margin;
        box.upperBound += margin;
        AnyObstacle query(entity, controller);
        world->QueryAABB(&query, box);
        cast = query.found;
    }

    const bool show = host && host->getShowCollisionInfo();
    for (int i = 0; i < 3; ++i) {
        Ray& ray = rays[i];
        if (show) {
            const ZGUI::Vector2d end = ray.start + direction * ray.length;
            ZGUI::Shapes::instance()->addDrawLine(true, ray.start.x, ray.start.y, end.x, end.y, 1, 1, 1, 1);
        }
        if (!cast) continue;
        MyRayCastCallback callback;
        callback.ignoreElement = entity;
        callback.controller = controller;
        // The library asserts on a ray of no length.
        if ((to[i] - from[i]).LengthSquared() > 0.0f) world->RayCast(&callback, from[i], to[i]);
        if (callback.intersections.empty()) continue;
        ray.hit = callback.intersections.front();
        ZGUI::Vector2d relative = ray.hit->point - pos;
        relative.rotatePoint(-theta);
        ray.ahead = relative.x;
    }

    // Ties go to the later ray: centre, then top, then bottom.
    const Ray* chosen = &rays[2];
    if (rays[0].ahead < rays[1].ahead && rays[0].ahead < rays[2].ahead)
        chosen = &rays[0];
    else if (rays[1].ahead < rays[2].ahead)
        chosen = &rays[1];
    if (!chosen->hit) return;
    element = chosen->hit->element.lock();
    if (!element) return;
    point = chosen->hit->point;
    normal = chosen->hit->normal;
    if (show) {
        ZGUI::Shapes* shapesQueue = ZGUI::Shapes::instance();
        shapesQueue->addDelayDrawCircleEdge(true, ZGUI::roundToInt(point.x), ZGUI::roundToInt(point.y), 2, 1, 0, 0, 1);
        const ZGUI::Vector2d tip = point + normal * 20.0;
        shapesQueue->addDrawLine(true, point.x, point.y, tip.x, tip.y, 1, 1, 1, 1);
    }
}
