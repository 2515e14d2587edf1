// The Egypt world's and the laboratory's test levels, "testegypt" and
// "testlab", played in process with a recording host, a seeded random source
// and the fixed step, over the prototype table built on the built data set:
// the crocodiles eat or bite a smaller goo, the far-chasing cat comes from
// thousands of units away, the scientist with a category of its own bites
// even a bigger goo and is never eaten, and the goo pushes the movable block,
// not its static twin.
#include "WorldRowsFixture.h"

namespace {

// Beside a bigger crocodile, a goo of 400: the one row eats it, the other
// bites it, and eats it only in a deadly game.
TEST_F(WorldRowsLevelTest, CrocodilesEatOrBiteASmallerGoo) {
    const struct {
        const char* croc;
        bool deadly;
        bool eaten;
    } cases[] = {
        {"croc_egypt3", false, true},
        {"croc_egypt1", false, false},
        {"croc_egypt1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.croc) + (c.deadly ? ", deadly game" : ", plain game"));
        host.deadly = c.deadly;
        load("testegypt", ZGUI::Vector2d(0, 0), 400);
        const auto croc = only(c.croc);
        ASSERT_NE(croc, nullptr);
        goo->getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(croc->getPos() + ZGUI::Vector2d(0, 120)),
                                       0);
        host.calls.clear();
        playUntilGooDead(8);
        EXPECT_EQ(goo->getDead(), c.eaten);
        EXPECT_EQ(goo->getBeingEaten(), c.eaten);
        if (c.eaten) {
            EXPECT_EQ(goo->getEater().lock(), croc);
        } else {
            EXPECT_GE(bites(), 2) << "bitten again and again";
        }
        EXPECT_FALSE(croc->getDead()) << "the bigger crocodile is never eaten by the goo";
    }
}

// The far-chasing cat comes for a smaller goo from 3000 units away.
TEST_F(WorldRowsLevelTest, TheFarChasingCatComesFromThousandsOfUnits) {
    load("testlab", ZGUI::Vector2d(0, 0), 400);
    const auto cat = only("purrel_labfarattack");
    ASSERT_NE(cat, nullptr);
    const double start = (cat->getPos() - goo->getPos()).getR();
    ASSERT_GT(start, 2900);
    play(10);
    const double now = (cat->getPos() - goo->getPos()).getR();
    EXPECT_LT(now, start - 300) << "it closed in";
    EXPECT_LT(std::fabs(cat->getPos().y), 200) << "straight at the goo";
}

// The scientist with a category of its own bites a goo bigger than itself,
// and the goo, colliding with it, never eats it.
TEST_F(WorldRowsLevelTest, TheOwnCategoryScientistBitesABiggerGooAndIsNeverEaten) {
    load("testlab", ZGUI::Vector2d(-1000, 0), 6400);
    const auto scientist = only("scientist_old_lab2");
    ASSERT_NE(scientist, nullptr);
    ASSERT_GT(goo->getActualArea(), scientist->getActualArea() * 2) << "a much bigger goo";
    host.calls.clear();
    play(4, ZGUI::Vector2d(-150, 0));  // pressed against the scientist
    EXPECT_GE(bites(), 2) << "bitten again and again";
    EXPECT_FALSE(scientist->getDead()) << "never eaten";
    EXPECT_FALSE(goo->getDead());
}

// Driven into them, the goo moves the pushable block and not the static one.
TEST_F(WorldRowsLevelTest, TheGooPushesThePushableBlockOnly) {
    const struct {
        const char* block;
        bool moves;
    } cases[] = {{"stoneblock1_pushable", true}, {"stoneblock1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        load("testlab", ZGUI::Vector2d(0, 0), 400);
        const auto block = only(c.block);
        ASSERT_NE(block, nullptr);
        ASSERT_GT(block->getActualArea(), goo->getActualArea()) << "too big to eat";
        const ZGUI::Vector2d at = block->getPos();
        goo->getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(at - ZGUI::Vector2d(150, 0)), 0);
        play(3, ZGUI::Vector2d(150, 0));
        const double moved = (block->getPos() - at).getR();
        if (c.moves) {
            EXPECT_GT(moved, 20);
        } else {
            EXPECT_EQ(moved, 0);
        }
        EXPECT_FALSE(block->getDead());
    }
}

}  // namespace
