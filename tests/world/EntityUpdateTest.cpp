// The entity's update after each physics step and its motion: the order of
// the steps, the falling-turn limit, life length and time outside the level,
// steering and turning, water, wobble, sideways damping, the turn-round and
// spin looks, and the continuous-collision switch.
#include "support/TestPlatform.h"
#include "world/EntityController.h"
#include "world/VisualRep.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"

#include "LifeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Drives single entities through update, goToPos and turnToAngle and checks the resulting
// velocity, angle, size, look or life against hand-worked numbers. Entities come from the shared
// fixture, with or without a physics body. The tests set the body's state directly, as a physics
// step would have left it, then call update and read the entity back. Only the wobble test steps
// the world. Expected values rest on a tick of 0.016 s and on a y axis that points down, with
// angles growing counter-clockwise.
class EntityUpdateTest : public LifeTest {};

// A controller that always asks to run and steers by the test's function.
class SteeringController : public EntityController {
public:
    // Inside the initialiser, the name in parentheses is the parameter, which hides the member of
    // the same name; it is moved from once and not used again.
    explicit SteeringController(std::function<void(ElementEntity*)> steer) : steer(std::move(steer)) {
        setPriority(0.5);
    }
    void doControl(const WorldTick&) override { steer(getEntity()); }
    // The copy carries the same function object's captures, so a clone of a controller whose
    // lambda captures by reference still writes to the test's locals and must not run after they
    // are gone.
    std::shared_ptr<EntityController> clone() const override { return std::make_shared<SteeringController>(*this); }
    std::function<void(ElementEntity*)> steer;
};

TEST_F(EntityUpdateTest, StepsRunInOrder) {
    auto eater = bodied(0, 0);
    auto victim = bodied(30, 0);
    // An update before the meal, so that the one examined below is not the entity's first.
    eater->update(tick());
    eater->setGrowEat(true);  // the meal swells the shown size, which eases after the controllers
    eater->eatEntity(victim, eater, WorldHost::current());
    eater->setAlwaysDeadlyToGoo(true);
    // Read after the meal and before the update, so that both the check inside the controller and
    // the one after the update compare against the same starting size.
    const double shownBefore = eater->getDisplayArea();
    // The body sits at (3, 6) in physics units, which at 100/3 sprite units each is (100, 200).
    // The entity still has its old position until the update copies the body's.
    eater->getB2Body()->SetTransform(b2Vec2(3, 6), 0);  // as a step would have moved it

    // The order is checked from inside the controller, halfway through the update. Without this
    // flag those checks would pass unnoticed if the controller were not called.
    bool steered = false;
    eater->addController(std::make_shared<SteeringController>([&](ElementEntity* e) {
        steered = true;
        EXPECT_NEAR(e->getPos().x, 100, 1e-3) << "the position comes from the body first";
        EXPECT_NEAR(e->getPos().y, 200, 1e-3);
        EXPECT_GT(victim->getSettings().swallowTime, 0) << "the victims are swallowed before the controllers";
        EXPECT_EQ(e->getDisplayArea(), shownBefore) << "the size eases after the controllers";
        EXPECT_EQ(host.eatWarnings, 0) << "the eat warning comes last";
    }));
    eater->update(tick());
    EXPECT_TRUE(steered);
    EXPECT_GT(eater->getDisplayArea(), shownBefore);
    EXPECT_EQ(host.eatWarnings, 1);
}

