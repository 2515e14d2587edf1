// The anti-stuck tracker: its trail, the zones it reads the trail with, the
// squeeze directions its static contacts give, the reduced body and its end.
#include "world/EntityTracker.h"
#include "world/Trapezoid.h"
#include "zgui/core/PhysicsUnits.h"

#include "ComponentScene.h"

#include <cmath>
#include <vector>

namespace {

using ZGUI::Vector2d;

// Records from 60 units along the direction back to the origin, 5 apart, as
// wide as given: the entity was further along and came back.
void cameBackFrom(EntityTracker& tracker, double degrees, double width = 40, double reach = 60) {
    // Runs from far to near because the tracker keeps its newest record first: the origin has to
    // be the last one added. Steps of 5 are over the tracker's minimum of 4, so none is dropped,
    // and a reach of 60 leaves 13 records.
    for (double k = reach; k >= 0; k -= 5) tracker.updatePos(ComponentScene::along({0, 0}, degrees, k), width);
}

// A goo 40 wide at the origin between static circles of radius 10, each
// overlapping it by 1 unit, at the given directions.
struct Wedge {
    // The radii add up to 20 + 10 = 30 and the centres are 29 apart, which gives the overlap of 1.
    // By default the walls stand left and right and the steering points up, since y grows
    // downwards.
    explicit Wedge(const std::vector<double>& walls = {180, 0}, Vector2d steering = {0, -1}) {
        goo = scene.entity({0, 0}, 40);
        goo->createEntityTracker();
        tracker = goo->getEntityTracker();
        for (double d : walls) statics.push_back(scene.staticCircle(ComponentScene::along({0, 0}, d, 29), 10));
        tracker->setAttemptedTravelDirection(steering);
    }
    // The entity's update as far as the tracker: the position from the body,
    // then the tracker.
    void update() {
        // The contacts have to exist before the tracker looks for squeeze directions, and the
        // goo's position has to match its body. Hence the order: collide, take the position,
        // update the tracker.
        scene.collide();
        ComponentScene::takePosition(*goo);
        tracker->update(goo.get(), installedTick());
    }
    void removeWalls() {
        for (b2Body* b : statics) scene.world->DestroyBody(b);
        // The pointers are dropped together with the bodies, since the world has freed them.
        statics.clear();
    }
    Vector2d bodyPos() const { return ZGUI::PhysicsUnits::box2dToSprite(goo->getB2Body()->GetPosition()); }

