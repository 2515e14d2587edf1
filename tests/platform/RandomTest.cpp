/*
 * Checks TRandom against the standard library's 32-bit Mersenne Twister used as the reference.
 * Both generators are stepped together, so one draw too many or too few fails every later
 * comparison.
 */
#include "platform/TRandom.h"

#include <gtest/gtest.h>

#include <random>

TEST(Random, MatchesTheStandardMersenneTwister) {
    for (uint32_t seed : {0u, 1u, 5489u, 19650218u, 0x7fffffffu, 0xffffffffu}) {
        TRandom random(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(random.Rand32(), reference()) << "seed " << seed << " output " << i;
    }
    TRandom byDefault;
    std::mt19937 reference;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(byDefault.Rand32(), reference());
}

TEST(Random, ReseedingRestartsTheSequence) {
    TRandom random(42);
    for (int i = 0; i < 700; ++i) random.Rand32();
    // The 700 discarded outputs run past the generator's 624-word state, so the reseed arrives
    // partway through a later block.
    random.Seed(7);
    std::mt19937 reference(7);
    for (int i = 0; i < 1300; ++i) ASSERT_EQ(random.Rand32(), reference()) << i;
}

TEST(Random, DoublesComeFromTwoOutputs) {
    TRandom random(1234);
    std::mt19937 reference(1234);
    double lowest = 1.0, highest = 0.0;
    for (int i = 0; i < 5000; ++i) {
        const uint32_t a = reference(), b = reference();
        // The first output gives 27 high bits and the second 26 low bits, which makes a 53-bit
        // fraction below 1.
        const double expected = (double(a >> 5) * 67108864.0 + double(b >> 6)) / 9007199254740992.0;
        const double d = random.RandDouble();
        ASSERT_EQ(d, expected) << i;
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
    // Doubles and whole numbers draw from the same sequence.
    EXPECT_EQ(random.Rand32(), reference());
}
