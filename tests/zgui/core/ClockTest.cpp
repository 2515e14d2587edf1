// The clock (fixed and windowing steps, frame rate), countdown timers and the
// random source with its helpers. The kit's virtual clock drives the time, and
// fixes the calendar time that seeds the random numbers.
#include "LuaCall.h"
#include "platform/TPlatform.h"
#include "platform/TRandom.h"
#include "support/TestPlatform.h"
#include "zgui/core/EggTimer.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

using namespace ZGUI;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { deleteSingletons(); }
    void TearDown() override { deleteSingletons(); }
    static void deleteSingletons() {
        Timer::deleteInstance();
        EggTimers::deleteInstance();
        Random::deleteInstance();
    }

    // One update ms after the previous one.
    void tick(uint32_t ms) {
        platform.platform()->AdvanceVirtualClock(ms);
        Timer::instance()->update(false);
    }

    static void setSpeed(double speed) {
        LuaCall lua;
        ASSERT_EQ(lua.call(&Timer::luaSetSpeed, speed), 0);
    }

    TestPlatform platform;
};

// ---------------------------------------------------------------- Timer

TEST_F(ClockTest, FixedStepIsSpeedTimes16ms) {
    EXPECT_EQ(Timer::instance()->getDeltaT(), 0.016);
    struct Case {
        double speed, deltaT;
    };
    // Speeds below 1e-8 are refused and leave the previous one.
    const std::vector<Case> cases = {{2, 0.032}, {0, 0.032},     {-1, 0.032},   {0.5, 0.008},
                                     {1e-9, 0.008}, {1e-8, 1.6e-10}, {1, 0.016}};
    LuaCall lua;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ASSERT_EQ(lua.call(&Timer::luaSetSpeed, c.speed), 0);
        EXPECT_DOUBLE_EQ(Timer::instance()->getDeltaT(), c.deltaT);
        ASSERT_EQ(lua.call(&Timer::luaGetDeltaT), 1);
        EXPECT_DOUBLE_EQ(lua.number(1), c.deltaT);
        ASSERT_EQ(lua.call(&Timer::luaGetSpeed), 1);
        EXPECT_DOUBLE_EQ(lua.number(1), c.deltaT / 0.016);
    }
    ASSERT_EQ(lua.call(&Timer::luaSetSpeed, "fast"), 0);
    EXPECT_EQ(Timer::instance()->getDeltaT(), 0.016) << "a text that is no number reads as 0 and is refused";

    // The fixed step does not depend on the real time between updates.
    tick(1000);
    EXPECT_EQ(Timer::instance()->getDeltaT(), 0.016);
}

TEST_F(ClockTest, WindowingStepIsRealTimeClamped) {
    EXPECT_EQ(Timer::instance()->getWindowingDeltaT(), 0.0) << "before the first update";
    struct Case {
        uint32_t ms;
        double deltaT;
    };
    for (const Case& c : std::vector<Case>{{2, 0.002}, {500, 0.04}, {0, 0.001}, {16, 0.016}, {40, 0.04},
                                           {41, 0.04}, {1, 0.001}, {3600000, 0.04}}) {
        tick(c.ms);
        EXPECT_DOUBLE_EQ(Timer::instance()->getWindowingDeltaT(), c.deltaT) << c.ms << " ms";
    }
}

TEST_F(ClockTest, WindowingStepSurvivesTheClockWrapping) {
    Timer::instance();  // reads the clock at 0
    tick(4294967290u);  // the clock now reads 2^32 - 6
    EXPECT_EQ(Timer::instance()->getWindowingDeltaT(), 0.04);
    tick(10);  // wraps round to 4
    EXPECT_DOUBLE_EQ(Timer::instance()->getWindowingDeltaT(), 0.010);
}

TEST_F(ClockTest, FrameRateOverWindowsOfJustOverTwoSeconds) {
    Timer* timer = Timer::instance();
    int firstRated = 0;
    for (int update = 1; update <= 400; ++update) {
        tick(16);
        if (timer->getFrameRate() != 0.0 && firstRated == 0) firstRated = update;
    }
    // 0.016 added 125 times is just above 2 in doubles, which ends the window.
    EXPECT_EQ(firstRated, 125);
    EXPECT_NEAR(timer->getFrameRate(), 62.5, 1e-9);

    // A stall counts as 0.04 s per update; 0.04 added 50 times is again just
    // above 2.
    Timer::deleteInstance();
    timer = Timer::instance();
    for (int update = 1; update <= 49; ++update) tick(1000);
    EXPECT_EQ(timer->getFrameRate(), 0.0);
    tick(1000);
    EXPECT_NEAR(timer->getFrameRate(), 25, 1e-9);
}

// ---------------------------------------------------------------- EggTimer

// A countdown that counts its completions and can run an action on completion.
class CountingTimer : public EggTimer {
public:
    void onComplete() override {
        ++completions;
        if (action) action();
    }
    int completions = 0;
    std::function<void()> action;
};

