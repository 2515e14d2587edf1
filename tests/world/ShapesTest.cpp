// Collision shapes: reading and writing circles and convex polygons, the
// clockwise order, the polygon rules, the extreme points in a turned frame,
// and the physics bodies built from a shape list, including the shapes the
// physics library could not take, which never reach it.
#include "platform/TPlatform.h"
#include "support/TestPlatform.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefConPoly.h"
#include "world/ShapeDefs.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <cmath>
#include <limits>

using ZGUI::Vector2d;

namespace {

// The root element of an XML text (the document must outlive it).
ZGUI::XmlElement parse(ZGUI::XmlDocument& doc, const std::string& text) {
    doc.loadString(text);
    return doc.getRoot();
}

std::vector<Vector2d> pointsOf(const ShapeDefConPoly& poly) { return poly.getPoints(); }

::testing::AssertionResult SamePoints(const std::vector<Vector2d>& actual, const std::vector<Vector2d>& expected) {
    // Sizes are compared first so that the loop may index both lists. Points are compared place by
    // place, so a rotated order counts as different, and the tolerance of 1e-9 allows for
    // rounding.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(actual[i].x - expected[i].x) > 1e-9 || std::fabs(actual[i].y - expected[i].y) > 1e-9)
            return ::testing::AssertionFailure() << "point " << i << " is (" << actual[i].x << ", " << actual[i].y
                                                 << "), expected (" << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

// Holds one world without gravity and the bodies that build() made in it. Tests that call
// createB2Body themselves have to destroy the body themselves.
class ShapesTest : public ::testing::Test {
protected:
    ShapesTest() : world(std::make_shared<b2World>(b2Vec2(0, 0))) {}
    ~ShapesTest() override {
        // Bodies go through ShapeDefs and not through the world alone, because the owner data
        // attached to a body is freed there. Doing it here also covers tests that stop at a failed
        // assertion.
        for (b2Body* b : bodies) ShapeDefs::destroyBody(*world, b);
        // Some tests switch the verbose messages on; this puts the setting back whichever way the
        // test ended.
        TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    }

    // A body of the list, kept for deleting at the end.
    b2Body* build(const ShapeDefs& shapes, double scale, bool flip = false, bool small = false,
                  std::shared_ptr<Element> owner = nullptr) {
        // Fixes what most tests do not vary: position (100, 200), no turn, damping 4, and a last
        // argument of false, which makes the body dynamic.
        b2Body* b = shapes.createB2Body(world, Vector2d(100, 200), 0.0, flip, 4.0, 4.0, owner, scale, small, false);
        // createB2Body returns null when it refuses, and a null must not reach destroyBody at the
        // end.
        if (b) bodies.push_back(b);
        return b;
    }
    static int fixtureCount(b2Body* b) {
        int n = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    }
    // Points that addPoint refuses are dropped without a word, so the polygon may hold fewer than
    // were given. Tests that depend on the number check it.
    static std::shared_ptr<ShapeDefConPoly> polygon(std::vector<Vector2d> points, bool limit = true) {
        auto poly = std::make_shared<ShapeDefConPoly>();
        for (const auto& p : points) poly->addPoint(p, limit);
        return poly;
    }

    // Declared first and so destroyed last, after the world. The pointers in bodies belong to the
    // world, and are given back in the destructor before it goes.
    TestPlatform platform;
    std::shared_ptr<b2World> world;
    std::vector<b2Body*> bodies;
};

// ----------------------------------------------------------------- polygons

TEST_F(ShapesTest, APolygonIsKeptClockwiseWhateverTheOrderItIsRead) {
    // Clockwise as seen with y pointing down. The comparison is place by place, so the point (0,
    // 0) has to come first each time as well.
    const std::vector<Vector2d> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // As listed, reversed, and two orders that jump across the diagonals and would cross
    // themselves if kept as read.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}, {1, 3, 0, 2}};
    for (const auto& order : orders) {
        std::string xml = "<shape type=\"poly\">";
        for (int i : order)
            xml += "<p x=\"" + std::to_string(int(square[size_t(i)].x)) + "\" y=\"" +
                   std::to_string(int(square[size_t(i)].y)) + "\"/>";
        xml += "</shape>";
        SCOPED_TRACE(xml);
        ZGUI::XmlDocument doc;
        ZGUI::XmlElement e = parse(doc, xml);
        ShapeDefConPoly poly;
        poly.readXML(e);
        EXPECT_TRUE(SamePoints(pointsOf(poly), square));

        ZGUI::XmlElement out("shape");
        poly.writeXML(out);
        std::vector<Vector2d> written;
        // Iteration over children keeps its place inside the element, so it is reset before the
        // loop; an invalid element marks the end.
        out.resetIterateChildren();
        for (ZGUI::XmlElement p = out.iterateChildren("p"); p.isValid(); p = out.iterateChildren("p")) {
            // Preset to a value not in the square, so a missing attribute shows as a wrong point.
            double x = -1, y = -1;
            p.queryDoubleAttribute("x", x);
            p.queryDoubleAttribute("y", y);
            written.push_back({x, y});
        }
        EXPECT_TRUE(SamePoints(written, square)) << "written in the stored order";
    }
}

// A point is taken only if the polygon stays convex and, when the limit is on, has no more than
// eight points. A refusal returns false and leaves the polygon as it was.
TEST_F(ShapesTest, AddPointKeepsThePolygonConvex) {
    struct Case {
        const char* what;
        std::vector<Vector2d> start;
        Vector2d added;
        bool limit;
        bool accepted;
    };
    const std::vector<Vector2d> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Case> cases = {
        {"a point inside the square", square, {3, 6}, true, false},
        {"a third point on the line of the first two", {{0, 0}, {2, 0}}, {1, 0}, true, false},
        {"a point outside keeping it convex", {{0, 0}, {10, 0}, {10, 10}}, {0, 10}, true, true},
        {"the second point, even the same as the first", {{5, 5}}, {5, 5}, true, true},
        {"the first point", {}, {1, 2}, true, true},
        {"a ninth point with the limit", {}, {0, 0}, true, false},
        {"a ninth point without the limit", {}, {0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto poly = polygon(c.start, false);
        Vector2d added = c.added;
        // The two cases with nine points are recognised by the word "ninth" in their text, since
        // "the first point" starts empty as well. Rewording them would turn them into other tests.
        if (c.start.empty() && std::string(c.what).find("ninth") != std::string::npos) {
            // Eight points of a circle, and a ninth between two of them.
            for (int i = 0; i < 8; ++i)
                ASSERT_TRUE(poly->addPoint({100 * std::cos(i * M_PI / 4), 100 * std::sin(i * M_PI / 4)}, true));
            // At 22.5 degrees, midway between the first two points of the octagon and on the same
            // circle. It keeps the outline convex, so only the limit can refuse it.
            added = {100 * std::cos(M_PI / 8), 100 * std::sin(M_PI / 8)};
        }
        const int before = poly->getNumPoints();
        EXPECT_EQ(poly->addPoint(added, c.limit), c.accepted);
        EXPECT_EQ(poly->getNumPoints(), before + (c.accepted ? 1 : 0));
        // isConvex says no for fewer than three points, so those are let through by their number.
        EXPECT_TRUE(ShapeDefConPoly::isConvex(poly->getPoints()) || poly->getNumPoints() < 3);
    }
}

TEST_F(ShapesTest, ANinthPointOfAFileIsIgnored) {
    std::string xml = "<shape type=\"poly\">";
    // Nine corners of a regular polygon: each keeps the outline convex, so the one missing after
    // reading was turned away by the limit of eight.
    for (int i = 0; i < 9; ++i)
        xml += "<p x=\"" + std::to_string(100 * std::cos(i * 2 * M_PI / 9)) + "\" y=\"" +
               std::to_string(100 * std::sin(i * 2 * M_PI / 9)) + "\"/>";
    xml += "</shape>";
    ZGUI::XmlDocument doc;
    ZGUI::XmlElement e = parse(doc, xml);
    ShapeDefConPoly poly;
    poly.readXML(e);
    EXPECT_EQ(poly.getNumPoints(), 8);
}

TEST_F(ShapesTest, SetPointAndRemovePoint) {
    auto poly = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Indices below refer to the stored order, which here is the order given.
    poly->setPoint(1, {20, -5});
    EXPECT_TRUE(SamePoints({poly->getPoint(1)}, {{20, -5}})) << "still convex";
    // (5, 5) lies on the straight line from (0, 0) to (10, 10). The corner there would be flat,
    // which is refused just like a corner pointing inward.
    poly->setPoint(1, {5, 5});
    EXPECT_TRUE(SamePoints({poly->getPoint(1)}, {{20, -5}})) << "a dent is refused; the old point comes back";
    // An index past the end or below zero gives (0, 0) and does not touch the points.
    EXPECT_TRUE(SamePoints({poly->getPoint(4), poly->getPoint(-1)}, {{0, 0}, {0, 0}})) << "outside the polygon";
    poly->removePoint(7);
    EXPECT_EQ(poly->getNumPoints(), 4);
    // The later points move down by one, so an index held from before the removal names another
    // point afterwards.
    poly->removePoint(0);
    EXPECT_TRUE(SamePoints(poly->getPoints(), {{20, -5}, {10, 10}, {0, 10}}));
}

// Simple means no sides that cross, convex also means no corner pointing inward. In the bow tie
// the sides (0, 0) to (1, 1) and (1, 0) to (0, 1) cross at (0.5, 0.5); the arrow head crosses
// nowhere but has a dent at (3, 5).
TEST_F(ShapesTest, SimpleAndConvexTests) {
    struct Case {
        const char* what;
        std::vector<Vector2d> points;
        bool simple, convex;
    };
    const std::vector<Case> cases = {
        {"two points", {{0, 0}, {1, 0}}, false, false},
        {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, true},
        {"a bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, false},
        {"an arrow head", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShapeDefConPoly::isSimplePolygon(c.points), c.simple);
        EXPECT_EQ(ShapeDefConPoly::isConvex(c.points), c.convex);
    }
}

// ------------------------------------------------------------------ circles

TEST_F(ShapesTest, CircleFromAFile) {
    struct Case {
        const char* xml;
        Vector2d centre;
        double radius;
    };
    // Without attributes a circle sits at the origin with radius 10. An empty radius is no number
    // and leaves that default in place instead of becoming 0.
    const std::vector<Case> cases = {
        {"<shape type=\"circle\"/>", {0, 0}, 10},
        {"<shape type=\"circle\" x=\"0.25\" y=\"-1\" radius=\"0.5\"/>", {0.25, -1}, 0.5},
        {"<shape type=\"circle\" radius=\"\"/>", {0, 0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ZGUI::XmlDocument doc;
        ZGUI::XmlElement e = parse(doc, c.xml);
        ShapeDefCircle circle;
        circle.readXML(e);
        EXPECT_TRUE(SamePoints({circle.getCenter()}, {c.centre}));
        EXPECT_EQ(circle.getRadius(), c.radius);
    }
}

// Any difference in case, spelling or spaces gives null, so whoever reads a file has to test the
// result before using it.
TEST_F(ShapesTest, CreateShapeKnowsTwoNamesExactly) {
    EXPECT_EQ(ShapeDef::createShape("circle")->getType(), ShapeDef::circle);
    EXPECT_EQ(ShapeDef::createShape("poly")->getType(), ShapeDef::polygon);
    for (const char* name : {"Circle", "POLY", "", "polygon", "circle "})
        EXPECT_EQ(ShapeDef::createShape(name), nullptr) << name;
}

// ------------------------------------------------------------------ the list

TEST_F(ShapesTest, AListReadsShapesAndTheFirstSmallShapeAndWritesThemBack) {
    const char* xml = R"(<entitydef>
        <shape type="circle" radius="0.5"/>
        <smallshape type="circle" radius="0.25"/>
        <shape type="poly"><p x="0" y="0"/><p x="1" y="0"/><p x="0" y="1"/></shape>
        <smallshape type="circle" radius="0.75"/>
    </entitydef>)";
    ZGUI::XmlDocument doc;
    ZGUI::XmlElement e = parse(doc, xml);
    ShapeDefs shapes;
    shapes.readXML(e);
    ASSERT_EQ(shapes.getShapes().size(), 2u);
    EXPECT_EQ(shapes.getShapes()[0]->getType(), ShapeDef::circle);
    EXPECT_EQ(shapes.getShapes()[1]->getType(), ShapeDef::polygon);
    ASSERT_NE(shapes.getSmallShape(), nullptr);
    // The cast relies on the small shape being a circle, which both candidates in the text are;
    // the radius tells which was kept.
    EXPECT_EQ(static_cast<ShapeDefCircle&>(*shapes.getSmallShape()).getRadius(), 0.25) << "the first one";

    // Reading the same element again appends its two shapes to the two already there. A list that
    // is to be replaced has to start as a new object.
    shapes.readXML(e);
    EXPECT_EQ(shapes.getShapes().size(), 4u) << "nothing is cleared first";

    ZGUI::XmlElement out("entitydef");
    // A new list, because shapes holds everything twice by now and would write four.
    ShapeDefs once;
    once.readXML(e);
    once.writeXML(out);
    ShapeDefs again;
    again.readXML(out);
    ASSERT_EQ(again.getShapes().size(), 2u);
    EXPECT_EQ(static_cast<ShapeDefCircle&>(*again.getShapes()[0]).getRadius(), 0.5);
    EXPECT_EQ(static_cast<ShapeDefConPoly&>(*again.getShapes()[1]).getNumPoints(), 3);
    EXPECT_EQ(static_cast<ShapeDefCircle&>(*again.getSmallShape()).getRadius(), 0.25);
}

TEST_F(ShapesTest, AShapeOfAnotherTypeIsSkippedAndSaidOnce) {
    const char* xml = R"(<shapes>
        <shape type="Circle" radius="0.5"/>
        <shape type="circle" radius="0.5"/>
        <shape type="square"/>
        <smallshape type="blob"/>
    </shapes>)";
    // The message appears only with this setting on, so without it the capture below would be
    // empty.
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ZGUI::XmlDocument doc;
    ZGUI::XmlElement e = parse(doc, xml);
    ShapeDefs shapes;
    ::testing::internal::CaptureStderr();
    // Three of the four elements have an unknown type: "Circle", "square" and "blob". Only the
    // first is reported; the remaining circle is still read, so a bad shape does not end the list.
    shapes.readXML(e);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shapes.getShapes().size(), 1u);
    EXPECT_EQ(shapes.getSmallShape(), nullptr);
    EXPECT_NE(said.find("shapes: shape/type: \"Circle\""), std::string::npos) << said;
    // Each message ends in a newline, so counting newlines counts messages.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The frame has y pointing down, so top is the point with the smallest y. The polygon gives (0.1,
// -0.5) and (0.1, 0.5), beyond the circle's -0.25 and 0.25, while on the right the circle reaches
// 0.25 + 0.25 = 0.5 against the polygon's 0.1.
TEST_F(ShapesTest, EdgesInATurnedFrame) {
    ShapeDefs shapes;
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setCenter({0.25, 0});
    circle->setRadius(0.25);
    shapes.addShape(circle);
    shapes.addShape(polygon({{-0.5, -0.25}, {0.1, -0.5}, {0.1, 0.5}}));
    Vector2d top, bottom;
    double right = 0;
    shapes.getEdges(0.0, false, top, bottom, right);
    EXPECT_TRUE(SamePoints({top, bottom}, {{0.1, -0.5}, {0.1, 0.5}}));
    EXPECT_DOUBLE_EQ(right, 0.5) << "the circle reaches furthest right";

    // Turned by 90 degrees the frame's right is the owner's up.
    shapes.getEdges(90.0, false, top, bottom, right);
    // Now the polygon reaches furthest, 0.5 against the circle's 0.25. The sine and cosine of the
    // turn are not exact, hence the tolerance.
    EXPECT_NEAR(right, 0.5, 1e-12);

    // With no shapes the search leaves its starting values: the largest double for the top, its
    // negative for bottom and right. A caller has to expect these and not take them for points.
    ShapeDefs none;
    none.getEdges(0.0, false, top, bottom, right);
    EXPECT_EQ(top.y, std::numeric_limits<double>::max());
    EXPECT_EQ(bottom.y, -std::numeric_limits<double>::max());
    EXPECT_EQ(right, -std::numeric_limits<double>::max());
}

// -------------------------------------------------------------------- bodies

TEST_F(ShapesTest, EveryFixtureHasDensityOneNoFrictionNoRestitutionAndTheDefaultFilter) {
    ShapeDefs shapes;
    shapes.addShape(std::make_shared<ShapeDefCircle>());
    shapes.addShape(polygon({{0, 0}, {0.5, 0}, {0, 0.5}}));
    // Two shapes of different types, so the loop below sees the settings on a fixture from each
    // way of making one.
    b2Body* b = build(shapes, 50);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(fixtureCount(b), 2);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetDensity(), 1.0f);
        EXPECT_EQ(f->GetFriction(), 0.0f);
        EXPECT_EQ(f->GetRestitution(), 0.0f);
        EXPECT_FALSE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    }
    EXPECT_EQ(b->GetType(), b2_dynamicBody);
    // One world unit is 0.03 physics units, so the position (100, 200) given by build() becomes
    // (3, 6).
    EXPECT_FLOAT_EQ(b->GetPosition().x, 3.0f) << "100 world units are 3 physics units";
    EXPECT_FLOAT_EQ(b->GetPosition().y, 6.0f);
    EXPECT_FLOAT_EQ(b->GetLinearDamping(), 4.0f);
}

// The small shape replaces the outline only when it exists and is asked for. Asking without having
// one falls back to the full outline, so a body is not left without shapes.
TEST_F(ShapesTest, TheSmallShapeAloneWhenAskedAndPresent) {
    struct Case {
        bool hasSmall, askSmall;
        int fixtures;
        ShapeDef::Type firstType;
    };
    const std::vector<Case> cases = {
        {true, true, 1, ShapeDef::circle},
        {true, false, 2, ShapeDef::polygon},
        {false, true, 2, ShapeDef::polygon},
        {false, false, 2, ShapeDef::polygon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "small shape " << c.hasSmall << ", asked " << c.askSmall);
        ShapeDefs shapes;
        shapes.addShape(polygon({{0, 0}, {0.5, 0}, {0, 0.5}}));
        shapes.addShape(polygon({{0, 0}, {-0.5, 0}, {0, -0.5}}));
        if (c.hasSmall) shapes.setSmallShape(std::make_shared<ShapeDefCircle>());
        // At scale 1 the sides of 0.5 become 0.015 physics units, small but still long enough for
        // the polygons to be taken.
        b2Body* b = build(shapes, 1, false, c.askSmall);
        ASSERT_EQ(fixtureCount(b), c.fixtures);
        // Box2D lists fixtures newest first.
        EXPECT_EQ(
            b->GetFixtureList()->GetShape()->GetType() == b2Shape::e_circle ? ShapeDef::circle : ShapeDef::polygon,
            c.firstType);
    }
}

// Sizes follow from scale 100 and 0.03 physics units per world unit: the circle's centre (0.1,
// 0.2) becomes (0.3, 0.6), and mirrored (0.3, -0.6). The radius has no sign to change.
TEST_F(ShapesTest, FlipMirrorsEveryShapeInY) {
    ShapeDefs shapes;
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setCenter({0.1, 0.2});
    circle->setRadius(0.1);
    shapes.addShape(circle);
    shapes.addShape(polygon({{0, -0.4}, {0.4, 0.2}, {-0.2, 0.3}}));
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "as it is");
        b2Body* b = build(shapes, 100, flip);
        const double sign = flip ? -1 : 1;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetShape()->GetType() == b2Shape::e_circle) {
                auto* s = static_cast<b2CircleShape*>(f->GetShape());
                EXPECT_NEAR(s->m_p.x, 0.3, 1e-5);
                EXPECT_NEAR(s->m_p.y, sign * 0.6, 1e-5);
                EXPECT_NEAR(s->m_radius, 0.3, 1e-5);
                continue;
            }
            // The physics library puts a polygon's points into an order of its own, and mirroring
            // reverses their direction of turn. Both lists are therefore sorted before they are
            // compared.
            auto* s = static_cast<b2PolygonShape*>(f->GetShape());
            ASSERT_EQ(s->m_count, 3);
            std::vector<std::pair<double, double>> got;
            // Rounding to hundredths removes float noise, which would otherwise upset both the
            // sorting and the exact comparison. The point (0, -0.4) becomes -1.2 physics units and
            // so -120 here.
            for (int i = 0; i < 3; ++i)
                got.emplace_back(std::round(s->m_vertices[i].x * 100), std::round(s->m_vertices[i].y * 100));
            std::sort(got.begin(), got.end());
            std::vector<std::pair<double, double>> want = {{0, sign * -120}, {120, sign * 60}, {-60, sign * 90}};
            for (auto& w : want) w.second = std::round(w.second);
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want) << "the points times 100 world units, in hundredths of physics units";
        }
    }
}

