// A creature's moving parts: the motion texts, poses along a chain of parts,
// mirrored motions, and the key frames that retrace a cycle.
#include "Puppet.h"

#include <gtest/gtest.h>

#include <cmath>

using picturetool::Key;
using picturetool::Motion;
using picturetool::parseMotion;
using picturetool::Pose;
using picturetool::Puppet;

namespace {

// A text that does not parse is recorded as a failure and the test carries on with whatever m
// holds; the ASSERT macros cannot be used here because the function returns a value.
Motion motion(const std::string& text) {
    Motion m;
    std::string error;
    EXPECT_TRUE(parseMotion(text, m, error)) << text << ": " << error;
    return m;
}

// The parent is an index into the puppet's parts, with -1 for a part that hangs from nothing, so
// the order of the push_backs in each test matters. The inner braces make a list holding one
// motion, which is why the tests ask for look 0.
Puppet::Part part(const char* name, double x, double y, int parent, const std::string& how) {
    return Puppet::Part{name, x, y, parent, {motion(how)}};
}

}  // namespace

TEST(PuppetTest, MotionTexts) {
    struct Case {
        const char* text;
        Motion expected;
    };
    // Fields left out of an expected motion keep their defaults, so each case also checks that the
    // text touched nothing else. Phases wrap into one cycle: 1.25 becomes 0.25 and -0.25 becomes
    // 0.75.
    const Case good[] = {
        {"", {}},
        {"swing 12", {.swing = 12}},
        {"slide 6 -2, phase 0.25", {.slideX = 6, .slideY = -2, .phase = 0.25}},
        {" pulse 0.02 ,fade 0.5, saw", {.pulse = 0.02, .fade = 0.5, .saw = true}},
        {"phase 1.25", {.phase = 0.25}},
        {"phase -0.25", {.phase = 0.75}},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        const Motion m = motion(c.text);
        EXPECT_EQ(m.swing, c.expected.swing);
        EXPECT_EQ(m.slideX, c.expected.slideX);
        EXPECT_EQ(m.slideY, c.expected.slideY);
        EXPECT_EQ(m.pulse, c.expected.pulse);
        EXPECT_EQ(m.fade, c.expected.fade);
        // The phase goes through wrapping arithmetic, so it is compared with a rounding allowance;
        // the other numbers must come through exactly as written.
        EXPECT_DOUBLE_EQ(m.phase, c.expected.phase);
        EXPECT_EQ(m.saw, c.expected.saw);
    }
    // Each motion takes a fixed count of numbers: one for swing, two for slide, none for saw. A
    // trailing comma is refused too, and so is "nan", which the standard number parsers would
    // accept. Each refusal has to leave a message.
    for (const char* bad : {"wiggle 3", "swing", "swing 1 2", "slide 4", "saw 1", "swing ten", "swing 3,", "swing nan"}) {
        SCOPED_TRACE(bad);
        Motion m;
        std::string error;
        EXPECT_FALSE(parseMotion(bad, m, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PuppetTest, AMirroredMotionTurnsAndSlidesTheOtherWayLater) {
    // The delay is added to the motion's own phase: 0.75 + 0.5 = 1.25, which wraps to 0.25.
    const Motion m = motion("swing 10, slide 4 3, pulse 0.1, phase 0.75").mirrored(0.5);
    EXPECT_EQ(m.swing, -10);
    EXPECT_EQ(m.slideX, 4) << "forward stays forward";
    EXPECT_EQ(m.slideY, -3);
    EXPECT_EQ(m.pulse, 0.1);
    EXPECT_DOUBLE_EQ(m.phase, 0.25) << "wrapped into the cycle";
}

// A tail of two parts: the root swings, the tip hangs from it and swings too.
TEST(PuppetTest, APartFollowsTheChainItHangsFrom) {
    Puppet p;
    p.parts.push_back(part("root", -10, 0, -1, "swing 90"));
    p.parts.push_back(part("tip", -30, 0, 0, "swing 10"));
    p.parts.push_back(part("still", 5, 5, -1, ""));
    struct Case {
        const char* name;
        int part;
        double t;
        Pose expected;
    };
    // A swing follows a sine over the cycle, so t 0.25 gives the full 90 degrees and t 0.75 gives
    // -90. At rest the tip lies at -30 - (-10) = -20 from the root's pivot; the root's turn
    // carries that offset round, and the angles add up along the chain: 90 + 10 = 100.
    const Case cases[] = {
        {"root at rest", 0, 0, {-10, 0, 0}},
        {"root turned", 0, 0.25, {-10, 0, 90}},
        // 20 pixels behind the root's pivot, turned 90 degrees counter-clockwise
        // on a screen whose y points down: below it.
        {"tip carried round", 1, 0.25, {-10, 20, 100}},
        {"tip the other way", 1, 0.75, {-10, -20, -100}},
        {"a part that does not move", 2, 0.4, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pose pose = p.pose(c.part, 0, c.t);
        EXPECT_NEAR(pose.x, c.expected.x, 1e-9);
        EXPECT_NEAR(pose.y, c.expected.y, 1e-9);
        EXPECT_NEAR(pose.angle, c.expected.angle, 1e-9);
    }
    EXPECT_TRUE(p.moves(1, 0)) << "the tip moves with the root";
    EXPECT_FALSE(p.moves(2, 0));
}

TEST(PuppetTest, SlidesPulsesAndFades) {
    Puppet p;
    // The phase of 0.25 puts t 0 at the top of the sine: scale 1 + 0.5 = 1.5 and opacity 1 - 0.4 =
    // 0.6. At t 0.5 the sine is at its lowest, so the slide is reversed to -8 and nothing is
    // faded.
    p.parts.push_back(part("sine", 0, 0, -1, "slide 8 2, pulse 0.5, fade 0.4, phase 0.25"));
    // A saw's amount is the share of the cycle gone by, so at t 0.5 each value is half way: y -5,
    // scale 1.5, opacity 0.5.
    p.parts.push_back(part("saw", 0, 0, -1, "slide 0 -10, pulse 1, fade 1, saw"));
    const Pose sineStart = p.pose(0, 0, 0), sineLow = p.pose(0, 0, 0.5);
    EXPECT_NEAR(sineStart.x, 8, 1e-9) << "a quarter cycle on: the full slide";
    EXPECT_NEAR(sineStart.y, 2, 1e-9);
    EXPECT_NEAR(sineStart.scale, 1.5, 1e-9);
    EXPECT_NEAR(sineStart.opacity, 0.6, 1e-9) << "faded most at the top of the swing";
    EXPECT_NEAR(sineLow.x, -8, 1e-9);
    EXPECT_NEAR(sineLow.opacity, 1, 1e-9);
    const Pose sawHalf = p.pose(1, 0, 0.5);
    EXPECT_NEAR(sawHalf.y, -5, 1e-9) << "a saw climbs evenly";
    EXPECT_NEAR(sawHalf.scale, 1.5, 1e-9);
    EXPECT_NEAR(sawHalf.opacity, 0.5, 1e-9);
}

TEST(PuppetTest, KeysRetraceTheCycle) {
    Puppet p;
    p.parts.push_back(part("still", 0, 0, -1, ""));
    p.parts.push_back(part("sine", 0, 0, -1, "swing 5"));
    p.parts.push_back(part("saw", 0, 0, -1, "slide 0 -10, saw, phase 0.3"));
    // This part has no motion of its own, so its keys can only be right if they take in the jump
    // of the part it hangs from.
    p.parts.push_back(part("rides the saw", 0, 4, 2, ""));

    const std::vector<Key> still = p.keys(0, 0, 8);
    ASSERT_EQ(still.size(), 1u) << "a part that does not move needs one key";

    const std::vector<Key> sine = p.keys(1, 0, 8);
    ASSERT_EQ(sine.size(), 8u);
    for (size_t i = 0; i < sine.size(); ++i) {
        EXPECT_DOUBLE_EQ(sine[i].t, i / 8.0);
        EXPECT_FALSE(sine[i].hold);
    }

    // The saw starts again at 0.7: a key there, and a held key just before it
    // at the full amount so the part jumps back rather than gliding back.
    for (int part : {2, 3}) {
        SCOPED_TRACE(part);
        const std::vector<Key> saw = p.keys(part, 0, 8);
        // Eight even keys and the two at the jump. Neither of those falls on an eighth, as 0.7
        // lies between 0.625 and 0.75, so none of them coincide.
        ASSERT_EQ(saw.size(), 10u);
        int held = 0;
        for (size_t i = 0; i < saw.size(); ++i) {
            if (i > 0) {
                EXPECT_LT(saw[i - 1].t, saw[i].t);
            }
            if (!saw[i].hold) continue;
            ++held;
            // A held key needs a key after it to jump to, and the next lines read that key.
            ASSERT_LT(i + 1, saw.size());
            EXPECT_NEAR(saw[i + 1].t, 0.7, 1e-9);
            // The slide covers 10 pixels a cycle, so 0.05 allows the held key to be at most 0.005
            // of a cycle before the jump. The rider's pivot is at y 4, so it goes from about -6
            // back to 4.
            EXPECT_NEAR(p.pose(part, 0, saw[i].t).y, p.parts[size_t(part)].pivotY - 10, 0.05);
            EXPECT_NEAR(p.pose(part, 0, saw[i + 1].t).y, p.parts[size_t(part)].pivotY, 1e-9);
        }
        EXPECT_EQ(held, 1);
    }
}

TEST(PuppetTest, ALoopOfParentsIsFound) {
    Puppet p;
    p.parts.push_back(part("a", 0, 0, -1, ""));
    p.parts.push_back(part("b", 0, 0, 0, ""));
    EXPECT_FALSE(p.hasLoop());
    // Now a hangs from b and b from a, so following the parents never reaches -1.
    p.parts[0].parent = 1;
    EXPECT_TRUE(p.hasLoop());
    p.parts[0].parent = 0;
    EXPECT_TRUE(p.hasLoop()) << "a part hanging from itself";
}
