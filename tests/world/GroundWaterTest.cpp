// Ground contact and the gravity and buoyancy points: which contacts count as
// ground, the grace after leaving it, a jump, the choice among contacts; the
// forces above and below the water line, and a point away from the centre.
// A side-on goo stands on the ground, jumps once per press and falls back.
#include "support/TestPlatform.h"
#include "world/ControllerGreyGoo.h"
#include "world/EntityOnGround.h"
#include "world/GravBuoyPoint.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"

#include "LifeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GroundWaterTest : public LifeTest {
protected:
    GroundWaterTest() { level.sideScroll = true; }
    // A goo-sized entity at the origin with a ground component.
    std::shared_ptr<ElementEntity> walker() {
        auto e = bodied(0, 0, 50);
        e->createEntityOnGround();
        return e;
    }
    // A static circle of radius 10 overlapping the walker by 0.1 at `off`
    // degrees from straight down (positive: counter-clockwise).
    std::shared_ptr<ElementEntity> stone(double off) {
        ZGUI::Vector2d at;
        at.setPolar(34.9, 270 + off);
        return bodied(at.x, at.y, 20, true);
    }
    // The contacts found (a step of no time moves nothing) and the
    // component's update.
    void touch(ElementEntity& e) {
        world->Step(0.0f, 8, 3);
        e.getEntityOnGround()->update(&e, tick());
    }
};

TEST_F(GroundWaterTest, OnlyContactsWithinFiftyDegreesOfStraightDownAreGround) {
    const struct {
        double off;
        bool ground;
    } cases[] = {{0, true}, {49.9, true}, {-49.9, true}, {50.1, false}, {-50.1, false}, {120, false}};
    // (A body's place is held in floats: a contact placed at exactly 50
    // degrees lands a hair either side of it.)
    for (const auto& c : cases) {
        SCOPED_TRACE(c.off);
        world = std::make_shared<b2World>(b2Vec2(0, 0));
        auto e = walker();
        auto s = stone(c.off);
        touch(*e);
        EXPECT_EQ(e->getEntityOnGround()->contactingGround(), c.ground);
        EXPECT_EQ(e->getEntityOnGround()->getVirtualOnGround(), c.ground);
    }
}

TEST_F(GroundWaterTest, TheNearestToStraightDownGivesTheNormal) {
    auto e = walker();
    auto far = stone(-20), near = stone(10);
    touch(*e);
    ASSERT_TRUE(e->getEntityOnGround()->contactingGround());
    const ZGUI::Vector2d n = e->getEntityOnGround()->getGroundNormal();
    EXPECT_NEAR(n.getR(), 1, 1e-9);
    EXPECT_NEAR(ZGUI::change0To360(n.getTheta()), 100, 0.5) << "from the contact 10 degrees off to the centre";
}

TEST_F(GroundWaterTest, SixUpdatesOfGraceAfterLeavingTheGround) {
    auto e = walker();
    auto s = stone(0);
    touch(*e);
    const ZGUI::Vector2d normal = e->getEntityOnGround()->getGroundNormal();
    s->deleteB2Body();
    for (int i = 0; i < 6; ++i) {
        touch(*e);
        EXPECT_FALSE(e->getEntityOnGround()->contactingGround());
        EXPECT_TRUE(e->getEntityOnGround()->getVirtualOnGround()) << i + 1;
    }
    touch(*e);
    EXPECT_FALSE(e->getEntityOnGround()->getVirtualOnGround()) << "the 7th update (0.112 s)";
    EXPECT_EQ(e->getEntityOnGround()->getGroundNormal().y, normal.y) << "the last normal stays";
}

TEST_F(GroundWaterTest, AJumpLeavesTheGroundUntilTheNextContact) {
    auto e = walker();
    auto s = stone(0);
    touch(*e);
    e->getEntityOnGround()->jumped();
    EXPECT_FALSE(e->getEntityOnGround()->getVirtualOnGround());
    EXPECT_FALSE(e->getEntityOnGround()->contactingGround());
    touch(*e);
    EXPECT_TRUE(e->getEntityOnGround()->getVirtualOnGround()) << "still touching: the next update finds it";
}

