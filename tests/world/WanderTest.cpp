// The wandering-direction controller: where its headings fall, when it
// draws new ones, and where it steers.
#include "world/ControllerMoveDirection.h"
#include "zgui/core/Functions.h"

#include "BehaviourFixture.h"
#include "LifeFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// The Random instance is dropped before and after each test, so the state of the generator does
// not carry over from one test to the next.
class WanderTest : public LifeTest {
protected:
    WanderTest() { ZGUI::Random::deleteInstance(); }
    ~WanderTest() override { ZGUI::Random::deleteInstance(); }

    // A wanderer of those settings on a steered entity with a body, started.
    std::shared_ptr<ControllerMoveDirection> wanderer(SteeredEntity& e, double base, double variation = 0,
                                                      double minPeriod = -1, double maxPeriod = -1) {
        // The settings go in before the controller is added and started, because the start draws
        // the first heading, and the first period if there is one, from them. The default periods
        // of -1 mean the heading is never changed.
        auto c = std::make_shared<ControllerMoveDirection>();
        c->setBaseDirection(base);
        c->setDirectionVariation(variation);
        c->setChangeDirectionMinPeriod(minPeriod);
        c->setChangeDirectionMaxPeriod(maxPeriod);
        e.addController(c);
        c->postAddElement();
        return c;
    }
};

TEST_F(WanderTest, NewHeadingsFallWithinTheSpreadAroundTheBase) {
    struct Case {
        const char* name;
        double base, variation;
        std::function<bool(double)> allowed;
    };
    // The ranges are those of the heading after it is brought into 0 to 360. For 350 +- 20 the top
    // end 370 becomes 10, so the allowed part is two arcs joined by "or"; for -90 +- 5 the low end
    // -95 becomes 265.
    const std::vector<Case> cases = {
        {"350 +- 20 wraps past 360", 350, 20, [](double d) { return d >= 330 || d <= 10; }},
        {"no variation", 90, 0, [](double d) { return d == 90; }},
        {"the whole circle", 0, 180, [](double d) { return d >= 0 && d < 360; }},
        {"a negative base", -90, 5, [](double d) { return d >= 265 && d <= 275; }},
    };
    for (const Case& c : cases) {
        ControllerMoveDirection wander;
        wander.setBaseDirection(c.base);
        wander.setDirectionVariation(c.variation);
        int low = 0, high = 0;
        for (int i = 0; i < 2000; ++i) {
            const double d = wander.calcNewDirection();
            ASSERT_TRUE(d >= 0 && d < 360) << c.name << ": " << d;
            ASSERT_TRUE(c.allowed(d)) << c.name << ": " << d;
            low += d < 180;
            high += d >= 180;
        }
        // Only the first case has a variation of 20. Its headings of 0 to 10 count as low and
        // those from 330 up as high, so a spread that stopped at 360 instead of wrapping would
        // leave low at 0.
        if (c.variation == 20) {
            EXPECT_TRUE(low > 0 && high > 0) << "both sides of 0 are reached";
        }
    }
}

TEST_F(WanderTest, EachNewHeadingTakesOneDrawEvenWithoutVariation) {
    for (double variation : {0.0, 20.0}) {
        ControllerMoveDirection wander;
        // A draw skipped at variation 0 would shift every later number of the shared sequence, so
        // the count has to be the same for both settings.
        wander.setDirectionVariation(variation);
        EXPECT_EQ(drawsTaken([&] { wander.calcNewDirection(); }), 1) << variation;
    }
}

TEST_F(WanderTest, TheDefaultsDrawOneHeadingAndNeverChangeIt) {
    auto e = bodied<SteeredEntity>(0, 0, 40);
    std::shared_ptr<ControllerMoveDirection> c;
    EXPECT_EQ(drawsTaken([&] { c = wanderer(*e, 45); }), 1) << "the start draws the heading only";
    EXPECT_EQ(c->getDirection(), 45);
    EXPECT_EQ(drawsTaken([&] {
                  for (int i = 0; i < 300; ++i) c->doControl(tick());
              }),
              0)
        << "no new heading, no period";
    run(300, {e});
    EXPECT_EQ(c->getDirection(), 45);
    EXPECT_EQ(c->getTimeToNextChange(), 0) << "no time is counted";
    // 300 direct calls of doControl and 300 updates through the entity make the 600.
    EXPECT_EQ(e->calls.size(), 600u) << "it steered every time";
}

