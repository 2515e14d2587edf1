// Keyboard and mouse state (key table, button queue, relative motion spread
// over the manager's predicted updates) and the framework events made from
// platform events.
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "zgui/core/DrawnPointer.h"
#include "zgui/core/Input.h"
#include "zgui/core/ZEvent.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

using namespace ZGUI;

namespace {

// Sends key, button and mouse messages to the input state, runs updates by hand and reads back
// what the state reports. Key messages and absolute moves take effect at once, while left button
// changes wait in a queue and relative motion is handed out by updates, so those tests need a tick
// between message and check. Input, manager and platform are singletons that would carry state
// from one test to the next, so the fixture deletes them before and after each test. The event
// tests at the end need no update: they build a ZEvent straight from a TEvent and compare its
// fields.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { deleteSingletons(); }
    void TearDown() override { deleteSingletons(); }
    static void deleteSingletons() {
        Input::deleteInstance();
        Manager::deleteInstance();
        TPlatform::DeleteInstance();
    }

    static Input* input() { return Input::instance(); }

    // One tick as the manager runs it: the update with the manager's
    // predicted updates (1 before there is a manager), then the end-of-update
    // reset.
    static void tick() {
        // Asks exists() first because instance() would make a manager, and some tests need the
        // input state to run without one.
        input()->update(Manager::exists() ? Manager::instance()->getPredictedUpdates() : 1);
        input()->resetUpdatedThisFrame();
    }

    // The relative motion of the next n ticks.
    static std::vector<std::pair<int, int>> motion(int n) {
        // Each entry is read after its own tick, so entry 0 is the first update after the call and
        // a trailing {0, 0} shows that the motion has run out.
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n; ++i) {
            tick();
            out.emplace_back(input()->getRelMouseX(), input()->getRelMouseY());
        }
        return out;
    }

    // Switches relative mode on and lets the update that drops motion pass.
    static void enterRelativeMode() {
        input()->setUseRelativeMouse(true);
        // Without this tick the first motion a test sends would be the motion that the switch
        // drops.
        tick();
    }
};

// ---------------------------------------------------------------- keys

// The platform code each framework key index stands for; -1 for none.
std::vector<int> expectedKeyTable() {
    // Slots that nothing below fills, such as 61 to 94, keep -1, and the key test skips them.
    std::vector<int> table(Input::kNumKeys, -1);
    // Pairs of key index and platform code. Codes 16 and 17 appear twice on purpose, at 5 and 6
    // and at 8 and 9, to test which slot a lookup returns.
    const int fixed[][2] = {{0, 28}, {1, 30}, {2, 31}, {3, 29}, {4, 32}, {5, 16},  {6, 16},  {7, 13},
                            {8, 17}, {9, 17}, {22, 8}, {23, 9}, {24, 27}, {95, 65535}, {101, 96}};
    for (const auto& f : fixed) table[size_t(f[0])] = f[1];
    // Index 10 gets code 112 and index 21 gets 123, so 111 and 124 are the nearest codes outside
    // the run.
    for (int i = 0; i < 12; ++i) table[size_t(10 + i)] = 112 + i;  // F1..F12
    // Letters fill 25 to 50 and digits 51 to 60; other tests rely on these positions, for example
    // 'A' at 25 and '9' at 60.
    for (int i = 0; i < 26; ++i) table[size_t(25 + i)] = 'A' + i;
    for (int i = 0; i < 10; ++i) table[size_t(51 + i)] = '0' + i;
    return table;
}

