// The future world's and space's test levels, "testfuture" and "testspace",
// played in process with a recording host, a seeded random source and the
// fixed step, over the prototype table built on the built data set: the
// shooters close on the goo and fire their bolts only facing it and within
// reach, at their periods; a bolt flies through its shooter's kind, bites the
// goo and breaks, or is gone after 6 s; the enemy goo eats by size and grows;
// the black hole eats a smaller asteroid and bites a smaller goo; a star never
// moves; everything passes through the fabric of space.
#include "WorldRowsFixture.h"

#include "zgui/core/Functions.h"

namespace {

class FutureLevelTest : public WorldRowsLevelTest {
protected:
    // The entity of that name placed nearest the point.
    std::shared_ptr<ElementEntity> nearest(const std::string& name, ZGUI::Vector2d at) {
        std::shared_ptr<ElementEntity> best;
        for (const auto& e : named(name))
            if (!best || (e->getPos() - at).getR() < (best->getPos() - at).getR()) best = e;
        EXPECT_NE(best, nullptr) << name;
        return best;
    }
    // A copy of the prototype of the area at the place, added to the level.
    std::shared_ptr<ElementEntity> place(const std::string& name, ZGUI::Vector2d at, double area) {
        const std::shared_ptr<ElementEntity> row = ElementEntityDefs::instance()->getDef(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row) return nullptr;
        std::shared_ptr<ElementEntity> e = row->cloneEntity();
        e->setActualArea(area);
        e->setDisplayArea(area);
        e->calcOtherVars();
        e->setPos(at);
        e->setLevel(played.get());
        played->getElementEngine()->addElement(e, 0);
        return e;
    }
    // Sets the entity and its body down at the place.
    static void moveTo(ElementEntity& e, ZGUI::Vector2d at) {
        e.getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(at), e.getB2Body()->GetAngle());
        e.setPos(at);
    }
    // The point at the distance from the entity along the angle (degrees).
    static ZGUI::Vector2d from(const ElementEntity& e, double distance, double angle) {
        ZGUI::Vector2d offset;
        offset.setPolar(distance, angle);
        return e.getPos() + offset;
    }
    // Plays while the entity is driven at the velocity every update, until
    // done() holds or the seconds have passed; the seconds played.
    template <class Done>
    double drive(ElementEntity& e, ZGUI::Vector2d velocity, double seconds, Done done) {
        double t = 0;
        for (; t < seconds && !done(); t += dt()) {
            if (e.getB2Body()) e.getB2Body()->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(velocity));
            update();
        }
        return t;
    }
    // How far the entity's heading is from the way to the goo, in degrees.
    double offHeading(const ElementEntity& e) const {
        const double toGoo = ZGUI::change0To360((goo->getPos() - e.getPos()).getTheta());
        return std::fabs(ZGUI::angleDifference(ZGUI::change0To360(e.getAngle()), toGoo));
    }
};

// Each shooter, the goo set down beside it: it closes on the goo whatever
// the goo's size, and fires its bolt only facing the goo within 15 degrees
// (when it travels where it faces) and within its shooting distance, never
// sooner than its period after the last shot.
TEST_F(FutureLevelTest, ShootersCloseInAndFireOnlyFacingTheGooWithinReach) {
    const struct {
        const char* shooter;
        const char* bolt;
        double gooArea;   // the shooter's areas: tanks 6400, saucer and shuttle 3600, cats 1600, rats 900
        double distance;  // where the goo is set down, from the shooter's centre
        double side;      // 0: ahead of the shooter; 180: behind it
        double reach, period, seconds;
    } cases[] = {
        {"future_tank_1", "laserbolt_tank1", 400, 900, 0, 550, 2, 16},
        {"future_tank_1", "laserbolt_tank1", 20000, 900, 0, 550, 2, 16},
        {"future_tank_2", "laserbolt_tank1", 400, 500, 180, 550, 2, 8},
        {"ufo_future1", "laserbolt_ufo1", 400, 900, 0, 550, 2, 8},
        {"ufo_future1", "laserbolt_ufo1", 20000, 900, 0, 550, 2, 8},
        {"shuttlecraft_fight1", "laserbolt_shuttle1", 400, 500, 180, 100000, 1, 6},
        {"rat_future1", "laserbolt_rat1", 400, 450, 0, 100000, 2, 6},
        {"purrel_future2", "laserbolt_purrel2", 400, 600, 0, 100000, 0.2, 3},
        {"purrel_future3", "laserbolt_purrel3", 400, 600, 180, 100000, 0.2, 4},
        {"ant_future1", "laserbolt_ant1", 4000, 450, 0, 100000, 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + " and a goo of " + std::to_string(int(c.gooArea)) + " at " +
                     std::to_string(int(c.distance)) + (c.side == 0 ? " ahead" : " behind"));
        load("testfuture", ZGUI::Vector2d(0, 0), c.gooArea);
        const auto shooter = only(c.shooter);
        ASSERT_NE(shooter, nullptr);
        moveTo(*goo, from(*shooter, c.distance, shooter->getAngle() + c.side));
        const bool directed = shooter->getDirectedTravel();
        const double start = c.distance;
        double closest = start, lastShot = -1;
        std::vector<double> times;
        for (double t = 0; t < c.seconds; t += dt()) {
            const size_t before = host.shots.size();
            update();
            const double gap = (goo->getPos() - shooter->getPos()).getR();
            closest = std::min(closest, gap);
            if (host.shots.size() == before) continue;
            ASSERT_EQ(host.shots.size(), before + 1) << "one shot an update";
            EXPECT_EQ(host.shots.back().name, c.bolt);
            EXPECT_LE(gap, c.reach + 10) << "fired from beyond its reach at " << t << " s";
            if (directed) {
                EXPECT_LE(offHeading(*shooter), 18.0) << "fired facing away at " << t << " s";
            }
            if (lastShot >= 0) {
                EXPECT_GE(t - lastShot, c.period - 1e-9) << "before its period at " << t << " s";
            }
            lastShot = t;
            times.push_back(t);
        }
        ASSERT_GE(times.size(), 2u) << "it fired";
        EXPECT_LT(closest, start - 50) << "it closed on the goo";
        if (c.side != 0 && directed) {
            EXPECT_GT(times.front(), 0.2) << "it turned round first";
        }
        if (start > c.reach) {
            EXPECT_GT(times.front(), 0.5) << "it closed in first";
        }
        // Facing the goo all along, the first shots come at their period.
        if (c.period < 1) {
            EXPECT_LE(times[1] - times[0], c.period + 2 * dt());
        }
        for (const auto& s : shots) EXPECT_EQ(s->getName(), c.bolt) << "a bolt of the table was placed";
    }
}

