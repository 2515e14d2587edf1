// The player goo's controller: the keys and devices, the mouse and its fling,
// the size-dependent acceleration and speed limit, damping, and side-on
// control with its speed limits and jump. Input arrives as the framework's
// key and mouse messages, which the controller is handed as the gameplay
// screen hands them.
#include "platform/TEvent.h"
#include "support/TestPlatform.h"
#include "world/ControllerGreyGoo.h"
#include "world/EntityOnGround.h"
#include "world/MultiLevel.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"
#include "zgui/core/Settings.h"

#include "LifeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Sends key and mouse messages to the shared ZGUI::Input, reads them into a snapshot with
// readInput, hands that to the goo's controller, and then either asks for a direction or lets it
// change the body's velocity. The Input, the console flag and the current settings are shared
// across goos and tests, so what a test changes is put back. The order matters: messages come
// first, hold times next where a test asks for the direction of held keys, then the direction or
// the control step. Each direction call also records a mouse motion.
class GooControllerTest : public LifeTest {
protected:
    GooControllerTest() {
        input()->setUseRelativeMouse(true);
        input()->update(1);  // the switch drops one update's motion
    }
    ~GooControllerTest() override {
        // Both live in singletons that outlast the fixture. Resetting them here also covers a test
        // that leaves early on a failed ASSERT, and the next test gets a fresh Input.
        ZGUI::Manager::instance()->setConsolePromptOpen(false);
        ZGUI::Input::deleteInstance();
    }
    static ZGUI::Input* input() { return ZGUI::Input::instance(); }
    // A goo of the width at the origin with its controller on the device.
    std::shared_ptr<ElementEntity> goo(int device, double width = 50.0) {
        auto g = bodied(0, 0, width);
        g->setPlayer(true);
        auto c = std::make_shared<ControllerGreyGoo>();
        c->setInputDevice(device);
        // The controller is given the address of the fixture's level, so later changes to that
        // level, such as its water line, are made on the same object.
        c->setLevel(&level);
        g->addController(c);
        return g;
    }
    static ControllerGreyGoo& controller(ElementEntity& g) {
        // The cast is unchecked: it holds because goo() adds a ControllerGreyGoo as the entity's
        // first controller. The reference is good only while the goo keeps that controller.
        return static_cast<ControllerGreyGoo&>(*g.getController(0));
    }
    // One update's relative mouse motion.
    static void mouse(int dx, int dy) {
        // The motion has to pass through an Input update before it can be read, and the per-frame
        // mark is cleared so that the next call counts as another frame.
        input()->messageMouseMove(dx, dy);
        input()->update(1);
        input()->resetUpdatedThisFrame();
    }
    static void keys(const std::vector<int>& codes) {
        // Releasing everything first makes the list the full set of held keys, so keys({}) lets go
        // of them all.
        input()->messageAllUp();
        for (int code : codes) input()->messageKeyDown(code);
    }
    // The goo's controller is handed what the framework's input says now, as
    // the gameplay screen hands it at each update; then it acts.
    static void feed(ElementEntity& g) {
        // The sensitivity 0.5 scales mouse motion by 0.25 + 0.5 x 3.75 = 2.125, the factor behind
        // the mouse numbers in these tests.
        controller(g).setInput(
            ControllerGreyGoo::readInput(*input(), ZGUI::Manager::instance()->getConsolePromptOpen(), 0.5));
    }
    // Adds one tick to the hold times without asking for a direction, so no mouse motion is
    // recorded.
    static void heldTimes(ElementEntity& g) {
        feed(g);
        controller(g).updateKeyHeldTimes(dt());
    }
    // This is more than a query: it adds an entry to the mouse history and advances a running
    // fling by one tick, so a test must call it exactly once for each update it means to simulate.
    ZGUI::Vector2d direction(ElementEntity& g) {
        feed(g);
        return controller(g).getDirectionVector(tick());
    }
    // A full control step, which takes the direction itself and then changes the velocity; calling
    // direction() as well would count a second update.
    void control(ElementEntity& g) {
        feed(g);
        g.getController(0)->doControl(tick());
    }
};