    // Declared first so that it is destroyed last: the goo's body lives in this scene's world.
    ComponentScene scene;
    std::shared_ptr<ElementEntity> goo;
    EntityTracker* tracker = nullptr;
    std::vector<b2Body*> statics;
};

using TrackerTest = ComponentTest;

TEST_F(TrackerTest, TheTrailKeepsRecordsFourUnitsApartAndAtMost6000) {
    EntityTracker t;
    t.updatePos({0, 0}, 10);
    t.updatePos({3.99, 0}, 10);
    EXPECT_EQ(t.getPositions().size(), 1u) << "less than 4 units from the newest is not recorded";
    t.updatePos({0, 4}, 12);
    ASSERT_EQ(t.getPositions().size(), 2u) << "exactly 4 is";
    EXPECT_EQ(t.getPositions().front().pos.y, 4) << "newest first";
    EXPECT_EQ(t.getPositions().front().width, 12);

    EntityTracker full;
    // Points exactly 4 apart are all recorded, so the trail fills to its limit with x = 0 as the
    // oldest. One more at 24000 pushes that one out and leaves x = 4 at the back.
    for (int i = 0; i < EntityTracker::kMaxPositions; ++i) full.updatePos({4.0 * i, 0}, 10);
    ASSERT_EQ(full.getPositions().size(), 6000u);
    EXPECT_EQ(full.getPositions().back().pos.x, 0);
    full.updatePos({4.0 * 6000, 0}, 10);
    ASSERT_EQ(full.getPositions().size(), 6000u) << "the 6001st drops the oldest";
    EXPECT_EQ(full.getPositions().back().pos.x, 4);
    EXPECT_EQ(full.getPositions().front().pos.x, 24000);
}

TEST_F(TrackerTest, AZoneHoldsOnlyWhatLiesStrictlyInsideItsEdges) {
    Trapezoid t;
    // 10 wide at the top and 18 at the bottom. The right edge runs from (10, 0) to (14, 10), so it
    // is at x = 12 for y = 5 and at x = 13.8 for y = 9.5, which puts 12.9 inside.
    const Vector2d corners[] = {{0, 0}, {10, 0}, {14, 10}, {-4, 10}};
    for (int i = 0; i < 4; ++i) t.setCorner(i, corners[i]);
    t.setBroadPhase();
    struct Case {
        const char* name;
        Vector2d point;
        bool inside;
    };
    const Case cases[] = {
        {"middle", {5, 5}, true},       {"near a slanted edge", {12.9, 9.5}, true},
        {"on the top edge", {5, 0}, false}, {"on a slanted edge", {12, 5}, false},
        {"a corner", {14, 10}, false},  {"just outside", {5, -0.01}, false},
        {"far away", {500, 500}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(t.contains(c.point), c.inside) << c.name;
    // The cross product 10 * 1 - 0 * 0. Its sign tells the side and it is 0 on the line, which is
    // why points on an edge can be told from those inside.
    EXPECT_EQ(Trapezoid::pointSideOfLine({0, 0}, {10, 0}, {0, 1}), 10);
}

TEST_F(TrackerTest, TheTrailReadsAsPushedBackOnlyThroughTheNearMiddleAndFarZones) {
    struct Case {
        const char* name;
        double farWidth;     // records 31 to 71 along
        double middleWidth;  // records 1 to 31 along
        double reach;        // how far along the trail went
        double side;         // the trail's direction off the squeeze direction
        bool result;
    };
    const Case cases[] = {
        {"came back from 60 along", 40, 40, 60, 0, true},
        {"exactly half as wide back then", 20, 20, 60, 0, true},
        {"far records less than half as wide", 19.9, 40, 60, 0, false},
        {"a narrow middle record ends the walk, wider ones beyond it count for nothing", 40, 19.9, 60, 0, false},
        {"never went further than 30", 40, 40, 30, 0, false},
        {"came from the other side", 40, 40, 60, 180, false},
    };
    // Slanted directions and a centre away from the origin make sure the zones are turned and
    // moved with the goo, not just laid along an axis.
    for (const double angle : {0.0, 90.0, 200.0, 315.0})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle));
            EntityTracker t;
            for (double k = c.reach; k >= 0; k -= 5) {
                // With a reach of 60, the records at 60 to 35 get the far width, those at 30 to 5
                // the middle width, and the one at 0 the goo's own 40. With a reach of 30 no
                // record falls in the far zone.
                const double w = k > 31 ? c.farWidth : k > 1 ? c.middleWidth : 40;
                t.updatePos(ComponentScene::along({100, -50}, angle + c.side, k), w);
            }
            // The last argument is the width the records are held against: half of 40 is 20, so 20
            // passes and 19.9 fails.
            EXPECT_EQ(t.beenHereInversed({100, -50}, angle, 20, 40), c.result);
        }
}

TEST_F(TrackerTest, TheTravelDirectionComesFromTheSteeringElseTheTrail) {
    EntityTracker t;
    auto near = [](Vector2d a, Vector2d b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; };
    EXPECT_TRUE(near(t.getCurrentTravelDirection({0, 0}, 80), {1, 0})) << "at first (1, 0)";
    t.setAttemptedTravelDirection({0, -0.04});
    EXPECT_TRUE(near(t.getCurrentTravelDirection({0, 0}, 80), {1, 0})) << "steering of 0.04 does not count";
    t.setAttemptedTravelDirection({0, -0.05});
    EXPECT_TRUE(near(t.getCurrentTravelDirection({0, 0}, 80), ComponentScene::along({0, 0}, 80, 1)))
        << "steering within 90 degrees keeps the angle, as a unit vector";
    // Down is 270 degrees, 170 away from the angle 80, so the result is 80 + 180 = 260. Steering
    // up, at 90, was only 10 away and kept the 80.
    t.setAttemptedTravelDirection({0, 0.05});
    EXPECT_TRUE(near(t.getCurrentTravelDirection({0, 0}, 80), ComponentScene::along({0, 0}, 260, 1)))
        << "steering the other way turns it round";

    // Without steering the trail decides. Seen from (0, 0) the records lie 0, 10 and 20 away; only
    // the last is over 15, and the position less that record is (0, 20), not scaled to a unit
    // vector.
    t.setAttemptedTravelDirection({0, 0});
    t.updatePos({0, -20}, 10);
    t.updatePos({0, -10}, 10);
    t.updatePos({0, 0}, 10);
    EXPECT_TRUE(near(t.getCurrentTravelDirection({0, 0}, 80), {0, 20})) << "from the newest record over 15 away";
    // From (0, -12) the records are 12, 2 and 8 away, so none counts and the tracker returns the
    // direction it kept from the call before. This check depends on that call.
    EXPECT_TRUE(near(t.getCurrentTravelDirection({0, -12}, 80), {0, 20})) << "none that far: the last one found";
}

