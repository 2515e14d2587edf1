// Spline paths: the polyline about 3 units apart with its evened-out end,
// positions and directions by fraction, reading and writing the "point"
// elements, degenerate paths, and the debug drawing.
#include "zgui/media/pictures/PictureFixture.h"

#include "world/SpriteToScreen.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Path.h"
#include "zgui/media/Spline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

using ZGUI::Path;
using ZGUI::SplinePoint;
using ZGUI::Vector2d;
using ZGUI::XmlElement;

namespace {

// x, y, in-handle x, y, out-handle x, y.
using Point = std::array<double, 6>;

XmlElement pathElement(const std::vector<Point>& points) {
    XmlElement root("path");
    for (const Point& p : points) {
        XmlElement e("point");
        e.setDoubleAttribute("x", p[0]);
        e.setDoubleAttribute("y", p[1]);
        e.setDoubleAttribute("coefinx", p[2]);
        e.setDoubleAttribute("coefiny", p[3]);
        e.setDoubleAttribute("coefoutx", p[4]);
        e.setDoubleAttribute("coefouty", p[5]);
        root.insertEndChild(e);
    }
    return root;
}

Path makePath(const std::vector<Point>& points) {
    XmlElement root = pathElement(points);
    Path path;
    path.readXML(root);
    return path;
}

double distance(Vector2d a, Vector2d b) { return ZGUI::distanceBetweenPoints(a.x, a.y, b.x, b.y); }

const std::vector<Point> kStraight = {{0, 0, 0, 0, 0, 0}, {30, 0, 0, 0, 0, 0}};
const std::vector<Point> kCurve = {
    {0, 0, 0, 0, 40, -60}, {100, 20, -30, -30, 30, 30}, {150, 120, 0, -50, 0, 0}, {60, 160, 20, 0, 0, 0}};

}  // namespace

TEST(Spline, EvaluatesTheCubicBezier) {
    ZGUI::SplineSegPoint out;
    struct Case {
        double u, x, y;
    };
    // p0 (0, 0), c1 (10, 0), c2 (20, 10), p3 (30, 10).
    for (const Case& c : {Case{0, 0, 0}, Case{1, 30, 10}, Case{0.5, 15, 5}, Case{0.25, 7.5, 1.5625}}) {
        ZGUI::Spline::getPoint(&out, 0, 0, 30, 10, 10, 0, 20, 10, c.u);
        EXPECT_NEAR(out.point.x, c.x, 1e-9) << c.u;
        EXPECT_NEAR(out.point.y, c.y, 1e-9) << c.u;
    }
    ZGUI::Spline::getPoint(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, 0.5);
}

TEST(Path, AStraightPathBecomesElevenPointsThreeUnitsApart) {
    Path path = makePath(kStraight);
    ASSERT_EQ(path.getNumPoints(), 11);
    EXPECT_DOUBLE_EQ(path.getLength(), 10 * 3.005);
    const auto& pts = path.getPoints();
    EXPECT_EQ(pts.front().x, 0);
    EXPECT_EQ(pts.back().x, 30) << "the last point is exactly the last control point";
    EXPECT_EQ(pts.back().y, 0);
    for (size_t i = 1; i + 5 < pts.size(); ++i) {
        const double d = distance(pts[i - 1], pts[i]);
        EXPECT_GE(d, 3.0) << i;
        EXPECT_LE(d, 3.01) << i;
    }
    for (size_t i = 1; i < pts.size(); ++i) EXPECT_GT(pts[i].x, pts[i - 1].x) << "in order along the path";
}

