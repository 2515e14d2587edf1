// Buttons: the four states, the call-backs, repeat while held, drag
// buttons; check boxes; toggle groups.
#include "WidgetFixture.h"
#include "zgui/media/Font.h"
#include "zgui/ui/Button.h"
#include "zgui/ui/CheckBox.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"
#include "zgui/ui/ToggleButtonGroup.h"

#include <functional>
#include <memory>

using namespace ZGUI;

namespace {

// Counts the state hook's calls, so a test can tell a real state change from a call that leaves
// the state as it was.
class CountingButton : public Button {
public:
    void buttonStateChanged() override { ++changes; }
    int changes = 0;
};

// What the pointer does in one tick: move there, and press or release there.
enum Action { kMove, kPress, kRelease };
// One row of a pointer script. The state and calls wanted are those after the row's own tick, and
// the button carries its state into the next row, so the order of rows matters.
struct Step {
    const char* what;
    Action action;
    int x, y;
    int wantState;
    std::vector<std::string> wantCalls;  // heard in this tick, drag calls left out
};

// Puts one 80 x 30 button at (100, 100) under the root, with a listener that records its calls. A
// point such as (110, 110) is therefore over the button, and (300, 300) is well outside it. The
// tests drive the pointer through act() or run(), or call pointerTo, press, release and tick
// themselves when they need several ticks between events.
class ButtonTest : public WidgetTest {
protected:
    ButtonTest() {
        button.setPixAlPos(100, 100);
        button.setPixSize(80, 30);
        button.setListener(&heard);
        root()->addWindow(&button);
        tick();
    }
    // The root was given the address of a member. This body runs before the members are destroyed,
    // so the button leaves the root while it still exists.
    ~ButtonTest() override { root()->removeWindow(&button); }

    static int pointerType() { return manager()->getMouseCursor()->getCursorType(); }

    // The pointer is moved before the press or release, so both happen at the same place, and then
    // one tick passes. Whatever a test checks after act() is the outcome of that single tick.
    // kMove does nothing beyond the move.
    void act(Action action, int x, int y) {
        pointerTo(x, y);
        if (action == kPress) press(x, y);
        if (action == kRelease) release(x, y);
        tick();
    }

    // The calls heard since the last clear, without the drag calls.
    std::vector<std::string> heardWithoutDrags() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "dragged(110,110)" is dropped whatever its coordinates, while "pressed" is kept.
        for (const std::string& c : heard.calls)
            if (c.rfind("dragged", 0) != 0) out.push_back(c);
        return out;
    }

    // The record is cleared before each step, so wantCalls lists the calls of that tick alone. The
    // button itself is not reset between steps.
    void run(const std::vector<Step>& steps, Button& b) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            heard.calls.clear();
            act(s.action, s.x, s.y);
            EXPECT_EQ(b.getState(), s.wantState);
            EXPECT_EQ(heardWithoutDrags(), s.wantCalls);
        }
    }

    CountingButton button;
    RecordingListener heard;
};

using Calls = std::vector<std::string>;

}  // namespace

// ---------------------------------------------------------------- states

TEST_F(ButtonTest, StatesAndCallBacksFollowThePointer) {
    // A held button that the pointer has left shows over, not up, and going back in presses it
    // again without a second "pressed". A release outside gives no "released". The last three rows
    // begin a press elsewhere: carrying it over the button changes nothing until the release,
    // which makes it over but calls nobody.
    run({
            {"the pointer comes over it", kMove, 110, 110, buttonOver, {}},
            {"pressed", kPress, 110, 110, buttonDown, {"pressed"}},
            {"dragged out while held", kMove, 300, 300, buttonOver, {}},
            {"and back in", kMove, 120, 110, buttonDown, {}},
            {"released over it", kRelease, 120, 110, buttonOver, {"released"}},
            {"the pointer leaves", kMove, 300, 300, buttonUp, {}},
            {"pressed again", kPress, 110, 110, buttonDown, {"pressed"}},
            {"dragged out", kMove, 300, 300, buttonOver, {}},
            {"released outside", kRelease, 300, 300, buttonUp, {}},
            {"a press elsewhere", kPress, 400, 400, buttonUp, {}},
            {"carried over it", kMove, 110, 110, buttonUp, {}},
            {"dropped on it", kRelease, 110, 110, buttonOver, {}},
        },
        button);
}

