// Text buttons (a three-part strip, always 36 pixels high), menu buttons
// (coloured boxes that size themselves) and graphic buttons (a picture per
// state at its own size).
#include "WidgetFixture.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/MenuButton.h"
#include "zgui/ui/TextButton.h"

#include <functional>

using namespace ZGUI;

namespace {

// Adds nothing to the base fixture. Each test builds its own widgets as locals, and those put
// under the root are taken out again before they go out of scope.
class DrawnButtonTest : public WidgetTest {};

// The caption's and its shadow's colours.
constexpr double kCaptionR = 0.5, kCaptionG = 0.5, kCaptionB = 0.6;

}  // namespace

TEST_F(DrawnButtonTest, ATextButtonIsAlways36PixelsHigh) {
    struct Case {
        const char* what;
        std::function<void(TextButton&)> size;
        int wantW, wantH;
    };
    // The fixed height is applied when a size is set, not at construction, which is why the
    // untouched button still reports 100 x 100. Setting just the height keeps the default width.
    const Case cases[] = {
        {"never sized: the window default", [](TextButton&) {}, 100, 100},
        {"setPixSize(160, 30)", [](TextButton& b) { b.setPixSize(160, 30); }, 160, 36},
        {"setPixHeight(50)", [](TextButton& b) { b.setPixHeight(50); }, 100, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh button for each row, so no size carries over from the row before.
        TextButton b;
        c.size(b);
        EXPECT_EQ(b.getPixWidth(), c.wantW);
        EXPECT_EQ(b.getPixHeight(), c.wantH);
    }
    TextButton b;
    EXPECT_EQ(b.getFont(), Fonts::instance()->getFont(5));
}

TEST_F(DrawnButtonTest, ATextButtonTilesItsStripForEachState) {
    TextButton b;
    b.setPixAlPos(100, 200);
    b.setPixSize(160, 30);
    b.setText("Play");
    // The button's own opacity multiplies into every part of the strip. Disabled adds a factor of
    // 0.7, giving 0.56, and borrows the up pictures.
    b.setOpacitySelf(0.8);
    root()->addWindow(&b);
    tick();
    struct Case {
        int state;
        const char* prefix;
        float alpha;
    };
    const Case cases[] = {
        {buttonUp, "gui_button_up_", 0.8f},
        {buttonDown, "gui_button_down_", 0.8f},
        {buttonOver, "gui_button_over_", 0.8f},
        {buttonDisabled, "gui_button_up_", 0.7f * 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + std::to_string(c.state));
        b.setState(c.state);
        const auto drawn = cells(record([&] { b.draw(); }));
        // (160 - 12 - 12) / 10 + 1 = 14 fill tiles, then the two ends.
        ASSERT_EQ(drawn.size(), 16u);
        // The fill starts after the 12-pixel left end, at 100 + 12 = 112. The last tile starts at
        // 112 + 130 = 242 and would reach 252, past the right end's start at 100 + 160 - 12 = 248.
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(drawn[size_t(i)].name, std::string(c.prefix) + "fill");
            EXPECT_EQ(drawn[size_t(i)].x, 112 + 10 * i);
            EXPECT_EQ(drawn[size_t(i)].y, 200);
            EXPECT_FLOAT_EQ(drawn[size_t(i)].alpha, c.alpha);
        }
        // The tiles stop at the right end's edge, 248: the 14th is cut to 6 pixels.
        EXPECT_FALSE(drawn[12].clipped);
        EXPECT_TRUE(drawn[13].clipped);
        EXPECT_EQ(drawn[13].w, 6);
        EXPECT_EQ(drawn[14].name, std::string(c.prefix) + "left");
        EXPECT_EQ(drawn[14].x, 100);
        EXPECT_EQ(drawn[15].name, std::string(c.prefix) + "right");
        EXPECT_EQ(drawn[15].x, 248);
        EXPECT_EQ(drawn[15].y, 200);
        EXPECT_FLOAT_EQ(drawn[15].alpha, c.alpha);
    }
    root()->removeWindow(&b);
}