TEST_F(ShapesTest, TheBodyCarriesItsOwnerUntilItIsDestroyed) {
    ShapeDefs shapes;
    shapes.addShape(std::make_shared<ShapeDefCircle>());
    auto owner = std::make_shared<BoxElement>(0, 0, 10);
    // Called directly and not through build(), because the test destroys the body itself and the
    // fixture would do it a second time. The last argument, true, makes it static.
    b2Body* b = shapes.createB2Body(world, Vector2d(), 0, false, 4, 4, owner, 1, false, true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetType(), b2_staticBody);
    ASSERT_NE(b->GetUserData().pointer, 0u);
    EXPECT_EQ(ShapeDefs::getBodyOwner(b), owner);
    // A weak pointer, so that the test itself does not keep the owner alive: after the reset it
    // expires only if the body holds no strong reference.
    const std::weak_ptr<Element> before = owner;
    owner.reset();
    EXPECT_TRUE(before.expired()) << "the body keeps no owner alive";
    // The owner data is still attached, but the owner it refers to is gone, so code that asks a
    // body for its owner has to be ready for null.
    EXPECT_EQ(ShapeDefs::getBodyOwner(b), nullptr);
    // Destroying frees the owner data with the body (the leak checker would
    // report it otherwise).
    ShapeDefs::destroyBody(*world, b);
    EXPECT_EQ(world->GetBodyCount(), 0);
}