TEST_F(ButtonTest, AShortClickIsOnePressAndOneReleaseWithoutRepeat) {
    pointerTo(110, 110);
    tick();
    heard.calls.clear();
    press(110, 110);
    tick();
    EXPECT_EQ(button.getState(), buttonDown);
    // With the press tick this makes 25 held ticks, hence the 25 drag calls below. The last of
    // them sees 24 x 16 = 384 ms, which is short of the half second needed for a repeat.
    tick(24);  // 0.4 s
    release(110, 110);
    tick();
    EXPECT_EQ(button.getState(), buttonOver);
    EXPECT_EQ(heardWithoutDrags(), (Calls{"pressed", "released"}));
    EXPECT_EQ(heard.count("repeat"), 0);
    EXPECT_EQ(heard.count("dragged(110,110)"), 25) << "one drag call per tick held, in the parent's space";
}

TEST_F(ButtonTest, HoldingRepeatsAfterHalfASecondThenEvery70ms) {
    pointerTo(110, 110);
    // No tick follows the press here, so the first pass of the loop is the press tick and k counts
    // held ticks from 1.
    press(110, 110);
    // The press tick counts as held tick 1; the drag of tick k sees k - 1
    // updates of 16 ms, so the first repeat comes at tick 33 (0.512 s) and
    // then one every fifth tick (0.08 s > 0.07 s).
    std::vector<int> repeatTicks;
    int drags = 0;
    for (int k = 1; k <= 63; ++k) {
        // Clearing on each pass ties a repeat to the tick it came in; the drag calls are summed
        // separately for the same reason.
        heard.calls.clear();
        tick();
        if (heard.count("repeat")) repeatTicks.push_back(k);
        drags += heard.count("dragged(110,110)");
    }
    EXPECT_EQ(repeatTicks, (std::vector<int>{33, 38, 43, 48, 53, 58, 63}));
    EXPECT_EQ(drags, 63) << "a drag call every tick, moved or not";

    // Outside the button the repeats stop; back inside they resume at once.
    heard.calls.clear();
    // The last repeat came at tick 63. Ten ticks outside add 160 ms, more than the 70 ms between
    // repeats, so one is overdue when the pointer comes back and arrives in the very first tick
    // inside.
    pointerTo(300, 300);
    tick(10);
    EXPECT_EQ(heard.count("repeat"), 0);
    pointerTo(110, 110);
    tick();
    EXPECT_EQ(heard.count("repeat"), 1) << "the repeat timer kept counting";
    release(110, 110);
    tick();
}

TEST_F(ButtonTest, ADragButtonKeepsItsPressedLookAndTheHandOutside) {
    struct Case {
        bool drag;
        int wantState, wantPointer;
    };
    // The same press, move and release is run with the flag off and on. Each round ends with the
    // button up, so the second one starts clean.
    for (const Case& c : {Case{false, buttonOver, cursorArrow}, Case{true, buttonDown, cursorHand}}) {
        SCOPED_TRACE(c.drag ? "drag button" : "plain button");
        button.setDragButton(c.drag);
        act(kPress, 110, 110);
        EXPECT_EQ(pointerType(), cursorHand);
        act(kMove, 400, 300);
        EXPECT_EQ(button.getState(), c.wantState);
        EXPECT_EQ(pointerType(), c.wantPointer);
        // The drag call is sent in both cases. The flag alters the look and the pointer, not what
        // the listener hears.
        EXPECT_EQ(heard.calls.back(), "dragged(400,300)");
        act(kRelease, 400, 300);
        EXPECT_EQ(button.getState(), buttonUp);
    }
}

