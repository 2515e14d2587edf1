// The point where a touching contact's shapes meet, by the kind of its
// manifold: two circles, a face against a circle, two polygons.
#include "world/ContactPoint.h"

#include "ComponentScene.h"

#include <functional>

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

// Two circles meet in the middle of their overlap; a polygon is always the
// reference shape against a circle, and the point is then the circle's point
// that faces it, whichever side it lies on.
TEST_F(ContactPointTest, ACircleMeetsACircleOrAFace) {
    struct Case {
        const char* name;
        ZGUI::Vector2d goo;  // a circle of radius 20
        std::function<void(ComponentScene&)> other;
        ContactPoint::Kind kind;
        ZGUI::Vector2d point;
    };
    auto circle = [](ZGUI::Vector2d at) { return [at](ComponentScene& s) { s.staticCircle(at, 10); }; };
    auto box = [](ZGUI::Vector2d from, ZGUI::Vector2d to) { return [=](ComponentScene& s) { s.box(from, to); }; };
    const Case cases[] = {
        {"a circle to the right, 1 unit deep", {0, 0}, circle({29, 0}), ContactPoint::circles, {19.5, 0}},
        {"a circle above, 4 units deep", {0, 0}, circle({0, -26}), ContactPoint::circles, {0, -18}},
        {"a circle to the left, away from the origin", {100, 50}, circle({71, 50}), ContactPoint::circles, {80.5, 50}},
        {"a wall to the right", {300, 200}, box({319, 150}, {400, 250}), ContactPoint::faceA, {320, 200}},
        {"a floor below", {300, 200}, box({250, 218}, {350, 300}), ContactPoint::faceA, {300, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentScene scene;
        auto goo = scene.entity(c.goo, 40);
        c.other(scene);
        scene.collide();
        const ContactPoint p = getContactPoint(onlyContact(goo->getB2Body()));
        EXPECT_EQ(p.kind, c.kind);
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
