// The look-ahead: what stops a ray and what it passes through, which of the
// three rays wins, how far and in which direction an entity looks, and the
// entities that find nothing.
#include "support/TestPlatform.h"
#include "world/ElementEngine.h"
#include "world/ElementIntersection.h"
#include "world/ElementWall.h"
#include "world/EntityController.h"
#include "world/MyRayCastCallback.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Timer.h"

#include "RecordingEntity.h"
#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <random>

namespace {

// Public: the case tables' lambdas place obstacles through it.
class RayTest : public ::testing::Test {
public:
    RayTest() : log(std::make_shared<std::vector<std::string>>()) { fresh(); }
    ~RayTest() override { ZGUI::Timer::deleteInstance(); }

    // A new world of one layer with the looker at (0, 0), 20 wide, facing
    // right, standing still (it looks along its angle), its controller
    // accepting no entity.
    void fresh() {
        looker.reset();
        engine = std::make_unique<ElementEngine>(nullptr, &host);
        ZGUI::XmlDocument doc;
        doc.loadString("<elementengine><layer/></elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        engine->readXML(root, nullptr);
        looker = entity("looker", {0, 0}, 20);
        controller = std::make_shared<EntityController>();
        controller->setMaxSpeed(0);
        looker->addController(controller);
    }

    std::shared_ptr<RecordingEntity> entity(const std::string& tag, ZGUI::Vector2d at, double width,
                                            bool shapes = true) {
        auto e = std::make_shared<RecordingEntity>(tag, log);
        if (shapes) {
            auto circle = std::make_shared<ShapeDefCircle>();
            circle->setRadius(0.5);
            e->getShapeDefs()->addShape(circle);
        }
        e->setStaticBody(tag != "looker");
        e->setWidth(width);
        e->calcOtherVars();
        e->setPos(at);
        engine->addElement(e, 0);
        return e;
    }
    // A wall box between x1..x2 and y1..y2.
    std::shared_ptr<ElementWall> wall(double x1, double y1, double x2, double y2, const char* type = "everything") {
        const double w = x2 - x1, h = y2 - y1;
        auto made = std::make_shared<ElementWall>();
        char text[512];
        std::snprintf(text, sizeof text,
                      "<wall posx=\"%g\" posy=\"%g\" width=\"%g\" height=\"%g\" walltype=\"%s\"><shapes>"
                      "<shape type=\"poly\"><p x=\"-0.5\" y=\"%g\"/><p x=\"0.5\" y=\"%g\"/><p x=\"0.5\" y=\"%g\"/>"
                      "<p x=\"-0.5\" y=\"%g\"/></shape></shapes></wall>",
                      (x1 + x2) / 2, (y1 + y2) / 2, w, h, type, -h / w / 2, -h / w / 2, h / w / 2, h / w / 2);
        readXml(*made, text);
        engine->addElement(made, 0);
        return made;
    }
    struct Found {
        std::shared_ptr<Element> element;
        ZGUI::Vector2d point{-1, -1}, normal{-1, -1};
    };
    Found look(double timeAhead, double minDistance) {
        Found f;
        engine->intersectFuture(controller.get(), timeAhead, minDistance, f.element, f.point, f.normal);
        return f;
    }

    TestPlatform platform;
    RecordingHost host;
    std::shared_ptr<std::vector<std::string>> log;
    std::unique_ptr<ElementEngine> engine;
    std::shared_ptr<RecordingEntity> looker;
    std::shared_ptr<EntityController> controller;
};

TEST_F(RayTest, AWallItCollidesWithStopsTheRayInWorldUnits) {
    auto w = wall(90, -50, 110, 50);
    const Found f = look(0, 200);
    EXPECT_EQ(f.element, w);
    EXPECT_NEAR(f.point.x, 90, 1e-3) << "world units, not physics units";
    EXPECT_NEAR(f.normal.x, -1, 1e-6) << "a unit vector, not rescaled";
    EXPECT_NEAR(f.normal.y, 0, 1e-6);
}

TEST_F(RayTest, WhatStopsARay) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Element>(RayTest*)> place;  // gives the element expected, or null
    };
    const std::vector<Case> cases = {
        {"a wall for goos only does not stop a creature",
         [](RayTest* t) {
             t->wall(90, -50, 110, 50, "goo_only");
             return std::shared_ptr<Element>();
         }},
        {"an entity the affect rules do not accept",
         [](RayTest* t) {
             t->entity("ignored", {100, 0}, 60);
             return std::shared_ptr<Element>();
         }},
        {"an accepted entity",
         [](RayTest* t) -> std::shared_ptr<Element> {
             t->controller->addAffectEntityAll(Condition::always);
             return t->entity("obstacle", {100, 0}, 60);
         }},
        {"a wall behind an entity that is not accepted",
         [](RayTest* t) -> std::shared_ptr<Element> {
             t->entity("ignored", {60, 0}, 60);
             return t->wall(150, -50, 170, 50);
         }},
        {"nothing within reach",
         [](RayTest* t) {
             t->wall(300, -50, 320, 50);
             return std::shared_ptr<Element>();
         }},
    };
    for (const Case& c : cases) {
        fresh();
        const std::shared_ptr<Element> expected = c.place(this);
        const Found f = look(0, 200);
        EXPECT_EQ(f.element, expected) << c.name;
    }
}

