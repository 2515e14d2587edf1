// The point where a touching contact's shapes meet, by the kind of its
// manifold: two circles, a face against a circle, two polygons.
#include "world/ContactPoint.h"

#include "ComponentScene.h"

namespace {

class ContactPointTest : public ComponentTest {
protected:
    // The one touching contact of the body.
    static b2Contact& onlyContact(b2Body* body) {
        b2ContactEdge* edge = body->GetContactList();
        EXPECT_NE(edge, nullptr);
        EXPECT_EQ(edge->next, nullptr);
        EXPECT_GT(edge->contact->GetManifold()->pointCount, 0);
        return *edge->contact;
    }
};

TEST_F(ContactPointTest, TwoCirclesMeetInTheMiddleOfTheirOverlap) {
    struct Case {
        const char* name;
        ZGUI::Vector2d other;  // a circle of radius 10 against one of radius 20 at the origin
        ZGUI::Vector2d point;
    };
    const Case cases[] = {
        {"right, 1 unit deep", {29, 0}, {19.5, 0}},
        {"above, 4 units deep", {0, -26}, {0, -18}},
        {"far from the origin", {-29, 0}, {-19.5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentScene scene;
        auto goo = scene.entity({0, 0}, 40);
        scene.staticCircle(c.other, 10);
        scene.collide();
        const ContactPoint p = getContactPoint(onlyContact(goo->getB2Body()));
        EXPECT_EQ(p.kind, ContactPoint::circles);
        EXPECT_NEAR(p.pos.x, c.point.x, 1e-3);
        EXPECT_NEAR(p.pos.y, c.point.y, 1e-3);
    }
}

// A polygon is always the reference shape against a circle: the point is the
// circle's point that faces it, whichever side it lies on.
TEST_F(ContactPointTest, AFaceAgainstACircleGivesTheCirclesNearestPoint) {
    struct Case {
        const char* name;
        ZGUI::Vector2d from, to;  // a box against a circle of radius 20 at (300, 200)
        ZGUI::Vector2d point;
    };
    const Case cases[] = {
        {"a wall to the right", {319, 150}, {400, 250}, {320, 200}},
        {"a floor below", {250, 218}, {350, 300}, {300, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentScene scene;
        auto goo = scene.entity({300, 200}, 40);
        scene.box(c.from, c.to);
        scene.collide();
        const ContactPoint p = getContactPoint(onlyContact(goo->getB2Body()));
        EXPECT_EQ(p.kind, ContactPoint::faceA);
        EXPECT_NEAR(p.pos.x, c.point.x, 1e-3);
        EXPECT_NEAR(p.pos.y, c.point.y, 1e-3);
    }
}

// Two boxes give a clip point on the touching faces, far from the origin
// wherever the reference face lies.
TEST_F(ContactPointTest, TwoPolygonsGiveAPointWhereTheyTouch) {
    struct Case {
        const char* name;
        ZGUI::Vector2d from, to;  // a dynamic box against the static box (500, 500)-(600, 600)
    };
    const Case cases[] = {
        {"resting on top", {520, 460}, {560, 501}},
        {"a big box below it", {450, 599}, {650, 700}},
        {"pressed into its side", {599, 540}, {640, 560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentScene scene;
        scene.box({500, 500}, {600, 600});
        b2Body* moving = scene.box(c.from, c.to, true);
        scene.collide();
        const ContactPoint p = getContactPoint(onlyContact(moving));
        EXPECT_GE(p.pos.x, std::max(500.0, c.from.x) - 1);
        EXPECT_LE(p.pos.x, std::min(600.0, c.to.x) + 1);
        EXPECT_GE(p.pos.y, std::max(500.0, c.from.y) - 1);
        EXPECT_LE(p.pos.y, std::min(600.0, c.to.y) + 1);
    }
}

}  // namespace
