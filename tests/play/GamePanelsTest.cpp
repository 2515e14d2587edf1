// The play panels over a played fixture level: the goo, steered by the
// arrow keys, eats what the level holds, and the growth bar rises, the
// timer counts down and the eaten display shows each meal.
#include "PlayedLevelFixture.h"

#include "play/EatenDisplay.h"
#include "play/LevelStatus.h"
#include "play/TimerDisplay.h"
#include "world/ElementEntity.h"
#include "zgui/ui/GraphicProgressBar.h"
#include "zgui/ui/Label.h"

#include <string>

namespace {

class GamePanelsTest : public PlayedLevelTest {
protected:
    double barTarget() const { return game->getLevelStatus()->getGrowthBar()->getActualRatio(); }
    double barShown() const { return game->getLevelStatus()->getGrowthBar()->getDisplayRatio(); }
    std::string timerText() const { return game->getTimerDisplay()->getTimeLabel()->getText(); }
};

// The fixture's timed level (80 s): a goo grown to 1000 units eats the
// still rock of 400 units and then the wandering one of 900.
TEST_F(GamePanelsTest, TheBarRisesTheTimerCountsDownAndEachMealShows) {
    ASSERT_TRUE(play("fixturetimed", 1, 1));
    ASSERT_TRUE(game->getTimerDisplay()->isVisible());
    EXPECT_EQ(timerText(), "1:20") << "the full limit at the start";
    game->getGreyGoo(0)->setActualArea(1000);
    step(60);
    const double start = barTarget();
    EXPECT_GT(start, 0.0);
    EXPECT_LT(start, 1.0);
    EXPECT_NEAR(barShown(), start, 0.01) << "eased to the goo's size";

    const struct {
        const char* name;
        double area;
    } meals[] = {{"rock1", 400}, {"rock1", 900}};
    double before = start;
    std::string timeBefore = timerText();
    for (const auto& m : meals) {
        SCOPED_TRACE(m.area);
        auto meal = entityOf(m.name, m.area);
        ASSERT_NE(meal, nullptr);
        ASSERT_TRUE(eat(meal));
        EatenDisplay* shown = game->getEatenDisplay();
        ASSERT_NE(shown->getShownEntity(), nullptr);
        EXPECT_EQ(shown->getShownEntity()->getName(), m.name) << "a copy of the meal's prototype";
        EXPECT_LT(shown->getTimeShown(), 0.02) << "timed from the meal's update on";
        EXPECT_TRUE(shown->isVisible());
        step(60);
        EXPECT_GT(barTarget(), before) << "the bar rises with the meal";
        EXPECT_NEAR(barShown(), barTarget(), 0.01);
        before = barTarget();
        EXPECT_LT(timerText(), timeBefore) << "counting down";
        EXPECT_NEAR(game->getTimerDisplay()->getTimeLeft(), 80.0 - game->getLevelTime(), 1e-6);
        timeBefore = timerText();
    }
    EXPECT_LT(before, 1.0) << "the target is not reached";
    EXPECT_FALSE(game->getVictoryAchieved());
}

}  // namespace
