#include "world/ShapeDefs.h"

#include "platform/TDebug.h"
#include "world/Element.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefConPoly.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/XmlElement.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Whether b2PolygonShape::Set takes these vertices without failing: the
// packaged Box2D stops the program on a polygon it cannot use, so every
// polygon is put through the same steps first (weld points closer than
// half the linear slop, wrap the hull, check its edges and its area) in the
// same float arithmetic.
bool physicsPolygonUsable(const b2Vec2* vertices, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 v = vertices[i];
        if (!v.IsValid()) return false;
        bool unique = true;
        for (int j = 0; j < n; ++j) {
            if (b2DistanceSquared(v, ps[j]) < ((0.5f * b2_linearSlop) * (0.5f * b2_linearSlop))) {
                unique = false;
                break;
            }
        }
        if (unique) ps[n++] = v;
    }
    if (n < 3) return false;

    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        if (m >= b2_maxPolygonVertices) return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return false;

    b2Vec2 hv[b2_maxPolygonVertices];
    for (int i = 0; i < m; ++i) hv[i] = ps[hull[i]];
    for (int i = 0; i < m; ++i) {
        const b2Vec2 edge = hv[i + 1 < m ? i + 1 : 0] - hv[i];
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon)) return false;
    }
    float area = 0.0f;
    const b2Vec2 s = hv[0];
    for (int i = 0; i < m; ++i) {
        const b2Vec2 e1 = hv[i] - s;
        const b2Vec2 e2 = (i + 1 < m ? hv[i + 1] : hv[0]) - s;
        area += 0.5f * b2Cross(e1, e2);
    }
    // A margin over the library's own limit, so that rounding can never
    // bring an accepted polygon below it.
    return area > 4.0f * b2_epsilon;
}

bool finite(ZGUI::Vector2d v) { return std::isfinite(v.x) && std::isfinite(v.y); }

double cross(ZGUI::Vector2d a, ZGUI::Vector2d b) { return a.x * b.y - a.y * b.x; }

// Three points nearer a line than this times the square of the farthest
// point's distance from the body's origin are too near it for the polygon to
// be surely taken.
constexpr double kLeastTurn = 1e-4;

