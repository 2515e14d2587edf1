// Widget call-backs, the manager's tooltip, the software mouse pointer and
// the developer frame-rate label.
#include "WidgetFixture.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/ui/Button.h"
#include "zgui/ui/CursorDef.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"
#include "zgui/ui/TextInput.h"
#include "zgui/ui/Tooltip.h"

#include <functional>

using namespace ZGUI;

namespace {

class PointerAndTooltipTest : public WidgetTest {
protected:
    static MouseCursor* pointer() { return manager()->getMouseCursor(); }
    // The frame-rate label: the manager's label on top of the root.
    static Label* frameRateLabel() {
        // Takes the first direct child of the root that is a Label, so a test that puts labels of
        // its own on the root may get one of those instead.
        for (Window* w : root()->getChildren())
            if (auto* label = dynamic_cast<Label*>(w)) return label;
        return nullptr;
    }
};

// Overrides a single call-back and counts it. The others keep the Listener's own bodies, so a
// default that passed its call on to buttonReleased would show up in the count.
class OnlyReleases : public Listener {
public:
    void buttonReleased(Button*) override { ++released; }
    int released = 0;
};

}  // namespace

TEST_F(PointerAndTooltipTest, AListenerHearsOnlyWhatItOverrides) {
    OnlyReleases owner;
    Listener& l = owner;
    Button b;
    l.buttonPressed(&b);
    l.buttonRepeat(&b);
    l.buttonDragged(1, 2, &b);
    // Null stands in for a widget the test has no need to build. This works as long as the default
    // body leaves its argument alone.
    l.textChanged(nullptr);
    l.sliderValueChanged(nullptr);
    l.itemSelected(&b, 3);
    l.animationDone(nullptr);
    EXPECT_EQ(owner.released, 0);
    l.buttonReleased(&b);
    EXPECT_EQ(owner.released, 1);
}

// ---------------------------------------------------------------- tooltip