TEST_F(TrackerTest, WedgedAtAGapItWasPushedBackFromTheBodyIsBuiltNarrower) {
    Wedge w;
    cameBackFrom(*w.tracker, 90);
    w.update();
    ASSERT_TRUE(w.tracker->getTempAreaActive());
    // 0.8 * 40 = 32 wide, hence the body radius of 16 below. The entity's own size is not touched,
    // only the body is built from the smaller area.
    EXPECT_DOUBLE_EQ(w.tracker->getTempArea(), w.goo->widthToArea(0.8 * 40));
    EXPECT_NEAR(ComponentScene::bodyRadius(*w.goo), 16, 1e-4) << "the body of an entity 32 wide";
    EXPECT_EQ(w.goo->getWidth(), 40) << "the shown size stays";
    EXPECT_EQ(w.goo->getRadius(), 20);
    // Contacts at 180 and 0 leave the gap open at 90 and at 270; the steering picks between the
    // two.
    EXPECT_NEAR(w.tracker->getTempAngle(), 90, 1e-9) << "up the gap, as the player steers";
    EXPECT_NEAR(w.bodyPos().x, 0, 1e-4);
    EXPECT_NEAR(w.bodyPos().y, 0, 1e-4);

    // A body rebuilt while the area is on keeps the reduced size.
    w.goo->calcOtherVars();
    EXPECT_NEAR(ComponentScene::bodyRadius(*w.goo), 16, 1e-4);
}