TEST_F(GooControllerTest, KeysAndDevices) {
    const double d = std::sqrt(0.5);
    // Lengths decide between sources. D against the left arrow is 1 against 1 and goes to W A S D;
    // D with A cancels to 0, so the arrows' diagonal wins. A mouse motion of 9 gives 9 x 2.125 /
    // 40, about 0.48, and loses to a key's 1. Up is negative y.
    const struct {
        const char* name;
        int device;
        std::vector<int> keys;
        int mouseX;
        ZGUI::Vector2d expected;
    } cases[] = {
        {"opposite arrows cancel", 2, {TEvent::kLeft, TEvent::kRight}, 0, {0, 0}},
        {"a diagonal has length 1", 2, {TEvent::kUp, TEvent::kRight}, 0, {d, -d}},
        {"arrows ignore W A S D", 2, {'A'}, 0, {0, 0}},
        {"W A S D", 3, {'W', 'A'}, 0, {-d, -d}},
        {"W A S D ignore arrows", 3, {TEvent::kDown}, 0, {0, 0}},
        {"S", 3, {'S'}, 0, {0, 1}},
        {"keyboard: equal lengths give W A S D", 4, {'D', TEvent::kLeft}, 0, {1, 0}},
        {"keyboard: the longer", 4, {TEvent::kLeft, TEvent::kUp, 'D', 'A'}, 0, {-d, -d}},
        {"all: a held key beats a short motion", 0, {TEvent::kLeft}, 9, {-1, 0}},  // 9 x 2.125 / 40 < 1
        {"all: the mouse alone", 0, {}, 9, {9 * 2.125 / 40, 0}},
        {"mouse: keys do nothing", 1, {TEvent::kLeft}, 0, {0, 0}},
        {"an unknown device", 7, {TEvent::kLeft}, 9, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = goo(c.device);
        keys(c.keys);
        heldTimes(*g);  // held 0.016 s: they count
        // Sent even when it is zero, so that each case reads its own motion and not one left from
        // the case before.
        mouse(c.mouseX, 0);
        const ZGUI::Vector2d v = direction(*g);
        EXPECT_NEAR(v.x, c.expected.x, 1e-9);
        EXPECT_NEAR(v.y, c.expected.y, 1e-9);
    }
    keys({});
}

TEST_F(GooControllerTest, KeysDoNotCountWhileTheConsoleIsOpen) {
    auto g = goo(2);
    keys({TEvent::kRight});
    // The key went down before the console opened and stays down throughout, so only the console's
    // state changes between the checks. Index 1 is the right arrow's hold time.
    ZGUI::Manager::instance()->setConsolePromptOpen(true);
    heldTimes(*g);
    EXPECT_EQ(controller(*g).getKeyHeldTime(1), 0);
    EXPECT_EQ(direction(*g).getR(), 0);
    ZGUI::Manager::instance()->setConsolePromptOpen(false);
    heldTimes(*g);
    EXPECT_NEAR(controller(*g).getKeyHeldTime(1), dt(), 1e-12) << "the hold time restarts from 0";
    keys({});
}

TEST_F(GooControllerTest, OnlyTheMouseDevicesReadTheMouse) {
    for (int device = 0; device <= 4; ++device) {
        SCOPED_TRACE(device);
        auto g = goo(device);
        mouse(10, 0);
        // Called for its side effect on the history. The newest entry is at the back, and devices
        // that ignore the mouse still leave seven entries.
        direction(*g);
        EXPECT_EQ(controller(*g).getMouseHistory().back().getR() > 0, device <= 1);
        EXPECT_EQ(controller(*g).getMouseHistory().size(), 7u);
    }
}

// The player's sensitivity comes with the input (0..1, the motion times 0.25
// to 4); the setting in force is not read.
TEST_F(GooControllerTest, TheMotionIsScaledByTheSensitivityHandedWithTheInput) {
    ZGUI::Settings inForce;
    // A deliberately different value: 0.9 would scale 8 to 29, which matches none of the expected
    // 2, 17 and 32, so reading the setting by mistake would show.
    inForce.mouseSensitivity = 0.9;
    ZGUI::Settings::setCurrent(inForce);
    for (const auto& [sensitivity, length] : {std::pair{0.0, 2.0}, {0.5, 17.0}, {1.0, 32.0}}) {
        SCOPED_TRACE(sensitivity);
        auto g = goo(1);
        mouse(8, 0);
        controller(*g).setInput(ControllerGreyGoo::readInput(*input(), false, sensitivity));
        controller(*g).getDirectionVector(tick());
        EXPECT_NEAR(controller(*g).getMouseHistory().back().x, length, 1e-9);
    }
    // The current settings are global, so the defaults are put back for the tests that follow.
    ZGUI::Settings::setCurrent(ZGUI::Settings());
}

TEST_F(GooControllerTest, AccelerationAndSpeedLimitGrowWithTheDiameter) {
    const struct {
        double diameter, accel, speed;
    } cases[] = {{30, 5000, 500}, {60, 5000, 500}, {120, 6000, 600}, {180, 7000, 700}, {300, 7000, 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameter);
        auto g = goo(0, c.diameter);
        double accel, speed;
        controller(*g).getMaxAccelSpeed(&host, accel, speed);
        EXPECT_DOUBLE_EQ(accel, c.accel);
        EXPECT_DOUBLE_EQ(speed, c.speed);
    }
    auto big = goo(0, 180), small = goo(0, 60), dead = goo(0, 20);
    dead->setDead();
    host.goos = {big, small, dead};
    double accel, speed;
    // Asked for the big goo, which by its own diameter of 180 would get 7000 and 700.
    controller(*big).getMaxAccelSpeed(&host, accel, speed);
    EXPECT_EQ(accel, 5000) << "two goos use the smaller living one";
    EXPECT_EQ(speed, 500);
}

TEST_F(GooControllerTest, TopDownSteeringPushesLeansAndIsCapped) {
    auto g = goo(2);
    keys({TEvent::kRight});
    heldTimes(*g);
    control(*g);
    // 5000 x 0.016 = 80 pushed; keyboard damping takes nothing from a goo at rest.
    EXPECT_NEAR(g->getVel().x, 80, 1e-3);
    // Keyboard damping takes 6 x 0.016 = 9.6 percent an update, and with pushes of 80 the speed
    // would still climb past 750, so it is the cap that holds it at 500.
    for (int i = 0; i < 200; ++i) control(*g);
    EXPECT_LE(g->getVel().getR(), 500 + 1e-3);
    keys({});
}

TEST_F(GooControllerTest, ThePushGrowsOverALevelTransition) {
    MultiLevel sequence(nullptr);
    sequence.loadCustomForCasual("testmulti", 1);
    ASSERT_EQ(sequence.getNumLevels(), 2);
    // Moving on to the second level starts the transition, which is why the sequence needs two.
    sequence.next();
    ASSERT_TRUE(sequence.getTransitioningLevel());
    host.multiLevel = &sequence;
    auto g = goo(2);
    keys({TEvent::kRight});
    heldTimes(*g);
    EXPECT_EQ(direction(*g).x, 0) << "none at the transition's start";
    for (int i = 0; i < 8; ++i) sequence.update(dt());
    // The push grows in proportion to the time passed out of 0.5 s: 0.128 / 0.5 = 0.256 after
    // eight ticks.
    EXPECT_NEAR(direction(*g).x, 8 * 0.016 / 0.5, 1e-9);
    while (sequence.getTransitioningLevel()) sequence.update(dt());
    EXPECT_EQ(direction(*g).x, 1) << "whole once it ends";
    // The host belongs to the fixture and outlives the local sequence, so its pointer has to be
    // cleared before the sequence goes away.
    host.multiLevel = nullptr;
    keys({});
}

TEST_F(GooControllerTest, Damping) {
    const struct {
        int device;
        double factor;
    } cases[] = {{2, 6}, {3, 6}, {1, 3}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        auto g = goo(c.device);
        setVel(*g, ZGUI::Vector2d(100, 0));
        control(*g);
        EXPECT_NEAR(g->getVel().x, 100 * (1 - c.factor * dt()), 1e-3);
    }
}

// The history holds the last seven motions, the oldest first, through many
// turns of its ring; a copy starts from seven still ones.
TEST_F(GooControllerTest, TheMouseHistoryKeepsTheLastSevenMotionsOldestFirst) {
    auto g = goo(1);
    ControllerGreyGoo& c = controller(*g);
    for (int update = 1; update <= 17; ++update) {
        mouse(update, 0);
        direction(*g);
        const std::vector<ZGUI::Vector2d> history = c.getMouseHistory();
        ASSERT_EQ(history.size(), 7u);
        for (int k = 0; k < 7; ++k) {
            // The motion sent at update n has length n, so entry k must hold number update - 6 +
            // k. At update 3 the first entry would be number -3, a slot not yet filled, which
            // reads 0; at update 17 the entries are 11 to 17.
            const int motion = update - 6 + k;
            EXPECT_DOUBLE_EQ(history[size_t(k)].x, motion > 0 ? motion * 2.125 : 0.0) << update << ", entry " << k;
        }
    }
    const auto copy = std::static_pointer_cast<ControllerGreyGoo>(c.clone());
    for (const ZGUI::Vector2d& motion : copy->getMouseHistory()) EXPECT_EQ(motion.getR(), 0);
}

TEST_F(GooControllerTest, AFlingStartsOnFiveStrongMotionsAndEndsOnlyTurningOneWay) {
    for (const double turn : {40.0, -40.0}) {
        SCOPED_TRACE(turn);
        auto g = goo(1);
        ControllerGreyGoo& c = controller(*g);
        // Four motions are one short of the count that starts a fling, so the fifth below is the
        // one that sets it off.
        for (int i = 0; i < 4; ++i) {
            mouse(100, 0);  // 212.5 after the sensitivity
            direction(*g);
        }
        EXPECT_FALSE(c.getFlinging());
        mouse(100, 0);
        direction(*g);
        EXPECT_TRUE(c.getFlinging());
        EXPECT_NEAR(c.getFlingDirection().x, 1, 1e-9);

        // A motion too short to count, turned from the fling.
        mouse(int(std::lround(30 * ZGUI::cosDeg(turn))), int(std::lround(-30 * ZGUI::sinDeg(turn))));
        direction(*g);
        EXPECT_EQ(c.getFlinging(), turn < 0) << "only a counter-clockwise turn ends it";
    }
}

// The fling starts afresh at each update while five strong motions remain
// in the seven-entry history, and lasts 2 s from the last start.
TEST_F(GooControllerTest, AFlingDampsLittleAtFirstAndEndsAfterTwoSeconds) {
    auto g = goo(1);
    for (int i = 0; i < 5; ++i) {
        mouse(100, 0);
        direction(*g);
    }
    ASSERT_TRUE(controller(*g).getFlinging());
    // Set across the fling, which runs along x, so a push from the fling leaves y to the damping
    // alone. The result is about 98.4, where the usual mouse factor of 3 would leave 95.2.
    setVel(*g, ZGUI::Vector2d(0, 100));
    mouse(0, 0);
    control(*g);  // 0.016 s of 2: factor 1.016
    EXPECT_NEAR(g->getVel().y, 100 * (1 - 1.016 * dt()), 1e-3);
    mouse(0, 0);
    // This is the seventh motion, so the five strong ones still fill the history with two still
    // ones. The next update drops the first strong one, leaving four, and the fling is no longer
    // restarted.
    direction(*g);  // the last start
    // The last start already counted one tick, so 123 more make 124 x 0.016 = 1.984 s.
    for (int i = 0; i < 123; ++i) {
        mouse(0, 0);
        direction(*g);
    }
    EXPECT_TRUE(controller(*g).getFlinging());  // 1.984 s
    // Two updates are run because the first lands on 2.000 s, where rounding in the summed ticks
    // could decide either way; the second is clearly past the end.
    mouse(0, 0);
    direction(*g);
    mouse(0, 0);
    direction(*g);
    EXPECT_FALSE(controller(*g).getFlinging());  // 2.016 s
}

TEST_F(GooControllerTest, SideOnInTheAirAQuarterOfTheHorizontalPush) {
    level.sideScroll = true;
    // With y pointing down, a water line at 10000 leaves the goo at the origin far above it, in
    // the air.
    level.waterLevel = 10000;
    auto g = goo(2);
    keys({TEvent::kRight, TEvent::kUp});
    control(*g);
    // Side-on the acceleration is 7000, not the 5000 a top-down goo of width 50 gets. The vertical
    // part is dropped only after the diagonal is scaled to length 1, so x keeps the factor 0.707:
    // 1750 x 0.707 x 0.016 is about 19.8.
    EXPECT_NEAR(g->getVel().x, 0.25 * 7000 * std::sqrt(0.5) * dt(), 1e-3);
    EXPECT_NEAR(g->getVel().y, 0, 1e-3) << "no vertical push in the air";
    keys({});
}

TEST_F(GooControllerTest, SideOnFallsAreBraked) {
    level.sideScroll = true;
    // The limit in the air is twice the one under water. 1140 is only just over it and is cut to
    // it, while 1100 is under it and stays exactly, which also shows that the keyboard's 9.6
    // percent damping is not applied side-on. Under water the limit holds for rising as well as
    // falling.
    const struct {
        double waterLevel, fall, expected;
    } cases[] = {
        {10000, 1200, 1131.3708498984759},  // in the air
        {10000, 1140, 1131.3708498984759},
        {10000, 1100, 1100},
        {-10000, 600, 565.6854249492379},  // under water
        {-10000, -600, -565.6854249492379},  // rising
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        level.waterLevel = c.waterLevel;
        auto g = goo(2);
        setVel(*g, ZGUI::Vector2d(0, c.fall));
        control(*g);
        EXPECT_NEAR(g->getVel().y, c.expected, 1e-3);
    }
}

}  // namespace
