// The gameplay screen's side of growth, meals and shots: the growth rates of
// one and two players, the single-player tracker, what a meal changes on the
// screen (eaten display, eaten list, special counts, the nothing-smaller
// wait) and a shot launched into the level.
#include "GameFixture.h"

#include "play/EatenEntities.h"
#include "world/ElementEntity.h"
#include "zgui/ui/Transition.h"
#include "world/ElementEngine.h"
#include "world/Layer.h"
#include "world/Level.h"

namespace {

// Each test starts a fixture level with play, calls the game window's own functions directly, and
// reads the result back through its getters. The play call sits under ASSERT_TRUE, so a level that
// fails to start ends the test before its goos or level are used. The growth tests set goo areas
// by hand instead of eating, which keeps the expected rates exact. The meal and shot tests compare
// state before and after a call, so they first make sure that the starting state could reveal a
// change.
TEST_F(GameTest, OnePlayerGrowsAtTheLevelsRate) {
    ASSERT_TRUE(play("fixtureone"));
    EXPECT_DOUBLE_EQ(game->getGrowthRate(), 0.1);
    for (double area : {1.0, 400.0, 5000.0}) EXPECT_DOUBLE_EQ(game->getPlayerGrowthRate(area), 0.1) << area;
}

TEST_F(GameTest, TwoPlayersCatchUp) {
    // In units of the level's 0.1, the expected rates fit t = (larger / smaller - 1) / 3, held at
    // 1: the larger goo gets 2 - t and the smaller 2 + 2t. For 2000 and 1000, t is 1/3, giving
    // 1.667 and 2.667; at 4000 to 1000 t reaches 1, giving 1 and 4, and 9000 changes nothing more.
    const struct {
        double first, second;
        double firstRate, secondRate;
    } cases[] = {
        {1000, 1000, 0.2, 0.2},
        {2000, 1000, 0.1 * (2.0 - 1.0 / 3.0), 0.1 * (2.0 + 2.0 / 3.0)},  // about 0.1667 and 0.2667
        {4000, 1000, 0.1, 0.4},
        {9000, 1000, 0.1, 0.4},  // held at the bounds
    };
    ASSERT_TRUE(play("fixtureone", 1, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        game->getGreyGoo(0)->setActualArea(c.first);
        game->getGreyGoo(1)->setActualArea(c.second);
        EXPECT_NEAR(game->getPlayerGrowthRate(c.first), c.firstRate, 1e-12);
        EXPECT_NEAR(game->getPlayerGrowthRate(c.second), c.secondRate, 1e-12);
    }
    // One goo dead: only the living one counts.
    game->getGreyGoo(0)->setActualArea(4000);
    // With both goos alive these areas would give the larger one 0.1, so the 0.2 below shows that
    // the dead goo has left the comparison.
    game->getGreyGoo(1)->setActualArea(1000);
    game->getGreyGoo(1)->setDead();
    EXPECT_DOUBLE_EQ(game->getPlayerGrowthRate(4000), 0.2);
    game->getGreyGoo(0)->setDead();
    EXPECT_DOUBLE_EQ(game->getPlayerGrowthRate(4000), 0.2) << "no goo alive: n times the rate";
}

TEST_F(GameTest, TheTrackerFollowsMealsAndBites) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    game->setSinglePlayerGrowthTracker(1000);
    game->addSinglePlayerGrowth(50);
    EXPECT_DOUBLE_EQ(game->getSinglePlayerGrowthTracker(), 1050);
    ElementEntity attacker;
    attacker.setFracDamage(0.2);
    game->removeSinglePlayerGrowth(&attacker);
    // The damage fraction is asked for at 1050, the tracker's value before the bite, since the
    // reduction applies to the area already grown.
    EXPECT_NEAR(game->getSinglePlayerGrowthTracker(), 1050 * (1 - attacker.getFracDamage(1050, game->getDeadly())),
                1e-9);
}

TEST_F(GameTest, AMealShowsCountsAndRestartsTheSmallerWait) {
    ASSERT_TRUE(play("fixtureone"));
    // Time has to pass first, or the wait would already be zero and its restart could not be seen.
    step(5);
    ASSERT_GT(game->getTimeSinceSmallerCheck(), 0.0);
    const auto first = meal(7);
    game->gooAteEntity(0, first);
    EXPECT_DOUBLE_EQ(game->getTimeSinceSmallerCheck(), 0.0);
    ASSERT_NE(game->getEatenDisplay()->getTransition(), nullptr) << "the eaten display slides in";
    EXPECT_TRUE(game->getEatenDisplay()->getTransition()->isIn());
    EXPECT_EQ(game->getNumSpecialEaten(), 0) << "not special";

    game->gooAteEntity(0, meal(7));
    game->gooAteEntity(0, meal(7));
    game->gooAteEntity(0, meal(9, 10, 3));
    game->gooAteEntity(0, meal(-1));
    game->gooAteEntity(0, meal(-1));
    EXPECT_EQ(game->getNumSpecialEaten(), 1) << "a special value of 3 counts 1";
    EXPECT_EQ(game->getNumSpecialEatenInLevel(), 1);
    // Meals are grouped by index in the order first eaten: the 7 from above plus two more make 3,
    // and the index -1 gets an entry of its own.
    const EatenEntities& eaten = *game->getEatenEntities();
    // Fatal on a mismatch, because the loop below advances the iterator without checking for the
    // end.
    ASSERT_EQ(eaten.entityNums.size(), 3u);
    const struct {
        int index, num;
    } expected[] = {{7, 3}, {9, 1}, {-1, 2}};
    auto it = eaten.entityNums.begin();
    for (const auto& e : expected) {
        EXPECT_EQ((*it)->eatenIndex, e.index);
        EXPECT_EQ((*it)->num, e.num);
        ++it;
    }
}

TEST_F(GameTest, GooIndexAndHelperArrowOfEntities) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    EXPECT_EQ(game->getGooIndex(game->getGreyGoo(0).get()), 0);
    EXPECT_EQ(game->getGooIndex(game->getGreyGoo(1).get()), 1);
    ElementEntity stranger;
    EXPECT_EQ(game->getGooIndex(&stranger), -1);
    EXPECT_EQ(game->getEntityHelperArrow(game->getGreyGoo(1).get()), game->getHelperArrow(1));
    EXPECT_EQ(game->getEntityHelperArrow(&stranger), nullptr);
}

