// Labels: sized to their text, coloured with their own opacity, with a drop
// shadow. Pictures: one cell at its own size, tinted, nothing without a map.
#include "WidgetFixture.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Label.h"

#include <functional>

using namespace ZGUI;

namespace {

// Checks how labels and pictures get their size and what they draw. A label takes its size from
// its text and font at each update, so the tests change one of them, tick, and then measure. A
// picture takes its size as soon as it is given a cell, and a size set afterwards stops it from
// being drawn. Colours and opacities are read back from recorded drawing, where the opacities of a
// widget and its parent are multiplied.
class LabelAndGraphicTest : public WidgetTest {
protected:
    // The result is null for a name that is not registered, so a caller that reads through it
    // needs a name from the test pictures.
    static ImageMapCellPair* pair(const char* name) { return ImageMaps::instance()->getPair(name); }
};

}  // namespace

TEST_F(LabelAndGraphicTest, ALabelIsAsBigAsItsText) {
    struct Case {
        const char* what;
        // Runs after the text is set and before the label is attached, so each case tries to
        // impose a size that the update then has to override.
        std::function<void(Label&)> before;
    };
    const Case cases[] = {
        {"never sized", [](Label&) {}},
        {"sized in pixels", [](Label& l) { l.setPixSize(300, 5); }},
        {"asked for virtual sizes", [](Label& l) {
             l.setUseVirtCoordDim(true, true);
             l.setVirtSize(0.5, 0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label label;
        label.setText("Goo grows");
        c.before(label);
        root()->addWindow(&label);
        tick();
        EXPECT_EQ(label.getPixWidth(), label.getFont()->getStringWidth("Goo grows"));
        EXPECT_EQ(label.getPixHeight(), label.getFont()->getHeightPix());
        root()->removeWindow(&label);
    }
    Label empty;
    root()->addWindow(&empty);
    tick();
    // A label without text is still attached and updated, and ends up with no width.
    EXPECT_EQ(empty.getPixWidth(), 0);
    root()->removeWindow(&empty);
}

TEST_F(LabelAndGraphicTest, ALabelFollowsItsTextAndItsFont) {
    Fonts* fonts = Fonts::instance();
    Label label;
    label.setFont(fonts->getFont(0));
    label.setText("Goo grows");
    root()->addWindow(&label);
    tick();
    // A size set by hand lasts until the next update, which measures the text again.
    label.setPixSize(1, 1);
    tick();
    EXPECT_EQ(label.getPixWidth(), fonts->getFont(0)->getStringWidth("Goo grows")) << "sized again from its text";
    label.setText("Goo grows and grows");
    tick();
    EXPECT_EQ(label.getPixWidth(), fonts->getFont(0)->getStringWidth("Goo grows and grows")) << "a new text";
    // Without a difference in width between the two fonts, the check after the font change would
    // pass even if the label had not been measured again.
    ASSERT_NE(fonts->getFont(0)->getStringWidth("Goo grows and grows"),
              fonts->getFont(4)->getStringWidth("Goo grows and grows"));
    label.setFont(fonts->getFont(4));
    tick();
    EXPECT_EQ(label.getPixWidth(), fonts->getFont(4)->getStringWidth("Goo grows and grows")) << "a new font";
    EXPECT_EQ(label.getPixHeight(), fonts->getFont(4)->getHeightPix());
    // A label accepts a null font and measures as empty instead of reading from it.
    label.setFont(nullptr);
    tick();
    EXPECT_EQ(label.getPixWidth(), 0) << "no font";
    root()->removeWindow(&label);
}

TEST_F(LabelAndGraphicTest, ARightAlignedLabelKeepsItsRightEdgeAsItsTextChanges) {
    Label label;
    label.setAlign(alignRight, alignTop);
    // With right alignment the 20 counts inward from the right edge of the 800-pixel root, so the
    // label's right edge belongs at 780.
    label.setPixAlPos(20, 30);
    root()->addWindow(&label);
    for (const char* text : {"1", "12345", "a much longer text"}) {
        label.setText(text);
        tick();
        // One tick per text is enough: the new width and the position that depends on it are
        // settled in the same update.
        EXPECT_EQ(label.getRight(), 800 - 20) << text;
        EXPECT_EQ(label.getTop(), 30);
    }
    root()->removeWindow(&label);
}

TEST_F(LabelAndGraphicTest, LabelColourAlphaIsItsOwnOpacity) {
    Window parent;
    parent.setPixSize(400, 100);
    parent.setOpacitySelf(0.5);
    Label label;
    label.setText("Red");
    // The fourth value becomes the label's own opacity. It is then multiplied by the parent's: 0.5
    // x 0.5 = 0.25, or 63 of 255.
    label.setColour(1, 0, 0, 0.5);
    EXPECT_DOUBLE_EQ(label.getOpacitySelf(), 0.5);
    parent.addWindow(&label);
    root()->addWindow(&parent);
    tick();
    const InkBox red = textInk(tickRecorded(), 1.0, 0.0, 0.0);
    ASSERT_TRUE(red.found);
    EXPECT_NEAR(red.alpha, int(0.25 * 255), 1);
    root()->removeWindow(&parent);
}

TEST_F(LabelAndGraphicTest, TheShadowGoesFirstAtItsOffset) {
    Label plain, shadowed;
    plain.setText("Shadow");
    shadowed.setText("Shadow");
    plain.setPixAlPos(100, 100);
    shadowed.setPixAlPos(100, 200);
    shadowed.setShadow(true, 2, 2);
    root()->addWindow(&plain);
    root()->addWindow(&shadowed);
    tick();
    // Default colours: black text at 0.7 (the label's own opacity), grey
    // shadow (0.7) at 0.5 times that opacity.
    const auto records = tickRecorded();
    // The label without a shadow is the reference: same text and same x, so a shadow that pushed
    // the text aside would show as a different left edge.
    const InkBox plainText = textInk(record([&] { plain.draw(); }), 0, 0, 0);
    const InkBox text = textInk(record([&] { shadowed.draw(); }), 0, 0, 0);
    const InkBox shade = textInk(record([&] { shadowed.draw(); }), 0.7, 0.7, 0.7);
    ASSERT_TRUE(text.found);
    ASSERT_TRUE(shade.found);
    EXPECT_FALSE(textInk(record([&] { plain.draw(); }), 0.7, 0.7, 0.7).found);
    EXPECT_FLOAT_EQ(shade.left - text.left, 2);
    EXPECT_FLOAT_EQ(shade.top - text.top, 2);
    EXPECT_FLOAT_EQ(text.left, plainText.left) << "the text itself stays put";
    EXPECT_NEAR(text.alpha, int(0.7 * 255), 1);
    // The shadow's alpha is scaled by the label's opacity too: 0.5 x 0.7 = 0.35, or 89 of 255,
    // against 178 for the text.
    EXPECT_NEAR(shade.alpha, int(0.5 * 0.7 * 255), 1);
    // The shadow is drawn before the text.
    const auto drawn = record([&] { shadowed.draw(); });
    // Each record is tested on its own to find the first one holding either colour. An index left
    // at -1 would make the comparison meaningless, but the checks above have already established
    // that both inks are there.
    int shadeAt = -1, textAt = -1;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (shadeAt < 0 && textInk({drawn[i]}, 0.7, 0.7, 0.7).found) shadeAt = int(i);
        if (textAt < 0 && textInk({drawn[i]}, 0, 0, 0).found) textAt = int(i);
    }
    EXPECT_LT(shadeAt, textAt);
    root()->removeWindow(&plain);
    root()->removeWindow(&shadowed);
}

TEST_F(LabelAndGraphicTest, APictureShowsItsCellAtItsOwnSizeTinted) {
    ImageMapCellPair* big = pair("test_big");
    ASSERT_NE(big, nullptr);
    Graphic g;
    g.setPixAlPos(50, 60);
    g.setGraphic(big->getImageMap(), big->getCell());
    // setGraphic sizes the picture itself, before the widget is attached or updated.
    EXPECT_EQ(g.getPixWidth(), 30) << "at once";
    EXPECT_EQ(g.getPixHeight(), 26);
    g.setColour(0.2f, 0.4f, 0.6f, 0.5f);
    g.setOpacitySelf(0.5);
    root()->addWindow(&g);
    tick();
    const auto drawn = cells(record([&] { g.draw(); }));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].name, "test_big");
    EXPECT_EQ(drawn[0].x, 50);
    EXPECT_EQ(drawn[0].y, 60);
    // The tint's alpha and the widget's opacity are both 0.5 and multiply to 0.25.
    EXPECT_FLOAT_EQ(drawn[0].alpha, 0.25f) << "the tint's alpha times the opacity";
    EXPECT_FLOAT_EQ(drawn[0].tint.r, 0.2f);
    EXPECT_FLOAT_EQ(drawn[0].tint.b, 0.6f);
    root()->removeWindow(&g);
}