TEST_F(ButtonTest, EnablingAndDisabling) {
    struct Case {
        const char* what;
        // The state is forced with setState before the operation, so a row needs no pointer
        // movement to reach it. The rows also fix a difference: setDisabled(false) leaves an over
        // button alone, while enable() puts it up.
        int from;
        std::function<void(Button&)> op;
        int want;
    };
    const Case cases[] = {
        {"enable an over button: stays over", buttonOver, [](Button& b) { b.setDisabled(false); }, buttonOver},
        {"enable a disabled button: up", buttonDisabled, [](Button& b) { b.setDisabled(false); }, buttonUp},
        {"disable", buttonDown, [](Button& b) { b.setDisabled(true); }, buttonDisabled},
        {"disable()", buttonUp, [](Button& b) { b.disable(); }, buttonDisabled},
        {"enable()", buttonOver, [](Button& b) { b.enable(); }, buttonUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.setState(c.from);
        // Read after setState, so that the change made by setting up the row is not counted.
        const int before = button.changes;
        c.op(button);
        EXPECT_EQ(button.getState(), c.want);
        EXPECT_EQ(button.isEnabled(), c.want != buttonDisabled);
        EXPECT_EQ(button.changes - before, c.from == c.want ? 0 : 1) << "the hook hears only changes";
    }
}

TEST_F(ButtonTest, ADisabledButtonIgnoresThePointer) {
    button.disable();
    run({
            {"over it", kMove, 110, 110, buttonDisabled, {}},
            {"pressed", kPress, 110, 110, buttonDisabled, {}},
            {"dragged out", kMove, 300, 300, buttonDisabled, {}},
            {"released", kRelease, 300, 300, buttonDisabled, {}},
        },
        button);
    EXPECT_TRUE(heard.calls.empty()) << "no drag calls either";
    act(kMove, 110, 110);
    // A disabled button does not bring up the hand either, even with the pointer over it.
    EXPECT_EQ(pointerType(), cursorArrow);
}

TEST_F(ButtonTest, AListenerMayDisableTheButtonItWasToldOf) {
    // Changes the button from inside its own call-back. The disabled state has to outlast the rest
    // of the release handling, so a button that set itself to over after telling its listener
    // would fail here.
    struct Disabler : Listener {
        void buttonReleased(Button* b) override { b->disable(); }
    } disabler;
    button.setListener(&disabler);
    act(kPress, 110, 110);
    act(kRelease, 110, 110);
    EXPECT_EQ(button.getState(), buttonDisabled);
    // For an enabled button this move would end in up.
    act(kMove, 300, 300);
    EXPECT_EQ(button.getState(), buttonDisabled);
}

TEST_F(ButtonTest, NoListenerNoCalls) {
    button.setListener(nullptr);
    act(kPress, 110, 110);
    // Forty more held ticks go past tick 33, where the first repeat is due, so press, drag, repeat
    // and release are all exercised with a null listener.
    tick(40);
    act(kRelease, 110, 110);
    EXPECT_EQ(button.getState(), buttonOver);
    EXPECT_TRUE(heard.calls.empty());
}

// ---------------------------------------------------------------- check box

TEST_F(ButtonTest, ACheckBoxTicksBeforeItsOwnerHears) {
    CheckBox box;
    box.setPixAlPos(300, 200);
    box.setText("Sound");
    // Notes the box's selection at the moment of the call. After two clicks on a box that starts
    // unticked, {true, false} shows that it had already switched each time; a box that switched
    // afterwards would give {false, true}.
    struct Owner : RecordingListener {
        CheckBox* box = nullptr;
        void buttonReleased(Button* b) override {
            RecordingListener::buttonReleased(b);
            seen.push_back(box->getSelected());
        }
        std::vector<bool> seen;
    } owner;
    // The owner reads through this pointer on every release, so it must be set before the first
    // click.
    owner.box = &box;
    box.setListener(&owner);
    root()->addWindow(&box);
    tick();
    act(kPress, 305, 205);
    EXPECT_EQ(owner.calls, (Calls{"pressed"}));
    tick(40);
    EXPECT_GT(owner.count("repeat"), 0) << "repeats are passed on";
    EXPECT_EQ(owner.count("dragged(305,205)"), 0) << "drags are not";
    act(kRelease, 305, 205);
    act(kPress, 305, 205);
    act(kRelease, 305, 205);
    EXPECT_EQ(owner.seen, (std::vector<bool>{true, false}));
    // setSelected tells nobody.
    owner.calls.clear();
    // The second click left the box unticked, so this is a real change and the silence below means
    // something.
    box.setSelected(true);
    EXPECT_TRUE(box.getSelected());
    EXPECT_TRUE(owner.calls.empty());
    root()->removeWindow(&box);
}

TEST_F(ButtonTest, ACheckBoxIsSizedFromItsBoxAndCaption) {
    CheckBox box;
    box.setPixAlPos(300, 200);
    box.setText("Full screen");
    root()->addWindow(&box);
    tick();
    Font* f = box.getFont();
    // Up: the 20 x 20 box, the caption and the 4-pixel gap.
    EXPECT_EQ(box.getPixWidth(), 20 + f->getStringWidth("Full screen") + 4);
    // The taller of the box and the font decides the height.
    EXPECT_EQ(box.getPixHeight(), std::max(20, f->getHeightPix()));
    // Over: the 22 x 24 box.
    act(kMove, 305, 205);
    EXPECT_EQ(box.getState(), buttonOver);
    EXPECT_EQ(box.getPixWidth(), 22 + f->getStringWidth("Full screen") + 4);
    EXPECT_EQ(box.getPixHeight(), std::max(24, f->getHeightPix()));
    root()->removeWindow(&box);
}

TEST_F(ButtonTest, ACheckBoxDrawsItsBoxTickAndCaption) {
    CheckBox box;
    box.setPixAlPos(300, 200);
    box.setText("Music");
    box.setSelected(true);
    root()->addWindow(&box);
    tick(2);
    struct Case {
        const char* what;
        int state;
        const char* boxCell;
        int boxHeight;
        float tickAlpha;
        double captionAlpha;
    };
    const Case cases[] = {
        {"up", buttonUp, "gui_checkbox_up", 20, 1.0f, 0.7},
        {"over", buttonOver, "gui_checkbox_over", 24, 1.0f, 0.7},
        {"down", buttonDown, "gui_checkbox_over", 24, 1.0f, 0.7},
        {"disabled: drawn as over, tick and caption at half", buttonDisabled, "gui_checkbox_over", 24, 0.5f, 0.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.setState(c.state);
        tick();  // sized for this state
        const auto records = record([&] { box.draw(); });
        const auto drawn = cells(records);
        ASSERT_EQ(drawn.size(), 2u);
        // The box is centred on the widget's middle line: 20 pixels high starts 10 above it, 24
        // pixels high starts 12 above. The tick is drawn after the box, 2 pixels right and 2 up
        // from its corner.
        const int midY = (box.getTop() + box.getBottom()) / 2;
        const int boxY = midY - c.boxHeight / 2;
        EXPECT_EQ(drawn[0].name, c.boxCell);
        EXPECT_EQ(drawn[0].x, 300);
        EXPECT_EQ(drawn[0].y, boxY);
        EXPECT_EQ(drawn[1].name, "gui_checkbox_selected");
        EXPECT_EQ(drawn[1].x, 302);
        EXPECT_EQ(drawn[1].y, boxY - 2);
        EXPECT_FLOAT_EQ(drawn[1].alpha, c.tickAlpha);
        const InkBox caption = textInk(records, 0, 0, 0);
        ASSERT_TRUE(caption.found);
        EXPECT_GE(caption.left, 300 + (c.boxHeight == 20 ? 20 : 22) + 4);
        // 0.7 gives int(178.5) = 178 and the disabled 0.35 gives 89, with one step allowed for
        // rounding.
        EXPECT_NEAR(caption.alpha, int(c.captionAlpha * 255), 1);
    }
    box.setSelected(false);
    EXPECT_EQ(cells(record([&] { box.draw(); })).size(), 1u) << "no tick";
    root()->removeWindow(&box);
}

// ---------------------------------------------------------------- toggle group

TEST_F(ButtonTest, AToggleGroupSelectsTheReleasedButton) {
    ToggleButtonGroup group;
    group.setListener(&heard);
    Button* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = new Button();
        b[i]->setPixAlPos(i * 100, 0);
        b[i]->setPixSize(80, 30);
        EXPECT_EQ(group.addButton(b[i]), i);
    }
    EXPECT_EQ(group.getSelectedIndex(), 0) << "the first button added";
    group.setPixAlPos(200, 300);
    // The buttons start at 0, 100 and 200 and are 80 wide, so the group spans 200 + 80 = 280.
    group.setFitSize();
    EXPECT_EQ(group.getPixWidth(), 280);
    EXPECT_EQ(group.getPixHeight(), 30);
    root()->addWindow(&group);
    tick();
    EXPECT_EQ(b[0]->getState(), buttonDown) << "the selected one shows pressed";

    heard.calls.clear();
    // Children are placed relative to the group, so the second button begins at 200 + 100 = 300
    // and this point lies inside it.
    act(kPress, 310, 310);
    act(kRelease, 310, 310);
    EXPECT_EQ(group.getSelectedIndex(), 1);
    EXPECT_EQ(group.getSelectedButton(), b[1]);
    // The whole record is compared, so the group's listener hears neither the press, the release
    // nor the drags of the button, just the new selection.
    EXPECT_EQ(heard.calls, (Calls{"item(1)"}));
    EXPECT_EQ(b[1]->getState(), buttonDown);
    EXPECT_EQ(b[0]->getState(), buttonUp);
    act(kMove, 600, 500);
    EXPECT_EQ(b[1]->getState(), buttonDown) << "whatever the pointer did";

    heard.calls.clear();
    act(kPress, 310, 310);
    act(kRelease, 310, 310);
    EXPECT_TRUE(heard.calls.empty()) << "the same selection again tells nobody";
    root()->removeWindow(&group);
}

TEST_F(ButtonTest, ToggleGroupLookUpsAndClamping) {
    ToggleButtonGroup group;
    EXPECT_EQ(group.getSelectedButton(), nullptr);
    // With no buttons there is nothing to clamp to, so the index stays at -1 and the 2 is not kept
    // for later.
    group.setSelectedIndex(2);
    EXPECT_EQ(group.getSelectedIndex(), -1) << "empty";
    for (int i = 0; i < 3; ++i) group.addButton(new Button());
    group.setListener(&heard);
    struct Case {
        int asked, want;
    };
    // Too large goes to the last button and negative to the first. The row {1, 1} comes last
    // because the stranger check below expects 1 to be still selected.
    for (const Case& c : {Case{7, 2}, Case{-3, 0}, Case{1, 1}}) {
        group.setSelectedIndex(c.asked);
        EXPECT_EQ(group.getSelectedIndex(), c.want) << c.asked;
    }
    EXPECT_TRUE(heard.calls.empty()) << "setting the selection tells nobody";
    EXPECT_EQ(group.getButton(3), nullptr);
    EXPECT_EQ(group.getButton(-1), nullptr);
    Button stranger;
    EXPECT_EQ(group.getButtonIndex(&stranger), -1);
    // A button that is not in the group leaves the selection as it was.
    group.setSelectedButton(&stranger);
    EXPECT_EQ(group.getSelectedIndex(), 1);
    group.setSelectedButton(group.getButton(2));
    EXPECT_EQ(group.getSelectedIndex(), 2);
    group.clear();
    EXPECT_EQ(group.getNumButtons(), 0);
    EXPECT_EQ(group.getSelectedIndex(), -1);
    EXPECT_TRUE(group.getChildren().empty());
}
