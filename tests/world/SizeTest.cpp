// An entity's size: area and width, the shown area easing toward the real one
// (with the throb after a meal), the first area of its life, and the body
// rebuilt for a new size with its motion kept.
#include "support/TestPlatform.h"
#include "world/ElementEntity.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/VisualRep.h"
#include "world/VisualRepAnimations.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/core/Timer.h"
#include "zgui/ui/Manager.h"

#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

class SizeTest : public ::testing::Test {
protected:
    ~SizeTest() override { ZGUI::Timer::deleteInstance(); }
    // An entity of natural diameter 50 (its width) with a circle filling it,
    // in a physics world.
    std::shared_ptr<ElementEntity> bodied() {
        auto e = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        e->setNaturalDiameter(50);
        e->setb2world(world, e);
        e->calcOtherVars();
        e->createB2Body();
        return e;
    }
    static double bodyRadius(const ElementEntity& e) { return e.getB2Body()->GetFixtureList()->GetShape()->m_radius; }

    TestPlatform platform;
    std::shared_ptr<b2World> world = std::make_shared<b2World>(b2Vec2(0, 0));
};

// A look whose parts all named unknown animations draws nothing: the entity
// measures no size and no coverage, and draws no picture of the empty
// extent's bounds to find out.
TEST_F(SizeTest, ALookWithNothingToDrawMeasuresNothing) {
    ElementEntity e;
    auto look = std::make_unique<VisualRepAnimations>();
    look->addAnimation("no_such_animation");
    e.addVisualRep(look.release());
    e.calcSizeAndCoverage();
    EXPECT_EQ(e.getNaturalWidth(), 0);
    EXPECT_EQ(e.getNaturalHeight(), 0);
    EXPECT_EQ(e.getAreaCoverage(), 0);
    // The definitions read the image maps of this data root: both go.
    ZGUI::AnimationDefs::deleteInstance();
    ZGUI::ImageMaps::deleteInstance();
}

TEST_F(SizeTest, AreaAndWidth) {
    ElementEntity e;
    EXPECT_NEAR(e.areaToWidth(10), 4.0825, 1e-4);
    EXPECT_DOUBLE_EQ(e.widthToArea(50), 1500);
    e.setAspectRatio(2);
    e.setAreaCoverage(0.5);
    EXPECT_DOUBLE_EQ(e.widthToArea(10), 100);
    EXPECT_DOUBLE_EQ(e.areaToWidth(100), 10);
    e.setWidth(10);
    e.calcOtherVars();
    EXPECT_DOUBLE_EQ(e.getHeight(), 20);
    EXPECT_DOUBLE_EQ(e.getBiggerDim(), 20);
    EXPECT_DOUBLE_EQ(e.getSettings().drawScale, 10.0 / 50);

    e.setCustomAreaCoverage(0.8);
    e.setAreaCoverage(0.5);
    EXPECT_EQ(e.getAreaCoverage(), 0.8) << "a custom coverage stays";
}

TEST_F(SizeTest, SmallChangesOfTheShownAreaAreIgnored) {
    auto e = bodied();
    e->setDisplayArea(10);  // 10 already: nothing
    const double width = e->getWidth();
    e->setDisplayArea(10.005);
    EXPECT_EQ(e->getDisplayArea(), 10);
    EXPECT_EQ(e->getWidth(), width);
    const double radius = bodyRadius(*e);
    e->setDisplayArea(10.02);
    EXPECT_EQ(e->getDisplayArea(), 10.02);
    EXPECT_DOUBLE_EQ(e->getWidth(), e->areaToWidth(10.02));
    EXPECT_DOUBLE_EQ(e->getDiameter(), e->getWidth()) << "natural diameter 50 at natural width 50";
    EXPECT_NE(bodyRadius(*e), radius);
    EXPECT_NEAR(bodyRadius(*e), 0.5 * e->getWidth() * 0.03, 1e-6) << "the body was rebuilt for the new width";
    EXPECT_EQ(world->GetBodyCount(), 1);
}

