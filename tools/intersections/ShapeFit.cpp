/*
 * Turns a picture's opaque pixels into a circle or a convex polygon. One scan gathers their
 * centre, count and box, and a second builds the hull, whose area decides between the two shapes.
 * The work is done in pixels from the picture's centre, and only the finished shape is divided by
 * the picture's width.
 */
#include "ShapeFit.h"

#include "world/ShapeDefCircle.h"
#include "world/ShapeDefConPoly.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace intersections {

namespace {

// Twice the signed area of the triangle o, a, b: positive for a clockwise turn on the screen, as y
// points down, and zero for points in line.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum; taking the absolute value makes the direction of the corners irrelevant.
double polygonArea(const std::vector<Point>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) / 2;
}

bool opaque(const Picture& pic, int x, int y) {
    return (pic.pixels[size_t(y) * size_t(pic.width) + size_t(x)] >> 24) >= kOpaqueAlpha;
}

}  // namespace

std::vector<Point> opaqueHull(const Picture& pic) {
    // Each row's leftmost and rightmost opaque pixels hold every hull corner.
    std::vector<Point> points;
    const double cx = pic.width / 2.0, cy = pic.height / 2.0;
    for (int y = 0; y < pic.height; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < pic.width; ++x)
            if (opaque(pic, x, y)) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        // A pixel covers x to x + 1, hence right + 1 and both values of dy: a lone pixel at column
        // 5 gives edges 5 and 6.
        for (int x : {left, right + 1})
            for (int dy : {0, 1}) points.push_back({x - cx, y + dy - cy});
    }
    if (points.size() < 3) return {};
    // Andrew's monotone chain.
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Point> hull(2 * points.size());
    size_t k = 0;
    // The test with <= 0 also drops points in line and the duplicates that neighbouring rows
    // share.
    for (const Point& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back starts at the last point but one, since the last is already in the hull; t
    // keeps it from removing corners of the first chain.
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        const Point& p = points[i];
        while (k >= t && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The second chain ends on the starting point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

// Stops at three corners even when maxPoints is smaller. Corners are only removed, never moved, so
// the result stays inside the original hull.
std::vector<Point> reduceHull(std::vector<Point> hull, size_t maxPoints) {
    while (hull.size() > maxPoints && hull.size() > 3) {
        size_t smallest = 0;
        double smallestArea = 0;
        for (size_t i = 0; i < hull.size(); ++i) {
            const Point& prev = hull[(i + hull.size() - 1) % hull.size()];
            const Point& next = hull[(i + 1) % hull.size()];
            const double area = std::fabs(cross(prev, hull[i], next));
            if (i == 0 || area < smallestArea) {
                smallest = i;
                smallestArea = area;
            }
        }
        hull.erase(hull.begin() + long(smallest));
    }
    return hull;
}

std::shared_ptr<ShapeDef> fitShape(const Picture& pic, bool circle, double roundness) {
    if (pic.width <= 0 || pic.height <= 0) return nullptr;
    // The opaque pixels' centre and area.
    double sx = 0, sy = 0;
    size_t count = 0;
    double x1 = pic.width, y1 = pic.height, x2 = 0, y2 = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (opaque(pic, x, y)) {
                sx += x + 0.5 - pic.width / 2.0;
                sy += y + 0.5 - pic.height / 2.0;
                ++count;
                x1 = std::min(x1, double(x));
                y1 = std::min(y1, double(y));
                x2 = std::max(x2, x + 1.0);
                y2 = std::max(y2, y + 1.0);
            }
    if (count == 0) return nullptr;
    const Point centre{sx / double(count), sy / double(count)};
    const double w = pic.width;
    std::vector<Point> hull = opaqueHull(pic);

    double farthest = 0;
    for (const Point& p : hull) farthest = std::max(farthest, std::hypot(p.x - centre.x, p.y - centre.y));
    // A square of side 2 has area 4 and farthest corner 1.41, filling 0.64 of that circle, so at
    // 0.8 it stays a polygon; a regular hexagon fills 0.83 and becomes a circle.
    const bool round = hull.size() < 3 || polygonArea(hull) >= roundness * std::numbers::pi * farthest * farthest;
    if (circle || round) {
        auto c = std::make_shared<ShapeDefCircle>();
        c->setCenter(ZGUI::Vector2d(centre.x / w, centre.y / w));
        // The circle holding the pixels' area, kept inside their box.
        const double cx = centre.x + pic.width / 2.0, cy = centre.y + pic.height / 2.0;
        // Distance from the centre to the nearest side of the box. A solid bar of 40 x 10 has an
        // equal-area radius of 11.3 but is limited to 5.
        const double inside = std::min({cx - x1, x2 - cx, cy - y1, y2 - cy});
        c->setRadius(std::min(std::sqrt(double(count) / std::numbers::pi), inside) / w);
        return c;
    }
    auto poly = std::make_shared<ShapeDefConPoly>();
    for (const Point& p : reduceHull(hull, ShapeDefConPoly::kMaxPoints))
        poly->addPoint(ZGUI::Vector2d(p.x / w, p.y / w), true);
    return poly;
}

}  // namespace intersections