// Shapes the physics library would stop the program on never reach it: the
// fixture is left out, said once per shape, and the rest of the body is made.
TEST_F(ShapesTest, ShapesThePhysicsLibraryCannotTakeAreLeftOut) {
    struct Case {
        const char* what;
        std::shared_ptr<ShapeDef> shape;
        double scale;
    };
    auto nine = std::make_shared<ShapeDefConPoly>();
    // Added without the limit of eight, the only way to get a polygon with more points than the
    // library accepts.
    for (int i = 0; i < 9; ++i) nine->addPoint({std::cos(i * 2 * M_PI / 9), std::sin(i * 2 * M_PI / 9)}, false);
    // If the ninth point had been refused, the case named for it would test an ordinary octagon.
    ASSERT_EQ(nine->getNumPoints(), 9);
    // A third point exactly on the line of the first two is refused by the
    // polygon itself; one a hair off it is kept, and the physics library
    // would find no area.
    auto nearlyCollinear = polygon({{0, 0}, {1, 0}, {0.5, 0.0000001}});
    auto negativeCircle = std::make_shared<ShapeDefCircle>();
    negativeCircle->setRadius(-1);
    auto circle = [](double radius, Vector2d centre) {
        auto c = std::make_shared<ShapeDefCircle>();
        c->setRadius(radius);
        c->setCenter(centre);
        return c;
    };
    // Each shape fails for its own reason. Sides of 1 at scale 0.05 are 0.0015 physics units,
    // under the smallest distance of 0.0025. A radius of 1e12 at scale 50 is 1.5e12, whose mass
    // fits a float, but the inertia grows with the fourth power, to about 1e48, far above the
    // float limit near 3.4e38.
    const std::vector<Case> cases = {
        {"two points", polygon({{0, 0}, {1, 1}}), 1},
        {"points closer than 0.0025 m at this scale", polygon({{0, 0}, {1, 0}, {0, 1}}), 0.05},
        {"nearly collinear points", nearlyCollinear, 50},
        {"nine points", nine, 50},
        {"a circle of negative radius", negativeCircle, 50},
        {"a circle of no size", std::make_shared<ShapeDefCircle>(), 0},
        // The library weighs every fixture it is given, in floats.
        {"a circle wider than a float", circle(1e40, {}), 50},
        {"a circle whose inertia overflows a float", circle(1e12, {}), 50},
        {"a polygon whose area overflows a float", polygon({{-1e20, -1e20}, {1e20, -1e20}, {0, 1e20}}, false), 50},
    };
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeDefs shapes;
        shapes.addShape(c.shape);
        // Added after the unusable shape, so it is only reached if the loop goes on past the one
        // left out.
        auto good = std::make_shared<ShapeDefCircle>();
        good->setRadius(0.5);
        shapes.addShape(good);
        ::testing::internal::CaptureStderr();
        // Built twice from the same list: the fixture has to be missing from both bodies, but the
        // message may come only with the first.
        b2Body* first = build(shapes, c.scale);
        b2Body* second = build(shapes, c.scale);
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const int expected = c.scale == 0 ? 0 : 1;  // at scale 0 the good circle has no size either
        EXPECT_EQ(fixtureCount(first), expected);
        EXPECT_EQ(fixtureCount(second), expected);
        EXPECT_NE(said.find("that fixture is left out"), std::string::npos) << said;
        // At scale 0 both shapes are without size, and each gets its own line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.scale == 0 ? 2 : 1) << "said once per shape: " << said;
    }
    // Stepping the world makes the library work with the masses and shapes it was given, which
    // would trip over a fixture that should have been left out.
    world->Step(0.016f, 8, 3);  // the bodies made are sound
}