TEST_F(TrackerTest, OnlyAWedgeACornerOrSteeringIntoThreeContactsReduces) {
    struct Case {
        const char* name;
        std::vector<double> walls;    // directions of static contacts
        std::vector<double> movers;   // directions of dynamic contacts
        Vector2d steering;
        double trail;                 // the direction the goo came back from
        bool reduced;
    };
    // A corner is squeezed along its middle: walls at 0 and 90 give 45, walls at 0 and 155 give
    // 77.5. At 156 it counts as a wedge and needs a travel direction. Without steering that comes
    // from the trail, which leads from 78 towards 258, so the squeeze points away from where the
    // goo has been and nothing is reduced.
    const Case cases[] = {
        {"one static contact", {90}, {}, {0, -1}, 90, false},
        {"two 60 degrees apart", {0, 60}, {}, {0, -1}, 30, false},
        {"two 89 degrees apart", {0, 89}, {}, {0, -1}, 44.5, false},
        {"a corner of 90 degrees", {0, 90}, {}, {0, 0}, 45, true},
        {"a corner of 155 degrees, no steering", {0, 155}, {}, {0, 0}, 77.5, true},
        {"wedged at 156 degrees, no steering: the way it travels now", {0, 156}, {}, {0, 0}, 78, false},
        {"wedged, steering up", {180, 0}, {}, {0, -1}, 90, true},
        {"wedged, steering down: the squeeze turns round", {180, 0}, {}, {0, 1}, 270, true},
        {"wedged, steering down, back from above", {180, 0}, {}, {0, 1}, 90, false},
        {"one of the two is a creature", {180}, {0}, {0, -1}, 90, false},
        {"three, steering 0.11", {180, 0, 270}, {}, {0, -0.11}, 90, true},
        {"three, steering 0.1", {180, 0, 270}, {}, {0, -0.1}, 90, false},
        {"wedged without having been further", {180, 0}, {}, {0, -1}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wedge w(c.walls, c.steering);
        // A creature 20 wide has the walls' radius of 10 and overlaps the goo by the same 1 unit,
        // so only its being dynamic sets it apart.
        for (double d : c.movers) w.scene.entity(ComponentScene::along({0, 0}, d, 29), 20);
        // A trail of -1 stands for no records at all, so the zones find nothing.
        if (c.trail >= 0) cameBackFrom(*w.tracker, c.trail);
        w.update();
        EXPECT_EQ(w.tracker->getTempAreaActive(), c.reduced);
        EXPECT_NEAR(ComponentScene::bodyRadius(*w.goo), c.reduced ? 16 : 20, 1e-4);
    }
}

TEST_F(TrackerTest, TheReductionEndsWhenTheGooMovesOnOrTurnsAway) {
    struct Case {
        const char* name;
        double velocityAngle;  // off the squeeze direction (up)
        double speed;          // world units per second
        double movedOn;        // units along the squeeze direction
        bool released;
    };
    // The reduction ends when the goo moves more than about 60 degrees off the squeeze direction,
    // unless it is slower than 0.1, or when it has gone 0.65 * 20 = 13 units along it.
    const Case cases[] = {
        {"still", 0, 0, 0, false},
        {"moving on up the gap", 0, 50, 0, false},
        {"59.5 degrees off", 59.5, 50, 0, false},
        {"60.5 degrees off", 60.5, 50, 0, true},
        {"backwards, slower than 0.1", 180, 0.09, 0, false},
        {"12.9 units on (0.65 of the radius is 13)", 0, 0, 12.9, false},
        {"13.1 units on", 0, 0, 13.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wedge w;
        cameBackFrom(*w.tracker, 90);
        w.update();
        ASSERT_TRUE(w.tracker->getTempAreaActive());
        // With the walls gone no contact can start a new reduction, so the second update shows
        // only whether the old one was kept or ended.
        w.removeWalls();
        b2Body* body = w.goo->getB2Body();
        body->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2({0, -c.movedOn}), 0);
        body->SetLinearVelocity(
            ZGUI::PhysicsUnits::spriteToBox2dVec2(ComponentScene::along({0, 0}, 90 + c.velocityAngle, c.speed)));
        w.update();
        EXPECT_EQ(w.tracker->getTempAreaActive(), !c.released);
        EXPECT_NEAR(ComponentScene::bodyRadius(*w.goo), c.released ? 20 : 16, 1e-4) << "rebuilt in the same update";
    }
}

TEST_F(TrackerTest, DriftingBackTheBodyIsPutBackWhereTheReductionBegan) {
    for (const bool turningAway : {false, true}) {
        SCOPED_TRACE(turningAway ? "and moving away fast" : "slowly");
        Wedge w;
        cameBackFrom(*w.tracker, 90);
        w.update();
        w.removeWalls();
        b2Body* body = w.goo->getB2Body();
        // 3 units down is backwards, as the squeeze points up. The 1 unit sideways shows that the
        // whole position is restored, not just the part along the squeeze.
        body->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2({1, 3}), 0);
        // Straight down is 180 degrees off the squeeze and well over 0.1, so this also ends the
        // reduction; the body must be put back all the same.
        if (turningAway) body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2({0, 50}));
        w.update();
        EXPECT_NEAR(w.bodyPos().x, 0, 1e-4);
        EXPECT_NEAR(w.bodyPos().y, 0, 1e-4);
        // The position was taken before the tracker moved the body, so the entity lags one update
        // behind.
        EXPECT_NEAR(w.goo->getPos().y, 3, 1e-4) << "the entity takes it from the body next time";
        EXPECT_EQ(w.tracker->getTempAreaActive(), !turningAway);
        EXPECT_NEAR(ComponentScene::bodyRadius(*w.goo), turningAway ? 20 : 16, 1e-4);
    }
}

TEST_F(TrackerTest, WithoutABodyNothingIsRecordedOrReduced) {
    ElementEntity goo;
    goo.createEntityTracker();
    EntityTracker* t = goo.getEntityTracker();
    cameBackFrom(*t, 90);
    const size_t records = t->getPositions().size();
    // 30 units from the newest record at the origin is far over the 4 needed, so only the missing
    // body can keep this from being recorded.
    goo.setPos({0, -30});
    t->setAttemptedTravelDirection({0, -1});
    t->update(&goo, installedTick());
    EXPECT_EQ(t->getPositions().size(), records);
    EXPECT_FALSE(t->getTempAreaActive());
}

// The developer's collision view marks the contacts and draws the zones; the
// tracker decides the same.
TEST_F(TrackerTest, TheCollisionViewChangesNothing) {
    // Declared before the wedge, so the view is on before the tracker runs and the host outlives
    // the wedge.
    EyeHost host;
    host.showCollisionInfo = true;
    Wedge w;
    cameBackFrom(*w.tracker, 90);
    w.update();
    EXPECT_TRUE(w.tracker->getTempAreaActive());
}

}  // namespace