// A bolt flies through a body of its shooter's kind set between the shooter
// and the goo, bites the goo and breaks on it; the next, the goo taken out of
// its way at once, flies on its 6 s and is gone. A body of another kind in
// its way breaks it, and the goo behind is never bitten.
TEST_F(FutureLevelTest, ABoltFliesThroughItsShootersKindBitesTheGooAndBreaksOrIsGoneAfterSixSeconds) {
    const struct {
        const char* shooter;
        const char* kind;  // a body without controllers
        double distance;
        bool through;      // of the shooter's kind
    } cases[] = {
        {"future_tank_1", "future_tank_base", 450, true},
        {"ufo_future1", "ufo_base", 450, true},
        {"purrel_future2", "purrel_laser_base", 400, true},
        {"rat_future1", "rat_laser_base", 250, true},
        {"future_tank_1", "ufo_base", 450, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + " past " + c.kind);
        load("testfuture", ZGUI::Vector2d(0, 0), 400);
        const auto shooter = only(c.shooter), between = only(c.kind);
        ASSERT_TRUE(shooter && between);
        const double heading = shooter->getAngle();
        const ZGUI::Vector2d betweenStart = between->getPos();
        moveTo(*goo, from(*shooter, c.distance, heading));
        moveTo(*between, from(*shooter, c.distance / 2, heading));
        // How far along the shooter's first heading a point lies.
        const ZGUI::Vector2d origin = shooter->getPos();
        auto along = [&](ZGUI::Vector2d p) {
            ZGUI::Vector2d unit;
            unit.setPolar(1, heading);
            return (p - origin).x * unit.x + (p - origin).y * unit.y;
        };
        host.calls.clear();
        for (double t = 0; t < 4 && shots.empty(); t += dt()) update();
        ASSERT_FALSE(shots.empty()) << "it fired";
        const std::shared_ptr<ElementEntity> first = shots[0];
        const double betweenAt = along(between->getPos());
        double farthest = along(first->getPos());
        while (!first->getRemoveFromEngine() && first->getLivedFor() < 5) {
            update();
            farthest = std::max(farthest, along(first->getPos()));
        }
        EXPECT_TRUE(first->getDead()) << "broken";
        EXPECT_LT(first->getLivedFor(), 5) << "before its 6 s";
        if (!c.through) {
            EXPECT_LT(farthest, betweenAt) << "on the body in its way";
            EXPECT_EQ(bites(), 0);
            EXPECT_FALSE(between->getDead());
            continue;
        }
        EXPECT_GT(farthest, betweenAt + between->getWidth() / 2) << "it flew through its shooter's kind";
        EXPECT_GE(bites(), 1) << "and bit the goo";
        EXPECT_FALSE(between->getDead());

        // The next shot, the body of the shooter's kind back where it stood
        // (a shooter steering clear of it holds its fire): the goo goes back
        // to its start, far from every shooter, the moment it flies.
        moveTo(*between, betweenStart);
        const size_t fired = shots.size();
        for (double t = 0; t < 8 && shots.size() == fired; t += dt()) update();
        ASSERT_GT(shots.size(), fired) << "it fired again";
        const std::shared_ptr<ElementEntity> second = shots[fired];
        moveTo(*goo, {0, 0});
        host.calls.clear();
        while (!second->getRemoveFromEngine()) {
            update();
            ASSERT_LT(second->getLivedFor(), 6.1);
        }
        EXPECT_GT(second->getLivedFor(), 6.0 - 1e-9) << "it lived its 6 s";
        EXPECT_EQ(bites(), 0);
        EXPECT_FALSE(shooter->getDead());
    }
}

