/*
 * Keeps a polygon's points in order and convex while they are added, moved, removed, read or
 * rescaled, and measures and draws them. addPoint sorts a trial copy around its mean and tests it
 * with isConvex, which first asks isSimplePolygon; setPoint tests in place and undoes a failure.
 * The methods that change points also clear sureScalesKept, because the scales ShapeDefs.cpp keeps
 * with the polygon hold only for the points they were worked out from.
 */
#include "world/ShapeDefConPoly.h"

#include "world/SpriteToScreen.h"
#include "zgui/core/Functions.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Shapes.h"

#include <algorithm>
#include <limits>

// A global because std::sort is handed a plain function, which cannot carry the centre itself.
// pointsToClockwise sets it before sorting, and it must not change until the sort ends.
ZGUI::Vector2d angleCompareCenter;

bool angleVectorCmp(ZGUI::Vector2d a, ZGUI::Vector2d b) {
    return (a - angleCompareCenter).getTheta() > (b - angleCompareCenter).getTheta();
}

void ShapeDefConPoly::pointsToClockwise(std::vector<ZGUI::Vector2d>& pts) {
    if (pts.empty()) return;
    ZGUI::Vector2d mean;
    for (const auto& p : pts) mean += p;
    // The mean of a convex polygon's corners lies inside it, so sorting by direction from there
    // follows the outline. For (0, 0), (4, 0), (4, 4) and (0, 4) it is (2, 2).
    angleCompareCenter = mean / double(pts.size());
    std::sort(pts.begin(), pts.end(), angleVectorCmp);
}

bool ShapeDefConPoly::isSimplePolygon(const std::vector<ZGUI::Vector2d>& pts) {
    const int n = int(pts.size());
    if (n < 3) return false;
    for (int i = 0; i <= n - 3; ++i) {
        const ZGUI::Vector2d& a = pts[size_t(i)];
        const ZGUI::Vector2d& b = pts[size_t(i + 1)];
        // Neighbouring edges share a point and would count as meeting, so j starts two edges on.
        // Four points leave edges 0 and 2, then 1 and 3, to test; three points leave none and
        // pass.
        for (int j = i + 2; j <= n - 1; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge meets edge 0 at p0
            const ZGUI::Vector2d& c = pts[size_t(j)];
            const ZGUI::Vector2d& d = pts[size_t((j + 1) % n)];
            if (ZGUI::lineSegmentIntersect(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y)) return false;
        }
    }
    return true;
}

bool ShapeDefConPoly::isConvex(const std::vector<ZGUI::Vector2d>& pts) {
    // Equal turns alone are not enough: a star that crosses itself also turns one way at every
    // corner.
    if (!isSimplePolygon(pts)) return false;
    const size_t n = pts.size();
    bool first = true, positive = false;
    for (size_t i = 0; i < n; ++i) {
        const ZGUI::Vector2d& p0 = pts[i];
        const ZGUI::Vector2d& p1 = pts[(i + 1) % n];
        const ZGUI::Vector2d& p2 = pts[(i + 2) % n];
        double d = (p2 - p1).getTheta() - (p0 - p1).getTheta();
        // Brings the angle between the two edges at p1 back within half a turn, so that its sign
        // tells the side: 340 becomes -20.
        if (d > 180.0) d -= 360.0;
        if (d < -180.0) d += 360.0;
        const bool turnPositive = d > 0.0;
        if (first) {
            positive = turnPositive;
            first = false;
        } else if (turnPositive != positive) {
            return false;
        }
    }
    return true;
}

bool ShapeDefConPoly::addPoint(ZGUI::Vector2d p, bool limit) {
    if (points.size() >= 2) {
        if (limit && points.size() >= size_t(kMaxPoints)) return false;
        // Tested on a copy, so a refused point leaves the polygon as it was. A point inside the
        // outline is refused, as no order of the points would be convex.
        std::vector<ZGUI::Vector2d> trial = points;
        trial.push_back(p);
        pointsToClockwise(trial);
        if (!isConvex(trial)) return false;
    }
    points.push_back(p);
    // The new point moves the mean and may land anywhere in the order, so indices held from before
    // the call may now mean other points.
    pointsToClockwise(points);
    sureScalesKept = false;
    return true;
}

void ShapeDefConPoly::setPoint(int i, ZGUI::Vector2d p) {
    if (i < 0 || i >= getNumPoints()) return;
    const ZGUI::Vector2d old = points[size_t(i)];
    points[size_t(i)] = p;
    // isConvex is false below three points, so there the old point comes back too.
    if (!isConvex(points)) points[size_t(i)] = old;
    sureScalesKept = false;
}

