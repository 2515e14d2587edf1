// Rome's and Japan's test levels, "testrome" and "testjapan", played in
// process with a recording host, a seeded random source and the fixed step,
// over the prototype table built on the built data set: a ballista never
// turns and shoots only at a goo it faces; its bolt bites the goo, flies
// through ballistas and is gone after 6 s; the rat eats a grape bigger than
// itself; a thrown star destroys the samurai it touches.
#include "WorldRowsFixture.h"

#include "world/ControllerAttack.h"

namespace {

using RomeJapanLevelTest = WorldRowsLevelTest;

// The one entity of that name placed nearest the point.
std::shared_ptr<ElementEntity> nearest(const std::vector<std::shared_ptr<ElementEntity>>& list, ZGUI::Vector2d at) {
    std::shared_ptr<ElementEntity> best;
    for (const auto& e : list)
        if (!best || (e->getPos() - at).getR() < (best->getPos() - at).getR()) best = e;
    return best;
}

// Two ballistas of the same row east and west of the goo, both facing east:
// the west one, facing the goo, shoots at it every 2 s; the east one, its
// back to the goo, never turns to it and never shoots. Neither turns at all.
TEST_F(RomeJapanLevelTest, ABallistaNeverTurnsAndShootsOnlyAtAGooItFaces) {
    load("testrome", ZGUI::Vector2d(0, 0), 400);
    const auto ballistas = named("ballista_rome1");
    ASSERT_EQ(ballistas.size(), 2u);
    const auto facing = nearest(ballistas, {-900, 0}), away = nearest(ballistas, {900, 0});
    ASSERT_NE(facing, away);
    host.calls.clear();
    for (int i = 0; i < int(std::lround(5.0 / dt())); ++i) {
        update();
        for (const auto& b : {facing, away}) {
            ASSERT_EQ(b->getAngle(), 0.0) << "turned at update " << i;
            ASSERT_FALSE(b->getSettings().allowTurn);
        }
    }
    ASSERT_EQ(host.shots.size(), 3u) << "at once, then every 2 s";
    for (const LifeHost::Shot& s : host.shots) {
        EXPECT_EQ(s.name, "ballistabolt1");
        EXPECT_NEAR(s.pos.x, -900, 1) << "from the ballista facing the goo, at its centre";
        EXPECT_NEAR(s.pos.y, 0, 1);
        EXPECT_EQ(s.angle, 0.0) << "along its heading";
        EXPECT_DOUBLE_EQ(s.width, 0.8 * facing->getWidth());
        EXPECT_EQ(s.speed, 4.0);
    }
    EXPECT_GE(bites(), 2) << "the bolts reach the goo";
    EXPECT_EQ(facing->getController(0)->getAttackingEntity(), goo.get());
    EXPECT_EQ(away->getController(0)->getAttackingEntity(), goo.get()) << "it has the goo in its sights, behind it";
}

// The first bolt flies at the goo through the ballista between them and
// bites it; with the goo out of its way the next flies on through the far
// ballista and is gone when it has lived 6 s.
TEST_F(RomeJapanLevelTest, ABoltBitesTheGooFliesThroughBallistasAndIsGoneAfterSixSeconds) {
    load("testrome", ZGUI::Vector2d(0, 0), 400);
    const auto between = only("ballista_rome3");
    ASSERT_NE(between, nullptr);
    host.calls.clear();
    ASSERT_TRUE([&] {
        for (double t = 0; t < 2; t += dt()) {
            update();
            if (!shots.empty()) return true;
        }
        return false;
    }()) << "the ballista facing the goo shoots";
    const std::shared_ptr<ElementEntity> first = shots[0];
    double flown = 0;
    while (!first->getRemoveFromEngine() && flown < 3) {
        update();
        flown += dt();
    }
    EXPECT_TRUE(first->getDead()) << "destroyed on the goo";
    EXPECT_LT(flown, 3) << "long before its 6 s";
    EXPECT_GT(first->getPos().x, -300) << "it flew through the ballista at -450";
    EXPECT_EQ(bites(), 1) << "and bit the goo";
    EXPECT_FALSE(between->getDead());

    // The goo steps aside, south, out of the ballista's sight: the bolt in
    // flight now, or the next, crosses the level unhindered.
    goo->getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2({0, 700}), 0);
    host.calls.clear();
    while (shots.size() < 2) update();
    const std::shared_ptr<ElementEntity> second = shots[1];
    double maxX = second->getPos().x;
    while (!second->getRemoveFromEngine()) {
        update();
        maxX = std::max(maxX, second->getPos().x);
        ASSERT_LT(second->getLivedFor(), 6.1);
    }
    EXPECT_GT(second->getLivedFor(), 6.0 - 1e-9) << "it lived its 6 s";
    EXPECT_GT(maxX, 1000) << "through the ballista at 900";
    EXPECT_EQ(bites(), 0);
    EXPECT_EQ(shots.size(), 2u) << "the goo out of sight, no more shots";
    for (const auto& b : named("ballista_rome1")) EXPECT_FALSE(b->getDead());
}

// The rat eats fruit whatever its size: a grape more than twice its area.
TEST_F(RomeJapanLevelTest, TheRatEatsAGrapeBiggerThanItself) {
    load("testrome", ZGUI::Vector2d(0, 0), 400);
    const auto rat = only("rat_rome1"), grape = only("green_grape");
    ASSERT_TRUE(rat && grape);
    ASSERT_GT(grape->getActualArea(), 2 * rat->getActualArea());
    for (double t = 0; t < 10 && !grape->getDead(); t += dt()) update();
    EXPECT_TRUE(grape->getBeingEaten() || grape->getDead());
    EXPECT_EQ(grape->getEater().lock(), rat);
    EXPECT_FALSE(rat->getDead());
}

// The ninja who fights only samurai throws its spinning stars at the
// samurai chasing it; the first that touches the samurai destroys it, and
// breaks itself.
TEST_F(RomeJapanLevelTest, AThrownStarDestroysTheSamuraiItTouches) {
    load("testjapan", ZGUI::Vector2d(0, 0), 400);
    const auto ninja = only("ninja_japan2"), samurai = only("samurai_japan2");
    ASSERT_TRUE(ninja && samurai);
    for (double t = 0; t < 20 && !samurai->getRemoveFromEngine(); t += dt()) update();
    ASSERT_TRUE(samurai->getRemoveFromEngine()) << "the samurai is gone";
    EXPECT_FALSE(ninja->getRemoveFromEngine()) << "never touched by the samurai";
    ASSERT_FALSE(shots.empty());
    int broken = 0;
    for (const auto& star : shots) {
        EXPECT_EQ(star->getName(), "shuriken_throw1");
        EXPECT_EQ(star->getInitialAngularVel(), -360.0);
        if (star->getRemoveFromEngine() && star->getLivedFor() < 6.0) ++broken;
    }
    EXPECT_GE(broken, 1) << "the star that struck broke on the samurai";
    for (const LifeHost::Shot& s : host.shots) EXPECT_EQ(s.name, "shuriken_throw1");
}

}  // namespace