// Among a pollen grain smaller and nearer, a bacterium smaller but bigger
// than the grain, and a rock bigger than itself, the enemy goo goes for the
// bacterium first, grows by it, then eats the grain; the rock stays.
TEST_F(FutureLevelTest, TheEnemyGooHuntsTheBiggestPreyItCanEatAndGrows) {
    load("testfuture", ZGUI::Vector2d(0, 0), 400);
    const auto enemy = only("goo_enemy_future1");
    ASSERT_NE(enemy, nullptr);
    const auto grain = nearest("pollen1_future1", enemy->getPos()), bacterium = nearest("bacteria1_future1", enemy->getPos());
    const auto rock = only("rock2");
    ASSERT_TRUE(grain && bacterium && rock);
    ASSERT_LT((grain->getPos() - enemy->getPos()).getR(), (bacterium->getPos() - enemy->getPos()).getR());
    ASSERT_LT(grain->getActualArea(), bacterium->getActualArea());
    ASSERT_LT(bacterium->getActualArea(), enemy->getActualArea());
    ASSERT_GT(rock->getActualArea(), enemy->getActualArea());
    const double area = enemy->getActualArea(), meal = bacterium->getActualArea();
    for (double t = 0; t < 10 && !bacterium->getDead(); t += dt()) update();
    ASSERT_TRUE(bacterium->getDead());
    EXPECT_EQ(bacterium->getEater().lock(), enemy);
    EXPECT_FALSE(grain->getDead()) << "the nearer, smaller grain waits";
    EXPECT_NEAR(enemy->getActualArea(), area + 0.1 * meal, 1e-6) << "grown by the meal at the growth rate";
    for (double t = 0; t < 10 && !grain->getDead(); t += dt()) update();
    EXPECT_TRUE(grain->getDead());
    EXPECT_EQ(grain->getEater().lock(), enemy);
    play(3);
    EXPECT_FALSE(rock->getDead()) << "never the bigger rock";
    EXPECT_FALSE(goo->getDead());
}

