/*
 * Forwards the physics library's drawing callbacks to Shapes. Positions and radii are first
 * converted by PhysicsUnits, then passed on with the stored mapping, which Shapes uses to reach
 * the screen. The colour's red, green and blue are used, while opacity comes from constants here,
 * not from the colour's own alpha.
 */
#include "zgui/media/DebugDraw.h"

#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/Shapes.h"

#include <vector>

namespace ZGUI {

namespace {
constexpr double kSolidPolygonAlpha = 0.4;
constexpr double kSolidCircleAlpha = 0.5;

// Converts vertices in their given order. A null array or a count of zero or less gives an empty
// list, which the callers still pass to Shapes.
std::vector<Vector2d> toWorld(const b2Vec2* vertices, int32 count) {
    std::vector<Vector2d> points;
    if (!vertices || count <= 0) return points;
    points.reserve(size_t(count));
    for (int32 i = 0; i < count; ++i) points.push_back(PhysicsUnits::box2dToSprite(vertices[i]));
    return points;
}
}  // namespace

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& c) {
    Shapes::instance()->drawPoly(spriteToScreen, toWorld(vertices, vertexCount), c.r, c.g, c.b, 1.0);
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& c) {
    const std::vector<Vector2d> points = toWorld(vertices, vertexCount);
    // The fill goes first so that the opaque outline lies on top of it.
    Shapes::instance()->drawFillPoly(spriteToScreen, points, c.r, c.g, c.b, kSolidPolygonAlpha);
    Shapes::instance()->drawPoly(spriteToScreen, points, c.r, c.g, c.b, 1.0);
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& c) {
    const Vector2d p = PhysicsUnits::box2dToSprite(center);
    Shapes::instance()->drawCircleEdge(spriteToScreen, p.x, p.y, PhysicsUnits::box2dToSprite(double(radius)), c.r, c.g,
                                       c.b, 1.0);
}

// The axis is ignored, so a disc's rotation does not show.
void DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color& c) {
    const Vector2d p = PhysicsUnits::box2dToSprite(center);
    // A radius is a length, so it goes through the conversion that takes a single number, not the
    // one for points.
    const double r = PhysicsUnits::box2dToSprite(double(radius));
    Shapes::instance()->drawFillCircle(spriteToScreen, p.x, p.y, r, c.r, c.g, c.b, kSolidCircleAlpha);
    Shapes::instance()->drawCircleEdge(spriteToScreen, p.x, p.y, r, c.r, c.g, c.b, 1.0);
}

// The base class declares these pure virtual, so they need bodies for DebugDraw to be
// instantiable.
void DebugDraw::DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&) {}
void DebugDraw::DrawTransform(const b2Transform&) {}
void DebugDraw::DrawPoint(const b2Vec2&, float, const b2Color&) {}

}  // namespace ZGUI