TEST_F(WanderTest, PeriodsOfZeroGiveANewHeadingEveryUpdate) {
    auto e = bodied<SteeredEntity>(0, 0, 40);
    auto c = wanderer(*e, 0, 180, 0, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(drawsTaken([&] { c->doControl(tick()); }), 2) << "a heading and a period each time";
    std::vector<double> headings;
    for (int i = 0; i < 20; ++i) {
        c->doControl(tick());
        headings.push_back(c->getDirection());
    }
    // std::unique drops only equal neighbours, so the headings are sorted first; it returns the
    // old end exactly when nothing was dropped. With a variation of 180, a repeat would point to
    // an update that kept its heading.
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(std::unique(headings.begin(), headings.end()), headings.end()) << "twenty different headings";
}

TEST_F(WanderTest, AHeadingLastsItsPeriodOfSteeringOnly) {
    auto e = bodied<SteeredEntity>(0, 0, 40);
    auto rival = std::make_shared<EntityController>();
    rival->setPriority(1.0);  // above the wanderer's 0.5: the wanderer does not steer
    e->addController(rival);
    auto c = wanderer(*e, 0, 180, 2, 5);
    // The start has already drawn this period. It is kept to show that it stands still while the
    // rival steers and then runs its full length.
    const double first = c->getTimeToNextChange();
    ASSERT_GE(first, 2);
    ASSERT_LE(first, 5);
    run(1000, {e});
    EXPECT_EQ(c->getTimeToNextChange(), first) << "no time counted while another controller steers";
    EXPECT_TRUE(e->calls.empty());

    // Now below the wanderer's 0.5, the rival gives up the steering and the wanderer's countdown
    // begins.
    rival->setPriority(0.0);
    std::vector<int> changes;  // the updates at which a new heading came
    double heading = c->getDirection();
    for (int i = 1; i <= 2000; ++i) {
        run(1, {e});
        // A change is seen only as a different value, which serves here because a variation of 180
        // makes two equal headings in a row very unlikely.
        if (c->getDirection() != heading) changes.push_back(i);
        heading = c->getDirection();
    }
    ASSERT_GE(changes.size(), 5u);
    // Updates are counted from 1 at the handover, so the first change comes after about first /
    // dt() of them, give or take one since it can fall only on a whole update.
    EXPECT_NEAR(changes[0], first / dt(), 1) << "the first period, counted from its start";
    for (size_t i = 1; i < changes.size(); ++i) {
        // The gap in updates becomes seconds. The lower bound allows only for rounding, the upper
        // one for a whole step, since a period that runs out between two updates ends at the later
        // one.
        const double lasted = (changes[i] - changes[i - 1]) * dt();
        EXPECT_GE(lasted, 2 - 1e-9);
        EXPECT_LE(lasted, 5 + dt());
    }
}

TEST_F(WanderTest, AMaximumBelowTheMinimumStillBoundsThePeriod) {
    auto e = bodied<SteeredEntity>(0, 0, 40);
    // Each start draws one period, so fifty wanderers give fifty samples of the range from 2 to 5.
    for (int i = 0; i < 50; ++i) {
        auto c = wanderer(*e, 0, 0, 5, 2);
        EXPECT_GE(c->getTimeToNextChange(), 2);
        EXPECT_LE(c->getTimeToNextChange(), 5);
    }
}

TEST_F(WanderTest, ItSteersTowardThePointAHundredUnitsAheadInItsHeading) {
    struct Case {
        double heading;
        ZGUI::Vector2d ahead;  // y points down the screen
    };
    // With y pointing down, heading 90 goes up the screen: from (30, 40) the target is (30, -60).
    const Case cases[] = {{0, {100, 0}}, {90, {0, -100}}, {180, {-100, 0}}, {270, {0, 100}}};
    for (const Case& c : cases) {
        auto e = bodied<SteeredEntity>(30, 40, 40);
        // No variation is passed, so the heading drawn at the start is exactly the base.
        auto wander = wanderer(*e, c.heading);
        wander->setMaxSpeed(2);
        wander->setAccel(7);
        wander->doControl(tick());
        ASSERT_EQ(e->calls.size(), 1u);
        const SteeredEntity::Call& call = e->calls[0];
        EXPECT_NEAR(call.target.x, 30 + c.ahead.x, 1e-9) << c.heading;
        EXPECT_NEAR(call.target.y, 40 + c.ahead.y, 1e-9) << c.heading;
        EXPECT_EQ(call.speed, 2);
        EXPECT_EQ(call.accel, 7);
        EXPECT_TRUE(call.turnFirst);
    }
}

TEST_F(WanderTest, EachNewHeadingSteersTowardItsOwnPoint) {
    // One wanderer turned from heading to heading, some held for a while.
    auto e = bodied<SteeredEntity>(30, 40, 40);
    auto wander = wanderer(*e, 0);
    // Repeated headings check that the point holds while nothing changes, and each switch that a
    // point worked out for the earlier heading is not used again.
    const double headings[] = {0, 0, 90, 90, 90, 180, 45, 0, 270};
    for (const double heading : headings) {
        wander->setDirection(heading);
        // Emptied each round, so that calls[0] is the call of this heading.
        e->calls.clear();
        wander->doControl(tick());
        ASSERT_EQ(e->calls.size(), 1u);
        ZGUI::Vector2d ahead;
        ahead.setPolar(100, heading);
        const ZGUI::Vector2d expected = e->getPos() + ahead;
        EXPECT_EQ(e->calls[0].target.x, expected.x) << heading;
        EXPECT_EQ(e->calls[0].target.y, expected.y) << heading;
    }
}

TEST_F(WanderTest, MaxSpeedTwoAtWidthFortyTravelsAtMostEightyUnitsASecond) {
    auto e = bodied<SteeredEntity>(0, 0, 40);
    // No speed is set here, so the controller's own default of 2 applies: 2 times the width of 40
    // gives the limit of 80.
    wanderer(*e, 30);
    double fastest = 0;
    for (int i = 0; i < 300; ++i) {
        run(1, {e});
        fastest = std::max(fastest, e->getVel().getR());
    }
    EXPECT_LE(fastest, 80 + 1e-3);
    // The lower bound shows that the entity really gets up to the limit, which a body standing
    // still would also keep under.
    EXPECT_GT(fastest, 79);
    EXPECT_NEAR(ZGUI::change0To360(e->getVel().getTheta()), 30, 0.5) << "in its heading";
}

}  // namespace