// The scales at which the polygon's points, taken to the physics library's
// units as addFixture takes them, surely pass physicsPolygonUsable and
// weighable: worked out once, in doubles, with margins of more than twenty
// times over anything the floats' rounding can move. Every two points at
// least 0.01 m apart (four times the welding distance); no three points
// nearer a line than kLeastTurn times the square of the farthest point's
// distance R from the body's origin, so that every turn the hull's wrapping
// asks of the floats comes out as it does for the points themselves and the
// hull is their own convex hull, at least a triangle; an area of at least
// 1e-4 m² (the library wants 4 * FLT_EPSILON); an inertia about the centre
// of mass of at least a thousandth of R⁴ (the library takes the mass times
// the centre's distance squared from an inertia about the origin, at most
// twelve times R⁴ in a polygon within R of it); and R at most 10 km, where
// nothing the library weighs comes near a float's limit. A polygon mirrored
// has the same distances, turns, area and inertia.
ShapeDefConPoly::SureScales sureScalesOf(const std::vector<ZGUI::Vector2d>& points) {
    constexpr ShapeDefConPoly::SureScales none{1.0, 0.0};
    const size_t n = points.size();
    if (n < 3 || n > size_t(b2_maxPolygonVertices)) return none;
    double reach = 0.0, nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < n; ++i) {
        if (!finite(points[i])) return none;
        reach = std::max(reach, points[i].getR());
        for (size_t j = 0; j < i; ++j) nearest = std::min(nearest, (points[i] - points[j]).getR());
    }
    const double reach2 = reach * reach;
    if (!(nearest > 0.0) || !std::isfinite(reach2 * reach2)) return none;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k)
                if (!(std::fabs(cross(points[j] - points[i], points[k] - points[i])) >= kLeastTurn * reach2))
                    return none;

    // The convex hull, counter-clockwise (lower chain, then upper), then its
    // area, centroid and inertia about the origin for a density of 1.
    std::vector<ZGUI::Vector2d> sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](ZGUI::Vector2d a, ZGUI::Vector2d b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<ZGUI::Vector2d> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (const ZGUI::Vector2d& p : sorted) {
            while (hull.size() >= start + 2 && cross(hull.back() - hull[hull.size() - 2], p - hull.back()) <= 0.0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(sorted.begin(), sorted.end());
    }
    if (hull.size() < 3) return none;
    double area = 0.0, inertia = 0.0;
    ZGUI::Vector2d centre;
    for (size_t i = 0; i < hull.size(); ++i) {
        const ZGUI::Vector2d a = hull[i], b = hull[(i + 1) % hull.size()];
        const double d = cross(a, b);
        area += d / 2.0;
        centre += (a + b) * (d / 6.0);
        inertia += d * (a.x * a.x + a.x * b.x + b.x * b.x + a.y * a.y + a.y * b.y + b.y * b.y) / 12.0;
    }
    if (!(area > 0.0)) return none;
    centre = centre / area;
    if (!(inertia - area * (centre.x * centre.x + centre.y * centre.y) >= 1e-3 * reach2 * reach2)) return none;

    constexpr double k = ZGUI::PhysicsUnits::spriteToBox2dMult;
    return {std::max(0.01 / (k * nearest), std::sqrt(1e-4 / area) / k), 1e4 / (k * reach)};
}

const ShapeDefConPoly::SureScales& sureScales(const ShapeDefConPoly& poly) {
    if (!poly.keptSureScales()) poly.keepSureScales(sureScalesOf(poly.getPoints()));
    return *poly.keptSureScales();
}

// Whether the library can weigh the shape on a body of its own: its mass and
// inertia fit the library's floats, and the inertia about its centre of
// mass, which the library works out as it adds the fixture and insists is
// above 0 when the inertia is, stays so (a huge shape overflows; a tiny one
// far from the body's centre rounds to nothing).
bool weighable(const b2Shape& shape) {
    b2MassData m;
    shape.ComputeMass(&m, 1.0f);
    if (!std::isfinite(m.mass) || !std::isfinite(m.I) || !m.center.IsValid()) return false;
    if (!(m.I > 0.0f)) return true;
    const b2Vec2 centre = m.mass > 0.0f ? (1.0f / m.mass) * (m.mass * m.center) : m.center;
    return m.I - m.mass * b2Dot(centre, centre) > 0.0f;
}

// Said once per shape: the shape cannot become a fixture at this scale.
void reportUnusable(ShapeDef& shape, double scale) {
    if (shape.reportedUnusable) return;
    shape.reportedUnusable = true;
    int points = 1;
    if (shape.getType() == ShapeDef::polygon) points = static_cast<ShapeDefConPoly&>(shape).getNumPoints();
    WriteDbg("shapes: %s (%d points) at scale %g is no shape the physics library takes; that fixture is left out",
             shape.getTypeName().c_str(), points, scale);
}

// A fixture made with a density makes the physics library weigh the whole body again, every fixture
// of it, so a body of many shapes took time in the square of their number. The fixture is made
// weightless and given its density after; the body is weighed once, when all its shapes are on.
void addWeighed(b2Body* body, const b2Shape& shape) {
    b2Fixture* fixture = body->CreateFixture(&shape, 0.0f);
    fixture->SetFriction(0.0f);
    fixture->SetDensity(1.0f);
}

// The polygon's points in the physics library's units, as its fixture takes
// them: times the scale and, mirrored, in reverse order.
void physicsVertices(const ShapeDefConPoly& poly, double scale, bool flip, b2Vec2* vertices) {
    const int n = poly.getNumPoints();
    for (int k = 0; k < n; ++k) {
        if (flip) {
            ZGUI::Vector2d p = poly.getPoint(k);
            p.y = -p.y;
            vertices[n - 1 - k] = ZGUI::PhysicsUnits::spriteToBox2dVec2(p * scale);
        } else {
            vertices[k] = ZGUI::PhysicsUnits::spriteToBox2dVec2(poly.getPoint(k) * scale);
        }
    }
}

bool surelyTakenAt(const ShapeDefConPoly& poly, double scale) {
    const ShapeDefConPoly::SureScales& sure = sureScales(poly);
    return scale >= sure.least && scale <= sure.most;
}

// Adds the shape's fixture to the body; false when it was left out.
bool addFixture(b2Body* body, ShapeDef& shape, double scale, bool flip) {
    if (shape.getType() == ShapeDef::circle) {
        const auto& c = static_cast<const ShapeDefCircle&>(shape);
        const double radius = ZGUI::PhysicsUnits::spriteToBox2d(c.getRadius() * scale);
        ZGUI::Vector2d centre = ZGUI::PhysicsUnits::spriteToBox2d(c.getCenter() * scale);
        if (flip) centre.y = -centre.y;
        if (!(radius > 0.0) || !std::isfinite(radius) || !finite(centre)) return false;
        b2CircleShape circle;
        circle.m_radius = static_cast<float>(radius);
        circle.m_p = centre.getB2Vec2();
        if (!(circle.m_radius > 0.0f) || !circle.m_p.IsValid() || !weighable(circle)) return false;
        addWeighed(body, circle);
        return true;
    }
    if (shape.getType() == ShapeDef::polygon) {
        const auto& poly = static_cast<const ShapeDefConPoly&>(shape);
        const int n = poly.getNumPoints();
        if (n < 3 || n > b2_maxPolygonVertices) return false;
        b2Vec2 vertices[b2_maxPolygonVertices];
        physicsVertices(poly, scale, flip, vertices);
        const bool surelyTaken = surelyTakenAt(poly, scale);
        if (!surelyTaken && !physicsPolygonUsable(vertices, n)) return false;
        b2PolygonShape polygon;
        polygon.Set(vertices, n);
        if (!surelyTaken && !weighable(polygon)) return false;
        addWeighed(body, polygon);
        return true;
    }
    return true;  // a shape of another type is skipped
}

}  // namespace