TEST_F(InputTest, KeyTableFirstMatchWins) {
    const std::vector<int> table = expectedKeyTable();
    for (int index = 0; index < Input::kNumKeys; ++index) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        const int code = table[size_t(index)];
        if (code == -1) continue;
        const int found = input()->keyFromSDK(code);
        // The second shift and control slots are shadowed by the first.
        EXPECT_EQ(found, index == 6 ? 5 : index == 9 ? 8 : index);
        // Press and release are checked at the index the lookup found, not at the loop index: for
        // index 6 the state that changes is that of 5.
        input()->messageKeyDown(code);
        EXPECT_TRUE(input()->isDown(found));
        input()->messageKeyUp(code);
        EXPECT_FALSE(input()->isDown(found));
    }
    // Mostly codes just outside a known run: 33 after 32, 64 and 91 around 'A' to 'Z', 111 and 124
    // around the function keys, 65534 below 65535. Lower-case 'a' shows that the lookup does not
    // fold case.
    for (int code : {-1, 0, 1, 33, 64, 91, int('a'), 111, 124, 200, 65534, INT_MAX, INT_MIN}) {
        EXPECT_EQ(input()->keyFromSDK(code), -1) << code;
    }
}

TEST_F(InputTest, KeyStates) {
    input()->messageKeyDown(TEvent::kShift);
    EXPECT_TRUE(input()->isDown(5));
    EXPECT_FALSE(input()->isDown(6)) << "shift never sets index 6";
    input()->messageKeyDown('A');
    input()->messageKeyDown('9');
    input()->messageKeyDown(TEvent::kBackQuote);
    input()->messageKeyDown(200);  // no index: ignored
    EXPECT_TRUE(input()->isDown(25));
    EXPECT_TRUE(input()->isDown(60));
    EXPECT_TRUE(input()->isDown(101));
    // Indexes on either side of the table answer false instead of reading outside it.
    EXPECT_FALSE(input()->isDown(-1));
    EXPECT_FALSE(input()->isDown(102));
    // -1 must not be taken for the mark of an empty slot: if it matched one, index 61, the first
    // unused slot, would now read as down.
    input()->messageKeyDown(-1);
    EXPECT_FALSE(input()->isDown(61)) << "the unused slots hold no key";

    input()->messageRightMouseDown();
    input()->messageMiddleMouseDown();
    input()->messageLeftMouseDown(1, 1);
    // The left press is only queued until an update applies it, so the button would not read as
    // down without this tick.
    tick();
    EXPECT_TRUE(input()->isLeftMouseButtonDown());
    input()->messageLeftMouseUp(2, 2);  // queued: stays after messageAllUp
    // Clears the key and button states at once but leaves the queue alone, so the release at (2,
    // 2) still moves the pointer in the next tick.
    input()->messageAllUp();
    for (int i = 0; i < Input::kNumKeys; ++i) EXPECT_FALSE(input()->isDown(i)) << i;
    EXPECT_FALSE(input()->isLeftMouseButtonDown());
    tick();
    EXPECT_EQ(input()->getMouseX(), 2) << "the queued release is still applied";
}

TEST_F(InputTest, PrintableCharacters) {
    // The backslash is refused although it lies between space and '~'. The value 0xe9 is negative
    // where char is signed, so a check of the upper bound alone would let it through.
    for (char c : {' ', '~', 'a', 'Z', '0', '"'}) EXPECT_TRUE(Input::isPrintableChar(c)) << c;
    for (char c : {'\\', char(31), char(127), '\n', char(0xe9)}) EXPECT_FALSE(Input::isPrintableChar(c)) << int(c);
    EXPECT_EQ(input()->enableJoystick(0), 0);
    input()->disableJoystick(0);
}

// ---------------------------------------------------------------- buttons

TEST_F(InputTest, OneButtonChangePerUpdate) {
    input()->messageLeftMouseDown(10, 20);
    input()->messageLeftMouseUp(11, 21);
    // A press and a release that arrive between two updates are applied one per update, each with
    // its own position. If both were applied here, the button would never be seen down.
    tick();
    EXPECT_TRUE(input()->isLeftMouseButtonDown());
    EXPECT_EQ(input()->getMouseX(), 10);
    EXPECT_EQ(input()->getMouseY(), 20);
    tick();
    EXPECT_FALSE(input()->isLeftMouseButtonDown());
    EXPECT_EQ(input()->getMouseX(), 11);
    EXPECT_EQ(input()->getMouseY(), 21);
    tick();
    EXPECT_FALSE(input()->isLeftMouseButtonDown());
}