TEST_F(DrawnButtonTest, ATextButtonsCaptionDropsOnePixelWhenPressed) {
    TextButton b;
    b.setPixAlPos(100, 200);
    b.setPixSize(160, 30);
    b.setText("Options");
    root()->addWindow(&b);
    tick();
    Font* f = b.getFont();
    struct Look {
        InkBox caption, shadow;
    };
    // Draws the button once in the given state and picks the caption and its shadow out of that
    // one recording by colour, the shadow being black. No tick runs between setting the state and
    // drawing.
    auto look = [&](int state) {
        b.setState(state);
        const auto records = record([&] { b.draw(); });
        return Look{textInk(records, kCaptionR, kCaptionG, kCaptionB), textInk(records, 0, 0, 0)};
    };
    const Look up = look(buttonUp);
    const Look down = look(buttonDown);
    const Look over = look(buttonOver);
    const Look off = look(buttonDisabled);
    ASSERT_TRUE(up.caption.found);
    ASSERT_TRUE(up.shadow.found);
    // Pressed moves the caption one pixel right as well as one down; over leaves it where up has
    // it.
    EXPECT_FLOAT_EQ(down.caption.left - up.caption.left, 1);
    EXPECT_FLOAT_EQ(down.caption.top - up.caption.top, 1);
    EXPECT_FLOAT_EQ(over.caption.left, up.caption.left);
    EXPECT_FLOAT_EQ(over.caption.top, up.caption.top);
    // The shadow lies one pixel up and left of the caption.
    EXPECT_FLOAT_EQ(up.caption.left - up.shadow.left, 1);
    EXPECT_FLOAT_EQ(up.caption.top - up.shadow.top, 1);
    // Centred: x0 = L + (W - text width) / 2 - 2; y0 = T + (H - h) / 2 + 2 - 1.
    const int x0 = 100 + (160 - f->getStringWidth("Options")) / 2 - 2;
    // The height used is the fixed 36, not the 30 asked for above.
    const int y0 = 200 + (36 - f->getHeightPix()) / 2 + 1;
    // The same string is drawn directly with the font at the expected origin, and the two ink
    // boxes are compared. The gap between a glyph's origin and its first inked pixel is then the
    // same on both sides and cancels out.
    const InkBox plain = textInk(record([&] {
                                     f->setColour(kCaptionR, kCaptionG, kCaptionB, 1);
                                     f->drawStringFromLeft("Options", x0, y0);
                                 }),
                                 kCaptionR, kCaptionG, kCaptionB);
    EXPECT_FLOAT_EQ(up.caption.left, plain.left);
    EXPECT_FLOAT_EQ(up.caption.top, plain.top);
    // Alphas: 0.8, halved when disabled.
    EXPECT_NEAR(up.caption.alpha, int(0.8 * 255), 1);
    EXPECT_NEAR(up.shadow.alpha, int(0.8 * 255), 1);
    EXPECT_NEAR(off.caption.alpha, int(0.4 * 255), 1);
    EXPECT_NEAR(off.shadow.alpha, int(0.4 * 255), 1);
    root()->removeWindow(&b);
}

TEST_F(DrawnButtonTest, AMenuButtonSizesItselfToItsCaption) {
    MenuButton b;
    Font* f = b.getFont();
    b.setText("Player 1");
    // The width is that of the caption with one extra hyphen, plus 20 pixels, so measuring the
    // bare caption would come out too narrow.
    EXPECT_EQ(b.getPixWidth(), f->getStringWidth("Player 1-") + 20);
    EXPECT_EQ(b.getNaturalButtonWidth(), f->getStringWidth("Player 1-") + 20);
    EXPECT_EQ(b.getPixHeight(), f->getHeightPix());
    // A font change shows only at the next setText.
    b.setFont(4);
    // f was fetched before setFont, so this compares with the old font's height.
    EXPECT_EQ(b.getPixHeight(), f->getHeightPix());
    b.setText("Player 1");
    EXPECT_EQ(b.getPixHeight(), Fonts::instance()->getFont(4)->getHeightPix());
    // Without auto-sizing the size stays.
    b.setAutoSize(false);
    // With auto-sizing off, the explicit size has to survive the setText that follows, even for a
    // much shorter caption.
    b.setPixSize(300, 40);
    b.setText("x");
    EXPECT_EQ(b.getPixWidth(), 300);
    EXPECT_EQ(b.getPixHeight(), 40);
}

