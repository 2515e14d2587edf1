// The path-following controller: the search for the nearest point, the
// start, the three ways of following, the end of a path that does not loop,
// and paths it cannot follow.
#include "world/ControllerPathFollow.h"
#include "world/EntityController.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"

#include "BehaviourFixture.h"
#include "LifeFixture.h"

#include <cmath>
#include <limits>

namespace {

class PathFollowTest : public LifeTest {
protected:
    // A follower of the type with priority 1 on the entity, started.
    std::shared_ptr<ControllerPathFollow> follower(ElementEntity& e, std::shared_ptr<ElementPath> path, int type,
                                                   bool loop = false, double aimAhead = 1) {
        auto c = std::make_shared<ControllerPathFollow>();
        c->setPriority(1);
        c->setPath(std::move(path));
        c->setType(type);
        c->setLoop(loop);
        c->setAimAheadOfEntity(aimAhead);
        // The controller needs its entity before postAddElement, which settles where on the path
        // it starts. The tests read the position and side offset right after this helper, so the
        // entity must already stand in its place when it is called.
        e.addController(c);
        c->postAddElement();
        return c;
    }
    // An entity without a body at the place: its turning point is its position.
    std::shared_ptr<SteeredEntity> at(double x, double y, double width = 30) {
        auto e = std::make_shared<SteeredEntity>();
        e->setWidth(width);
        e->setPos(ZGUI::Vector2d(x, y));
        entities.push_back(e);
        return e;
    }
    static double length(const ElementPath& p) { return p.getPath()->getLength(); }
    // The place on a path is a fraction of its length, 0 at the start and 1 at the end, as in the
    // controller's own position.
    static ZGUI::Vector2d pos(const ElementPath& p, double f) { return p.getPath()->getPos(f); }