TEST_F(InputTest, ThirdButtonChangeEmptiesAQueueOfTwo) {
    input()->messageLeftMouseDown(1, 1);
    input()->messageLeftMouseUp(2, 2);
    // The first two changes fill the queue; this one empties it and goes in alone, so the next
    // tick jumps straight to x = 3 and never shows 1 or 2.
    input()->messageLeftMouseDown(3, 3);
    tick();
    EXPECT_TRUE(input()->isLeftMouseButtonDown());
    EXPECT_EQ(input()->getMouseX(), 3);
    input()->messageLeftMouseUp(4, 4);
    tick();
    EXPECT_FALSE(input()->isLeftMouseButtonDown()) << "the queue held only the third change";
    EXPECT_EQ(input()->getMouseX(), 4);
}

// ---------------------------------------------------------------- mouse motion

TEST_F(InputTest, AbsoluteMotion) {
    // An absolute move sets the pointer directly, so it is checked before any tick.
    input()->messageMouseMove(120, 45);
    EXPECT_EQ(input()->getMouseX(), 120);
    EXPECT_EQ(input()->getMouseY(), 45);
    input()->messageMouseLeave();
    tick();
    EXPECT_EQ(input()->getMouseX(), 120);
    // The pointer went to 120, yet relative motion stays 0 because relative mode is off.
    EXPECT_EQ(input()->getRelMouseX(), 0);
    EXPECT_EQ(input()->getRelMouseY(), 0);
}

TEST_F(InputTest, RelativeMotionIsSpreadOverThePredictedUpdates) {
    Manager::instance()->setPredictedUpdates(4);
    enterRelativeMode();
    input()->messageMouseMove(10, -10);
    // The values fit dividing what is left by the updates left, rounding towards zero: 10 / 4 = 2,
    // 8 / 3 = 2, 6 / 2 = 3, then the last 3. They add up to 10, so no pixel is lost, and the
    // negative axis mirrors this.
    const std::vector<std::pair<int, int>> expected = {{2, -2}, {2, -2}, {3, -3}, {3, -3}, {0, 0}};
    EXPECT_EQ(motion(5), expected);
}

TEST_F(InputTest, RelativeMotionOfSeveralUpdatesAddsUp) {
    Manager::instance()->setPredictedUpdates(2);
    enterRelativeMode();
    input()->messageMouseMove(10, 0);
    EXPECT_EQ(motion(1), (std::vector<std::pair<int, int>>{{5, 0}}));
    input()->messageMouseMove(4, 0);
    // Each move keeps its own spread: the second half of the 10 (5) falls on the first half of the
    // 4 (2), which gives 7, and the last 2 follows alone.
    EXPECT_EQ(motion(3), (std::vector<std::pair<int, int>>{{7, 0}, {2, 0}, {0, 0}}));

    // Moves arriving before one update add up; the first after the update replaces.
    Manager::instance()->setPredictedUpdates(1);
    input()->messageMouseMove(3, 1);
    input()->messageMouseMove(4, 1);
    // With one predicted update the whole sum, 3 + 4 and 1 + 1, comes out in a single tick.
    EXPECT_EQ(motion(2), (std::vector<std::pair<int, int>>{{7, 2}, {0, 0}}));
}

TEST_F(InputTest, SwitchingRelativeModeOnDropsTheNextUpdatesMotion) {
    Manager::instance()->setPredictedUpdates(2);
    input()->setUseRelativeMouse(true);
    EXPECT_EQ(TPlatform::GetInstance()->GetCursorMode(), 1);
    ASSERT_NE(Manager::instance()->getMouseCursor(), nullptr);
    EXPECT_TRUE(Manager::instance()->getMouseCursor()->isHidden());
    input()->messageMouseMove(50, 50);
    // Three ticks, one more than the two predicted updates, show that the 50 is dropped for good
    // and not just delayed.
    EXPECT_EQ(motion(3), (std::vector<std::pair<int, int>>(3, {0, 0})));

    // Motion still being handed out is dropped as well.
    input()->messageMouseMove(8, 8);
    // Hands out the first 4 of the 8, so 4 are still waiting when the mode is switched off and on.
    tick();
    input()->setUseRelativeMouse(false);
    input()->setUseRelativeMouse(true);
    EXPECT_EQ(motion(2), (std::vector<std::pair<int, int>>(2, {0, 0})));

    // Switching on again while on changes nothing.
    input()->messageMouseMove(6, 0);
    input()->setUseRelativeMouse(true);
    // 6 over two updates is 3. Had the second call counted as a new switch, this update would have
    // dropped the motion and given 0.
    EXPECT_EQ(motion(1), (std::vector<std::pair<int, int>>{{3, 0}}));
}