// What the enemy goo does with a player's goo set down beside it, or with a
// grain of about its own size in its way to the bacterium: it eats what is
// not bigger than itself, goes for a goo not bigger before the biggest other
// prey, and flees a bigger goo.
TEST_F(FutureLevelTest, TheEnemyGooEatsWhatIsNotBiggerPrefersTheGooAndFleesABiggerOne) {
    enum What { gooEaten, gooFled, grainEaten, grainLeft };
    const struct {
        const char* what;
        What is;
        double area;  // of the goo or the grain; the enemy's is 900
        double distance;
    } cases[] = {
        {"a smaller goo, before the bacterium", gooEaten, 600, 200},
        {"a goo as big, before the bacterium", gooEaten, 900, 200},
        {"a bigger goo", gooFled, 1200, 120},
        {"a grain as big in its way", grainEaten, 900, 70},
        {"a grain a little bigger in its way", grainLeft, 910, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool isGoo = c.is == gooEaten || c.is == gooFled;
        load("testfuture", ZGUI::Vector2d(0, 0), isGoo ? c.area : 400);
        const auto enemy = only("goo_enemy_future1");
        const auto bacterium = nearest("bacteria1_future1", enemy->getPos());
        ASSERT_TRUE(enemy && bacterium);
        ASSERT_EQ(enemy->getActualArea(), 900);
        std::shared_ptr<ElementEntity> prey = goo;
        if (isGoo) {
            moveTo(*goo, enemy->getPos() + ZGUI::Vector2d(0, c.distance));
        } else {
            // Between the enemy and the bacterium west of it.
            prey = place("pollen2_future1", enemy->getPos() - ZGUI::Vector2d(c.distance, 0), c.area);
        }
        ASSERT_NE(prey, nullptr);
        const double start = (prey->getPos() - enemy->getPos()).getR();
        switch (c.is) {
        case gooEaten:
            for (double t = 0; t < 8 && !goo->getDead(); t += dt()) update();
            EXPECT_TRUE(goo->getDead());
            EXPECT_EQ(goo->getEater().lock(), enemy);
            EXPECT_FALSE(bacterium->getDead()) << "the goo first, though the bacterium is bigger";
            break;
        case gooFled:
            play(2);
            EXPECT_GT((goo->getPos() - enemy->getPos()).getR(), start + 60) << "it fled";
            EXPECT_FALSE(goo->getDead());
            EXPECT_FALSE(enemy->getDead());
            break;
        case grainEaten:
            for (double t = 0; t < 8 && !prey->getDead(); t += dt()) update();
            EXPECT_EQ(prey->getEater().lock(), enemy);
            EXPECT_FALSE(bacterium->getDead()) << "on the way";
            break;
        case grainLeft:
            for (double t = 0; t < 8 && !bacterium->getDead(); t += dt()) update();
            EXPECT_TRUE(bacterium->getDead()) << "it ate what it could";
            EXPECT_FALSE(prey->getDead()) << "pushed aside, not eaten";
            break;
        }
    }
}

// The black hole eats an asteroid smaller than itself driven into it, and
// bites a smaller goo, eating it only in a deadly game; it never moves.
TEST_F(FutureLevelTest, TheBlackHoleEatsASmallerAsteroidAndBitesASmallerGoo) {
    const struct {
        const char* what;
        bool asteroid;
        bool deadly;
        bool eaten;
    } cases[] = {
        {"an asteroid", true, false, true},
        {"the goo, plain game", false, false, false},
        {"the goo, deadly game", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.deadly = c.deadly;
        load("testspace", ZGUI::Vector2d(0, 0), 400);
        const auto hole = only("blackhole");
        ASSERT_NE(hole, nullptr);
        const ZGUI::Vector2d holeAt = hole->getPos();
        std::shared_ptr<ElementEntity> body = c.asteroid ? nearest("asteroid2_future1", holeAt) : goo;
        ASSERT_NE(body, nullptr);
        ASSERT_LT(body->getActualArea(), hole->getActualArea());
        moveTo(*body, holeAt + ZGUI::Vector2d(0, 300));
        host.calls.clear();
        // Driven north into the hole for 4 s.
        drive(*body, {0, -150}, 4, [&] { return body->getDead(); });
        EXPECT_EQ(body->getDead(), c.eaten);
        if (c.eaten) {
            EXPECT_EQ(body->getEater().lock(), hole);
        }
        if (!c.asteroid && !c.eaten) {
            EXPECT_GE(bites(), 1) << "bitten";
        }
        if (c.asteroid) {
            EXPECT_EQ(bites(), 0);
        }
        EXPECT_EQ(hole->getPos().x, holeAt.x);
        EXPECT_EQ(hole->getPos().y, holeAt.y);
        EXPECT_FALSE(hole->getDead());
    }
}

// A star struck by an asteroid or by the goo stays where it stands, and
// what struck it does not pass; the fabric of space lets both through and
// stays too.
TEST_F(FutureLevelTest, AStarNeverMovesWhenHitAndEverythingPassesThroughTheFabricOfSpace) {
    const struct {
        const char* what;
        const char* still;     // the body struck
        const char* asteroid;  // the asteroid beside it; nullptr: the goo
        bool through;
    } cases[] = {
        {"an asteroid into the star", "star", "asteroid1_future2", false},
        {"the goo into the star", "star", nullptr, false},
        {"an asteroid through the fabric", "fabricspace", "asteroid2_future2", true},
        {"the goo through the fabric", "fabricspace", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load("testspace", ZGUI::Vector2d(0, 0), 400);
        const auto still = only(c.still);
        ASSERT_NE(still, nullptr);
        const ZGUI::Vector2d stillAt = still->getPos();
        const double stillAngle = still->getAngle();
        std::shared_ptr<ElementEntity> body = c.asteroid ? only(c.asteroid) : goo;
        ASSERT_NE(body, nullptr);
        ASSERT_LT(body->getActualArea(), still->getActualArea()) << "too small to eat it";
        // From the west, driven east at 300 units a second for 4 s.
        moveTo(*body, from(*still, 500, 180));
        double closest = 1e9;  // between the centres
        drive(*body, {300, 0}, 4, [&] {
            closest = std::min(closest, (body->getPos() - stillAt).getR());
            return false;
        });
        EXPECT_EQ(still->getPos().x, stillAt.x);
        EXPECT_EQ(still->getPos().y, stillAt.y);
        EXPECT_EQ(still->getAngle(), stillAngle);
        EXPECT_FALSE(still->getDead());
        EXPECT_FALSE(body->getDead());
        EXPECT_GT(body->getPos().x, stillAt.x) << "driven on, through or round it";
        if (c.through)
            EXPECT_LT(closest, 10) << "it passed through the middle";
        else
            EXPECT_GT(closest, 0.3 * still->getWidth()) << "it was held off and slid round";
    }
}

}  // namespace