TEST_F(SizeTest, TheShownAreaClimbsByTwiceTheTargetPerSecond) {
    ElementEntity e;
    e.setDisplayArea(100);
    e.setActualArea(200);
    e.resetThrobArea();
    e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(e.getDisplayArea(), 106.4, 1e-9);
    for (int i = 2; i <= 15; ++i) e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(e.getDisplayArea(), 196, 1e-9);
    e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_EQ(e.getDisplayArea(), 200) << "the 16th update reaches it, no further";
}

TEST_F(SizeTest, TheShownAreaFallsButNeverBelowTheTarget) {
    ElementEntity e;
    e.setDisplayArea(300);
    e.setActualArea(200);
    e.resetThrobArea();
    e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(e.getDisplayArea(), 287.2, 1e-9) << "300 - (4 x 300 - 2 x 200) x 0.016";
    for (int i = 0; i < 100; ++i) {
        e.easeDisplayArea(ZGUI::Timer::kFixedStep);
        ASSERT_GE(e.getDisplayArea(), 200);
    }
    EXPECT_NEAR(e.getDisplayArea(), 200, 0.01);
}

TEST_F(SizeTest, AThrobHoldsTheTargetFor115Seconds) {
    // The shown area above a throb: it falls toward the throb area, not the
    // smaller actual area, until 1.15 s have passed.
    ElementEntity e;
    e.setActualArea(100);
    e.setDisplayArea(300);
    e.startThrob(200);
    for (int i = 1; i <= 71; ++i) {
        e.easeDisplayArea(ZGUI::Timer::kFixedStep);
        ASSERT_GE(e.getDisplayArea(), 200) << "update " << i << ", " << i * 0.016 << " s";
    }
    EXPECT_NEAR(e.getDisplayArea(), 200, 0.01);
    e.easeDisplayArea(ZGUI::Timer::kFixedStep);  // 1.152 s
    EXPECT_EQ(e.getSettings().throbArea, 100) << "the throb is over";
    EXPECT_LT(e.getDisplayArea(), 199);
    for (int i = 0; i < 200; ++i) e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(e.getDisplayArea(), 100, 0.01);
}

TEST_F(SizeTest, AThrobEndsWhenTheShownAreaPassesIt) {
    // A meal of 200 at 1000: the shown area climbs past the throb area of
    // 1100 at twice 1100 a second, which ends the throb; it settles at 1020.
    ElementEntity e;
    e.setActualArea(1020);
    e.setDisplayArea(1000);
    e.startThrob(1100);
    e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(e.getDisplayArea(), 1035.2, 1e-9);
    e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(e.getDisplayArea(), 1100, 1e-9) << "not past the target";
    EXPECT_EQ(e.getSettings().throbTime, 1000) << "ended";
    EXPECT_EQ(e.getSettings().throbArea, 1020);
    for (int i = 0; i < 100; ++i) e.easeDisplayArea(ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(e.getDisplayArea(), 1020, 0.01);
}

TEST_F(SizeTest, OnlyTheFirstAreaOfTheEntitysLifeIsItsInitialArea) {
    RecordingHost host;
    ElementEntity goo;
    goo.setPlayer(true);
    goo.setActualArea(100, &host);
    goo.setActualArea(150, &host);
    EXPECT_EQ(goo.getInitialArea(), 100);
    EXPECT_EQ(host.tracker, 100) << "the player's growth tracker starts at the first area";
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "setSinglePlayerGrowthTracker"), 1);

    ElementEntity creature;
    creature.setActualArea(30, &host);
    creature.setActualArea(20, &host);
    EXPECT_EQ(creature.getInitialArea(), 30);
    EXPECT_EQ(host.tracker, 100) << "only a player's goo tells the screen";
    auto copy = creature.cloneEntity();
    copy->setActualArea(5);
    EXPECT_EQ(copy->getInitialArea(), 30) << "a copy carries the initial area of its source";
}

