// The framework's free functions: rounding, angles, geometry, number and time
// texts (in the C locale whatever the user's), colours, file names and the
// string hash of the profile files, and their script functions.
#include "zgui/core/Functions.h"

#include "LuaCall.h"
#include "platform/TFile.h"
#include "support/CommaLocale.h"
#include "support/TestPlatform.h"
#include "zgui/core/StringTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace ZGUI;

namespace {

// NaN compares false with every number, so a rounding function that tested just the int limits
// would let it through to a cast with no defined result. The rounding table expects 0 for it in
// all three directions.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The separator the string table gives for digit groups.
std::string separator() { return StringTable::instance()->getString("digitgroupseparator"); }

// For the tests that read the StringTable singleton. Tear-down deletes the table, so nothing one
// test leaves in it reaches the next; the tests that don't need the table use plain TEST.
class FunctionsTest : public ::testing::Test {
protected:
    void TearDown() override { StringTable::deleteInstance(); }
};

// ---------------------------------------------------------------- rounding and comparison

TEST(Rounding, HalvesRoundUpAndExtremesSaturate) {
    struct Case {
        double x;
        int round, up, down;
    };
    // Halves go towards plus infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2. The last
    // row but one matters because 2147483647.4 rounded up is 2^31, one more than an int holds, so
    // the limit has to be applied after rounding or allow for it.
    const std::vector<Case> cases = {
        {2.5, 3, 3, 2},          {-2.5, -2, -2, -3},     {2.49, 2, 3, 2},
        {-0.5, 0, 0, -1},        {0.125, 0, 1, 0},       {-0.125, 0, 0, -1},
        {3.0, 3, 3, 3},          {1e20, INT_MAX, INT_MAX, INT_MAX},
        {-1e20, INT_MIN, INT_MIN, INT_MIN},              {kNaN, 0, 0, 0},
        {2147483647.4, INT_MAX, INT_MAX, INT_MAX},       {-2147483648.0, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(roundToInt(c.x), c.round);
        EXPECT_EQ(roundUpToInt(c.x), c.up);
        EXPECT_EQ(roundDownToInt(c.x), c.down);
    }
}

TEST(Rounding, AbsoluteValues) {
    EXPECT_EQ(absoluteValue(-3), 3);
    EXPECT_EQ(absoluteValue(INT_MIN), INT_MIN) << "the one int without a positive counterpart stays";
    EXPECT_EQ(absoluteValue(-1.5), 1.5);
    EXPECT_EQ(absoluteValue(-1.5f), 1.5f);
}

TEST(Rounding, ClampsTakeLowThenHigh) {
    struct Case {
        double v, lo, hi, expected;
    };
    // The reversed limits show the order of the two steps: 5 in 10..0 is first raised to 10 and
    // then cut to 0. Cutting first would give 0 and then raise it to 10.
    const std::vector<Case> cases = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10},
        {5, 10, 0, 0},  // lo above hi: hi wins
        {20, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " in " << c.lo << ".." << c.hi);
        double d = c.v;
        clampDouble(d, c.lo, c.hi);
        EXPECT_EQ(d, c.expected);
        // The table holds small whole numbers, so converting a row to int or float loses nothing
        // and one expected value serves all three clamps.
        int i = int(c.v);
        clampInt(i, int(c.lo), int(c.hi));
        EXPECT_EQ(i, int(c.expected));
        float f = float(c.v);
        clampFloat(f, float(c.lo), float(c.hi));
        EXPECT_EQ(f, float(c.expected));
    }
}

