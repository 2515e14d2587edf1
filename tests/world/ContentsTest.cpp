// Walls and paths of a level: reading them from a level's XML file, writing
// them back, whom a wall stops, its body and its copies, and how a path
// element moves, scales and turns its curve.
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"
#include "world/ElementEntity.h"
#include "world/ElementPath.h"
#include "world/ElementWall.h"
#include "world/PathEngine.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/media/Path.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"

#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

using ZGUI::Vector2d;

namespace {

// Reads walls and paths from short pieces of XML, or makes them in code, applies one change or
// call and compares what the getters, the Box2D world or the recorded draw calls then show. Many
// tests run a table of cases and build a new element for each row, so that no row sees the changes
// of another. Reading goes through readXML and its defaults, which differ from those of an element
// made in code. Drawing tests put the draw call between StartRecording and StopRecording and look
// at the records returned.
class ContentsTest : public ::testing::Test {
protected:
    // The manager draws its loading step when it is made: made first, that
    // stays out of the recordings.
    ContentsTest() { ZGUI::Manager::instance(); }
    // This body runs before the member platform is destroyed, so both singletons are gone while
    // the platform still stands.
    ~ContentsTest() override {
        ZGUI::Shapes::deleteInstance();
        ZGUI::Manager::deleteInstance();
    }
    // As a member it is made before the constructor's body runs, so the manager finds it in place.
    TestPlatform platform;
};

// ---------------------------------------------------------------------- walls

TEST_F(ContentsTest, AWallOfAFile) {
    struct Case {
        const char* xml;
        Vector2d pos;
        double width, height;
        int type, priority;
        size_t shapes;
    };
    // A size the file leaves out becomes 10, not the 50 of a wall made in code, and a type name
    // that is not known counts as everything. A wall without a shapes element has an empty list of
    // shapes, not a null one.
    const std::vector<Case> cases = {
        {"<wall><shapes><shape type=\"circle\"/></shapes></wall>", {0, 0}, 10, 10, ElementWall::everything, 0, 1},
        {"<wall posx=\"5\" posy=\"-6\" width=\"40\" height=\"20\" walltype=\"goo_only\" priority=\"3\"/>",
         {5, -6},
         40,
         20,
         ElementWall::gooOnly,
         3,
         0},
        {"<wall walltype=\"edge\"/>", {0, 0}, 10, 10, ElementWall::edge, 0, 0},
        {"<wall walltype=\"foo\"/>", {0, 0}, 10, 10, ElementWall::everything, 0, 0},
        {"<wall walltype=\"\"/>", {0, 0}, 10, 10, ElementWall::everything, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ElementWall wall;
        readXml(wall, c.xml);
        EXPECT_EQ(wall.getPos().x, c.pos.x);
        EXPECT_EQ(wall.getPos().y, c.pos.y);
        EXPECT_EQ(wall.getWidth(), c.width);
        EXPECT_EQ(wall.getHeight(), c.height);
        EXPECT_EQ(wall.getWallType(), c.type);
        EXPECT_EQ(wall.getDrawPriority(), c.priority);
        EXPECT_EQ(wall.getShapeDefs()->getShapes().size(), c.shapes);
        EXPECT_EQ(wall.getAngle(), 0);
        EXPECT_FALSE(wall.getRemoveFromEngine());
    }
    ElementWall fresh;
    EXPECT_EQ(fresh.getWidth(), 50) << "a wall made in code";
    // An element that stands for no node is passed over whole. Had its missing attributes been
    // read, the width would have fallen from 50 to the file default of 10.
    ZGUI::XmlElement invalid;
    fresh.readXML(invalid);
    EXPECT_EQ(fresh.getWidth(), 50);
}

// Names are compared with their letter case: "Edge" is not "edge" and falls back to 1, everything,
// just as "foo" does.
TEST_F(ContentsTest, WallTypeNames) {
    const std::vector<std::pair<const char*, int>> toInt = {{"goo_only", 0}, {"everything", 1}, {"edge", 2},
                                                            {"foo", 1},      {"Edge", 1},       {"", 1}};
    for (const auto& [name, type] : toInt) EXPECT_EQ(ElementWall::wallTypeStringToInt(name), type) << name;
    const std::vector<std::pair<int, const char*>> toName = {
        {0, "goo_only"}, {1, "everything"}, {2, "edge"}, {3, ""}, {-1, ""}};
    for (const auto& [type, name] : toName) EXPECT_EQ(ElementWall::wallTypeIntToString(type), name) << type;
}

TEST_F(ContentsTest, WhomAWallStops) {
    // The third entity is left as made, and a new entity goes through edges. The goo keeps that
    // setting too, which is why an edge does not stop it.
    ElementEntity goo, edgeWalker, throughEdges;
    goo.setPlayer(true);
    edgeWalker.setGoThroughEdge(false);
    struct Case {
        int type;
        bool goo, edgeWalker, throughEdges;
    };
    // A goo_only wall looks at the player flag alone and an edge at the go-through-edge flag
    // alone, while everything looks at neither. A type outside the three stops nobody.
    const std::vector<Case> cases = {
        {ElementWall::gooOnly, true, false, false},
        {ElementWall::everything, true, true, true},
        {ElementWall::edge, false, true, false},  // the goo passes edges as every entity allowed through them
        {9, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ElementWall wall;
        // The setter takes the number as it is. So 9 stays 9 and stops nobody, whereas an unknown
        // name in a file becomes everything and stops all three.
        wall.setWallType(c.type);
        EXPECT_EQ(wall.shouldCollideEntity(&goo), c.goo);
        EXPECT_EQ(wall.shouldCollideEntity(&edgeWalker), c.edgeWalker);
        EXPECT_EQ(wall.shouldCollideEntity(&throughEdges), c.throughEdges);
    }
}

// The values compared differ from the defaults of a file (height 10, type everything, priority 0),
// so an attribute that was not written would be noticed when the element is read again.
TEST_F(ContentsTest, AWallWritesWhatItReads) {
    ElementWall wall;
    readXml(wall, R"(<wall posx="1.5" posy="2" width="30" height="40" walltype="edge" priority="4">
        <shapes><shape type="poly"><p x="0" y="0"/><p x="0.5" y="0"/><p x="0" y="0.5"/></shape></shapes></wall>)");
    ZGUI::XmlElement out("wall");
    wall.writeXML(out);
    ElementWall again;
    again.readXML(out);
    EXPECT_EQ(again.getPos().x, 1.5);
    EXPECT_EQ(again.getHeight(), 40);
    EXPECT_EQ(again.getWallType(), ElementWall::edge);
    EXPECT_EQ(again.getDrawPriority(), 4);
    ASSERT_EQ(again.getShapeDefs()->getShapes().size(), 1u);
    EXPECT_EQ(again.getShapeDefs()->getShapes()[0]->getType(), ShapeDef::polygon);
}

TEST_F(ContentsTest, AWallsBodyFollowsItsSizeOnlyWhenRebuilt) {
    auto world = std::make_shared<b2World>(b2Vec2(0, 0));
    auto wall = std::make_shared<ElementWall>();
    auto circle = std::make_shared<ShapeDefCircle>();
    // A shape's radius is a fraction of the wall's size: 0.5 of a width of 50 is 25 units, and the
    // body's 0.75 makes that 0.03 Box2D metres to the unit.
    circle->setRadius(0.5);
    wall->getShapeDefs()->addShape(circle);
    wall->setPos({100, 0});
    // The world has to be given before the body is made. The wall also gets a pointer to itself,
    // by which the body's owner can be found; that pointer must not keep the wall alive, or
    // reset() below would not end it.
    wall->setb2world(world, wall);
    wall->createB2Body();
    b2Body* body = wall->getB2Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(ShapeDefs::getBodyOwner(body), wall);
    EXPECT_NEAR(body->GetFixtureList()->GetShape()->m_radius, 0.75, 1e-6) << "0.5 of 50 units";
    // Both sides double from 50 to 100 at once, but the fixture keeps the radius it was made with.
    wall->scaleFromCurrent(2);
    EXPECT_EQ(wall->getWidth(), 100);
    EXPECT_EQ(wall->getHeight(), 100);
    EXPECT_NEAR(wall->getB2Body()->GetFixtureList()->GetShape()->m_radius, 0.75, 1e-6) << "not until rebuilt";
    // This rebuilds the body at the new size: 0.5 of 100 units at 0.03 is 1.5. The body is fetched
    // from the wall again afterwards, as a pointer taken before a rebuild may be out of date.
    wall->calcOtherVars();
    EXPECT_NEAR(wall->getB2Body()->GetFixtureList()->GetShape()->m_radius, 1.5, 1e-6);
    // Still one body in the world: the rebuilt one replaces the old one and does not join it.
    EXPECT_EQ(world->GetBodyCount(), 1);
    // The diameter is the diagonal of the box, about 141.4 for a square of 100.
    EXPECT_DOUBLE_EQ(wall->getDiameter(), std::sqrt(2.0) * 100);
    // The test holds the last owning pointer to the wall, while the world lives on to be asked for
    // its count.
    wall.reset();
    EXPECT_EQ(world->GetBodyCount(), 0) << "the body goes with the wall";
}

TEST_F(ContentsTest, ACopiedWallSharesNoShape) {
    ElementWall wall;
    readXml(wall, R"(<wall width="20" walltype="goo_only" priority="2"><shapes><shape type="circle" radius="0.3"/>
        <shape type="poly"><p x="0" y="0"/><p x="1" y="0"/><p x="0" y="1"/></shape></shapes></wall>)");
    auto copy = std::static_pointer_cast<ElementWall>(wall.clone());
    EXPECT_EQ(copy->getWidth(), 20);
    EXPECT_EQ(copy->getWallType(), ElementWall::gooOnly);
    EXPECT_EQ(copy->getDrawPriority(), 2);
    // Cloning makes no body. The original has none here either, since it was never given a world.
    EXPECT_EQ(copy->getB2Body(), nullptr);
    ASSERT_EQ(copy->getShapeDefs()->getShapes().size(), 2u);
    EXPECT_NE(copy->getShapeDefs(), wall.getShapeDefs());
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(copy->getShapeDefs()->getShapes()[size_t(i)], wall.getShapeDefs()->getShapes()[size_t(i)]);
    // The file's first shape is the circle, so the cast holds. Changing the copy's radius must
    // leave the original at 0.3, which shows that the shapes themselves were copied and not only
    // the list.
    static_cast<ShapeDefCircle&>(*copy->getShapeDefs()->getShapes()[0]).setRadius(9);
    EXPECT_EQ(static_cast<ShapeDefCircle&>(*wall.getShapeDefs()->getShapes()[0]).getRadius(), 0.3);
}

TEST_F(ContentsTest, WallsShowOnlyInTheCollisionViewInTheColourOfTheirType) {
    RecordingHost host;
    struct Case {
        int type;
        uint8_t r, g, b;
    };
    // The shapes in blue, white, green and (any other type) white, at 0.3.
    const std::vector<Case> cases = {{0, 0, 0, 255}, {1, 255, 255, 255}, {2, 0, 255, 0}, {5, 255, 255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ElementWall wall;
        readXml(wall,
                "<wall width=\"40\" height=\"20\"><shapes><shape type=\"poly\"><p x=\"-0.5\" y=\"-0.25\"/>"
                "<p x=\"0.5\" y=\"-0.25\"/><p x=\"0\" y=\"0.25\"/></shape></shapes></wall>");
        wall.setWallType(c.type);
        SpriteToScreen views;
        host.showCollisionInfo = false;
        // The host is handed over again after each change of its flag, so the views have the new
        // setting whether they keep the host or only what it said.
        views.setDeveloperViews(&host);
        TRenderer::GetInstance()->StartRecording();
        wall.draw(&views);
        EXPECT_TRUE(TRenderer::GetInstance()->StopRecording().empty()) << "nothing in play";
        host.showCollisionInfo = true;
        views.setDeveloperViews(&host);
        TRenderer::GetInstance()->StartRecording();
        wall.draw(&views);
        const std::vector<TDrawRecord> records = TRenderer::GetInstance()->StopRecording();
        // An ASSERT, because the next lines index records 0 and 1. The order of drawing matters as
        // well: the box has to come before the shape.
        ASSERT_GE(records.size(), 2u) << "the box, then the shape (and its points' handles)";
        // Colour parts are cut to whole numbers, not rounded: half of 255 is 127.5 and gives 127,
        // a quarter is 63.75 and gives 63. The shape's 0.3 is 76.5 and gives 76.
        const TColor32 box(records[0].vertices[0].color);
        EXPECT_EQ(box.Red(), 127);
        EXPECT_EQ(box.Alpha(), 63);
        const TColor32 shape(records[1].vertices[0].color);
        EXPECT_EQ(shape.Red(), c.r);
        EXPECT_EQ(shape.Green(), c.g);
        EXPECT_EQ(shape.Blue(), c.b);
        EXPECT_EQ(shape.Alpha(), 76);
    }
    SpriteToScreen hiding;
    auto wall = std::make_shared<ElementWall>();
    // The list holds shared pointers, so this wall is made as one, unlike the walls on the stack
    // above.
    hiding.hiddenElements.push_back(wall);
    TRenderer::GetInstance()->StartRecording();
    wall->draw(&hiding);
    EXPECT_TRUE(TRenderer::GetInstance()->StopRecording().empty()) << "a hidden element";
}

// ---------------------------------------------------------------------- paths

// A path element with points (110, 200) and (150, 260) about its position
// (100, 200), each with handles (3, 4) and (-5, 6).
std::unique_ptr<ElementPath> curve() {
    auto p = std::make_unique<ElementPath>();
    ZGUI::XmlDocument doc;
    doc.loadString(R"(<path name="river" posx="100" posy="200"><path>
        <point x="110" y="200" coefinx="3" coefiny="4" coefoutx="-5" coefouty="6"/>
        <point x="150" y="260" coefinx="3" coefiny="4" coefoutx="-5" coefouty="6"/></path></path>)");
    ZGUI::XmlElement root = doc.getRoot();
    p->readXML(root);
    return p;
}

::testing::AssertionResult Near(Vector2d a, Vector2d b) {
    // The difference in each coordinate must be below 1e-9, enough for the rounding of a turn. A
    // coordinate that is not a number fails, as a comparison with it is false.
    if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

TEST_F(ContentsTest, APathElementOfAFile) {
    auto p = curve();
    EXPECT_EQ(p->getName(), "river");
    EXPECT_EQ(p->getWidth(), 10) << "a file's default";
    EXPECT_EQ(p->getHeight(), 10);
    EXPECT_EQ(ElementPath().getWidth(), 50) << "made in code";
    EXPECT_EQ(ElementPath().getHeight(), 50);
    EXPECT_TRUE(Near(p->getPos(), {100, 200}));
    ASSERT_EQ(p->getPath()->getNumSplinePoints(), 2);
    EXPECT_TRUE(Near(p->getPath()->getSplinePoint(0).pos, {110, 200})) << "reading posx moves no point";
    // The file gives two control points. More points than that means that the curve between them
    // has already been divided into segments by the reading.
    EXPECT_GT(p->getPath()->getNumPoints(), 2) << "segmented";
    EXPECT_EQ(p->getElementType(), elementPath);
    EXPECT_EQ(p->getUpdateType(), updateAlways);
    EXPECT_EQ(p->getDebugName(), "Path");

    // Without an inner path element the curve is there but empty, so getPath() can be used without
    // a check for null.
    ElementPath noCurve;
    readXml(noCurve, "<path name=\"x\" width=\"30\"/>");
    EXPECT_EQ(noCurve.getPath()->getNumSplinePoints(), 0);
    EXPECT_EQ(noCurve.getWidth(), 30);
}

TEST_F(ContentsTest, MovingScalingAndTurningAPath) {
    // Here pos0 and pos1 are the control points after the change, in is the first point's
    // in-handle and out is the second point's out-handle.
    struct Case {
        const char* what;
        std::function<void(ElementPath&)> change;
        Vector2d pos0, pos1, in, out;
        double width;
    };
    // Seen from the position (100, 200) the points lie at (10, 0) and (50, 60). Scaling by 2 makes
    // these (20, 0) and (100, 120), so the points go to (120, 200) and (200, 320). Turning by 90
    // takes (x, y) to (y, -x): (0, -10) and (60, -50) give (100, 190) and (160, 150). Handles are
    // offsets from their own point, so they scale and turn likewise but do not move with the
    // position.
    const std::vector<Case> cases = {
        {"moved to where it is",
         [](ElementPath& p) {
             p.setPos({100, 200});
         },
         {110, 200},
         {150, 260},
         {3, 4},
         {-5, 6},
         10},
        {"moved 10 to the right",
         [](ElementPath& p) {
             p.setPos({110, 200});
         },
         {120, 200},
         {160, 260},
         {3, 4},
         {-5, 6},
         10},
        {"scaled by 2", [](ElementPath& p) { p.scaleFromCurrent(2); }, {120, 200}, {200, 320}, {6, 8}, {-10, 12}, 20},
        {"turned by 90", [](ElementPath& p) { p.rotateFromCurrent(90); }, {100, 190}, {160, 150}, {4, -3}, {6, 5}, 10},
        {"a new position leaving the curve",
         [](ElementPath& p) {
             p.setPosLeavePathUnchanged({0, 0});
         },
         {110, 200},
         {150, 260},
         {3, 4},
         {-5, 6},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = curve();
        c.change(*p);
        const ZGUI::Path& path = *p->getPath();
        EXPECT_TRUE(Near(path.getSplinePoint(0).pos, c.pos0));
        EXPECT_TRUE(Near(path.getSplinePoint(1).pos, c.pos1));
        EXPECT_TRUE(Near(path.getSplinePoint(0).inHandle, c.in));
        EXPECT_TRUE(Near(path.getSplinePoint(1).outHandle, c.out));
        EXPECT_EQ(p->getWidth(), c.width);
        // A turn is worked into the points and handles and leaves no angle on the element; one
        // kept here as well would count the turn twice.
        EXPECT_EQ(p->getAngle(), 0);
        // getPos(0) reads the divided curve, not the control points, so it would still give the
        // old start if a change did not divide the curve anew.
        EXPECT_TRUE(Near(path.getPos(0), path.getSplinePoint(0).pos)) << "re-segmented";
    }
    // With no points to change, the three calls have to pass without adding any.
    ElementPath empty;
    empty.setPos({5, 5});
    empty.scaleFromCurrent(3);
    empty.rotateFromCurrent(45);
    EXPECT_EQ(empty.getPath()->getNumSplinePoints(), 0);
}

TEST_F(ContentsTest, APathIsCopiedDeeplyAndWrittenAsItWasRead) {
    auto p = curve();
    p->setDrawPriority(3);
    auto copy = std::static_pointer_cast<ElementPath>(p->clone());
    EXPECT_NE(copy->getPath(), p->getPath());
    // The original moves by (-100, -200) after the copy is made. If the two shared a curve, the
    // copy's first point would now be at (10, 0).
    p->setPos({0, 0});
    EXPECT_TRUE(Near(copy->getPath()->getSplinePoint(0).pos, {110, 200}));
    EXPECT_EQ(copy->getName(), "river");
    EXPECT_EQ(copy->getDrawPriority(), 3);

    // It is the copy that is written, so a field lost in the cloning would be missing here too.
    ZGUI::XmlElement out("path");
    copy->writeXML(out);
    ElementPath again;
    again.readXML(out);
    EXPECT_EQ(again.getName(), "river");
    EXPECT_EQ(again.getDrawPriority(), 3);
    EXPECT_EQ(again.getWidth(), 10);
    ASSERT_EQ(again.getPath()->getNumSplinePoints(), 2);
    EXPECT_TRUE(Near(again.getPath()->getSplinePoint(1).outHandle, {-5, 6}));
}

TEST_F(ContentsTest, ThePathListFindsTheFirstOfAName) {
    PathEngine paths;
    auto first = std::make_shared<ElementPath>();
    first->setName("river");
    auto second = std::make_shared<ElementPath>();
    second->setName("river");
    auto other = std::make_shared<ElementPath>();
    other->setName("road");
    // The second river is added last, after the road. A name gives the path added earliest, so
    // that later one can be reached only by its index, 2.
    paths.addPath(first);
    paths.addPath(other);
    paths.addPath(second);
    EXPECT_EQ(paths.getNumPaths(), 3);
    EXPECT_EQ(paths.getPath("river"), first);
    EXPECT_EQ(paths.getPath("road"), other);
    EXPECT_EQ(paths.getPath("River"), nullptr) << "letter case counts";
    EXPECT_EQ(paths.getPath("riv"), nullptr) << "the whole name";
    EXPECT_EQ(paths.getPath(2), second);
}

TEST_F(ContentsTest, PathsShowOnlyWithThePathView) {
    RecordingHost host;
    auto p = curve();
    SpriteToScreen views;
    views.setDeveloperViews(&host);
    TRenderer::GetInstance()->StartRecording();
    p->draw(&views);
    EXPECT_TRUE(TRenderer::GetInstance()->StopRecording().empty());
    host.showPaths = true;
    // Handed over again so that the changed flag reaches the views; the same path, drawn a moment
    // ago without a trace, now leaves records.
    views.setDeveloperViews(&host);
    TRenderer::GetInstance()->StartRecording();
    p->draw(&views);
    EXPECT_FALSE(TRenderer::GetInstance()->StopRecording().empty());
}

}  // namespace