TEST_F(DrawnButtonTest, AMenuButtonsColoursFollowItsState) {
    MenuButton b;
    b.setPixAlPos(100, 100);
    b.setText("Goo");
    // Every background gets a colour of its own, because the checks below find the box in the
    // recording by its colour. The up and over text colours are left at their defaults, black and
    // white.
    b.setUpBackColour(0.9f, 0.8f, 0.7f, 1);
    b.setOverBackColour(0.1f, 0.2f, 0.3f, 1);
    b.setDownBackColour(0.3f, 0.1f, 0.2f, 1);
    b.setDownTextColour(0.6f, 0.6f, 0.1f, 1);
    root()->addWindow(&b);
    tick();
    struct Step {
        const char* what;
        int x, y;
        bool pressed;
        double backR, backG, backB;
        double textR, textG, textB;
    };
    // The rows run in order on one button. The last depends on the hold begun in the row before
    // it: outside while held gives the over colours, not the up ones.
    const Step steps[] = {
        {"up", 500, 500, false, 0.9, 0.8, 0.7, 0, 0, 0},
        {"over", 105, 105, false, 0.1, 0.2, 0.3, 1, 1, 1},
        {"down", 105, 105, true, 0.3, 0.1, 0.2, 0.6, 0.6, 0.1},
        {"held outside: over", 500, 500, true, 0.1, 0.2, 0.3, 1, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pointerTo(s.x, s.y);
        if (s.pressed) press(s.x, s.y);
        tick();
        const auto records = record([&] { b.draw(); });
        // Found by the colour wanted for this state, so a box painted in another state's colour
        // fails the assertion that follows.
        const InkBox back = shapeInk(records, s.backR, s.backG, s.backB);
        ASSERT_TRUE(back.found);
        EXPECT_EQ(back.left, 100);
        EXPECT_EQ(back.top, 100);
        const InkBox text = textInk(records, s.textR, s.textG, s.textB);
        ASSERT_TRUE(text.found);
        EXPECT_GE(text.left, 110) << "10 pixels in from the left";
        EXPECT_LT(text.left, 112);
    }
    // Ends the hold before the button is disabled, so the checks below do not start from a pressed
    // button.
    release(500, 500);
    tick();
    // Disabled: grey text on white.
    b.disable();
    EXPECT_TRUE(textInk(record([&] { b.draw(); }), 0.5, 0.5, 0.5).found);
    // Centred caption.
    b.enable();
    // Centring shows only when the box is wider than its caption needs, so auto-sizing goes off
    // before the width is set to 200.
    b.setAutoSize(false);
    b.setPixSize(200, 30);
    b.setLeftAlign(false);
    const InkBox centred = textInk(record([&] { b.draw(); }), 0, 0, 0);
    // The spare width is split evenly on both sides. The tolerance of 2 allows for the gap before
    // the first glyph's ink.
    EXPECT_NEAR(centred.left, 100 + (200 - b.getFont()->getStringWidth("Goo")) / 2, 2);
    root()->removeWindow(&b);
}

TEST_F(DrawnButtonTest, AGraphicButtonTakesTheSizeOfItsCurrentPicture) {
    GraphicButton b;
    b.setPixAlPos(100, 100);
    // The first picture is the one for up. Here up is 20 x 20 and over is 30 x 26, so a change of
    // state shows in the size.
    b.setGraphic("test_small", "test_big", "test_big", "test_small");
    EXPECT_EQ(b.getPixWidth(), 20) << "the up picture's, at once";
    EXPECT_EQ(b.getPixHeight(), 20);
    root()->addWindow(&b);
    tick();
    // This point is inside the button at either size, so growing cannot move the pointer off it.
    pointerTo(105, 105);
    tick();
    EXPECT_EQ(b.getState(), buttonOver);
    EXPECT_EQ(b.getPixWidth(), 30) << "grown in the tick the pointer entered";
    EXPECT_EQ(b.getPixHeight(), 26);
    const auto drawn = cells(record([&] { b.draw(); }));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].name, "test_big");
    EXPECT_EQ(drawn[0].x, 100);
    EXPECT_EQ(drawn[0].y, 100);
    pointerTo(500, 500);
    tick();
    // Leaving shrinks it again within a single tick.
    EXPECT_EQ(b.getPixWidth(), 20);
    root()->removeWindow(&b);
}

TEST_F(DrawnButtonTest, AGraphicButtonGivenASizeDrawsOnlyItsChildren) {
    GraphicButton b;
    b.setGraphic("test_small", "test_big", "test_big", "test_small");
    // Giving a size after setGraphic stops the button from both fitting itself to its picture and
    // drawing it.
    b.setPixSize(200, 50);
    Graphic child;
    // The child shows the big picture while the button's own up picture is the small one, so the
    // single cell found below must come from the child.
    ImageMapCellPair* big = ImageMaps::instance()->getPair("test_big");
    child.setGraphic(big->getImageMap(), big->getCell());
    b.addWindow(&child);
    root()->addWindow(&b);
    tick();
    EXPECT_EQ(b.getPixWidth(), 200);
    const auto drawn = cells(record([&] { b.draw(); }));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].name, "test_big");
    // A state outside the four shows no picture.
    b.setState(7);
    // The caller gets null here rather than the picture of some other state, so it has to be ready
    // for null.
    EXPECT_EQ(b.getCurrentCell(), nullptr);
    root()->removeWindow(&b);
}
