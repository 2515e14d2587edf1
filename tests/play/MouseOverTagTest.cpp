// The hover tag: its layout round the anchor, its alphas, keeping it on the
// screen, and its eight frame pieces.
#include "ComicFixture.h"

#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

namespace {

class MouseOverTagTest : public ComicTest {
protected:
    struct Layout {
        int textLeft, textRight, textTop, textBottom, leftX, innerLeft, rightX, outerRight, topY, innerTop, bottomY,
            outerBottom;
    };
    // The layout with the tag's own offsets for corners of w x h.
    static Layout layOut(const MouseOverTag& tag, ZGUI::Vector2d anchor, int w, int h) {
        Layout l{};
        tag.computePairs(anchor, w - 7 + 3, 5 - 4, h - 6 + 1, 5 - 1, w, w, h, h, l.textLeft, l.textRight, l.textTop,
                         l.textBottom, l.leftX, l.innerLeft, l.rightX, l.outerRight, l.topY, l.innerTop, l.bottomY,
                         l.outerBottom);
        return l;
    }
    static ZGUI::ImageMapCellPair* cell(const char* name) { return ZGUI::ImageMaps::instance()->getPair(name); }
    static int cellWidth(const char* name) {
        ZGUI::ImageMapCellPair* c = cell(name);
        c->setCell();
        return c->getImageMap()->getCellWidth();
    }
    static int cellHeight(const char* name) {
        ZGUI::ImageMapCellPair* c = cell(name);
        c->setCell();
        return c->getImageMap()->getCellHeight();
    }
};

TEST_F(MouseOverTagTest, TheWorkedExampleLaysOutAroundTheAnchor) {
    MouseOverTag tag(game);
    tag.setTextSize(100, 18);
    const Layout l = layOut(tag, {400, 300}, 20, 20);
    EXPECT_EQ(l.textLeft, 350);
    EXPECT_EQ(l.textRight, 450);
    EXPECT_EQ(l.textBottom, 296);
    EXPECT_EQ(l.textTop, 278);
    EXPECT_EQ(l.leftX, 334);
    EXPECT_EQ(l.innerLeft, 354);
    EXPECT_EQ(l.rightX, 449);
    EXPECT_EQ(l.outerRight, 469);
    EXPECT_EQ(l.topY, 263);
    EXPECT_EQ(l.innerTop, 283);
    EXPECT_EQ(l.bottomY, 292);
    EXPECT_EQ(l.outerBottom, 312);

    // Odd widths put the text's left edge half the width, rounded down, left
    // of the anchor; the anchor itself is rounded half up.
    const struct {
        int width;
        double anchorX;
        int textLeft;
    } cases[] = {{51, 400, 375}, {50, 400, 375}, {1, 10, 10}, {51, 399.5, 375}, {51, 399.49, 374}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        tag.setTextSize(c.width, 18);
        EXPECT_EQ(layOut(tag, {c.anchorX, 300}, 20, 20).textLeft, c.textLeft);
    }
}

// The tag's card on the screen: drawn from the inner corners to the right
// column and the bottom row, at the shared card's alpha.
TEST_F(MouseOverTagTest, DrawsFrameCardAndTextAtTheirAlphas) {
    MouseOverTag tag(game);
    tag.setBackOpacityMult(0.9f);
    auto drawn = record([&] { tag.draw(1.0f); });
    EXPECT_TRUE(drawn.empty()) << "nothing while not visible";
    tag.setVisible(true);
    tag.setDesiredScreenPos({400, 300});

    // Before any text: a 50 x 20 card, no text.
    drawn = record([&] { tag.draw(0.5f); });
    EXPECT_TRUE(textSpans(drawn).empty());
    const int w = cellWidth(MouseOverTag::kCellTopLeft), h = cellHeight(MouseOverTag::kCellTopLeft);
    Layout l = layOut(tag, {400, 300}, w, h);
    int card = firstIndex(drawn, [](const TDrawRecord& r) { return isFill(r, 233, 225, 196); });
    ASSERT_GE(card, 0);
    EXPECT_EQ(bounds(drawn[size_t(card)]), TRect(l.innerLeft, l.innerTop, l.rightX, l.bottomY));
    EXPECT_NEAR(drawn[size_t(card)].vertices[0].color.Alpha(), 0.45 * 255, 1);
    for (const Sprite& s : sprites(drawn)) EXPECT_NEAR(s.alpha, 0.45f, 1e-5f);

    // With a text: the text at alpha 1 from half opacity on, after the card.
    tag.setText("A label");
    EXPECT_EQ(tag.getLayoutCount(), 1);
    tag.setText("A label");
    EXPECT_EQ(tag.getLayoutCount(), 1) << "the same text is laid out once";
    drawn = record([&] { tag.draw(0.5f); });
    const auto spans = textSpans(drawn);
    ASSERT_FALSE(spans.empty());
    EXPECT_NEAR(maxAlpha(spans), 255 * 0.7, 1.0) << "the text colour's alpha 0.7 at text alpha 1";
    card = firstIndex(drawn, [](const TDrawRecord& r) { return isFill(r, 233, 225, 196); });
    EXPECT_LT(card, firstIndex(drawn, isText));
    l = layOut(tag, {400, 300}, w, h);
    for (const Span& s : spans) {
        EXPECT_GE(s.x1, l.textLeft - 1);
        EXPECT_LE(s.x2, l.textRight + 1);
        EXPECT_LT(s.y, l.textBottom + 1);
    }
    // A quarter opacity: text at a half.
    drawn = record([&] { tag.draw(0.25f); });
    EXPECT_NEAR(maxAlpha(textSpans(drawn)), 255 * 0.7 * 0.5, 1.5);

    // The empty text keeps the last layout.
    tag.setText("");
    EXPECT_EQ(tag.getText(), "");
    EXPECT_EQ(tag.getLayoutCount(), 1);
    EXPECT_FALSE(textSpans(record([&] { tag.draw(1.0f); })).empty());
    tag.setText("A label");
    EXPECT_EQ(tag.getLayoutCount(), 2);
}

// The eight pieces in order (corner, edge run, corner ...), each edge run
// clipped at the far column or row.
TEST_F(MouseOverTagTest, TheFramePiecesComeInOrderWithTheirClips) {
    MouseOverTag tag(game);
    tag.setVisible(true);
    tag.setDesiredScreenPos({400, 300});
    tag.setText("A rather longer label for the frame");
    const int w = cellWidth(MouseOverTag::kCellTopLeft), h = cellHeight(MouseOverTag::kCellTopLeft);
    const int edgeW = cellWidth(MouseOverTag::kCellTop), edgeH = cellHeight(MouseOverTag::kCellRight);
    ASSERT_GT(edgeW, 0);
    ASSERT_GT(edgeH, 0);
    const Layout l = layOut(tag, {400, 300}, w, h);
    const int across = (l.rightX - l.innerLeft) / edgeW + 1;
    const int down = (l.bottomY - l.innerTop) / edgeH + 1;
    const auto drawn = sprites(record([&] { tag.draw(1.0f); }));
    // A last piece starting exactly at the far edge is clipped away whole.
    ASSERT_GE(int(drawn.size()), 4 + 2 * (across - 1) + 2 * (down - 1));
    ASSERT_LE(int(drawn.size()), 4 + 2 * across + 2 * down);

    // Walk the pieces in order: which side each lies on, and every edge
    // piece inside its clip.
    enum Side { kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft };
    auto sideOf = [&](const Sprite& s) {
        const bool left = s.x < l.innerLeft, right = s.x >= l.rightX;
        const bool top = s.y < l.innerTop, bottom = s.y >= l.bottomY;
        if (top) return left ? kTopLeft : right ? kTopRight : kTop;
        if (bottom) return left ? kBottomLeft : right ? kBottomRight : kBottom;
        return left ? kLeft : kRight;
    };
    int previous = kTopLeft;
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        const int side = sideOf(drawn[i]);
        EXPECT_GE(side, previous) << "the Part's order";
        previous = side;
        if (side == kTop || side == kBottom) {
            EXPECT_LE(drawn[i].x + drawn[i].w, float(l.rightX) + 0.01f);
        }
        if (side == kLeft || side == kRight) {
            EXPECT_LE(drawn[i].y + drawn[i].h, float(l.bottomY) + 0.01f);
        }
        EXPECT_GE(drawn[i].x, float(l.leftX) - 0.01f);
        EXPECT_GE(drawn[i].y, float(l.topY) - 0.01f);
        EXPECT_LE(drawn[i].x + drawn[i].w, float(l.outerRight) + 0.01f);
        EXPECT_LE(drawn[i].y + drawn[i].h, float(l.outerBottom) + 0.01f);
    }
    EXPECT_EQ(previous, kLeft);
}