// The polygons createB2Body takes without the full work on their points are
// ones the full work takes too, at every scale, mirrored or not: the margins
// hold on shapes right at the edges of what the library takes. And the sure
// ones are the common ones: a creature's outline at the sizes it is shown.
TEST_F(ShapesTest, APolygonSurelyTakenIsOneThePhysicsLibraryTakes) {
    // surelyTaken is the quick answer and physicsTakes the full one. The quick one may say no to a
    // polygon the library would accept, but a yes has to hold at that scale in both orientations;
    // the test looks for a yes that does not.
    struct Case {
        const char* what;
        std::vector<Vector2d> points;
        bool sureAtSizesShown;  // surely taken at scales 10 to 2000
    };
    // The corners of a regular polygon, starting at the right of the centre.
    auto regular = [](int n, double radius, Vector2d centre) {
        std::vector<Vector2d> p;
        for (int i = 0; i < n; ++i)
            p.push_back(centre + Vector2d(std::cos(i * 2 * M_PI / n), std::sin(i * 2 * M_PI / n)) * radius);
        return p;
    };
    std::vector<Case> cases = {
        {"an octagon about the origin", regular(8, 0.5, {}), true},
        {"a triangle", {{0, -0.4}, {0.4, 0.2}, {-0.2, 0.3}}, true},
        {"a square beside the origin", {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}, true},
        {"a long thin box", {{-0.5, -0.02}, {0.5, -0.02}, {0.5, 0.02}, {-0.5, 0.02}}, true},
        {"a small square far from the origin", regular(4, 0.01, {40, 40}), false},
        {"a square of the size of a float's rounding", regular(4, 1e-30, {}), false},
        {"a square too large to weigh", regular(4, 1e30, {}), false},
        {"two points a hair apart", {{0, 0}, {1e-6, 0}, {1, 1}, {0, 1}}, false},
    };
    // A corner turned ever less, and an octagon with a point ever nearer the
    // line of its neighbours.
    for (double h : {1e-1, 3e-2, 1e-2, 3e-3, 1e-3, 3e-4, 1e-4, 3e-5, 1e-5, 1e-6, 1e-7}) {
        cases.push_back({"a nearly flat triangle", {{0, 0}, {1, 0}, {0.5, h}}, h >= 1e-1});
        std::vector<Vector2d> octagon = regular(8, 1, {});
        // The sum of the neighbours (1, 0) and (0, 1) is (1, 1), so this puts the point at (0.5 +
        // h, 0.5 + h). With h at 0 it would lie on the line between them; at 0.1 it stands out at
        // (0.6, 0.6), still less than the regular corner's 0.707.
        octagon[1] = (octagon[0] + octagon[2]) * (0.5 + h);
        cases.push_back({"an octagon with a nearly flat corner", octagon, h >= 1e-2});
    }
    // Random convex polygons of 3 to 8 points, some beside the origin.
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so the sequence of numbers is the same in each run. The
    // unsigned seed wraps at 32 bits, and its upper 24 bits divided by 2 to the 24th give a
    // fraction from 0 to just below 1, stretched to lo and hi.
    auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 200; ++i) {
        std::vector<Vector2d> p;
        const Vector2d centre(i % 2 ? next(-3, 3) : 0.0, i % 2 ? next(-3, 3) : 0.0);
        const int n = 3 + i % 6;
        // Random points, 12 to 32 of them. Most of the shaping is left to addPoint below, which
        // drops those that would break convexity or exceed eight, so the polygon's final size is
        // not n.
        for (int k = 0; k < n * 4; ++k) p.push_back(centre + Vector2d(next(-1, 1), next(-1, 1)));
        cases.push_back({"a random polygon", p, false});
    }
    int sure = 0, checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto poly = std::make_shared<ShapeDefConPoly>();
        // Refusals are ignored on purpose, as the random cases depend on them. Where a case claims
        // to be sure, the assertion below checks that no point was lost.
        for (const Vector2d& p : c.points) poly->addPoint(p, true);
        if (c.sureAtSizesShown) {
            ASSERT_EQ(poly->getNumPoints(), int(c.points.size()));
            for (double scale : {10.0, 60.0, 300.0, 2000.0}) EXPECT_TRUE(ShapeDefs::surelyTaken(*poly, scale)) << scale;
        }
        // Scales from 1e-5 to 1e10, three to a factor of ten, and around
        // the ends of the sure range.
        std::vector<double> scales;
        // From 10 to the -5th to 10 to the 10th in thirds of a power: 46 scales, and 230 once the
        // neighbours are added.
        for (int e = -15; e <= 30; ++e) scales.push_back(std::pow(10.0, e / 3.0));
        // Loops over a copy, because push_back on the list being walked would leave its iterators
        // dangling.
        for (double scale : std::vector<double>(scales))
            for (double f : {0.999, 0.9999999, 1.0000001, 1.001}) scales.push_back(scale * f);
        for (double scale : scales) {
            // A no makes no claim, so there is nothing to compare.
            if (!ShapeDefs::surelyTaken(*poly, scale)) continue;
            ++sure;
            for (bool flip : {false, true}) {
                ++checked;
                EXPECT_TRUE(ShapeDefs::physicsTakes(*poly, scale, flip))
                    << "at scale " << scale << (flip ? ", mirrored" : "");
            }
        }
    }
    // Without this a surelyTaken that said no throughout would pass, since the loop would check
    // nothing.
    EXPECT_GT(sure, 1000) << "the sure ranges are no narrow ones";
    EXPECT_EQ(checked, 2 * sure);
}