TEST(Rounding, SmallLogicHelpers) {
    EXPECT_EQ(minimum(2.0, -1.0), -1.0);
    EXPECT_EQ(minimum(3.0, 2.0, 5.0), 2.0);
    EXPECT_EQ(maximum(2, 7), 7);
    EXPECT_EQ(maximum(-2.0, -7.0), -2.0);
    EXPECT_EQ(maximum(1.0, 9.0, 4.0), 9.0);

    // Any nonzero value counts as true, negative ones included, while the way back from a bool
    // yields exactly 1 or 0.
    EXPECT_TRUE(intToBool(-3));
    EXPECT_FALSE(intToBool(0));
    EXPECT_EQ(boolToInt(true), 1);
    EXPECT_EQ(boolToInt(false), 0);
    bool b = false;
    flipBool(b);
    EXPECT_TRUE(b);

    EXPECT_TRUE(implies(false, false));
    EXPECT_TRUE(implies(false, true));
    EXPECT_FALSE(implies(true, false));
    EXPECT_TRUE(implies(true, true));

    struct Sign {
        double a, b;
        bool different;
    };
    // Zero counts as having no sign: paired with -1, in either order, it isn't different. The two
    // values must lie strictly on opposite sides of zero.
    for (const Sign& s : std::vector<Sign>{{1, -1, true}, {-1, 1, true}, {0, -1, false}, {-1, 0, false},
                                           {1, 1, false}, {-2, -3, false}, {0, 0, false}}) {
        EXPECT_EQ(differentSign(s.a, s.b), s.different) << s.a << ", " << s.b;
    }

    // The result has the size of the first argument and the sign of the second, whatever sign the
    // first had. Zero as the second argument falls on the negative side here, unlike in
    // differentSign, where it takes no side.
    EXPECT_EQ(changeToSignOf(-3, 2), 3);
    EXPECT_EQ(changeToSignOf(3, 0), -3) << "zero is not positive";
    EXPECT_EQ(changeToSignOf(3, -1), -3);

    // Volumes are clamped into 0..1, for double and float alike; a value already inside comes back
    // unchanged.
    EXPECT_EQ(normalizeVolume(-0.5), 0.0);
    EXPECT_EQ(normalizeVolume(1.5), 1.0);
    EXPECT_EQ(normalizeVolume(0.3), 0.3);
    EXPECT_EQ(normalizeVolume(2.0f), 1.0f);
    EXPECT_EQ(normalizeVolume(-1.0f), 0.0f);
}

// ---------------------------------------------------------------- angles

TEST(Angles, PiIsTakenToElevenDecimals) {
    // Compared exactly, because the conversion factors below come from this constant: 180 /
    // 3.14159265359 is 57.29577951307855. Putting in a more exact pi would shift the results of
    // the degree functions in their last digits.
    EXPECT_EQ(D_PI, 3.14159265359);
    EXPECT_DOUBLE_EQ(RAD_DEG_CONVERT, 57.29577951307855);
    EXPECT_DOUBLE_EQ(DEG_RAD_CONVERT, 0.017453292519944444);
    EXPECT_EQ(degToRad(180), 180 * DEG_RAD_CONVERT);
    EXPECT_NE(degToRad(180), std::numbers::pi) << "the game's pi is not the exact one";
    EXPECT_NEAR(degToRad(180), 3.14159265359, 1e-15);
    // The constant is about 2.07e-13 larger than pi, so a true pi converts to slightly less than
    // 180 degrees, short by about 1.2e-11.
    EXPECT_NEAR(radToDeg(std::numbers::pi), 179.99999999998815, 1e-11);
    // The conversion error shows in the trigonometry.
    EXPECT_NE(sinDeg(180), std::sin(std::numbers::pi));
    // 180 degrees converts to a little more than pi, and just past pi the sine is minus the
    // excess, hence about -2.07e-13. Code that compares sinDeg(180) with 0 finds them unequal.
    EXPECT_NEAR(sinDeg(180), -2.0682e-13, 1e-16);
    EXPECT_NEAR(cosDeg(60), 0.5, 1e-12);
    // The arguments go in the order y, x: (1, 0) points along positive y and gives 90. The
    // tolerance of 1e-9 leaves room for the error of the rounded pi, about 1.2e-11 at 180 degrees.
    EXPECT_NEAR(aTan2Deg(1, 0), 90.0, 1e-9);
    EXPECT_NEAR(aTan2Deg(0, -1), 180.0, 1e-9);
    EXPECT_NEAR(aTan2Deg(-1, 0), -90.0, 1e-9);
}

// Steering and turning take both at once; every recorded game relies on
// them being the very bits the two single calls give.
TEST(Angles, SineAndCosineTogetherAreTheSingleCallsBitForBit) {
    std::vector<double> angles = {0.0,   -0.0,   1e-300, -1e-300, 1e-9,   90.0,      180.0,     270.0,
                                  360.0, -90.0,  45.0,   -135.5,  359.99, 1e6 + 0.5, -7.25e8,   1e15,
                                  0.5,   -0.25,  33.3,   1e-5,    89.999, 179.9999,  720.0001,  -1e-12};
    // And a spread of the angles a game turns by, from a fixed sequence.
    uint64_t x = 88172645463325252ull;
    // A xorshift generator, which needs a nonzero start because zero would stay zero. The top 53
    // bits, less 2^52 and divided by 2^52, give a value from -1 up to but not including 1; times
    // 1440 that covers four turns each way. The start is fixed, so each run checks the same
    // angles.
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        angles.push_back(double(int64_t(x >> 11) - (int64_t(1) << 52)) / double(int64_t(1) << 52) * 1440.0);
    }
    for (const double a : angles) {
        // No sine or cosine can be 2, so an output that sinCosDeg failed to write would show up.
        double s = 2.0, c = 2.0;
        sinCosDeg(a, s, c);
        // The bits are compared because == would accept -0.0 for 0.0. ASSERT ends the test at the
        // first differing angle instead of reporting thousands of them.
        ASSERT_EQ(std::bit_cast<uint64_t>(s), std::bit_cast<uint64_t>(sinDeg(a))) << a;
        ASSERT_EQ(std::bit_cast<uint64_t>(c), std::bit_cast<uint64_t>(cosDeg(a))) << a;
    }
}