// An anchor near an edge moves the tag back onto the 800 x 600 screen.
TEST_F(MouseOverTagTest, TheTagStaysOnTheScreen) {
    MouseOverTag tag(game);
    tag.setVisible(true);
    tag.setText("Edge");
    const int w = cellWidth(MouseOverTag::kCellTopLeft), h = cellHeight(MouseOverTag::kCellTopLeft);
    const int wBR = cellWidth(MouseOverTag::kCellBottomRight), hBR = cellHeight(MouseOverTag::kCellBottomRight);
    struct Case {
        const char* what;
        ZGUI::Vector2d anchor;
    };
    const Case cases[] = {
        {"left edge", {0, 300}}, {"right edge", {800, 300}}, {"top edge", {400, 0}},
        {"bottom edge", {400, 600}}, {"a corner", {0, 600}}, {"far away", {-5000, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tag.setDesiredScreenPos(c.anchor);
        const auto drawn = record([&] { tag.draw(1.0f); });
        const int card = firstIndex(drawn, [](const TDrawRecord& r) { return isFill(r, 233, 225, 196); });
        ASSERT_GE(card, 0);
        const TRect b = bounds(drawn[size_t(card)]);
        // The card spans innerLeft..rightX and innerTop..bottomY.
        const int leftX = b.left - w, outerRight = b.right + wBR, topY = b.top - h, outerBottom = b.bottom + hBR;
        EXPECT_GE(leftX, 0);
        EXPECT_LE(outerRight, 800);
        EXPECT_GE(topY, 0);
        EXPECT_LE(outerBottom, 600);
        if (c.anchor.x == 0) {
            EXPECT_EQ(leftX, 0) << "moved right until the left column starts at 0";
        }
        if (c.anchor.y == 600) {
            EXPECT_EQ(outerBottom, 600) << "moved up until the bottom row ends at the edge";
        }
    }
}

}  // namespace