TEST_F(InputTest, LeavingRelativeModeCentresThePointer) {
    enterRelativeMode();
    input()->messageMouseMove(5, 5);
    EXPECT_EQ(input()->getMouseX(), 0) << "relative motion does not move the pointer";
    input()->setUseRelativeMouse(false);
    EXPECT_EQ(TPlatform::GetInstance()->GetCursorMode(), 0);
    EXPECT_FALSE(Manager::instance()->getMouseCursor()->isHidden());
    // (400, 300) is the middle of the manager's default 800 x 600.
    EXPECT_EQ(input()->getMouseX(), 400);
    EXPECT_EQ(input()->getMouseY(), 300);
    EXPECT_EQ(motion(1), (std::vector<std::pair<int, int>>{{0, 0}})) << "absolute mode hands out no motion";

    input()->messageMouseMove(1, 1);
    input()->setUseRelativeMouse(false);  // already off: the pointer stays
    EXPECT_EQ(input()->getMouseX(), 1);
}

// Without a manager the input state stands alone: the predicted updates come
// with the update, and relative mode hides whatever pointer it was given.
TEST_F(InputTest, RelativeModeWorksWithoutAManager) {
    // Keeps each call in order, so the final comparison checks both the number and the sequence of
    // show and hide.
    struct Pointer : DrawnPointer {
        std::vector<bool> shown;
        void show() override { shown.push_back(true); }
        void hide() override { shown.push_back(false); }
    } pointer;
    input()->setDrawnPointer(&pointer);
    input()->setUseRelativeMouse(true);
    // Passes 3 by hand because tick() would pass 1 when there is no manager; the 9 sent below then
    // gives 3 in this update.
    input()->update(3);  // the update that drops motion
    input()->resetUpdatedThisFrame();
    input()->messageMouseMove(9, 0);
    input()->update(3);
    EXPECT_EQ(input()->getRelMouseX(), 3);
    input()->setUseRelativeMouse(false);
    // The pointer object is local, while the input state lives on until TearDown, so it must be
    // detached before the test returns.
    input()->setDrawnPointer(nullptr);
    input()->setUseRelativeMouse(true);  // no pointer: nothing to hide
    EXPECT_EQ(pointer.shown, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Manager::exists());
}

TEST_F(InputTest, HugeMotionDoesNotOverflow) {
    enterRelativeMode();
    input()->messageMouseMove(INT_MAX, INT_MIN);
    // The sum of the two moves does not fit an int, so it has to stop at the limits instead of
    // wrapping round.
    input()->messageMouseMove(INT_MAX, INT_MIN);
    tick();
    EXPECT_EQ(input()->getRelMouseX(), INT_MAX);
    EXPECT_EQ(input()->getRelMouseY(), INT_MIN);
}

TEST_F(InputTest, PredictedUpdatesStayInRange) {
    Manager* manager = Manager::instance();
    EXPECT_EQ(manager->getPredictedUpdates(), 1);
    // The count is held within 1 to 1000: 0 becomes 1 and 5000 becomes 1000.
    manager->setPredictedUpdates(0);
    EXPECT_EQ(manager->getPredictedUpdates(), 1);
    manager->setPredictedUpdates(5000);
    EXPECT_EQ(manager->getPredictedUpdates(), 1000);
    EXPECT_EQ(manager->getWidth(), 800);
    EXPECT_EQ(manager->getHeight(), 600);
    EXPECT_TRUE(manager->isApplicationActive());
}