TEST_F(ClockTest, CountdownCompletesAndLeavesTheList) {
    CountingTimer timer;
    timer.setTimerLength(0.05);
    timer.startTimer();
    for (int update = 1; update <= 3; ++update) {
        EggTimers::instance()->update();
        EXPECT_EQ(timer.completions, 0) << "update " << update;
    }
    EggTimers::instance()->update();  // 0.064 >= 0.05
    EXPECT_EQ(timer.completions, 1);
    EXPECT_DOUBLE_EQ(timer.getTime(), 0.064);
    EggTimers::instance()->update();
    EXPECT_EQ(timer.completions, 1);
    EXPECT_DOUBLE_EQ(timer.getTime(), 0.064) << "no longer advanced";

    // Still marked running with its time at the length: started again without a
    // reset, it completes at its next update.
    timer.startTimer();
    EggTimers::instance()->update();
    EXPECT_EQ(timer.completions, 2);
}

TEST_F(ClockTest, CountdownFollowsTheGameSpeed) {
    setSpeed(2);
    CountingTimer timer;
    timer.setTimerLength(0.05);
    timer.startTimer();
    EggTimers::instance()->update();
    EXPECT_EQ(timer.completions, 0);
    EggTimers::instance()->update();
    EXPECT_EQ(timer.completions, 1);
}

TEST_F(ClockTest, CountdownLengthResetAndStop) {
    CountingTimer timer;
    EXPECT_EQ(timer.getTime(), 0.0);
    timer.stopTimer();  // not running: nothing happens
    timer.startTimer();
    for (int i = 0; i < 10; ++i) EggTimers::instance()->update();
    EXPECT_DOUBLE_EQ(timer.getTime(), 0.16);
    timer.resetTimer();
    EXPECT_EQ(timer.getTime(), 0.0);
    EggTimers::instance()->update();
    timer.setTimerLength(0.02);
    EXPECT_EQ(timer.getTime(), 0.0) << "a new length starts the count again";
    timer.stopTimer();
    EggTimers::instance()->update();
    EXPECT_EQ(timer.getTime(), 0.0) << "stopped timers are not advanced";
    EXPECT_EQ(timer.completions, 0);

    // The default length is 1 s: 63 updates of 16 ms.
    CountingTimer second;
    second.startTimer();
    for (int i = 0; i < 62; ++i) EggTimers::instance()->update();
    EXPECT_EQ(second.completions, 0);
    EggTimers::instance()->update();
    EXPECT_EQ(second.completions, 1);
}

TEST_F(ClockTest, CountdownStartedTwiceRunsTwiceAsFast) {
    CountingTimer timer;
    timer.startTimer();
    timer.startTimer();
    EggTimers::instance()->update();
    EXPECT_DOUBLE_EQ(timer.getTime(), 0.032);
    timer.stopTimer();  // removes both entries
    EggTimers::instance()->update();
    EXPECT_DOUBLE_EQ(timer.getTime(), 0.032);
}

TEST_F(ClockTest, DestroyingARunningCountdownStopsIt) {
    // A countdown destroyed while running, then a stopped one made in the
    // same storage: were the first still listed, the next update would
    // advance the second through the stale entry.
    alignas(CountingTimer) unsigned char storage[sizeof(CountingTimer)];
    auto* timer = new (storage) CountingTimer();
    timer->startTimer();
    EggTimers::instance()->update();
    EXPECT_DOUBLE_EQ(timer->getTime(), 0.016);
    timer->~CountingTimer();
    auto* successor = new (storage) CountingTimer();
    EggTimers::instance()->update();
    EXPECT_EQ(successor->getTime(), 0.0) << "the destroyed countdown was still listed";
    successor->~CountingTimer();
}

TEST_F(ClockTest, CountdownsCompleteInTheOrderStarted) {
    std::vector<std::string> order;
    CountingTimer a, b, c;
    a.action = [&] { order.push_back("a"); };
    b.action = [&] { order.push_back("b"); };
    c.action = [&] { order.push_back("c"); };
    for (CountingTimer* t : {&b, &c, &a}) t->setTimerLength(0.016);
    b.startTimer();
    c.startTimer();
    a.startTimer();
    EggTimers::instance()->update();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ClockTest, CompletionsThatRestartOrStopTimersNeitherHangNorCrash) {
    // Restarting itself without a reset: completes again at the next update,
    // not again inside the same walk.
    CountingTimer again;
    again.setTimerLength(0.01);
    again.action = [&] { again.startTimer(); };
    again.startTimer();
    EggTimers::instance()->update();
    EXPECT_EQ(again.completions, 1);
    EggTimers::instance()->update();
    EXPECT_EQ(again.completions, 2);
    again.action = nullptr;
    again.stopTimer();

    // Stopping a timer later in the list: it is skipped, not touched after removal.
    CountingTimer stopper, victim;
    stopper.setTimerLength(0.01);
    stopper.action = [&] { victim.stopTimer(); };
    stopper.startTimer();
    victim.startTimer();
    EggTimers::instance()->update();
    EXPECT_EQ(stopper.completions, 1);
    EXPECT_EQ(victim.getTime(), 0.0);
    EggTimers::instance()->update();
    EXPECT_EQ(victim.getTime(), 0.0);
}