    // 1000 units to the right, a closed square of 1600 units (its first and
    // last point the same), and a hairpin whose way back is shorter.
    std::shared_ptr<ElementPath> line = straightPath("line", {{0, 0}, {1000, 0}});
    std::shared_ptr<ElementPath> square = straightPath("square", {{0, 0}, {400, 0}, {400, 400}, {0, 400}, {0, 0}});
};

TEST_F(PathFollowTest, TheSearchFindsTheNearestPointOfAStraightPath) {
    for (double x : {0.0, 123.0, 500.0, 877.0, 999.0}) {
        for (double y : {-30.0, 30.0}) {
            auto e = at(x, y);
            auto c = follower(*e, line, 1);
            const ZGUI::Vector2d found = pos(*line, c->findClosestPosOnPath());
            // The search ends on a sample close to the nearest point and not on the point itself,
            // hence 1.5 units of tolerance on a path of 1000. The y is exact because every sample
            // lies on the line.
            EXPECT_NEAR(found.x, x, 1.5) << x << ", " << y;
            EXPECT_NEAR(found.y, 0, 1e-9);
        }
    }
    auto before = at(-100, 0);
    EXPECT_EQ(follower(*before, line, 1)->findClosestPosOnPath(), 0);
    auto beyond = at(1100, 0);
    EXPECT_GT(follower(*beyond, line, 1)->findClosestPosOnPath(), 0.999);
}

TEST_F(PathFollowTest, APathOfTenUnitsOrLessIsNotSearched) {
    struct Case {
        double to;
        bool searched;
    };
    // The entity stands at the far end in both cases, so a search has to give a fraction near 1.
    // The path of 9 units gives 0 all the same, the one of 12 units is searched.
    for (const Case& c : {Case{9, false}, Case{12, true}}) {
        auto path = straightPath("short", {{0, 0}, {c.to, 0}});
        ASSERT_EQ(length(*path) > 10, c.searched) << length(*path);
        auto e = at(c.to, 0);
        const double found = follower(*e, path, 1)->findClosestPosOnPath();
        if (c.searched)
            EXPECT_GT(found, 0.9) << c.to;
        else
            EXPECT_EQ(found, 0) << c.to;
    }
}

TEST_F(PathFollowTest, OnALoopTheFirstSampleStandsForTheEndPoint) {
    for (bool loop : {true, false}) {
        auto e = at(0, 0);  // the square's start, which is also its end
        auto c = follower(*e, square, 1, loop);
        // The start and the end of the square are the same point, so 0 and 1 are equally near.
        // With a loop the answer is 1 and without one 0. Callers must be ready for 1 and wrap it.
        EXPECT_EQ(c->findClosestPosOnPath(), loop ? 1.0 : 0.0) << loop;
    }
}

TEST_F(PathFollowTest, TheFirstPassSamplesElevenFractionsATenthApart) {
    // The entity lies 45 units from the way out, between two of the first
    // pass's samples there (200 units apart), and 55 units from the way
    // back right at its sample 0.9: the scan stays with the way back.
    auto hairpin = straightPath("hairpin", {{0, 0}, {1000, 0}, {1000, 100}, {100, 100}});
    double d = 0;
    // The fraction is added up in tenths as the samples are, because nine additions of 0.1 do not
    // give exactly the double 0.9. On 2000 units it lies at 1800: 1000 out, 100 across and 700
    // back, which is x = 300.
    for (int i = 0; i < 9; ++i) d += 0.1;
    const ZGUI::Vector2d sample = pos(*hairpin, d);
    ASSERT_NEAR(sample.x, 300, 10);
    ASSERT_EQ(sample.y, 100);
    auto e = at(sample.x, 45);

    double nearest = std::numeric_limits<double>::max(), nearestAt = 0;
    // A fine scan of the whole path finds the true nearest point, to prove that the search settles
    // for another one. The samples on the way out nearest to the entity are at x 200 and 400,
    // about 110 units away, so the 55 units at sample 0.9 win the first pass.
    for (int i = 0; i <= 100000; ++i) {
        const double r = (e->getPos() - pos(*hairpin, i / 100000.0)).getR();
        if (r < nearest) nearest = r, nearestAt = i / 100000.0;
    }
    ASSERT_NEAR(nearest, 45, 0.1);
    ASSERT_LT(nearestAt, 0.2) << "the nearest point is on the way out";

    const double found = follower(*e, hairpin, 1)->findClosestPosOnPath();
    EXPECT_NEAR(found, 0.9, 0.01);
    EXPECT_NEAR((e->getPos() - pos(*hairpin, found)).getR(), 55, 0.5);
}

TEST_F(PathFollowTest, OfTwoEquallyNearSamplesTheEarlierIsKept) {
    // A hairpin whose ways out and back are 100 apart: the first pass's
    // samples 0.1 and 0.9 lie across from each other near x 210; an entity
    // half-way between them, at exactly the same distance from both.
    auto hairpin = straightPath("hairpin", {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}});
    // The path is 2100 units long. Sample 0.1 lies 210 along the way out and sample 0.9 at 1890,
    // which is 790 into the way back, so both are near x = 210.
    double d9 = 0;
    for (int i = 0; i < 9; ++i) d9 += 0.1;
    const ZGUI::Vector2d a = pos(*hairpin, 0.1), b = pos(*hairpin, d9);
    ASSERT_NEAR(a.x, b.x, 5);
    double x = (a.x + b.x) / 2;
    const auto gap = [&](double px, const ZGUI::Vector2d& s) { return (ZGUI::Vector2d(px, 50) - s).getR(); };
    int tries = 0;
    // Rounding keeps the middle from being exactly as far from both samples, so x moves one double
    // at a time towards the farther one until the distances are equal. The number of tries is
    // bounded, as such a place need not exist.
    while (gap(x, a) != gap(x, b) && tries++ < 10000)
        x = std::nextafter(x, gap(x, a) > gap(x, b) ? a.x : b.x);
    ASSERT_EQ(gap(x, a), gap(x, b)) << "no place at exactly the same distance";

    auto e = at(x, 50);
    const double found = follower(*e, hairpin, 1)->findClosestPosOnPath();
    EXPECT_LT(found, 0.2) << "the way out, sampled first";
}