TEST_F(RayTest, TheLookersOwnFixturesAreIgnored) {
    // The side rays start on the looker's own circle.
    MyRayCastCallback callback;
    callback.ignoreElement = looker.get();
    callback.controller = controller.get();
    controller->addAffectEntityAll(Condition::always);
    engine->getB2World()->RayCast(&callback, ZGUI::PhysicsUnits::spriteToBox2dVec2({-30, 0}),
                                 ZGUI::PhysicsUnits::spriteToBox2dVec2({30, 0}));
    EXPECT_TRUE(callback.intersections.empty());
}

TEST_F(RayTest, OneRayRecordsOneHitOfTwoObstacles) {
    controller->addAffectEntityAll(Condition::always);
    entity("near", {50, 0}, 20);
    entity("far", {100, 0}, 20);
    MyRayCastCallback callback;
    callback.ignoreElement = looker.get();
    callback.controller = controller.get();
    engine->getB2World()->RayCast(&callback, ZGUI::PhysicsUnits::spriteToBox2dVec2({0, 0}),
                                 ZGUI::PhysicsUnits::spriteToBox2dVec2({200, 0}));
    EXPECT_EQ(callback.intersections.size(), 1u);
}

TEST_F(RayTest, AFixtureWhoseOwnerIsGoneIsPassed) {
    auto owner = std::make_shared<BoxElement>(60, 0, 20);
    ShapeDefs shapes;
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setRadius(0.5);
    shapes.addShape(circle);
    b2Body* orphan = shapes.createB2Body(engine->getB2World(), {60, 0}, 0, false, 0, 0, owner, 40, false, true);
    owner.reset();
    auto w = wall(150, -50, 170, 50);
    EXPECT_EQ(look(0, 200).element, w);
    ShapeDefs::destroyBody(*engine->getB2World(), orphan);
}

TEST_F(RayTest, TiesGoToTheLaterRay) {
    // The looker is 20 wide: its top ray runs along y = -10, its centre ray
    // along 0 and its bottom ray along 10.
    struct Case {
        const char* name;
        double y1, y2;      // the wall's extent across the rays, at x 90
        double expectedY;   // where the chosen ray met it
    };
    const std::vector<Case> cases = {
        {"all three at the same distance: the bottom ray", -50, 50, 10},
        {"centre and top tie: the top ray", -15, 5, -10},
        {"centre and bottom tie: the bottom ray", -5, 15, 10},
        {"the centre alone", -5, 5, 0},
    };
    for (const Case& c : cases) {
        fresh();
        wall(90, c.y1, 110, c.y2);
        const Found f = look(0, 200);
        ASSERT_NE(f.element, nullptr) << c.name;
        EXPECT_NEAR(f.point.y, c.expectedY, 1e-3) << c.name;
    }
}

TEST_F(RayTest, TheNearestHitAlongTheTravelWins) {
    // Each ray meets one wall: the library reports a ray's fixtures in no
    // promised order, so a ray crossing two may record either.
    wall(150, -50, 170, 5);
    auto nearer = wall(90, 5.5, 110, 15);  // only the bottom ray meets it
    EXPECT_EQ(look(0, 200).element, nearer);
}

TEST_F(RayTest, AStillEntityLooksAlongItsAngleAtLeastOneUnitPastItsFront) {
    // Facing up (90 degrees), its front 10 units above its centre.
    struct Case {
        const char* name;
        double wallBottom;  // the wall's lower face
        bool hit;
    };
    const std::vector<Case> cases = {
        {"half a unit past the front", -10.5, true},
        {"a unit and a half past the front", -11.5, false},
    };
    for (const Case& c : cases) {
        fresh();
        looker->setAngle(90);
        looker->createB2Body();
        wall(-50, c.wallBottom - 20, 50, c.wallBottom);
        EXPECT_EQ(look(0, 0).element != nullptr, c.hit) << c.name;
        wall(-50, -200, 50, -180);
        EXPECT_EQ(look(0, 0).element != nullptr, c.hit) << c.name << ": a wall up ahead stays out of reach";
    }
}