// ---------------------------------------------------------------- Random

// Outputs of MT19937 seeded with 1000000000 (the kit's fixed calendar time
// under the virtual clock), from an independent implementation.
const std::vector<uint32_t> kSequence = {3615192252u, 1801827643u, 2337168883u,
                                         3112433992u, 3704541647u, 501704356u};

TEST_F(ClockTest, RandomIsSeededFromTheCalendarClock) {
    ASSERT_EQ(platform.platform()->CalendarTime(), 1000000000);
    for (uint32_t expected : kSequence) EXPECT_EQ(Random::instance()->getRand32(), expected);

    // The standard MT19937 check value.
    Random standard(5489u);
    EXPECT_EQ(standard.getRand32(), 3499211612u);
}

TEST_F(ClockTest, RandomHelpersExactArithmetic) {
    // randomDouble0to1 divides by 2^32 - 1, so 1.0 itself can come out.
    EXPECT_EQ(randomDouble0to1(), 0.8417275391616225);
    EXPECT_EQ(randomDouble0to1(), 1801827643u / 4294967295.0);
    EXPECT_EQ(randomDouble(2, 4), 2 + 2 * (2337168883u / 4294967295.0));
    const double angle = randomAngle(10, 20);  // -10 + 40 x r
    EXPECT_EQ(angle, -10 + 40 * (3112433992u / 4294967295.0));
    EXPECT_EQ(randomInt(0, 100), 47);
    EXPECT_NEAR(randomAngle(0, 5), 360 - 5 + 10 * (501704356u / 4294967295.0), 1e-9) << "folded into 0..360";
    Random::deleteInstance();

    // randomInt: a + output mod (b - a), in unsigned 32-bit arithmetic.
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(randomInt(-10, 10));
    EXPECT_EQ(ints, (std::vector<int>{2, -7, -7, 2, -3, 6}));
    Random::deleteInstance();

    ints.clear();
    for (int i = 0; i < 6; ++i) ints.push_back(randomInt(0, 7));
    EXPECT_EQ(ints, (std::vector<int>{0, 0, 0, 3, 2, 6}));
    Random::deleteInstance();

    std::vector<bool> bools;
    for (int i = 0; i < 6; ++i) bools.push_back(randomBool());
    EXPECT_EQ(bools, (std::vector<bool>{false, true, true, false, true, false}));
    Random::deleteInstance();

    // A reversed range wraps in unsigned arithmetic: 10 + output mod (2^32 - 10).
    EXPECT_EQ(randomInt(10, 0), int(10u + kSequence[0] % 4294967286u));
    // The whole int range.
    EXPECT_EQ(randomInt(INT_MIN, INT_MAX), int(0x80000000u + kSequence[1] % 0xffffffffu));
}

TEST_F(ClockTest, RandomIntEdges) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(randomInt(5, 6), 5);
    Random::deleteInstance();
    EXPECT_EQ(randomInt(3, 3), 3);
    EXPECT_EQ(Random::instance()->getRand32(), kSequence[0]) << "an empty range draws nothing";

    struct Case {
        int v, lo, hi, expected;
    };
    for (const Case& c : std::vector<Case>{{-7, 0, 5, -2}, {7, 0, 5, 2}, {12, 10, 20, 12}, {3, 4, 4, 4},
                                           {-1, 10, 20, 9}, {7, 5, 0, 7}, {INT_MIN, 0, 10, -8},
                                           {INT_MAX, INT_MIN, INT_MAX, -1}, {INT_MIN, INT_MIN, 0, INT_MIN}}) {
        EXPECT_EQ(randomIntFromPreRandomValue(c.v, c.lo, c.hi), c.expected) << c.v << " " << c.lo << " " << c.hi;
    }
}

TEST_F(ClockTest, RandomScriptFunctions) {
    LuaCall lua;
    ASSERT_EQ(lua.call(&luaRandomInt, -9.6, 9.6), 1);  // rounded to -10 and 10
    ASSERT_TRUE(lua.isInteger(1)) << "whole numbers reach scripts as integers";
    EXPECT_EQ(lua.integer(1), 2);
    ASSERT_EQ(lua.call(&luaRandomInt, -0.5, 6.5), 1);  // rounded to 0 and 7
    EXPECT_EQ(lua.integer(1), int(kSequence[1] % 7));

    ASSERT_EQ(lua.call(&luaRandomDouble, 2.0, 4.0), 1);
    ASSERT_TRUE(lua.isNumber(1));
    EXPECT_EQ(lua.number(1), (2337168883u / 4294967295.0) * 2 + 2);
}

}  // namespace