TEST_F(SizeTest, ARebuiltBodyKeepsItsMotion) {
    auto e = bodied();
    b2Body* b = e->getB2Body();
    b->SetTransform(b2Vec2(3, 4), 0.5f);
    b->SetLinearVelocity(b2Vec2(1, -2));
    b->SetAngularVelocity(0.75f);
    e->applyForce({5, 6});
    e->setDisplayArea(500);
    b = e->getB2Body();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->GetPosition().x, 3);
    EXPECT_FLOAT_EQ(b->GetPosition().y, 4);
    EXPECT_FLOAT_EQ(b->GetAngle(), 0.5f);
    EXPECT_FLOAT_EQ(b->GetLinearVelocity().y, -2);
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), 0.75f);
    EXPECT_TRUE(e->getContinuousCollision());
    // The force applied before the rebuild acts in the next step: over a
    // step h, v = (v0 + h x force / mass) / (1 + h x damping 4).
    const float mass = b->GetMass();
    world->Step(0.1f, 8, 3);
    EXPECT_NEAR(b->GetLinearVelocity().x, (1 + 0.1 * 5 / mass) / 1.4, 1e-4);
    EXPECT_NEAR(b->GetLinearVelocity().y, (-2 + 0.1 * 6 / mass) / 1.4, 1e-4);
    EXPECT_EQ(e->getAppliedForce().x, 5);
}

// The new body is made where the entity stands; the old body's place and
// angle win whenever they differ from that in any bit.
TEST_F(SizeTest, ARebuiltBodyStandsExactlyWhereTheOldOneStood) {
    struct Case {
        const char* what;
        double standsX;  // the entity's place is (standsX, 200), at angle 0
        b2Vec2 position;
        float angle;
    };
    // The entity's angle 0 is -0 radians to the physics library.
    const std::vector<Case> cases = {
        {"where the entity stands", 100, {3, 6}, -0.0f},
        {"turned only", 100, {3, 6}, 0.25f},
        {"turned to a zero of the other sign", 100, {3, 6}, 0.0f},
        {"turned a whole turn and more", 100, {3, 6}, 7.0f},
        {"one float step further down", 100, {3, std::nextafter(6.0f, 7.0f)}, -0.0f},
        {"at a negative zero", 0, {-0.0f, 6}, -0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = bodied();
        e->setPos({c.standsX, 200});
        e->createB2Body();
        e->getB2Body()->SetTransform(c.position, c.angle);
        e->setDisplayArea(500);
        const b2Body& b = *e->getB2Body();
        EXPECT_EQ(std::bit_cast<uint32_t>(b.GetPosition().x), std::bit_cast<uint32_t>(c.position.x));
        EXPECT_EQ(std::bit_cast<uint32_t>(b.GetPosition().y), std::bit_cast<uint32_t>(c.position.y));
        EXPECT_EQ(std::bit_cast<uint32_t>(b.GetAngle()), std::bit_cast<uint32_t>(c.angle));
        EXPECT_EQ(std::bit_cast<uint32_t>(b.GetTransform().q.s), std::bit_cast<uint32_t>(std::sin(c.angle)));
    }
}

TEST_F(SizeTest, AGooRebuiltAgainstAStaticBodyLeavesContinuousCollisionForAStep) {
    RecordingHost host;
    auto wall = bodied();
    wall->setStaticBody(true);
    wall->createB2Body();
    for (bool player : {false, true}) {
        SCOPED_TRACE(player ? "a goo" : "a creature");
        auto e = bodied();
        e->setPlayer(player);
        world->Step(0.016f, 8, 3);  // touching the wall it overlaps
        ASSERT_GT(e->getNumStaticContacts(), 0);
        EXPECT_TRUE(e->isContactingElement(wall.get()));
        EXPECT_FALSE(e->isContactingElement(e.get()));
        e->setActualArea(1000);  // the player's first area (host needed for a goo)
        e->setDisplayArea(300);
        EXPECT_EQ(e->getContinuousCollision(), !player);
    }
}

TEST_F(SizeTest, TheFirstMovementLookBecomesCurrent) {
    ElementEntity e;
    e.calcOtherVars();
    EXPECT_EQ(e.getSettings().currentVisualRep, -1) << "no looks";
    e.addVisualRep(new TestLook(VisualRep::attack));
    e.addVisualRep(new TestLook(VisualRep::spin));
    e.calcOtherVars();
    EXPECT_EQ(e.getSettings().currentVisualRep, -1) << "no movement look";
    e.addVisualRep(new TestLook(VisualRep::movement));
    e.addVisualRep(new TestLook(VisualRep::movement));
    e.calcOtherVars();
    EXPECT_EQ(e.getSettings().currentVisualRep, 2);
    EXPECT_FALSE(e.getCurrentVisualRepIsAction());
}

}  // namespace