TEST_F(LabelAndGraphicTest, APictureGivenASizeOrNoMapShowsNoPicture) {
    ImageMapCellPair* small = pair("test_small");
    ImageMapCellPair* big = pair("test_big");
    struct Case {
        const char* what;
        bool map, sized;
        // The child has a picture in each case, so the count tells the cases apart: 2 for both, 1
        // for the child alone, 0 when the lack of a map keeps the child from being drawn as well.
        size_t wantCells;  // the picture and the child's
    };
    const Case cases[] = {
        {"natural size", true, false, 2},
        {"sized after setGraphic: only its children", true, true, 1},
        {"no map: nothing at all", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graphic g, child;
        child.setGraphic(small->getImageMap(), small->getCell());
        g.addWindow(&child);
        if (c.map) g.setGraphic(big->getImageMap(), big->getCell());
        // The order matters: setGraphic sets the natural size, so the size given here has to come
        // after it to count as a size of its own.
        if (c.sized) g.setPixSize(200, 100);
        root()->addWindow(&g);
        tick();
        EXPECT_EQ(cells(record([&] { g.draw(); })).size(), c.wantCells);
        if (c.sized) {
            EXPECT_EQ(g.getPixWidth(), 200) << "keeps the size given";
        }
        root()->removeWindow(&g);
    }
}