TEST_F(RayTest, AMovingEntityLooksAlongItsVelocityUnlessItTravelsDirected) {
    // Turned up, moving right.
    looker->setAngle(90);
    looker->createB2Body();
    looker->getB2Body()->SetLinearVelocity(b2Vec2(3, 0));
    // speed = (0 + 100) / 2: it looks 50 past its front, 60 from its centre.
    auto right = wall(40, -50, 60, 50);
    auto up = wall(-30, -60, 30, -40);
    EXPECT_EQ(look(1, 0).element, right);
    looker->setDirectedTravel(true);
    EXPECT_EQ(look(1, 0).element, up);
}

TEST_F(RayTest, TheLookAheadGrowsWithSpeedAndTime) {
    // speed = (width x max speed + |v|) / 2 = (20 x 10 + 0) / 2 = 100; a
    // second ahead reaches 100 past the front (x 110).
    controller->setMaxSpeed(10);
    auto w = wall(105, -50, 125, 50);
    EXPECT_EQ(look(1, 0).element, w);
    EXPECT_EQ(look(0.9, 0).element, nullptr) << "90 past the front ends at x 100";
}

TEST_F(RayTest, EntitiesThatFindNothing) {
    struct Case {
        const char* name;
        std::function<void(RayTest*)> make;
    };
    const std::vector<Case> cases = {
        {"no body", [](RayTest* t) { t->looker->deleteB2Body(); }},
        {"no collision shapes",
         [](RayTest* t) {
             // Its body has no fixtures; its edges would lie at infinity.
             auto bare = t->entity("bare", {0, 0}, 20, false);
             bare->setStaticBody(false);
             bare->createB2Body();
             bare->addController(t->controller);
             t->looker = bare;
         }},
    };
    for (const Case& c : cases) {
        fresh();
        wall(20, -50, 40, 50);
        c.make(this);
        ZGUI::Vector2d point(7, 7), normal(8, 8);
        std::shared_ptr<Element> element = looker;
        engine->intersectFuture(controller.get(), 1, 100, element, point, normal);
        EXPECT_EQ(element, nullptr) << c.name;
        EXPECT_EQ(point.x, 7) << c.name << ": the point keeps its value";
        EXPECT_EQ(normal.x, 8) << c.name;
    }
}

TEST_F(RayTest, ScreeningTheRaysWithOneBoxQueryKeepsEveryAnswer) {
    // Creatures it takes (those smaller than it) and does not, walls that
    // stop it and walls for goos only, scattered over a field; the looker
    // looks from many places, angles and speeds, screened and unscreened.
    controller->addAffectEntityAll(Condition::otherSmaller);
    controller->setMaxSpeed(4);
    looker->setWidth(40);
    looker->calcOtherVars();
    std::mt19937 random(61);
    auto uniform = [&random](double low, double high) { return std::uniform_real_distribution<>(low, high)(random); };
    for (int i = 0; i < 120; ++i) {
        const ZGUI::Vector2d at(uniform(-600, 600), uniform(-600, 600));
        if (i % 4 == 0) {
            const double w = uniform(5, 60), h = uniform(5, 60);
            wall(at.x, at.y, at.x + w, at.y + h, i % 8 == 0 ? "goo_only" : "everything");
        } else {
            entity("other", at, uniform(5, 80));
        }
    }
    int hits = 0, misses = 0;
    for (int i = 0; i < 600; ++i) {
        looker->setPos({uniform(-600, 600), uniform(-600, 600)});
        looker->setAngle(uniform(0, 360));
        looker->setDirectedTravel(i % 3 == 0);
        looker->createB2Body();
        looker->getB2Body()->SetLinearVelocity(b2Vec2(uniform(-3, 3), uniform(-3, 3)));
        const double timeAhead = uniform(0, 1.5), minDistance = uniform(0, 300);
        engine->setScreenRays(false);
        const Found cast = look(timeAhead, minDistance);
        engine->setScreenRays(true);
        const Found screened = look(timeAhead, minDistance);
        EXPECT_EQ(screened.element, cast.element) << "look " << i;
        EXPECT_EQ(screened.point.x, cast.point.x) << "look " << i;
        EXPECT_EQ(screened.point.y, cast.point.y) << "look " << i;
        EXPECT_EQ(screened.normal.x, cast.normal.x) << "look " << i;
        EXPECT_EQ(screened.normal.y, cast.normal.y) << "look " << i;
        ++(cast.element ? hits : misses);
    }
    // The field gives both answers often.
    EXPECT_GT(hits, 50);
    EXPECT_GT(misses, 50);
}

}  // namespace