TEST(Angles, FoldingIntoRanges) {
    struct Case {
        double a, zeroTo360, neg180To180;
    };
    // The first range includes 0 but not 360, the second includes 180 but not -180, so each
    // direction has one value: -180 and 540 both become 180 in either range. In the second range
    // 190 becomes 190 - 360 = -170.
    const std::vector<Case> cases = {
        {-90, 270, -90}, {720, 0, 0},     {360, 0, 0},       {0, 0, 0},        {359.5, 359.5, -0.5},
        {270, 270, -90}, {180, 180, 180}, {-180, 180, 180},  {540, 180, 180},  {190, 190, -170},
        {-360, 0, 0},    {-1e-20, 0, 0},  // rounds to 360 in the formula; folded to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(change0To360(c.a), c.zeroTo360);
        double a = c.a;
        set0To360(a);
        EXPECT_EQ(a, c.zeroTo360);
        // The functions change their argument in place, so the angle is loaded again.
        // setNeg180To180 then gets the raw value, such as 720 or -360, and must handle whole turns
        // by itself.
        a = c.a;
        setNeg180To180(a);
        EXPECT_EQ(a, c.neg180To180);
    }
}

TEST(Angles, FoldingKeepsEveryBitOfTheFold) {
    // The fold by floor, which angles already in range skip: the same bits
    // at the range's edges, a zero of either sign folding to +0.
    const auto fold = [](double a) {
        // The reference for the comparison below. The second step is needed because a tiny
        // negative angle plus 360 can round to exactly 360, which lies outside the range.
        double r = a - std::floor(a / 360.0) * 360.0;
        if (r >= 360.0) r -= 360.0;
        return r;
    };
    // -0.0 passes a test such as a >= 0, so a short cut that returned it as it stands would keep
    // the sign bit. The fold computes -0.0 - (-0.0), which is +0.0, and only the comparison of
    // bits tells the two apart.
    for (const double a : {std::nextafter(360.0, 0.0), std::nextafter(0.0, 1.0), 1e-300, 0.1, 180.0, 359.999999,
                           -0.0, 0.0, std::nextafter(360.0, 400.0), -std::nextafter(0.0, 1.0)}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(std::bit_cast<uint64_t>(change0To360(a)), std::bit_cast<uint64_t>(fold(a)));
    }
}