TEST_F(PointerAndTooltipTest, TooltipPlacementKeepsTheBoxOnTheScreen) {
    Tooltip* tip = manager()->getTooltip();
    Font* font = Fonts::instance()->getFont(0);
    // A text whose box (text plus 3 pixels each side) is 60 pixels wide.
    str text = "i";
    while (font->getStringWidth(text + "i") + 6 <= 60) text += "i";
    // The loop stops before the box would pass 60 pixels, so w can be a little under 60 when the
    // letter widths do not add up exactly. The expected places are therefore written with w.
    const int w = font->getStringWidth(text) + 6;
    const int h = font->getHeightPix() + 2;
    struct Case {
        const char* what;
        int x, y, wantX, wantY;
    };
    // Unhindered, the box goes 35 pixels below the pointer, and it keeps 5 pixels from the
    // screen's edges. In the fourth case its bottom lies exactly on the lower margin, 600 - 5. One
    // pixel further down it no longer fits and flips above the pointer, to y - h - 6.
    const Case cases[] = {
        {"left margin", 2, 100, 5, 135},
        {"free", 300, 100, 300, 135},
        {"right margin", 790, 100, 800 - w - 5, 135},
        {"last row below", 300, 600 - 5 - 35 - h, 300, 600 - 5 - h},
        {"above near the bottom", 300, 600 - 4 - 35 - h, 300, 600 - 4 - 35 - h - h - 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tip->setShow(c.x, c.y, text);
        EXPECT_TRUE(tip->isShown());
        EXPECT_EQ(tip->getPosX(), c.wantX);
        EXPECT_EQ(tip->getPosY(), c.wantY);
    }
    // The right margin once more in plain numbers, 800 - 60 - 5 = 735, checked when the font
    // allows a box of exactly 60 pixels.
    if (w == 60) {
        tip->setShow(790, 100, text);
        EXPECT_EQ(tip->getPosX(), 735);
    }
    // Wider than the screen: the right edge wins.
    str wide(200, 'W');
    // A box this wide cannot keep both margins. Its right edge stays at 795, so its left edge runs
    // off the screen and the expected x is negative.
    tip->setShow(2, 100, wide);
    EXPECT_EQ(tip->getPosX(), 800 - (font->getStringWidth(wide) + 6) - 5);
}

TEST_F(PointerAndTooltipTest, TooltipDrawsOverTheWindowsAndUnderThePointer) {
    Label label;
    label.setText("Hover me");
    // A colour the tooltip does not use, so that the label's text can be told from the tooltip's
    // black text among the records.
    label.setColour(0.2, 0.4, 0.6, 1.0);
    label.setPixAlPos(100, 100);
    label.setTooltip(true, "Tip text");
    label.setTooltipVisibleAfter(0.1);
    root()->addWindow(&label);
    tick();
    pointerTo(110, 105);
    tick(7);  // 0.112 s over the label

    const auto records = tickRecorded();
    const InkBox box = shapeInk(records, 0.9, 0.9, 1.0);
    const InkBox edge = shapeInk(records, 0.0, 0.0, 0.2);
    const InkBox text = textInk(records, 0.0, 0.0, 0.0);
    ASSERT_TRUE(box.found);
    ASSERT_TRUE(edge.found);
    ASSERT_TRUE(text.found);
    Tooltip* tip = manager()->getTooltip();
    // Placed from the pointer: below it by 35 pixels.
    EXPECT_EQ(tip->getPosX(), 110);
    EXPECT_EQ(tip->getPosY(), 140);
    // The box reaches one pixel beyond the text box on every side; the text
    // sits inside it.
    EXPECT_EQ(box.left, 109);
    EXPECT_EQ(box.top, 139);
    EXPECT_GT(text.left, box.left);
    EXPECT_LT(text.right, box.right);
    EXPECT_EQ(box.alpha, 255);

    // Order: the label's text, then the tooltip's box, then the pointer.
    auto firstIndex = [&](const std::function<bool(const TDrawRecord&)>& is) {
        // The helpers get one record at a time, which turns their question of whether such ink
        // exists into a place in the drawing order.
        for (size_t i = 0; i < records.size(); ++i)
            if (is(records[i])) return int(i);
        return -1;
    };
    const int labelAt = firstIndex([](const TDrawRecord& r) { return textInk({r}, 0.2, 0.4, 0.6).found; });
    const int boxAt = firstIndex([](const TDrawRecord& r) { return shapeInk({r}, 0.9, 0.9, 1.0).found; });
    // Any picture cell counts as the pointer here, so a widget that drew a picture earlier in the
    // frame would be found in its place.
    const int pointerAt = firstIndex([](const TDrawRecord& r) { return !cells({r}).empty(); });
    // With labelAt at least 0, the two strict comparisons below also prove that the box and the
    // pointer were found, since a missing one would give -1.
    EXPECT_GE(labelAt, 0);
    EXPECT_LT(labelAt, boxAt);
    EXPECT_LT(boxAt, pointerAt);

    // Away from the label, no tooltip in the very next frame.
    pointerTo(500, 500);
    EXPECT_FALSE(shapeInk(tickRecorded(), 0.9, 0.9, 1.0).found);
    // The label lives on the stack, so it has to leave the root before the test returns and
    // destroys it.
    root()->removeWindow(&label);
}

// ---------------------------------------------------------------- pointer

TEST_F(PointerAndTooltipTest, EachPointerPictureLandsByItsHotSpot) {
    struct Case {
        int type;
        const char* cell;
        int hotX, hotY;
    };
    const Case cases[] = {
        {cursorArrow, "gui_arrow_cursor", 1, 1},
        {cursorHand, "gui_hand_cursor", 15, 3},
        {cursorCaret, "gui_carret_cursor", 7, 6},
    };
    MouseCursor* p = pointer();
    p->setPos(200, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ASSERT_NE(p->getCursorDef(c.type), nullptr);
        EXPECT_EQ(p->getCursorDef(c.type)->getHotSpotX(), c.hotX);
        EXPECT_EQ(p->getCursorDef(c.type)->getHotSpotY(), c.hotY);
        p->setCursorType(c.type);
        p->setOpacity(0.5f);
        // Draws the pointer directly, without a tick, because a tick would put the opacity back to
        // 1 and choose the picture anew.
        const auto drawn = cells(record([&] { p->draw(); }));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].name, c.cell);
        // The hot spot, not the picture's corner, lies on the pointer's position: the hand at 200,
        // 150 is drawn from 200 - 15 = 185 and 150 - 3 = 147.
        EXPECT_EQ(drawn[0].x, 200 - c.hotX);
        EXPECT_EQ(drawn[0].y, 150 - c.hotY);
        EXPECT_FLOAT_EQ(drawn[0].alpha, 0.5f);
    }
    // Only 0, 1 and 2 exist.
    p->setCursorType(7);
    // The loop ended on the caret, and a type out of range is ignored rather than replaced by the
    // arrow.
    EXPECT_EQ(p->getCursorType(), cursorCaret);
    p->setCursorType(-1);
    EXPECT_EQ(p->getCursorType(), cursorCaret);
    // Hidden, it draws nothing.
    p->hide();
    EXPECT_TRUE(cells(record([&] { p->draw(); })).empty());
    p->show();
    EXPECT_EQ(cells(record([&] { p->draw(); })).size(), 1u);
}