TEST_F(GroundWaterTest, ALevelThatDoesNotScrollSidewaysHasNoGround) {
    level.sideScroll = false;
    auto e = walker();
    auto s = stone(0);
    touch(*e);
    EXPECT_FALSE(e->getEntityOnGround()->contactingGround());
    EXPECT_FALSE(e->getEntityOnGround()->getVirtualOnGround());
}

TEST_F(GroundWaterTest, GravityAboveTheLineBuoyancyBelowFadedOverTenUnits) {
    level.waterLevel = 0;
    const struct {
        double y, share;  // share of gravity (positive, down) or buoyancy (negative, up)
    } cases[] = {{0, 0}, {-5, 0.5}, {-10, 1}, {-40, 1}, {5, -0.5}, {10, -1}, {40, -1}};
    for (const double width : {50.0, 100.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.y);
            auto e = bodied(0, c.y, width);
            GravBuoyPoint point(3500, 1000);
            point.update(e.get(), tick());
            const double strength = c.share > 0 ? 3500 : 1000;
            const double mass = e->getB2Body()->GetMass();
            EXPECT_NEAR(e->getAppliedForce().y, c.share * strength * 0.03 * mass, 1e-4);
            EXPECT_EQ(e->getAppliedForce().x, 0);
        }
    }
}

TEST_F(GroundWaterTest, AnOffsetPointTurnsWithTheEntity) {
    auto e = bodied(0, 0, 40);
    e->setAngle(90);
    GravBuoyPoint point(ZGUI::Vector2d(0.5, 0), 2000, 0);
    const ZGUI::Vector2d p = point.getWorldPoint(e.get());
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -20, 1e-4) << "20 units above the centre";
    GravBuoyPoint defaults;
    EXPECT_TRUE(defaults.isCentre());
    EXPECT_EQ(defaults.getGravity(), 2000);
    EXPECT_EQ(defaults.getBuoyancy(), 0);
}

TEST_F(GroundWaterTest, TheUpdateAppliesThePointsOnlyInASideScrollingLevel) {
    for (const bool side : {true, false}) {
        level.sideScroll = side;
        level.waterLevel = 1000;
        auto e = bodied(0, 0);
        e->addCenterGravBuoy(3500, 0);
        e->update(tick());
        EXPECT_EQ(e->getAppliedForce().y > 0, side);
    }
}

// A goo on a wide static ground: it jumps on a press of the left button, not
// again while the button stays down, and again after a new press once back
// on the ground.
TEST_F(GroundWaterTest, OneJumpPerPress) {
    level.waterLevel = 100000;
    auto goo = walker();
    goo->setPlayer(true);
    goo->addCenterGravBuoy(3500, 0);
    auto controller = std::make_shared<ControllerGreyGoo>();
    controller->setInputDevice(2);
    goo->addController(controller);
    goo->setLevel(&level);
    auto ground = bodied(0, 524.9, 1000, true);
    ZGUI::Input* input = ZGUI::Input::instance();
    const auto step = [&] {
        input->update(1);
        controller->setInput(ControllerGreyGoo::readInput(*input, false, 0.5));
        run(1, {goo});
    };
    for (int i = 0; i < 20; ++i) step();
    ASSERT_TRUE(goo->getEntityOnGround()->getVirtualOnGround());

    input->messageLeftMouseDown(400, 300);
    step();
    EXPECT_LT(goo->getVel().y, -1000) << "about 1333 units a second up";
    int jumps = 1;
    double lowest = goo->getPos().y;
    for (int i = 0; i < 200; ++i) {
        const double before = goo->getVel().y;
        step();
        if (goo->getVel().y < before - 1000) ++jumps;
        lowest = std::min(lowest, goo->getPos().y);
    }
    EXPECT_EQ(jumps, 1) << "holding the button jumps once";
    EXPECT_LT(lowest, -100);
    EXPECT_TRUE(goo->getEntityOnGround()->getVirtualOnGround()) << "back on the ground";

    input->messageLeftMouseUp(400, 300);
    step();
    input->messageLeftMouseDown(400, 300);
    step();
    EXPECT_LT(goo->getVel().y, -1000) << "a new press jumps again";
    input->messageLeftMouseUp(400, 300);
    input->update(1);
    ZGUI::Input::deleteInstance();
}

}  // namespace