TEST_F(EntityUpdateTest, OnlyAFallingTurnIsLimited) {
    const struct {
        // Only positive body speeds above the limit are cut: 20 becomes about 15.73, 15 lies under
        // the limit and stays, and -20 stays although it is just as fast the other way.
        float set, expected;
    } cases[] = {{20.0f, 15.725153f}, {-20.0f, -20.0f}, {15.0f, 15.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        auto e = bodied(0, 0);
        e->getB2Body()->SetAngularVelocity(c.set);
        e->update(tick());
        EXPECT_FLOAT_EQ(e->getB2Body()->GetAngularVelocity(), c.expected);
    }
}

TEST_F(EntityUpdateTest, ALifeLengthEndsTheFirstUpdatePastIt) {
    auto e = bodied(0, 0);
    e->setLifeLength(3);
    // The tick is 0.016 s, so 187 updates reach 2.992 s, just short of the 3 s life, and one more
    // crosses it.
    for (int i = 0; i < 187; ++i) e->update(tick());  // 2.992 s
    EXPECT_TRUE(e->getAlive());
    EXPECT_TRUE(e->getB2Body());
    e->update(tick());  // 3.008 s
    EXPECT_TRUE(e->getDead());
    EXPECT_TRUE(e->getRemoveFromEngine());
    // The body is already gone when the update returns, so callers must not keep a b2Body pointer
    // across an update that may end the life.
    EXPECT_FALSE(e->getB2Body());
}

TEST_F(EntityUpdateTest, OnlyAGooStaysOutsideTheLevelLongerThanFiveSeconds) {
    for (const bool goo : {false, true}) {
        SCOPED_TRACE(goo);
        auto e = bare(100);
        e->setPlayer(goo);
        // 312 ticks of 0.016 s make 4.992 s and the next makes 5.008 s, so the pair of checks
        // brackets the five-second limit by one update.
        e->setPos(ZGUI::Vector2d(level.edgeRight + 10, 0));  // wholly outside
        for (int i = 0; i < 312; ++i) e->update(tick());  // 4.992 s
        EXPECT_TRUE(e->getAlive());
        e->update(tick());  // 5.008 s
        EXPECT_EQ(e->getAlive(), goo);
        EXPECT_EQ(e->getRemoveFromEngine(), !goo);
    }
    auto back = bare(100);
    back->setPos(ZGUI::Vector2d(0, level.edgeBottom + 10));
    // 4.8 s outside, still under the limit, so the entity is alive when it returns. Coming back
    // sets the time to 0 instead of merely pausing it.
    for (int i = 0; i < 300; ++i) back->update(tick());
    back->setPos(ZGUI::Vector2d(0, level.edgeBottom));  // overlapping the edge counts as inside
    back->update(tick());
    EXPECT_EQ(back->getOutOfBoundsFor(), 0);
}

TEST_F(EntityUpdateTest, FreeTravelIsCappedAtTheSpeedFactorTimesTheWidth) {
    auto e = bodied(0, 0, 50);
    // The width is 50, so the factor 2 caps the speed at 100. The acceleration of 1000 widths
    // would add 1000 x 50 x 0.016 = 800 in this one step, so the cap decides the result. A target
    // right and down lies at -45 degrees.
    e->goToPos(tick(), ZGUI::Vector2d(1000, 1000), 2, 1000, false);
    EXPECT_NEAR(e->getVel().getR(), 100, 1e-3);
    EXPECT_NEAR(e->getVel().getTheta(), -45, 1e-3);
}

TEST_F(EntityUpdateTest, DirectedTravelPushesAlongTheBodysAngleWhereverItHasTurned) {
    // Angles of the body (degrees) from update to update, some held.
    auto e = bodied(0, 0, 50);
    e->setDirectedTravel(true);
    // The target stays straight below, so a push toward it would fail at these angles. The held
    // angles followed by changes would also expose a direction remembered from an earlier update.
    for (const double angle : {0.0, 0.0, 90.0, 90.0, 200.0, 33.0, 33.0, 0.0}) {
        SCOPED_TRACE(angle);
        b2Body* body = e->getB2Body();
        body->SetTransform(body->GetPosition(), float(ZGUI::PhysicsUnits::spriteToBox2dAngle(angle)));
        // The speed is cleared on each pass so that what is measured is a single push, 10 x 50 x
        // 0.016 = 8, well under the cap of 100.
        setVel(*e, ZGUI::Vector2d());
        e->goToPos(tick(), ZGUI::Vector2d(0, 1000), 2, 10, false);
        // One step of the acceleration, 10 widths a second squared.
        EXPECT_NEAR(e->getVel().getR(), 500 * 0.016, 1e-3);
        // The difference is taken round the circle, so a heading just below 360 still matches 0.
        EXPECT_NEAR(ZGUI::angleDifference(ZGUI::change0To360(e->getVel().getTheta()), angle), 0, 1e-3);
    }
}

TEST_F(EntityUpdateTest, InstantTurning) {
    const struct {
        double target, expected;
    } cases[] = {{3, 187.5}, {90, 360}, {357, -187.5}, {270, -360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto e = bodied(0, 0);
        e->setSmoothTurn(false);
        e->turnToAngle(tick(), c.target, 1000, 360);
        EXPECT_NEAR(e->getAngularVel(), c.expected, 1e-3);
    }
}

TEST_F(EntityUpdateTest, SmoothTurningAcceleratesAndStopsAtTheTarget) {
    auto e = bodied(0, 0);
    // The acceleration of 1000 gives 1000 x 0.016 = 16 degrees a second after one step, far from
    // the limit of 360.
    e->turnToAngle(tick(), 90, 1000, 360);
    EXPECT_NEAR(e->getAngularVel(), 16, 1e-3) << "one step of the acceleration";
    // Nearly there and slow: it stops on the target instead of overshooting.
    auto near = bodied(200, 0);
    // The angle conversion is used for a rate here. One step can change the turning speed by 16
    // degrees a second, more than the 5 it has, so it can be brought to rest at once.
    near->getB2Body()->SetAngularVelocity(float(ZGUI::PhysicsUnits::spriteToBox2dAngle(-5)));
    near->turnToAngle(tick(), 2, 1000, 360);
    EXPECT_EQ(near->getAngularVel(), 0);
}

TEST_F(EntityUpdateTest, AnEntityThatActsOnlyInWaterSteersUpTo10UnitsAboveTheLine) {
    level.sideScroll = true;
    level.waterLevel = 0;
    const struct {
        double y;
        bool steers;
    } cases[] = {{-10, true}, {-10.5, false}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        auto e = bodied(0, c.y);
        e->setApplyForceOnlyInWater(true);
        e->goToPos(tick(), ZGUI::Vector2d(1000, c.y), 2, 10, false);
        EXPECT_EQ(e->getVel().getR() > 0, c.steers);
    }
}

TEST_F(EntityUpdateTest, DirectedTravelDampsOnlyTheSidewaysSpeed) {
    const struct {
        double width, expectedSideways;
    } cases[] = {{50, 92}, {1000, 0}};  // 1 - 0.1 x 50 x 0.016; past zero it stops
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto e = bodied(0, 0, c.width);
        e->setDirectedTravel(true);
        setVel(*e, ZGUI::Vector2d(30, 100));
        e->update(tick());
        EXPECT_NEAR(e->getVel().x, 30, 1e-3);
        EXPECT_NEAR(e->getVel().y, c.expectedSideways, 1e-3);
    }
}

TEST_F(EntityUpdateTest, EnteringWaterHalvesTheSpeedOnce) {
    level.sideScroll = true;
    level.waterLevel = 0;
    auto e = bodied(0, 100);
    setVel(*e, ZGUI::Vector2d(100, 0));
    // An entity that begins below the line enters the water at its first update, so the halving
    // happens here and the damping is set along with it.
    e->update(tick());
    EXPECT_NEAR(e->getVel().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(e->getB2Body()->GetLinearDamping(), 2);
    // Box2D applies linear damping only during a world step, and none runs here, so any change
    // from 50 would be a second halving.
    e->update(tick());
    EXPECT_NEAR(e->getVel().x, 50, 1e-3) << "staying under water does not halve it again";

    auto above = bodied(200, -100);
    setVel(*above, ZGUI::Vector2d(100, 0));
    above->update(tick());
    EXPECT_NEAR(above->getVel().x, 100, 1e-3);
    EXPECT_FLOAT_EQ(above->getB2Body()->GetLinearDamping(), 0);
}

// At rest the heading counts as straight up: no tilt, and the push turns
// round only once the angle has passed 5 degrees to either side.
TEST_F(EntityUpdateTest, AWobblingEntityAtRestRocksBetweenFiveDegreesEitherSide) {
    auto e = bodied(0, 0);
    e->setWobble(true);
    int pushBefore = 0, turns = 0;
    double low = 0, high = 0;
    for (int i = 0; i < 600; ++i) {
        world->Step(float(dt()), 8, 3);
        // Cleared after the step and before the update, so the update finds the entity at rest
        // however the step moved it.
        setVel(*e, ZGUI::Vector2d());
        const double before = e->getAngularVel();
        e->update(tick());
        // The turning speed is compared just before and after the update, so the sign shows the
        // update's own push without the step's effect.
        const int push = e->getAngularVel() > before ? 1 : -1;
        const double tilt = ZGUI::angleDifference(e->getAngle(), 0);
        // Zero means no push has been seen yet; the first one only sets the direction to compare
        // with.
        if (pushBefore != 0 && push != pushBefore) {
            ++turns;
            EXPECT_GE(std::fabs(tilt), 5.0) << "the push turned round inside the swing at update " << i;
            EXPECT_EQ(push, tilt > 0 ? -1 : 1) << "it pushes back toward upright";
        }
        pushBefore = push;
        low = std::min(low, tilt);
        high = std::max(high, tilt);
    }
    EXPECT_GE(turns, 4);
    EXPECT_NEAR(low, -high, 0.5) << "the swing is even about upright";
}

TEST_F(EntityUpdateTest, TurningRoundAndSpinningPlayTheirLooks) {
    auto e = bodied(0, 0);
    e->addVisualRep(new TestLook(VisualRep::movement));
    e->addVisualRep(new TestLook(VisualRep::turn));
    e->addVisualRep(new TestLook(VisualRep::spin));
    e->addVisualRep(new TestLook(VisualRep::turn));
    e->calcOtherVars();
    e->setAllowTurn(true);
    e->turnToAngle(tick(), 150, 1000, 360);  // 150 degrees off: it turns round at once
    // The result is 180, not the requested 150: turning round swaps the facing in one go and flips
    // the picture.
    EXPECT_NEAR(e->getAngle(), 180, 1e-3);
    EXPECT_TRUE(e->getFlipY());
    // The looks are numbered from 0 in the order added, so the turn looks are 1 and 3.
    EXPECT_EQ(e->getSettings().currentVisualRep, 3) << "the last turn look stays current";

    auto s = bodied(200, 0);
    s->addVisualRep(new TestLook(VisualRep::movement));
    s->addVisualRep(new TestLook(VisualRep::spin));
    s->calcOtherVars();
    s->setAllowSpin(true);
    // The angle that sets off the spin lies between 100 and 120, and index 1 is the spin look.
    s->setAngle(100);
    s->spinIfNeeded();
    EXPECT_FALSE(s->getFlipY()) << "100 degrees from its side is not enough";
    s->setAngle(120);
    s->spinIfNeeded();
    EXPECT_TRUE(s->getFlipY());
    EXPECT_EQ(s->getSettings().currentVisualRep, 1);
}

TEST_F(EntityUpdateTest, TheUpdateSwitchesContinuousCollisionBackOn) {
    auto e = bodied(0, 0);
    // Switching it off therefore lasts only until the next update; a caller that wants it off
    // longer has to switch it off again.
    e->setContinuousCollision(false);
    e->update(tick());
    EXPECT_TRUE(e->getContinuousCollision());
}

TEST_F(EntityUpdateTest, TheLookFollowsTheMoveSpeed) {
    auto e = bodied(0, 0, 50);
    auto* slow = new TestLook(VisualRep::movement, "slow");
    // The bounds are in widths a second, so at width 50 a speed of 0 falls in the first range and
    // 100 / 50 = 2 in the second.
    slow->setMoveSpeedBounds(0, 1);
    auto* fast = new TestLook(VisualRep::movement, "fast");
    fast->setMoveSpeedBounds(1, 100);
    e->addVisualRep(slow);
    e->addVisualRep(fast);
    e->calcOtherVars();
    e->update(tick());
    EXPECT_EQ(e->getSettings().currentVisualRep, 0);
    setVel(*e, ZGUI::Vector2d(100, 0));  // 2 widths a second
    e->update(tick());
    EXPECT_EQ(e->getSettings().currentVisualRep, 1);
}

}  // namespace