TEST_F(PathFollowTest, TypeTwoKeepsTheSideItStartedOn) {
    struct Case {
        const char* name;
        bool headingRight;
        double y;
        double offset;  // positive to the right of travel
    };
    const Case cases[] = {
        {"below a path heading right", true, 20, 20},
        {"above a path heading right", true, -20, -20},
        {"below a path heading left", false, 20, -20},
    };
    // The y axis points down, so an entity at y = 20 is to the right of a path heading right and
    // to the left of one heading left: the same place gives 20 and -20.
    for (const Case& c : cases) {
        auto path = c.headingRight ? line : straightPath("back", {{1000, 0}, {0, 0}});
        auto e = bodied<SteeredEntity>(400, c.y, 30);
        auto f = follower(*e, path, 2);
        EXPECT_NEAR(f->getSideOffset(), c.offset, 1e-6) << c.name;
        // The target lies the entity's width ahead, 30 units from 400, which is 430 or, heading
        // left, 370. It is then moved sideways by the offset, which puts it at the entity's own y.
        f->doControl(tick());
        ASSERT_EQ(e->calls.size(), 1u);
        EXPECT_NEAR(e->calls[0].target.y, c.y, 1e-6) << c.name << ": steered to a point as far from the path";
        EXPECT_NEAR(e->calls[0].target.x, c.headingRight ? 430 : 370, 1.5) << c.name;
    }
}

TEST_F(PathFollowTest, TypeOneAimsItsWidthTimesAimAheadAlongThePath) {
    auto e = bodied<SteeredEntity>(400, 10, 30);
    auto f = follower(*e, line, 1);
    f->doControl(tick());
    ASSERT_EQ(e->calls.size(), 1u);
    const SteeredEntity::Call& call = e->calls[0];
    // The target is 400 + 30 x 1 = 430 on the path itself: unlike type 2, the 10 units the entity
    // stands off are not kept. The speed and acceleration below are the defaults, as the helper
    // sets neither.
    EXPECT_NEAR(call.target.x, 430, 1.5);
    EXPECT_NEAR(call.target.y, 0, 1e-9);
    EXPECT_EQ(call.speed, 2);
    EXPECT_EQ(call.accel, 10);
    EXPECT_TRUE(call.turnFirst);

    // The square's last side comes down to its start at 0, 0. Of the 30 units ahead, 10 use up
    // that side and 20 go along the first one, so the aim is near x = 20.
    auto nearEnd = bodied<SteeredEntity>(0, 10, 30);  // 10 units before the square's end
    auto around = follower(*nearEnd, square, 1, true);
    around->doControl(tick());
    ASSERT_EQ(nearEnd->calls.size(), 1u);
    EXPECT_GT(nearEnd->calls[0].target.x, 5) << "the aim wraps past the end to the start";
    EXPECT_LT(nearEnd->calls[0].target.x, 30);
    EXPECT_NEAR(nearEnd->calls[0].target.y, 0, 1e-9);
}

TEST_F(PathFollowTest, APathThatDoesNotLoopIsGivenUpPastNinetySixHundredths) {
    const double l = length(*line);
    // The two places lie half a hundredth, about five units, on either side of 0.96, more than the
    // search can be off by.
    auto e = at(0.955 * l, 0);
    auto f = follower(*e, line, 1);
    f->doControl(tick());
    EXPECT_FALSE(f->getFinished());
    EXPECT_EQ(f->getPriority(), 1);

    e->setPos(ZGUI::Vector2d(0.965 * l, 0));
    f->doControl(tick());
    EXPECT_TRUE(f->getFinished());
    EXPECT_EQ(f->getPriority(), 0);

    // This place alone would be good to follow. That the priority stays 0 shows that the end is
    // remembered and not worked out anew, so other controllers keep their turn.
    e->setPos(ZGUI::Vector2d(100, 0));
    f->doControl(tick());
    EXPECT_TRUE(f->getFinished()) << "for good, even pushed back along the path";
    EXPECT_EQ(f->getPriority(), 0);
}

