/*
 * Picks one world-space point for a contact from its manifold type and from whether the fixtures
 * are circles. The cases are tried in order, and a contact that matches none of them falls through
 * to the library's world manifold.
 */
#include "world/ContactPoint.h"
#include "zgui/core/PhysicsUnits.h"


#include <box2d/box2d.h>

namespace {

struct Circle {
    ZGUI::Vector2d centre;  // world units
    double radius;          // world units
};

Circle worldCircle(const b2Fixture& fixture) {
    const auto& shape = static_cast<const b2CircleShape&>(*fixture.GetShape());
    const b2Vec2 c = b2Mul(fixture.GetBody()->GetTransform(), shape.m_p);
    return {ZGUI::PhysicsUnits::box2dToSprite(c), ZGUI::PhysicsUnits::box2dToSprite(double(shape.m_radius))};
}

bool isCircle(const b2Fixture& f) { return f.GetType() == b2Shape::e_circle; }

}  // namespace

ContactPoint getContactPoint(b2Contact& contact) {
    const b2Manifold& m = *contact.GetManifold();
    const b2Fixture& a = *contact.GetFixtureA();
    const b2Fixture& b = *contact.GetFixtureB();
    // An edge touching a circle with its end point also gives an e_circles manifold, so both
    // shapes are tested before worldCircle casts them.
    if (m.type == b2Manifold::e_circles && isCircle(a) && isCircle(b)) {
        const Circle ca = worldCircle(a), cb = worldCircle(b);
        ZGUI::Vector2d d = ca.centre - cb.centre;
        const double overlap = ca.radius + cb.radius - d.getR();
        d.normalize();
        // With B at 0, A at 8 and both radii 5, the overlap is 2 and the point lies at 5 - 1 = 4,
        // midway between 3 and 5.
        return {cb.centre + d * (cb.radius - overlap / 2), ContactPoint::circles};
    }
    if (m.type == b2Manifold::e_faceA && isCircle(b)) {
        const Circle cb = worldCircle(b);
        ZGUI::Vector2d n = ZGUI::PhysicsUnits::box2dToSprite(b2Mul(a.GetBody()->GetTransform().q, m.localNormal));
        n.normalize();
        return {cb.centre - n * cb.radius, ContactPoint::faceA};
    }
    if (m.type == b2Manifold::e_faceB && m.pointCount > 0) {
        // In an e_faceB manifold the clip points are held in A's frame, so A's transform takes
        // them to the world.
        const b2Vec2 p = b2Mul(a.GetBody()->GetTransform(), m.points[0].localPoint);
        return {ZGUI::PhysicsUnits::box2dToSprite(p), ContactPoint::faceB};
    }
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    return {ZGUI::PhysicsUnits::box2dToSprite(world.points[0]), ContactPoint::other};
}