TEST(Path, PositionsAndDirectionsByFraction) {
    Path path = makePath(kStraight);
    const Vector2d middle = path.getPos(0.5);
    EXPECT_NEAR(middle.x, 15, 0.05);
    EXPECT_NEAR(middle.y, 0, 1e-9);
    EXPECT_EQ(path.getPos(0).x, 0);
    EXPECT_EQ(path.getPos(1).x, 30);
    // Before the start (11 points, one interval is a fraction of 0.1): less
    // than an interval back continues the first interval backwards, a whole
    // interval or more back stays on the first point; past the end, the last.
    const double inf = std::numeric_limits<double>::infinity();
    const double firstInterval = path.getPoints()[1].x;
    struct Case {
        double f, x;
    };
    for (const Case& c : {Case{-0.05, -0.5 * firstInterval}, Case{-0.099, -0.99 * firstInterval}, Case{-0.1, 0},
                          Case{-0.2, 0}, Case{-5, 0}, Case{-inf, 0}, Case{NAN, 0}, Case{1.05, 30}, Case{7, 30},
                          Case{inf, 30}}) {
        const Vector2d p = path.getPos(c.f);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.f;
        EXPECT_EQ(p.y, 0) << c.f;
    }
    for (double f : {0.0, 0.3, 0.5, 0.99, 1.0}) EXPECT_DOUBLE_EQ(path.getDirectionAtPos(f), 0) << f;

    Path back = makePath({{30, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    for (double f : {0.0, 0.5, 1.0}) EXPECT_NEAR(back.getDirectionAtPos(f), 180, 1e-6) << f;

    // Right, then down: the first interval points at 0 degrees, the last at -90.
    Path corner = makePath({{0, 0, 0, 0, 0, 0}, {30, 0, 0, 0, 0, 0}, {30, 30, 0, 0, 0, 0}});
    EXPECT_NEAR(corner.getDirectionAtPos(0), 0, 1e-6);
    EXPECT_NEAR(corner.getDirectionAtPos(1), -90, 1e-6);
    EXPECT_NEAR(corner.getDirectionAtPos(2), -90, 1e-6);
    EXPECT_NEAR(corner.getDirectionAtPos(-1), 0, 1e-6);
}

TEST(Path, ACurveIsEvenlySpacedUpToItsEvenedEnd) {
    Path path = makePath(kCurve);
    const auto& pts = path.getPoints();
    ASSERT_GT(pts.size(), 60u);
    EXPECT_NEAR(path.getLength(), 3.005 * double(pts.size() - 1), 1e-9);
    for (size_t i = 1; i + 5 < pts.size(); ++i) {
        const double d = distance(pts[i - 1], pts[i]);
        EXPECT_GE(d, 3.0) << i;
        EXPECT_LE(d, 3.01) << i;
    }
    // The last five intervals share what is left; none is far from 3.
    for (size_t i = pts.size() - 5; i < pts.size(); ++i) {
        const double d = distance(pts[i - 1], pts[i]);
        EXPECT_GT(d, 0.5) << i;
        EXPECT_LT(d, 5.0) << i;
    }
    EXPECT_DOUBLE_EQ(pts.back().x, 60);
    EXPECT_DOUBLE_EQ(pts.back().y, 160);
    EXPECT_DOUBLE_EQ(pts.front().x, 0);
}

TEST(Path, TheEndIsEvenedOutInTheCurveParameter) {
    // One segment whose x runs evenly with the curve parameter u (x = 30 u)
    // while y bends (y = 90 u (1 - u)): each point's parameter is its x / 30.
    Path path = makePath({{0, 0, 0, 0, 10, 30}, {30, 0, -10, 30, 0, 0}});
    const auto& pts = path.getPoints();
    const size_t m = pts.size();
    ASSERT_GT(m, 10u);
    auto curve = [](double u) { return Vector2d(30 * u, 90 * u * (1 - u)); };
    for (size_t i = 0; i < m; ++i) EXPECT_NEAR(pts[i].y, curve(pts[i].x / 30).y, 1e-9) << "on the curve: " << i;

    // The sixth point from the end keeps its place; the four after it split
    // the rest of the parameter evenly; the last is the end of the curve.
    const double e = pts[m - 6].x / 30;
    const double s = (1 - e) / 5;
    for (int k = 1; k <= 4; ++k) {
        const Vector2d want = curve(e + k * s);
        EXPECT_NEAR(pts[m - 6 + size_t(k)].x, want.x, 1e-9) << k;
        EXPECT_NEAR(pts[m - 6 + size_t(k)].y, want.y, 1e-9) << k;
    }
    EXPECT_EQ(pts[m - 1].x, 30);
    EXPECT_EQ(pts[m - 1].y, 0);
    for (size_t i = 1; i + 5 < m; ++i) {
        const double d = distance(pts[i - 1], pts[i]);
        EXPECT_GE(d, 3.0) << i;
        EXPECT_LE(d, 3.01) << i;
    }
    // Even in the parameter, not in distance: the bend near the end makes
    // the evened intervals differ in length.
    const double firstEvened = distance(pts[m - 6], pts[m - 5]), lastEvened = distance(pts[m - 2], pts[m - 1]);
    EXPECT_GT(std::fabs(firstEvened - lastEvened), 0.01);
    EXPECT_NEAR(path.getLength(), 3.005 * double(m - 1), 1e-9) << "not recomputed";
}

TEST(Path, ControlPointsReadWriteAndChange) {
    XmlElement partial("path");
    XmlElement bare("point");
    partial.insertEndChild(bare);
    XmlElement some("point");
    some.setDoubleAttribute("x", 12);
    some.setDoubleAttribute("coefouty", -3.5);
    partial.insertEndChild(some);
    XmlElement other("other");
    partial.insertEndChild(other);
    Path path;
    path.readXML(partial);
    ASSERT_EQ(path.getNumSplinePoints(), 2);
    const SplinePoint p0 = path.getSplinePoint(0);
    EXPECT_EQ(p0.pos.x, 0);
    EXPECT_EQ(p0.pos.y, 0);
    EXPECT_EQ(p0.inHandle.x, 0);
    EXPECT_EQ(p0.outHandle.y, 0);
    EXPECT_EQ(path.getSplinePoint(1).pos.x, 12);
    EXPECT_EQ(path.getSplinePoint(1).outHandle.y, -3.5);
    EXPECT_EQ(path.getSplinePoint(5).pos.x, 0);

    // Written and read back: the same points.
    Path curve = makePath(kCurve);
    XmlElement written("path");
    curve.writeXML(written);
    Path again;
    again.readXML(written);
    ASSERT_EQ(again.getNumSplinePoints(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(again.getSplinePoint(i).pos.x, curve.getSplinePoint(i).pos.x);
        EXPECT_DOUBLE_EQ(again.getSplinePoint(i).inHandle.y, curve.getSplinePoint(i).inHandle.y);
        EXPECT_DOUBLE_EQ(again.getSplinePoint(i).outHandle.x, curve.getSplinePoint(i).outHandle.x);
    }
    EXPECT_EQ(again.getNumPoints(), curve.getNumPoints());

    // A changed point moves nothing until the path is segmented again.
    Path straight = makePath(kStraight);
    SplinePoint end = straight.getSplinePoint(1);
    end.pos = Vector2d(60, 0);
    straight.setSplinePoint(1, end);
    EXPECT_EQ(straight.getPos(1).x, 30);
    straight.segmentPath();
    EXPECT_EQ(straight.getPos(1).x, 60);
    EXPECT_EQ(straight.getNumPoints(), 21);
    straight.setSplinePoint(7, end);  // out of range: nothing
}

TEST(Path, WrittenPointsCarryAllSixAttributes) {
    XmlElement written("path");
    makePath({{1.5, 2, 0, 0, 0, 0}, {4, 5, 6, 7, 8, 9}}).writeXML(written);
    ZGUI::XmlDocument doc;
    doc.setRoot(written);
    XmlElement root = doc.getRoot();
    XmlElement p = root.iterateChildren("point");
    ASSERT_TRUE(p.isValid());
    for (const char* name : {"x", "y", "coefinx", "coefiny", "coefoutx", "coefouty"}) {
        double v = -1;
        EXPECT_EQ(p.queryDoubleAttribute(name, v), 0) << name;
    }
}

TEST(Path, DegeneratePathsStaySafe) {
    Path empty;
    EXPECT_EQ(empty.getNumPoints(), 0);
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_EQ(empty.getPos(0.5).x, 0);
    EXPECT_EQ(empty.getDirectionAtPos(0.5), 0);
    Path single = makePath({{5, 5, 0, 0, 0, 0}});
    EXPECT_EQ(single.getNumPoints(), 0);

    // Shorter than the five evened intervals: the ends stay.
    Path shortPath = makePath({{0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}});
    ASSERT_GE(shortPath.getNumPoints(), 2);
    EXPECT_EQ(shortPath.getPoints().front().x, 0);
    EXPECT_EQ(shortPath.getPoints().back().x, 7);
    for (size_t i = 1; i < shortPath.getPoints().size(); ++i)
        EXPECT_GT(shortPath.getPoints()[i].x, shortPath.getPoints()[i - 1].x);

    // All control points in one place, and absurd or infinite coordinates:
    // segmenting ends.
    Path still = makePath({{3, 3, 0, 0, 0, 0}, {3, 3, 0, 0, 0, 0}, {3, 3, 0, 0, 0, 0}});
    EXPECT_GE(still.getNumPoints(), 1);
    EXPECT_EQ(still.getPos(1).x, 3);
    const double inf = std::numeric_limits<double>::infinity();
    Path broken = makePath({{0, 0, 0, 0, 0, 0}, {inf, 0, 0, 0, 0, 0}});
    EXPECT_LE(broken.getNumPoints(), 100000);
    Path huge = makePath({{0, 0, 0, 0, 0, 0}, {1e12, 0, 0, 0, 0, 0}});
    EXPECT_LE(huge.getNumPoints(), 100000);
}

class PathDrawing : public PictureFixture {};

TEST_F(PathDrawing, DrawsControlPointsHandlesAndTheRoute) {
    Path path = makePath({{0, 0, 0, 0, 10, 0}, {60, 0, -10, 0, 0, 0}});
    SpriteToScreen m;
    m.spriteLeft = -100;
    m.spriteTop = -100;
    m.spriteRight = 700;
    m.spriteBottom = 500;
    m.displayWidth = 800;
    m.displayHeight = 600;
    m.updateSpriteCoords();
    const auto drawn = record([&] { path.draw(&m, ZGUI::Colour(0, 1, 0, 1)); });
    int red = 0, blue = 0, grey = 0, route = 0;
    for (const TDrawRecord& r : drawn) {
        ASSERT_FALSE(r.vertices.empty());
        const TColor32 c = r.vertices[0].color;
        if (c == TColor32(255, 0, 0, 255)) {
            ++red;
        } else if (c == TColor32(0, 0, 255, 255)) {
            ++blue;
        } else if (c == TColor32(127, 127, 127, 255)) {
            ++grey;
        } else if (c == TColor32(0, 255, 0, 255)) {
            ++route;
            for (const auto& v : r.vertices) {
                EXPECT_GE(v.pos.y, 99.9f) << "the route lies on y = 0, 100 pixels down";
                EXPECT_LE(v.pos.y, 101.1f);
            }
        }
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(blue, 4);
    EXPECT_EQ(grey, 4);
    EXPECT_GE(route, 12) << "a line about every 5 units";
    // The first control point's square is centred on its mapped place.
    ASSERT_FALSE(drawn.empty());
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : drawn[0].vertices) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
    }
    EXPECT_FLOAT_EQ(minX, 95);
    EXPECT_FLOAT_EQ(maxX, 105);

    Path fresh;
    EXPECT_TRUE(record([&] { fresh.draw(&m, ZGUI::Colour(1, 1, 1, 1)); }).empty());
}