TEST_F(GameTest, AShotIsLaunchedAlongItsAngle) {
    ASSERT_TRUE(play("fixtureone"));
    ElementEngine* engine = game->getLevel()->getElementEngine();
    auto entitiesOf = [&](int layer) {
        std::vector<std::shared_ptr<Element>> all;
        engine->getLayer(layer)->getAllEntities(all);
        return all;
    };
    const size_t before = entitiesOf(0).size();
    // A name no prototype has, or no level to put the shot in, fires nothing.
    for (const char* name : {"nosuchprototype", "", "laserbolt_tank3"})
        game->shoot(name, game->getLevel(), 0, 7, {10, 20}, 90, 30, 100);
    game->shoot("goo", nullptr, 0, 7, {10, 20}, 90, 30, 100);
    EXPECT_EQ(entitiesOf(0).size(), before);

    game->shoot("goo", game->getLevel(), 0, 7, {10, 20}, 90, 30, 100);
    const auto after = entitiesOf(0);
    ASSERT_EQ(after.size(), before + 1);
    std::shared_ptr<ElementEntity> shot;
    for (const auto& e : after) {
        auto entity = std::dynamic_pointer_cast<ElementEntity>(e);
        // The player's goo has the same name as the shot, so the one without a goo index is the
        // shot.
        if (entity && entity->getName() == "goo" && game->getGooIndex(entity.get()) < 0) shot = entity;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->getInitialVelX(), 0.0, 1e-9);
    // Y grows downwards, so speed 100 at 90 degrees gives (100 cos 90, -100 sin 90) = (0, -100);
    // the tolerance absorbs the rounding of the cosine.
    EXPECT_NEAR(shot->getInitialVelY(), -100.0, 1e-9) << "90 degrees is up the screen";
    EXPECT_DOUBLE_EQ(shot->getAngle(), 90.0);
    EXPECT_DOUBLE_EQ(shot->getWidth(), 30.0);
    EXPECT_EQ(shot->getDrawPriority(), 7);
    EXPECT_EQ(shot->getLevel(), game->getLevel());
    EXPECT_TRUE(shot->getSettings().wasEmitted);
    EXPECT_FALSE(shot->isEntityEmitter());
}

}  // namespace