TEST_F(PathFollowTest, TypeZeroCarriesItsTargetAtMaxSpeedTimesWidth) {
    auto e = bodied(0, 0, 50);
    auto f = follower(*e, line, 0);
    const double l = length(*line);
    for (int i = 1; i <= 10; ++i) {
        f->doControl(tick());
        // The width 50 gives 100 units a second, so an update of 0.016 s carries the target 1.6
        // units, whatever the body does meanwhile.
        EXPECT_NEAR(f->getPosition() * l, 100 * dt() * i, 1e-9) << "100 units a second";
    }
    // Ended when (1 - position) x length drops below 40.
    int updates = 10;
    // From 1000 units down to the last 40 at 1.6 an update takes about 600 updates. The upper
    // limit ends the loop should the follower never finish.
    while (!f->getFinished() && updates < 100000) {
        f->doControl(tick());
        ++updates;
    }
    EXPECT_NEAR(updates, (l - 40) / (100 * dt()), 1.0);
}

TEST_F(PathFollowTest, TypeZeroNeverSetsASpeedAboveOneAndAHalfTimesItsOwn) {
    auto e = bodied(0, 500, 50);  // far off the path
    auto f = follower(*e, line, 0);
    f->doControl(tick());
    // The target is 500 units away, far more than one update can cover, so the speed is cut to 1.5
    // times the 100 units a second it follows at. Half a unit off the path, the way to the target
    // is about 1.7 units, which needs some 105 a second and stays under that limit.
    EXPECT_NEAR(e->getVel().getR(), 150, 1e-3);
    auto near = bodied(0, 0.5, 50);  // half a unit off: the step to the target is short
    auto g = follower(*near, line, 0);
    g->doControl(tick());
    EXPECT_LT(near->getVel().getR(), 150);
}

TEST_F(PathFollowTest, TypeZeroTurnsTheBodyAtMostFourHundredDegreesASecond) {
    struct Case {
        double bodyAngle;  // degrees; the path heads at 0
        double spin;       // degrees a second
    };
    // The turn takes the shorter way and would be done in one update of 0.016 s: from 355 it is 5
    // degrees forward, 5 / 0.016 = 312.5, and from 2 it is -125. From 350 it would be 625, so the
    // limit of 400 applies.
    const Case cases[] = {{350, 400}, {355, 312.5}, {0, 0}, {10, -400}, {2, -125}};
    for (const Case& c : cases) {
        auto e = bodied(0, 0, 50);
        e->getB2Body()->SetTransform(e->getB2Body()->GetPosition(),
                                     float(ZGUI::PhysicsUnits::spriteToBox2dAngle(c.bodyAngle)));
        auto f = follower(*e, line, 0);
        f->doControl(tick());
        EXPECT_NEAR(e->getB2Body()->GetAngularVelocity(), ZGUI::PhysicsUnits::spriteToBox2dAngle(c.spin), 1e-3)
            << c.bodyAngle;
    }
}

TEST_F(PathFollowTest, ALoopIsFollowedRoundAndRound) {
    auto e = bodied(0, 0, 50);
    auto f = follower(*e, square, 0, true);
    ASSERT_EQ(f->getPosition(), 0) << "placed at the start";
    int wraps = 0;
    double previous = f->getPosition();
    for (int i = 0; i < 2500; ++i) {  // 40 s: two and a half rounds of 1600 units at 100 a second
        run(1, {e});
        ASSERT_GE(f->getPosition(), 0);
        ASSERT_LT(f->getPosition(), 1);
        // The position grows with every update, so it can be lower than before just when it has
        // passed the end. 4000 units on a path of 1600 are two and a half rounds, so that happens
        // twice.
        wraps += f->getPosition() < previous;
        previous = f->getPosition();
    }
    EXPECT_EQ(wraps, 2);
    EXPECT_FALSE(f->getFinished());
    EXPECT_EQ(f->getPriority(), 1);
}