ZGUI::Vector2d ShapeDefConPoly::getPoint(int i) const {
    if (i < 0 || i >= getNumPoints()) return ZGUI::Vector2d();
    return points[size_t(i)];
}

void ShapeDefConPoly::removePoint(int i) {
    if (i < 0 || i >= getNumPoints()) return;
    // Dropping a corner keeps the rest convex and in order, so no test or sort is needed; the
    // count may fall below three.
    points.erase(points.begin() + i);
    sureScalesKept = false;
}

void ShapeDefConPoly::readXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    element.resetIterateChildren();
    for (ZGUI::XmlElement p = element.iterateChildren("p"); p.isValid(); p = element.iterateChildren("p")) {
        double x = 0.0, y = 0.0;
        p.queryDoubleAttribute("x", x);
        p.queryDoubleAttribute("y", y);
        // Points join those already held, and the result is ignored, so reading goes on after a
        // refusal.
        addPoint(ZGUI::Vector2d(x, y), true);
    }
}

void ShapeDefConPoly::writeXML(ZGUI::XmlElement& element) const {
    if (!element.isValid()) return;
    for (const auto& p : points) {
        ZGUI::XmlElement child("p");
        child.setDoubleAttribute("x", p.x);
        child.setDoubleAttribute("y", p.y);
        element.insertEndChild(child);
    }
}

// The member pointer picks x or y, so one loop serves all four extents.
double ShapeDefConPoly::extreme(double ZGUI::Vector2d::*axis, bool greatest) const {
    if (points.empty()) return 0.0;
    double v = points[0].*axis;
    for (const auto& p : points) v = greatest ? std::max(v, p.*axis) : std::min(v, p.*axis);
    return v;
}

void ShapeDefConPoly::getMinPointY(ZGUI::Vector2d& out) const {
    out = ZGUI::Vector2d();
    for (size_t i = 0; i < points.size(); ++i)
        if (i == 0 || points[i].y < out.y) out = points[i];
}

void ShapeDefConPoly::getMaxPointY(ZGUI::Vector2d& out) const {
    out = ZGUI::Vector2d();
    for (size_t i = 0; i < points.size(); ++i)
        if (i == 0 || points[i].y > out.y) out = points[i];
}

void ShapeDefConPoly::getEdgesRotatedCoords(double angle, bool flip, ZGUI::Vector2d& top, ZGUI::Vector2d& bottom,
                                            double& right) const {
    // An empty polygon leaves these limits in place, and ShapeDefs::getEdges, which compares
    // strictly, then passes it over.
    constexpr double kMax = std::numeric_limits<double>::max();
    top = ZGUI::Vector2d(0.0, kMax);
    bottom = ZGUI::Vector2d(0.0, -kMax);
    right = -kMax;
    for (ZGUI::Vector2d p : points) {
        if (flip) p.y = -p.y;
        p.rotatePoint(-angle);
        if (p.y < top.y) top = p;
        if (p.y > bottom.y) bottom = p;
        if (p.x > right) right = p.x;
    }
}

void ShapeDefConPoly::rescale(double x, double y, double factor) {
    for (auto& p : points) p = (p + ZGUI::Vector2d(x, y)) * factor;
    // The kept scales depend on the polygon's size and its distance from the origin, and both
    // change here.
    sureScalesKept = false;
}

void ShapeDefConPoly::draw(SpriteToScreen* screen, ZGUI::Vector2d pos, double angle, double scale, bool flip,
                           ZGUI::Colour colour, bool filled) const {
    std::vector<ZGUI::Vector2d> world;
    world.reserve(points.size());
    for (ZGUI::Vector2d p : points) {
        if (flip) p.y = -p.y;
        p.rotatePoint(angle);
        world.push_back(p * scale + pos);
    }
    ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
    if (filled)
        shapes->drawFillPoly(screen, world, colour.r, colour.g, colour.b, colour.a);
    else
        shapes->drawPoly(screen, world, colour.r, colour.g, colour.b, colour.a);
    for (const auto& p : world) {
        // The offsets are added after scaling, so handles keep their size in world units whatever
        // the scale. The black outline sits one unit right of and below the half-transparent white
        // one.
        shapes->drawRectEdge(screen, p.x - 1, p.y - 1, p.x + 3, p.y + 3, 0.0, 0.0, 0.0, 1.0);
        shapes->drawRectEdge(screen, p.x - 2, p.y - 2, p.x + 2, p.y + 2, 1.0, 1.0, 1.0, 0.5);
    }
}

std::shared_ptr<ShapeDef> ShapeDefConPoly::clone() const {
    auto copy = std::make_shared<ShapeDefConPoly>(*this);
    // The kept scales may stay, since the copy has the same points, but the report flag belongs to
    // each shape.
    copy->reportedUnusable = false;
    return copy;
}