TEST_F(PointerAndTooltipTest, ThePictureFollowsWhatThePointerIsOverEachTick) {
    Button button;
    button.setPixAlPos(100, 100);
    button.setPixSize(80, 30);
    TextInput input;
    input.setPixAlPos(300, 100);
    input.setPixWidth(120);
    root()->addWindow(&button);
    root()->addWindow(&input);
    tick();

    struct Step {
        const char* what;
        int x, y;
        bool pressed;
        int wantType;
    };
    const Step steps[] = {
        {"nothing under it", 50, 50, false, cursorArrow},
        {"over the button", 120, 110, false, cursorHand},
        {"still over it", 121, 111, false, cursorHand},
        {"off it again", 50, 50, false, cursorArrow},
        {"over the text input", 310, 105, false, cursorCaret},
        {"pressing the button", 120, 110, true, cursorHand},
        {"held on it", 121, 110, true, cursorHand},
        {"held outside it", 50, 50, true, cursorArrow},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pointerTo(s.x, s.y);
        // The pressed steps press again with no release between them; the one release after the
        // loop ends them all.
        if (s.pressed) press(s.x, s.y);
        // Lowered before the tick, so that the 1.0 found afterwards must have been set by the tick
        // itself.
        pointer()->setOpacity(0.2f);
        const auto drawn = cells(tickRecorded());
        EXPECT_EQ(pointer()->getCursorType(), s.wantType);
        EXPECT_EQ(pointer()->getPosX(), s.x);
        EXPECT_EQ(pointer()->getPosY(), s.y);
        EXPECT_FLOAT_EQ(pointer()->getOpacity(), 1.0f) << "reset every tick";
        ASSERT_FALSE(drawn.empty());
        // The pointer is drawn over the windows, so the last picture of the frame is the one to
        // check.
        EXPECT_EQ(drawn.back().name, std::string(s.wantType == cursorArrow  ? "gui_arrow_cursor"
                                                 : s.wantType == cursorHand ? "gui_hand_cursor"
                                                                            : "gui_carret_cursor"));
    }
    release(50, 50);
    tick();
    root()->removeWindow(&button);
    root()->removeWindow(&input);
}

// ---------------------------------------------------------------- frame rate

TEST_F(PointerAndTooltipTest, FrameRateLabelTogglesAtTheBottomRight) {
    Label* label = frameRateLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(label->isAlwaysOnTop());
    EXPECT_FALSE(textInk(tickRecorded(), 1.0, 0.0, 0.0).found);

    manager()->toggleShowFramerate();
    EXPECT_TRUE(label->isVisible());
    tick(200);  // the rate is measured over a little more than 2 s
    const auto records = tickRecorded();
    // The wanted text is built from the timer's own value, so the test depends on no particular
    // rate.
    EXPECT_EQ(label->getText(), doubleToString(Timer::instance()->getFrameRate()) + " normal");
    EXPECT_NE(label->getText().find(" normal"), str::npos);
    // Right- and bottom-aligned 10 pixels in, red and opaque.
    EXPECT_EQ(label->getRight(), 800 - 10);
    EXPECT_EQ(label->getBottom(), 600 - 10);
    const InkBox red = textInk(records, 1.0, 0.0, 0.0);
    ASSERT_TRUE(red.found);
    EXPECT_GE(red.left, label->getLeft());
    // Allows the ink one pixel beyond the label's right edge at 790.
    EXPECT_LE(red.right, 800 - 10 + 1);
    EXPECT_EQ(red.alpha, 255);

    manager()->toggleShowFramerate();
    EXPECT_FALSE(label->isVisible());
}