TEST_F(PathFollowTest, AFollowerPlacedAtItsLoopsStartFollowsIt) {
    auto e = bodied<SteeredEntity>(0, 0, 30);
    auto f = follower(*e, square, 1, true);
    EXPECT_EQ(f->findClosestPosOnPath(), 1.0) << "the search gives the end point";
    // The search says 1 and the follower keeps 0, the same point of the square. The stored
    // position stays below 1, so the follower starts out along the first side and does not stand
    // at an end.
    EXPECT_EQ(f->getPosition(), 0.0) << "stored wrapped";
    EXPECT_EQ(f->getPriority(), 1);
    run(120, {e});
    EXPECT_EQ(e->getActiveController(), f);
    EXPECT_GT(e->getPos().x, 50) << "it went along the square's first side";
    EXPECT_NEAR(e->getPos().y, 0, 5);
}

TEST_F(PathFollowTest, ThePriorityAndTheFirstPriority) {
    auto e = at(100, 0);
    // The controller is made without the helper, which would set its priority to 1 and hide the
    // default.
    auto f = std::make_shared<ControllerPathFollow>();
    f->setPath(line);
    e->addController(f);
    f->postAddElement();
    EXPECT_EQ(f->getPriority(), 0) << "priority 0 by default";
    f->update(tick(), true, nullptr);
    EXPECT_EQ(f->getPriority(), 0.55) << "in first mode";
    // First mode has to be left before the next check, because in it getPriority gives the first
    // priority and would not show what setPriority did.
    f->update(tick(), false, nullptr);
    f->setPriority(-1);
    EXPECT_EQ(f->getPriority(), 0) << "a negative priority is ignored";
    f->setFirstPriority(-1);
    f->update(tick(), true, nullptr);
    EXPECT_EQ(f->getPriority(), 0.55);
}

TEST_F(PathFollowTest, WithoutAPathToFollowItNeverSteers) {
    struct Case {
        const char* name;
        std::shared_ptr<ElementPath> path;
        int type;
    };
    const Case cases[] = {
        {"no path", nullptr, 1},
        {"no control points", straightPath("none", {}), 1},
        {"one control point", straightPath("one", {{5, 5}}), 1},
        {"one control point, carried", straightPath("one", {{5, 5}}), 0},
    };
    for (const Case& c : cases) {
        auto e = bodied<SteeredEntity>(0, 0, 30);
        auto f = follower(*e, c.path, c.type);
        EXPECT_EQ(f->getPriority(), 0) << c.name;
        EXPECT_EQ(f->findClosestPosOnPath(), 0) << c.name;
        // The controller is driven by hand as well as through the entity: with priority 0 it does
        // not get its turn in run, and doControl must bear a missing path by itself.
        f->doControl(tick());
        run(10, {e});
        EXPECT_TRUE(e->calls.empty()) << c.name;
        EXPECT_EQ(e->getVel().getR(), 0) << c.name;
        EXPECT_EQ(f->getPosition(), 0) << c.name;
        // A path of a single point has no length to divide by, and a NaN in the body's position
        // would spread to everything computed from it.
        EXPECT_FALSE(std::isnan(e->getPos().x)) << c.name;
    }
}

TEST_F(PathFollowTest, TypeZeroWithoutABodyAndUnknownTypesSteerNothing) {
    auto bare = at(100, 0);
    auto carried = follower(*bare, line, 0);
    const double start = carried->getPosition();
    carried->doControl(tick());
    // Type 0 moves a body, so without one even its place on the path must stand still. Otherwise
    // the target would run ahead of an entity that cannot follow.
    EXPECT_EQ(carried->getPosition(), start) << "not carried on";

    auto e = bodied<SteeredEntity>(100, 20, 30);
    auto odd = follower(*e, line, 3);
    run(10, {e});
    // The choice between controllers goes by priority and does not look at the type. An unknown
    // type thus takes the turn and leaves the entity where it is.
    EXPECT_EQ(e->getActiveController(), odd) << "it still wins by priority";
    EXPECT_TRUE(e->calls.empty());
    EXPECT_EQ(e->getVel().getR(), 0);
}

}  // namespace