void ShapeDefs::readXML(ZGUI::XmlElement& owner) {
    if (!owner.isValid()) return;
    bool reported = false;
    auto readOne = [&](ZGUI::XmlElement& child) -> std::shared_ptr<ShapeDef> {
        str type;
        child.queryStringAttribute("type", type);
        std::shared_ptr<ShapeDef> shape = ShapeDef::createShape(type);
        if (!shape) {
            if (!reported)
                WriteDbg("%s: %s/type: \"%s\" is neither \"circle\" nor \"poly\"; the shape is skipped",
                         owner.getName().c_str(), child.getName().c_str(), type.c_str());
            reported = true;
            return nullptr;
        }
        shape->readXML(child);
        return shape;
    };
    owner.resetIterateChildren();
    for (ZGUI::XmlElement child = owner.iterateChildren("shape"); child.isValid();
         child = owner.iterateChildren("shape"))
        if (auto shape = readOne(child)) shapes.push_back(std::move(shape));
    owner.resetIterateChildren();
    ZGUI::XmlElement small = owner.iterateChildren("smallshape");
    if (small.isValid())
        if (auto shape = readOne(small)) smallShape = std::move(shape);
}

void ShapeDefs::writeXML(ZGUI::XmlElement& owner) const {
    if (!owner.isValid()) return;
    auto writeOne = [&](const char* tag, const ShapeDef& shape) {
        ZGUI::XmlElement child(tag);
        child.setAttribute("type", shape.getTypeName());
        shape.writeXML(child);
        owner.insertEndChild(child);
    };
    for (const auto& shape : shapes) writeOne("shape", *shape);
    if (smallShape) writeOne("smallshape", *smallShape);
}