TEST(Angles, DifferencesAndAverages) {
    // This is a minus b with 360 added or taken away once when the result lies outside -180..180:
    // 10 - 350 = -340 becomes 20. Exactly half a turn keeps the sign of the subtraction, so (180,
    // 0) gives 180 and (0, 180) gives -180.
    EXPECT_EQ(angleDifference(10, 350), 20);
    EXPECT_EQ(angleDifference(350, 10), -20);
    EXPECT_EQ(angleDifference(90, 30), 60);
    EXPECT_EQ(angleDifference(180, 0), 180);
    EXPECT_EQ(angleDifference(0, 180), -180);
    EXPECT_EQ(angleDifference(800, 0), 440) << "one fold only: inputs should lie in 0..360";

    struct Between {
        double a, b, tolerance;
        bool between;
    };
    // The second angle is a centre and the tolerance is the reach to each side of it, not a second
    // boundary. 350 and 10 are 20 degrees apart across zero, so they pass with 45; a difference
    // equal to the tolerance does not pass.
    for (const Between& c : std::vector<Between>{{0, 30, 45, true},
                                                 {0, 50, 45, false},
                                                 {350, 10, 45, true},
                                                 {10, 350, 25, true},
                                                 {0, 45, 45, false}}) {
        EXPECT_EQ(angleIsBetweenAngles(c.a, c.b, c.tolerance), c.between) << c.a << ", " << c.b;
    }

    struct Pair {
        double a, b, expected;
    };
    // The middle of the shorter arc, not the plain mean: 350 and 10 give 0 instead of 180, and 300
    // and 0 give 330. The result is folded back into 0..360, and swapping the angles gives the
    // same middle.
    for (const Pair& c : std::vector<Pair>{{350, 10, 0}, {10, 350, 0}, {0, 90, 45}, {90, 0, 45}, {300, 0, 330}}) {
        EXPECT_EQ(getAverageAngle(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
    // Moves a away from b by half their difference; 90 degrees or more apart, a stays.
    for (const Pair& c : std::vector<Pair>{{30, 0, 45}, {0, 30, 345}, {10, 350, 20}, {100, 0, 100}, {90, 0, 90},
                                           {0, 270, 0}}) {
        // For 0 and 30 the difference is -30, so the first angle moves by -15 and folds to 345.
        // For 0 and 270 the difference across zero is exactly 90, which is already too far, and
        // the angle stays.
        EXPECT_EQ(getCorrectionAngle(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
}

// ---------------------------------------------------------------- geometry

TEST(Geometry, Distance) {
    EXPECT_EQ(distanceBetweenPoints(0, 0, 3, 4), 5);
    EXPECT_EQ(distanceBetweenPoints(-1, -1, -1, -1), 0);
}

TEST(Geometry, SegmentIntersection) {
    struct Case {
        const char* what;
        // The x and y of four points: start and end of the first segment, then start and end of
        // the second.
        double s[8];
        bool meet;
        double x, y;
    };
    // End points belong to their segments, so a touch counts as meeting. Overlapping segments on
    // one line have a determinant of 0 and are reported as not meeting, though they share points.
    // The tiny crossing is perpendicular, but its determinant is just 0.01 x 0.02 = 0.0002, which
    // still falls under the limit for parallel.
    const std::vector<Case> cases = {
        {"crossing", {0, 0, 2, 2, 0, 2, 2, 0}, true, 1, 1},
        {"touching at an end point", {0, 0, 1, 1, 1, 1, 2, 0}, true, 1, 1},
        {"a T", {0, 0, 4, 0, 2, 0, 2, 5}, true, 2, 0},
        {"collinear and overlapping", {0, 0, 2, 0, 1, 0, 3, 0}, false, 0, 0},
        {"parallel", {0, 0, 2, 0, 0, 1, 2, 1}, false, 0, 0},
        {"apart", {0, 0, 1, 0, 2, -1, 2, 1}, false, 0, 0},
        // The parallel test is on the raw determinant: very short segments count as parallel.
        {"tiny crossing", {0, 0, 0.01, 0, 0.005, -0.01, 0.005, 0.01}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double* s = c.s;
        EXPECT_EQ(lineSegmentIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.meet);
        double x = -99, y = -99;
        // Both functions must give the same answer for each row, so a change to the parallel limit
        // or to the treatment of end points has to be made in both.
        EXPECT_EQ(lineSegmentIntersectPoint(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x, y), c.meet);
        if (c.meet) {
            EXPECT_NEAR(x, c.x, 1e-12);
            EXPECT_NEAR(y, c.y, 1e-12);
        } else {
            EXPECT_EQ(x, -99) << "left alone when they do not meet";
            EXPECT_EQ(y, -99);
        }
    }
}

// ---------------------------------------------------------------- number and time texts

TEST(NumberTexts, Writing) {
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(doubleToString(1.5), "1.500000");
    // The value rounds to zero at six decimals but the sign stays, so the text differs from
    // "0.000000" although the two read back as equal numbers.
    EXPECT_EQ(doubleToString(-0.0000004), "-0.000000");
    EXPECT_EQ(doubleToString(2.0 / 3), "0.666667") << "rounded to six decimals";
    EXPECT_EQ(doubleToString(1e20), "100000000000000000000.000000");
    EXPECT_EQ(floatToString(0.1), "0.100000");
    EXPECT_EQ(doubleToStringSci(12345.678), "1.234568e+04");
    EXPECT_EQ(doubleToStringSci(0), "0.000000e+00");
    EXPECT_EQ(doubleToStringSci(-2.5e-300), "-2.500000e-300");
    // The largest double has 309 digits before the point; the point and six decimals make 316
    // characters. A fixed buffer sized for everyday numbers would cut this off or overflow.
    EXPECT_EQ(doubleToString(std::numeric_limits<double>::max()).size(), 316u);
}

TEST(NumberTexts, ReadingTakesTheLeadingNumber) {
    struct Case {
        const char* text;
        int i;
        double d;
    };
    // Both readers skip leading white space, take one sign directly before the digits and stop at
    // the first character that doesn't fit; with no number at the start they give 0. The int
    // reader stops at a point or an exponent, so " -2.25e2x" is -2 as an int but -225 as a double.
    // Texts beyond the int range saturate instead of wrapping.
    const std::vector<Case> cases = {
        {"42", 42, 42},
        {"  -17abc", -17, -17},
        {"+5", 5, 5},
        {"\t\n 8", 8, 8},
        {"abc", 0, 0},
        {"", 0, 0},
        {"- 5", 0, 0},
        {"3.9", 3, 3.9},
        {" -2.25e2x", -2, -225},
        {".5", 0, 0.5},
        {"1,5", 1, 1},
        {"99999999999", INT_MAX, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999.0},
        {"-2147483648", INT_MIN, -2147483648.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stringToInt(c.text), c.i);
        EXPECT_EQ(stringToDouble(c.text), c.d);
    }
    EXPECT_EQ(stringToFloat("0.1"), 0.1f);
    // A text beyond the range of float becomes infinity and is not held at the largest float,
    // unlike the int reader, which stops at INT_MAX.
    EXPECT_TRUE(std::isinf(stringToFloat("1e300")));
}

TEST(NumberTexts, IsStringInt) {
    // The test is that no character is anything but a digit, so the empty text passes. It is
    // narrower than what stringToInt can read: "-1" and " 1" fail here but are read as numbers
    // there.
    EXPECT_TRUE(isStringInt(""));
    EXPECT_TRUE(isStringInt("0123"));
    EXPECT_FALSE(isStringInt("-1"));
    EXPECT_FALSE(isStringInt("+1"));
    EXPECT_FALSE(isStringInt("12a"));
    EXPECT_FALSE(isStringInt(" 1"));
}

// Runs its body under a locale whose decimal point is a comma; skips when the
// machine cannot build one.
class CommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the checks are not made under
        // a locale in which they would prove nothing.
        if (!commas.enter()) GTEST_SKIP() << "no locale with a decimal comma could be built (localedef)";
    }
    // Held by the fixture so that it lives through the test body; a local in SetUp would be
    // destroyed before the body starts.
    CommaLocale commas;
};

TEST_F(CommaLocaleTest, NumbersAreWrittenAndReadTheCWay) {
    // Shows that C's own printing really uses the comma. Without this check, a locale that failed
    // to take effect would let the rest of the test pass for the wrong reason.
    char printed[32];
    std::snprintf(printed, sizeof printed, "%f", 1.5);
    ASSERT_STREQ(printed, "1,500000") << "the locale is in effect for C's own printing";

    EXPECT_EQ(doubleToString(1.5), "1.500000");
    EXPECT_EQ(floatToString(-0.25), "-0.250000");
    EXPECT_EQ(doubleToStringSci(1234.5), "1.234500e+03");
    EXPECT_EQ(intToString(1234567), "1234567");
    EXPECT_EQ(stringToDouble("2.5"), 2.5);
    // The comma ends the number even though the locale in effect uses it as the decimal point, so
    // a text reads the same on each user's machine.
    EXPECT_EQ(stringToDouble("2,5"), 2.0);
    EXPECT_EQ(stringToFloat("0.75"), 0.75f);
    EXPECT_EQ(stringToInt("1.234"), 1);
}

TEST(TimeTexts, MinutesSecondsAndHundredths) {
    struct Seconds {
        int s;
        const char* text;
    };
    // Minutes are not turned into hours, so 3600 gives "60:00". Below zero the division cuts
    // towards zero and leftover negative seconds are shown as 00: -65 is -1 minute and -5 seconds,
    // hence "-1:00", while -5 has no whole minute and shows "0:00".
    for (const Seconds& c : std::vector<Seconds>{{65, "1:05"}, {600, "10:00"}, {0, "0:00"}, {59, "0:59"},
                                                 {9, "0:09"}, {10, "0:10"}, {3600, "60:00"}, {-5, "0:00"},
                                                 {-65, "-1:00"}}) {
        EXPECT_EQ(timeSecondsToSecondDisplay(c.s), c.text) << c.s;
    }

    // The flag chooses the rounding to whole seconds: true goes up, so 59.2 becomes 60 and shows
    // "1:00"; false goes down, so 59.9 shows "0:59". A whole number of seconds is not pushed
    // further up.
    EXPECT_EQ(doubleTimeSecondsToSecondDisplay(59.2, true), "1:00");
    EXPECT_EQ(doubleTimeSecondsToSecondDisplay(59.9, false), "0:59");
    EXPECT_EQ(doubleTimeSecondsToSecondDisplay(60.0, true), "1:00");
    EXPECT_EQ(doubleTimeSecondsToSecondDisplay(-0.5, false), "0:00");

    struct Hundredths {
        int h;
        const char* text;
    };
    // 12345 hundredths are 2 minutes, 3 seconds and 45 hundredths. Seconds and hundredths are both
    // padded to two digits; without that, 5 hundredths would look like 50.
    for (const Hundredths& c : std::vector<Hundredths>{{12345, "2:03.45"}, {100, "0:01.00"}, {6000, "1:00.00"},
                                                       {5, "0:00.05"}, {0, "0:00.00"}, {599999, "99:59.99"},
                                                       {6010, "1:00.10"}}) {
        EXPECT_EQ(timeHundredthsToHundredthsDisplay(c.h), c.text) << c.h;
    }

    struct Ms {
        int ms, hundredths;
    };
    // Ten milliseconds make a hundredth, and halves round up as in roundToInt: 125 is 12.5 and
    // gives 13, while -15 is -1.5 and gives -1.
    for (const Ms& c : std::vector<Ms>{{125, 13}, {124, 12}, {0, 0}, {15, 2}, {14, 1}, {-15, -1}, {-16, -2}}) {
        EXPECT_EQ(timeMStoHundredths(c.ms), c.hundredths) << c.ms;
    }
}

TEST_F(FunctionsTest, DigitGroupsUseTheStringTableSeparator) {
    const std::string sep = separator();
    // With an empty separator the grouped and ungrouped texts would be the same, and the cases
    // below could not tell whether grouping took place.
    EXPECT_FALSE(sep.empty());
    struct Case {
        int n;
        std::string text;
    };
    // Groups are counted from the right, so the first one may have one to three digits. Negative
    // numbers are written without separators, which also spares INT_MIN a change of sign that an
    // int cannot hold.
    const std::vector<Case> cases = {
        {999, "999"},
        {0, "0"},
        {1000, "1" + sep + "000"},
        {1234, "1" + sep + "234"},
        {123456, "123" + sep + "456"},
        {1234567, "1" + sep + "234" + sep + "567"},
        {2147483647, "2" + sep + "147" + sep + "483" + sep + "647"},
        {-5000, "-5000"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(intToCommaString(c.n), c.text) << c.n;
}

TEST_F(FunctionsTest, CurrencyTextTakesTheGroupedNumber) {
    StringTable* table = StringTable::instance();
    // The singular text is used for 1 while 0 takes the plural. The number goes into the text
    // already grouped, as the 2500 case shows.
    EXPECT_EQ(intToFrancs(1), table->getString("numfrancssingular", "1"));
    EXPECT_EQ(intToFrancs(0), table->getString("numfrancsplural", "0"));
    EXPECT_EQ(intToFrancs(2500), table->getString("numfrancsplural", intToCommaString(2500)));
}

TEST_F(FunctionsTest, AMissingKeyGivesTheMissingKeyText) {
    EXPECT_EQ(StringTable::instance()->getString("no key of this name"), "#####");
    // The extra arguments fill places in a found text; with no text to fill they change nothing,
    // and the caller gets the same marker.
    EXPECT_EQ(StringTable::instance()->getString("no key of this name", "5", "a", "b", "c", "d"), "#####");
    LuaCall lua;
    ASSERT_EQ(lua.call(&StringTable::luaGetString, "no key of this name", 5, true), 1);
    EXPECT_EQ(lua.string(1), "#####");
}

// ---------------------------------------------------------------- colours

TEST(Colours, HexDigitsAreLowerCaseOnly) {
    struct Digit {
        char c;
        int value;
    };
    // Characters outside 0-9 and a-f read as 0 without any error. Where char is signed, char(0xe9)
    // is negative, so a lookup table indexed by the character would be read out of bounds.
    for (const Digit& d : std::vector<Digit>{{'0', 0}, {'1', 1}, {'9', 9}, {'a', 10}, {'c', 12}, {'f', 15},
                                             {'A', 0}, {'F', 0}, {'g', 0}, {' ', 0}, {'\0', 0}, {char(0xe9), 0}}) {
        EXPECT_EQ(hexToDecimal(d.c), d.value) << int(d.c);
    }

    struct Hex {
        const char* text;
        float r, g, b;
    };
    // Each pair of digits gives one channel, divided by 255. In "#ff800" the pairs are "#f", "f8"
    // and "0" with a missing digit, giving 0 x 16 + 15 = 15, then 248, then 0: the # is not
    // skipped but shifts all the digits by one.
    const std::vector<Hex> cases = {
        {"ff8000", 1.0f, 128 / 255.0f, 0.0f},
        {"FF8000", 0.0f, 128 / 255.0f, 0.0f},  // upper-case letters read as 0
        {"0a0b0c", 10 / 255.0f, 11 / 255.0f, 12 / 255.0f},
        {"ffffffzz", 1.0f, 1.0f, 1.0f},  // only the first six count
        {"f0", 240 / 255.0f, 0.0f, 0.0f},  // a short text: the missing digits count as 0
        {"", 0.0f, 0.0f, 0.0f},
        {"#ff800", 15 / 255.0f, 248 / 255.0f, 0.0f},  // taken in pairs from the first character
    };
    for (const Hex& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting at -1, outside the range of a channel, shows that all three outputs are written
        // even for an empty text.
        float r = -1, g = -1, b = -1;
        hexColourToFloat(c.text, r, g, b);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(g, c.g);
        EXPECT_FLOAT_EQ(b, c.b);
    }
}

TEST(Colours, HsvToRgb) {
    struct Case {
        double h, s, v, r, g, b;
    };
    // Hue runs from 0 to 1 for the whole circle. For the last row 6h = 1.5, so the sector is 1 and
    // the fraction 0.5: red is 0.8 x (1 - 0.5 x 0.5) = 0.6, green is the full value 0.8 and blue
    // is 0.8 x (1 - 0.5) = 0.4. The row with saturation 0.0005 must give exact grey; the full
    // formula would yield channels down to 0.29985.
    const std::vector<Case> cases = {
        {0, 1, 1, 1, 0, 0},           {1.0 / 3, 1, 1, 0, 1, 0},  {2.0 / 3, 1, 1, 0, 0, 1},
        {1, 1, 1, 1, 0, 0},           // 6h = 6 is taken as 0
        {1.0 / 6, 1, 1, 1, 1, 0},     {0.5, 1, 1, 0, 1, 1},      {5.0 / 6, 1, 1, 1, 0, 1},
        {0.5, 0, 0.7, 0.7, 0.7, 0.7}, // no saturation: grey
        {0.5, 0.0005, 0.3, 0.3, 0.3, 0.3},
        {0.25, 0.5, 0.8, 0.6, 0.8, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        double r = -1, g = -1, b = -1;
        HSVToRGB(c.h, c.s, c.v, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-12);
        EXPECT_NEAR(g, c.g, 1e-12);
        EXPECT_NEAR(b, c.b, 1e-12);
    }
}

TEST(Colours, RgbToHsv) {
    struct Case {
        double r, g, b, h, s, v;
    };
    // For 0.6, 0.8, 0.4 the spread is 0.4, so the saturation is 0.4 / 0.8 = 0.5 and, with green
    // largest, the hue is (2 + (0.4 - 0.6) / 0.4) / 6 = 0.25. Black needs its own path, since its
    // saturation would be 0 / 0. A grey has no direction on the circle, so its hue is reported as
    // 0.
    const std::vector<Case> cases = {
        {0, 0, 1, 2.0 / 3, 1, 1}, {1, 0, 0, 0, 1, 1},     {0, 1, 0, 1.0 / 3, 1, 1}, {1, 0, 1, 5.0 / 6, 1, 1},
        {1, 1, 0, 1.0 / 6, 1, 1}, {0.5, 0.5, 0.5, 0, 0, 0.5}, {0, 0, 0, 0, 0, 0},
        {0.6, 0.8, 0.4, 0.25, 0.5, 0.8},
        {0.5, 0.5, 0.5005, 0, 0, 0.5005},  // a spread below 0.001 is grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        double h = -1, s = -1, v = -1;
        RGBToHSV(c.r, c.g, c.b, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-12);
        EXPECT_NEAR(s, c.s, 1e-12);
        EXPECT_NEAR(v, c.v, 1e-12);
    }
}

// ---------------------------------------------------------------- files and names

TEST(FileNames, StripFolder) {
    // The name starts after the last slash, backslash or colon, whichever comes last, so
    // "user:dir/x" loses both parts. A path that ends in a separator leaves an empty name.
    EXPECT_EQ(stripFolder("graphics/sub/a.png"), "a.png");
    EXPECT_EQ(stripFolder("user:p.xml"), "p.xml");
    EXPECT_EQ(stripFolder("a\\b.txt"), "b.txt");
    EXPECT_EQ(stripFolder("user:dir/x"), "x");
    EXPECT_EQ(stripFolder("plain"), "plain");
    EXPECT_EQ(stripFolder("dir/"), "");
    EXPECT_EQ(stripFolder(""), "");
}

TEST(FileNames, ExistsAndDelete) {
    TestPlatform platform;
    EXPECT_FALSE(fileExists("user:nothere.xml"));
    EXPECT_FALSE(fileExists("no/such/asset.png"));
    if (!TFile::WriteWholeFile("user:probe.bin", "x")) GTEST_SKIP() << "the kit's file layer is not in this build";
    EXPECT_TRUE(fileExists("user:probe.bin"));
    EXPECT_TRUE(deleteFile("user:probe.bin"));
    EXPECT_FALSE(fileExists("user:probe.bin"));
    // The result tells whether a file was deleted, so a second call for the same name returns
    // false.
    EXPECT_FALSE(deleteFile("user:probe.bin"));
}

// Expected values from an independent djb2 over signed bytes.
TEST(StringHash, DigitsNameTheProfileFiles) {
    struct Case {
        std::string text;
        int n;
        const char* digits;
    };
    // The hash starts at 5381 and takes hash x 33 + byte for each character: "a" gives 177573 + 97
    // = 177670. The last n digits are the remainder by 10^n, padded with zeros to n characters.
    // The padding counts a minus sign as a character, so -2^31 at 12 gets one zero in front of its
    // 11 characters. An n of 0 or below gives "0".
    const std::vector<Case> cases = {
        {"Player 1", 7, "0210365"},  // hash -1260210365: the absolute value is taken
        {"Player 1", 5, "10365"},
        {"Player 1", 10, "1260210365"},
        {"Player 1", 0, "0"},
        {"Player 1", -3, "0"},
        {"", 7, "0005381"},
        {"a", 7, "0177670"},
        {"aaaa", 7, "0068425"},
        {"\xc3\xa9", 7, "5857809"},  // bytes from 128 up count negative (unsigned: 5866513)
        {"\xff", 5, "77572"},
        // "ewmjsta" hashes to -2^31, whose absolute value stays negative.
        {"ewmjsta", 7, "-7483648"},
        {"ewmjsta", 5, "-83648"},
        {"ewmjsta", 1, "-8"},
        {"ewmjsta", 0, "0"},
        {"ewmjsta", 10, "-2147483648"},
        {"ewmjsta", 12, "0-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.n);
        EXPECT_EQ(stringHashDigits(c.text, c.n), c.digits);
    }
    EXPECT_EQ(stringHashDigits("Player 1", 7).size(), 7u);
}

TEST(StringHash, ReducedToAnyMaximum) {
    struct Case {
        std::string text;
        int max;
        int expected;
    };
    // The absolute hash is taken modulo max + 1, so that max itself can come out: 1260210365 mod
    // 100 = 65. For -100 the modulus is -99, and 177670 mod -99 leaves 64. For -1 the modulus
    // would be 0, which must be caught before the division.
    const std::vector<Case> cases = {
        {"Player 1", 99, 65},
        {"a", INT_MAX, 177670},
        {"ewmjsta", INT_MAX, 0},  // max + 1 wraps to -2^31 in 32 bits: -2^31 mod -2^31
        {"ewmjsta", 9999999, -7483648},
        {"ewmjsta", 0, 0},
        {"a", -100, 64},   // a negative modulus: the remainder keeps the hash's sign
        {"ewmjsta", -2, 0},  // -2^31 mod -1, which traps in 32-bit arithmetic
        {"a", -1, 0},      // nothing to reduce into
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.max);
        EXPECT_EQ(stringHashMaxSize(c.text, c.max), c.expected);
    }
}

// ---------------------------------------------------------------- script functions

TEST_F(FunctionsTest, ScriptFunctions) {
    LuaCall lua;
    ASSERT_EQ(lua.call(&luaDistanceBetweenPoints, 0.0, 0.0, 3.0, 4.0), 1);
    EXPECT_TRUE(lua.isNumber(1));
    EXPECT_EQ(lua.number(1), 5.0);
    // Only the first point is given, so the second becomes (0, 0) and the distance from (1, 1) is
    // the square root of 2.
    ASSERT_EQ(lua.call(&luaDistanceBetweenPoints, 1, 1), 1) << "missing arguments read as 0";
    EXPECT_DOUBLE_EQ(lua.number(1), std::sqrt(2.0));

    const std::string sep = separator();
    struct Case {
        double n;
        std::string text;
    };
    // Script numbers are rounded to int before grouping, halves up: 999.5 becomes 1000 and so
    // gains a separator, while 999.49 stays at three digits. 1e12 saturates at INT_MAX before it
    // is written.
    for (const Case& c : std::vector<Case>{{1234.6, "1" + sep + "235"},
                                           {999.5, "1" + sep + "000"},
                                           {-2.5, "-2"},
                                           {999.49, "999"},
                                           {1e12, "2" + sep + "147" + sep + "483" + sep + "647"}}) {
        SCOPED_TRACE(c.n);
        ASSERT_EQ(lua.call(&luaIntToCommaString, c.n), 1);
        ASSERT_TRUE(lua.isString(1));
        EXPECT_EQ(lua.string(1), c.text);
    }

    // Rounding comes before the choice of text, so 1.2 counts as 1 and takes the singular.
    ASSERT_EQ(lua.call(&luaIntToFrancs, 1.2), 1);
    EXPECT_EQ(lua.string(1), StringTable::instance()->getString("numfrancssingular", "1"));
    ASSERT_EQ(lua.call(&luaIntToFrancs, 1500), 1);
    EXPECT_EQ(lua.string(1), StringTable::instance()->getString("numfrancsplural", "1" + sep + "500"));
}

}  // namespace