// The sure range belongs to the points: a polygon changed is worked out anew.
TEST_F(ShapesTest, APolygonChangedIsNoLongerSureOnWhatItWas) {
    struct Case {
        const char* what;
        std::function<void(ShapeDefConPoly&)> change;
    };
    const std::vector<Case> cases = {
        {"a point moved a hair from another",
         [](ShapeDefConPoly& p) {
             // The point is looked for by value, because the polygon may store its points in
             // another order than they were added. Moving (1, 0) to (1e-7, 1e-7) puts it next to
             // the one at the origin.
             const auto& points = p.getPoints();
             for (size_t i = 0; i < points.size(); ++i)
                 if (!(points[i] != Vector2d(1, 0))) p.setPoint(int(i), {1e-7, 1e-7});
         }},
        {"rescaled to nearly nothing", [](ShapeDefConPoly& p) { p.rescale(0, 0, 1e-12); }},
        {"a point taken away", [](ShapeDefConPoly& p) { p.removePoint(0); }},
        {"a point added a hair from another", [](ShapeDefConPoly& p) { p.addPoint({1e-9, 1}, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeDefConPoly poly;
        for (Vector2d p : {Vector2d(0, 0), Vector2d(1, 0), Vector2d(0, 1)}) poly.addPoint(p, true);
        // Asked before the change, so that a range worked out for the old points exists and could
        // be wrongly used again afterwards.
        ASSERT_TRUE(ShapeDefs::surelyTaken(poly, 50));
        const std::vector<Vector2d> before = poly.getPoints();
        c.change(poly);
        // addPoint and setPoint may refuse a change. If they did, the polygon would rightly still
        // be sure and the last check would mean nothing.
        ASSERT_FALSE(SamePoints(poly.getPoints(), before)) << "the polygon took the change";
        EXPECT_FALSE(ShapeDefs::surelyTaken(poly, 50));
    }
}

// A dynamic body is made as the physics library's plain steps make it (a
// static body, turned dynamic, its fixtures added): the same state to the
// bit, and the same motion after.
TEST_F(ShapesTest, ADynamicBodyIsTheOneThePlainStepsMake) {
    ShapeDefs shapes;
    shapes.addShape(polygon({{0, -0.4}, {0.4, 0.2}, {-0.2, 0.3}}));
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setCenter({0.1, 0.2});
    circle->setRadius(0.1);
    shapes.addShape(circle);
    // Compares the bit patterns, since == takes 0.0 and -0.0 for equal. The negative zeros among
    // the positions and angles are there for that difference.
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Vector2d pos : {Vector2d(100, 200), Vector2d(-0.0, -0.0), Vector2d(-7.5, 0.25)}) {
        for (const double angle : {0.0, -0.0, 33.0}) {
            SCOPED_TRACE(testing::Message() << "at " << pos.x << ", " << pos.y << " turned " << angle);
            // Two worlds with the same gravity, one body in each, so the two cannot touch each
            // other or share solver state.
            auto ours = std::make_shared<b2World>(b2Vec2(0, 10));
            auto plain = std::make_shared<b2World>(b2Vec2(0, 10));
            b2Body* a = shapes.createB2Body(ours, pos, angle, false, 0.5, 0.25, nullptr, 60, false, false);
            ASSERT_NE(a, nullptr);
            // A body definition starts out as static, so no type is set here; the change to
            // dynamic follows as a step of its own.
            b2BodyDef def;
            def.position = ZGUI::PhysicsUnits::spriteToBox2dVec2(pos);
            def.angle = float(ZGUI::PhysicsUnits::spriteToBox2dAngle(angle));
            def.linearDamping = 0.5f;
            def.angularDamping = 0.25f;
            b2Body* b = plain->CreateBody(&def);
            b->SetType(b2_dynamicBody);
            // The same shapes, added in the same order.
            std::vector<const b2Shape*> added;
            // The fixture list runs from newest to oldest, so inserting at the front restores the
            // order of creation. The order counts because mass and inertia are sums of floats,
            // which can round differently when added in another order.
            for (b2Fixture* f = a->GetFixtureList(); f; f = f->GetNext()) added.insert(added.begin(), f->GetShape());
            for (const b2Shape* shape : added) {
                // CreateFixture makes its own copy of the shape, so using one that belongs to the
                // other world's body is fine. The density is 0 at first, and SetDensity alone does
                // not update the body, which is why ResetMassData follows once after the loop.
                b2Fixture* f = b->CreateFixture(shape, 0.0f);
                f->SetFriction(0.0f);
                f->SetDensity(1.0f);
            }
            b->ResetMassData();
            // Step 0 compares the bodies as built, before a force or a step; the twenty rounds
            // after that compare the motion.
            for (int step = 0; step <= 20; ++step) {
                SCOPED_TRACE(testing::Message() << "after " << step << " steps");
                EXPECT_EQ(bits(a->GetPosition().x), bits(b->GetPosition().x));
                EXPECT_EQ(bits(a->GetPosition().y), bits(b->GetPosition().y));
                EXPECT_EQ(bits(a->GetAngle()), bits(b->GetAngle()));
                EXPECT_EQ(bits(a->GetWorldCenter().x), bits(b->GetWorldCenter().x));
                EXPECT_EQ(bits(a->GetWorldCenter().y), bits(b->GetWorldCenter().y));
                EXPECT_EQ(bits(a->GetLinearVelocity().x), bits(b->GetLinearVelocity().x));
                EXPECT_EQ(bits(a->GetLinearVelocity().y), bits(b->GetLinearVelocity().y));
                EXPECT_EQ(bits(a->GetAngularVelocity()), bits(b->GetAngularVelocity()));
                EXPECT_EQ(bits(a->GetMass()), bits(b->GetMass()));
                EXPECT_EQ(bits(a->GetInertia()), bits(b->GetInertia()));
                EXPECT_EQ(a->IsAwake(), b->IsAwake());
                // Once the two differ they stay different, so stopping here keeps one cause from
                // filling the output.
                if (HasFailure()) break;
                // Applied 0.1 to the side of the centre of mass, so the bodies turn as well as
                // move and the inertia takes part.
                for (b2Body* body : {a, b}) body->ApplyForce(b2Vec2(3, -40), body->GetWorldCenter() + b2Vec2(0.1f, 0), true);
                ours->Step(0.016f, 8, 3);
                plain->Step(0.016f, 8, 3);
            }
            // Body a is not in the fixture's list, so it is destroyed here; body b carries no
            // owner data and goes with its world.
            ShapeDefs::destroyBody(*ours, a);
        }
    }
}

TEST_F(ShapesTest, APlaceThatIsNoNumberMakesNoBody) {
    ShapeDefs shapes;
    shapes.addShape(std::make_shared<ShapeDefCircle>());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Vector2d pos;
        double angle, scale, damping;
    };
    // One bad value in each case and the others ordinary, so a null can be put down to that value.
    // Box2D asserts on a position or angle that is not finite and on a negative damping, which is
    // why these are turned away before it is called.
    const std::vector<Case> cases = {
        {"x not a number", {nan, 0}, 0, 1, 4},     {"y infinite", {0, inf}, 0, 1, 4},
        {"angle not a number", {0, 0}, nan, 1, 4}, {"scale infinite", {0, 0}, 0, inf, 4},
        {"negative damping", {0, 0}, 0, 1, -1},
    };
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shapes.createB2Body(world, c.pos, c.angle, false, c.damping, 4, nullptr, c.scale, false, false),
                  nullptr);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Five refusals but one message: it is said once and not again for each place.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // A refusal must not leave a half-made body in the world, since the caller gets null and has
    // no way to remove it.
    EXPECT_EQ(world->GetBodyCount(), 0);
}

}  // namespace
