// A level's record of values.
#include "world/Level.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelTest, Defaults) {
    Level level;
    EXPECT_EQ(level.getFilename(), "");
    EXPECT_EQ(level.getElementEngine(), nullptr);
    EXPECT_EQ(level.edgeLeft, -2000);
    EXPECT_EQ(level.edgeTop, -2000);
    EXPECT_EQ(level.edgeRight, 2000);
    EXPECT_EQ(level.edgeBottom, 2000);
    EXPECT_EQ(level.growthRate, 0.1);
    EXPECT_TRUE(level.gooStarts.empty());
    EXPECT_EQ(level.meterPerPix, 1.0);
    EXPECT_EQ(level.posOnNext.x, 0);
    EXPECT_EQ(level.targetArea, 100000);
    EXPECT_EQ(level.targetSpecialCount, -1);
    EXPECT_FALSE(level.gooToStart);
    EXPECT_FALSE(level.sideScroll);
    EXPECT_EQ(level.waterLevel, 0);
}

// Each case sets 2 first, so a refused value shows as the 2 left in place: 0, -3 and 1e-19 change
// nothing, while 1e-18 and 0.5 replace it. The lower bound thus lies above 1e-19 and no higher
// than 1e-18, and a scale of zero is never stored by the setter.
TEST(LevelTest, TheScaleTakesOnlyPositiveValues) {
    const std::vector<std::pair<double, double>> cases = {{0, 2}, {-3, 2}, {1e-19, 2}, {1e-18, 1e-18}, {0.5, 0.5}};
    for (const auto& [given, kept] : cases) {
        Level level;
        level.setMeterPerPix(2);
        level.setMeterPerPix(given);
        EXPECT_EQ(level.meterPerPix, kept) << given;
    }
}

}  // namespace