void ShapeDefs::getEdges(double angle, bool flip, ZGUI::Vector2d& top, ZGUI::Vector2d& bottom, double& right) const {
    constexpr double kMax = std::numeric_limits<double>::max();
    top.y = kMax;
    bottom.y = -kMax;
    right = -kMax;
    for (const auto& shape : shapes) {
        ZGUI::Vector2d t, b;
        double r = 0.0;
        shape->getEdgesRotatedCoords(angle, flip, t, b, r);
        if (t.y < top.y) top = t;
        if (b.y > bottom.y) bottom = b;
        if (r > right) right = r;
    }
    top.rotatePoint(angle);
    bottom.rotatePoint(angle);
}

b2Body* ShapeDefs::createB2Body(const std::shared_ptr<b2World>& world, ZGUI::Vector2d pos, double angle, bool flip,
                                double linearDamping, double angularDamping, const std::shared_ptr<Element>& owner,
                                double scale, bool useSmallShape, bool staticBody) const {
    if (!world) return nullptr;
    b2BodyDef def;
    def.position = ZGUI::PhysicsUnits::spriteToBox2dVec2(pos);
    def.angle = static_cast<float>(ZGUI::PhysicsUnits::spriteToBox2dAngle(angle));
    def.linearDamping = static_cast<float>(linearDamping);
    def.angularDamping = static_cast<float>(angularDamping);
    const bool usable = def.position.IsValid() && b2IsValid(def.angle) && b2IsValid(def.linearDamping) &&
                        def.linearDamping >= 0.0f && b2IsValid(def.angularDamping) && def.angularDamping >= 0.0f &&
                        std::isfinite(scale);
    if (!usable) {
        if (!reportedBadPlacement)
            WriteDbg(
                "shapes: a body at (%g, %g), angle %g, scale %g, dampings %g and %g cannot be made; the owner "
                "has none",
                pos.x, pos.y, angle, scale, linearDamping, angularDamping);
        reportedBadPlacement = true;
        return nullptr;
    }
    // Made of its type at once: a static body turned dynamic before it has a
    // fixture ends in the same state.
    def.type = staticBody ? b2_staticBody : b2_dynamicBody;
    b2Body* body = world->CreateBody(&def);
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(
        new BodyOwner{owner, owner.get(), owner && owner->getElementType() == elementEntity});

    auto add = [&](const std::shared_ptr<ShapeDef>& shape) {
        if (!addFixture(body, *shape, scale, flip)) reportUnusable(*shape, scale);
    };
    if (useSmallShape && smallShape) {
        add(smallShape);
    } else {
        for (const auto& shape : shapes) add(shape);
    }
    body->ResetMassData();
    return body;
}

bool ShapeDefs::physicsTakes(const ShapeDefConPoly& poly, double scale, bool flip) {
    const int n = poly.getNumPoints();
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    b2Vec2 vertices[b2_maxPolygonVertices];
    physicsVertices(poly, scale, flip, vertices);
    if (!physicsPolygonUsable(vertices, n)) return false;
    b2PolygonShape polygon;
    polygon.Set(vertices, n);
    return weighable(polygon);
}

bool ShapeDefs::surelyTaken(const ShapeDefConPoly& poly, double scale) { return surelyTakenAt(poly, scale); }

// The data is read as its first member by code that knows only that.
static_assert(std::is_standard_layout_v<BodyOwner>);

const BodyOwner* ShapeDefs::ownerOf(b2Body* body) {
    return body ? reinterpret_cast<const BodyOwner*>(body->GetUserData().pointer) : nullptr;
}

std::shared_ptr<Element> ShapeDefs::getBodyOwner(b2Body* body) {
    const BodyOwner* owner = ownerOf(body);
    return owner ? owner->owner.lock() : nullptr;
}

void ShapeDefs::destroyBody(b2World& world, b2Body* body) {
    if (!body) return;
    delete reinterpret_cast<BodyOwner*>(body->GetUserData().pointer);
    body->GetUserData().pointer = 0;
    world.DestroyBody(body);
}