// ---------------------------------------------------------------- ZEvent

TEST_F(InputTest, EventTypesByPlatformCode) {
    struct Case {
        int code, value, type;
    };
    // For code 6 the value picks the direction: 6 up, 7 down, 4 left, 5 right, and 0 to 3 give -1.
    // Code 2 is the odd one out, with type 0 instead of -1.
    const std::vector<Case> cases = {
        {8, 0, eventMouseMove},    {7, 0, eventLeftMouseUp}, {5, 0, eventLeftMouseDown}, {13, 'a', eventChar},
        {11, 'A', eventKeyDown},   {12, 'A', eventKeyUp},     {6, 6, eventScrollUp},      {6, 7, eventScrollDown},
        {6, 4, eventScrollLeft},   {6, 5, eventScrollRight},  {6, 1, -1},                 {6, 0, -1},
        {6, 3, -1},                {6, 2, -1},                {2, 0, 0},                  {1, 0, -1},
        {3, 0, -1},                {4, 0, -1},                {18, 1, -1},                {19, 0, -1},
        {22, 0, -1},               {23, 0, -1},               {-5, 0, -1},                {1000, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.value);
        TEvent event;
        event.mType = c.code;
        event.mValue = c.value;
        EXPECT_EQ(ZEvent(event).type, c.type);
    }
}

TEST_F(InputTest, EventFieldsAndModifiers) {
    TEvent event;
    event.mType = TEvent::kKeyDown;
    event.mValue = 'Q';
    event.mX = 12;
    event.mY = -7;
    // Control stays out here because it would change the key lookup: 64 is added to the code
    // first, and 'Q' would no longer give index 41.
    event.mModifiers = TEvent::kShiftBit | TEvent::kOptionBit;
    const ZEvent e(event);
    EXPECT_EQ(e.type, eventKeyDown);
    EXPECT_EQ(e.x, 12);
    EXPECT_EQ(e.y, -7);
    EXPECT_EQ(e.code, 'Q');
    EXPECT_EQ(e.keyIndex, 25 + ('Q' - 'A'));
    EXPECT_TRUE(e.shift);
    EXPECT_FALSE(e.control);
    EXPECT_TRUE(e.option);

    struct Bits {
        int modifiers;
        bool shift, control, option;
    };
    // Bit 1 is shift, 2 control and 4 option. 7 sets all three, and 8 shows that a further bit
    // touches none of them.
    for (const Bits& b : std::vector<Bits>{{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                                           {4, false, false, true}, {7, true, true, true}, {8, false, false, false}}) {
        event.mModifiers = b.modifiers;
        const ZEvent m(event);
        EXPECT_EQ(m.shift, b.shift) << b.modifiers;
        EXPECT_EQ(m.control, b.control) << b.modifiers;
        EXPECT_EQ(m.option, b.option) << b.modifiers;
    }
}

TEST_F(InputTest, ControlLettersNameTheirKeys) {
    struct Case {
        int code;
        bool control;
        int keyIndex;
    };
    // With control held, 64 is added to the code before the lookup: 1 becomes 65, 'A', index 25,
    // and 26 becomes 90, 'Z', index 50. Without control the code is looked up as it is, so 1 finds
    // nothing.
    const std::vector<Case> cases = {
        {1, true, 25},           // control-A
        {1, false, -1},
        {26, true, 50},          // control-Z
        {27, true, -1},          // 91 names no key
        {'A', false, 25},
        {'A', true, -1},         // 129 names no key
        {TEvent::kEscape, false, 24},
        {-16, true, 51},         // any code is shifted: -16 + 64 is the digit 0
        {INT_MAX, true, -1},     // no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.control ? " with control" : ""));
        TEvent event;
        event.mType = TEvent::kKeyDown;
        event.mValue = c.code;
        event.mModifiers = c.control ? TEvent::kControlBit : 0;
        EXPECT_EQ(ZEvent(event).keyIndex, c.keyIndex);
    }
}

}  // namespace
