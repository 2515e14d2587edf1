// Drawing laid-out text into a texture with the test font of MvecFixture.h
// (size 10: a font unit is a pixel, letters are 4 x 6 pixel boxes advancing
// 5 pixels, the baseline 7.5 pixels below a line's top, the first letter
// 1.5 pixels right of the line's anchor), and the text's bounds, picking,
// rollover and scrolling.
#include "MvecFixture.h"
#include "platform/TPlatform.h"
#include "platform/TTexture.h"
#include "text/TTextGraphic.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kTargetW = 200, kTargetH = 100;

struct Pixels {
    std::vector<uint32_t> p;
    uint32_t at(int x, int y) const { return x < 0 || y < 0 || x >= kTargetW || y >= kTargetH ? 0 : p[size_t(y * kTargetW + x)]; }
    int red(int x, int y) const { return int((at(x, y) >> 16) & 0xff); }
    int green(int x, int y) const { return int((at(x, y) >> 8) & 0xff); }
    int blue(int x, int y) const { return int(at(x, y) & 0xff); }
    bool lit(int x, int y) const { return (at(x, y) & 0xffffff) != 0; }
    // Lit pixels in a rectangle.
    int count(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += lit(x, y);
        return n;
    }
    int leftmost(int y) const {
        for (int x = 0; x < kTargetW; ++x)
            if (red(x, y) > 128) return x;
        return -1;
    }
};

class DrawTest : public ::testing::Test {
protected:
    void TearDown() override { target.reset(); }
    Graphic make(const str& text, unsigned width = 200, unsigned flags = 0, unsigned height = 100) {
        return Graphic(TTextGraphic::Create(text, width, height, flags, "fonts/box.mvec", 10, TColor(1, 1, 1, 1)));
    }
    Pixels draw(TTextGraphic& g, float x = 20, float y = 20, unsigned maxHeight = 100, float scale = 1,
                int extra = 0, float alpha = 1) {
        target->Clear(TColor32(0, 0, 0, 255));
        g.Draw(TVec2(x, y), maxHeight, scale, extra, alpha, target);
        Pixels out;
        uint32_t pitch = 0;
        const uint32_t* p = target->Lock(&pitch);
        for (int row = 0; row < kTargetH; ++row) out.p.insert(out.p.end(), p + row * int(pitch), p + row * int(pitch) + kTargetW);
        target->Unlock();
        return out;
    }

    TextDataRoot root;
    std::shared_ptr<TTexture> target = TTexture::Create(kTargetW, kTargetH, true);
};

}  // namespace

TEST_F(DrawTest, LettersHangFromTheBoxTopByTheBaseline) {
    auto g = make("AB");
    const Pixels px = draw(*g);
    // 'A' covers x 21.5..25.5 and y 21.5..27.5, 'B' 5 pixels on; a span
    // takes in the quarter pixel at its right end.
    EXPECT_EQ(px.red(23, 24), 255);
    EXPECT_EQ(px.red(28, 24), 255);
    EXPECT_EQ(px.red(25, 24), 191);  // 3 of 4 sample columns
    EXPECT_EQ(px.red(26, 24), 127);  // 2 of 4
    EXPECT_FALSE(px.lit(23, 19));
    EXPECT_FALSE(px.lit(23, 29));
    EXPECT_EQ(px.count(0, 0, kTargetW, kTargetH), px.count(21, 21, 32, 28));
}

TEST_F(DrawTest, NothingIsDrawnAtANegativeScaleOrForAnEmptyText) {
    auto g = make("AB");
    EXPECT_EQ(draw(*g, 20, 20, 100, -1).count(0, 0, kTargetW, kTargetH), 0);
    auto empty = make("");
    EXPECT_EQ(draw(*empty).count(0, 0, kTargetW, kTargetH), 0);
}

TEST_F(DrawTest, LinesBeyondTheHeightLimitAreSkipped) {
    auto g = make("A\nB\nC");
    const Pixels px = draw(*g, 20, 20, 25);
    EXPECT_GT(px.count(20, 20, 40, 30), 0);
    EXPECT_GT(px.count(20, 30, 40, 40), 0);
    EXPECT_EQ(px.count(20, 40, 40, 60), 0);
}

TEST_F(DrawTest, ExtraSpacingSeparatesLines) {
    auto g = make("A\nB");
    const Pixels px = draw(*g, 20, 20, 100, 1, 7);
    EXPECT_EQ(px.red(23, 41), 255);  // the second line 17 pixels down
    EXPECT_FALSE(px.lit(23, 34));
}

TEST_F(DrawTest, AScrollLineOfOneAndAHalfStartsHalfwayIntoTheSecondLine) {
    auto g = make("A\nBB\nC");
    g->SetScrollLine(1.5f);
    const Pixels px = draw(*g, 20, 30);
    // "BB" moves up by half a line: its letters cover y 26.5..32.5.
    EXPECT_EQ(px.red(28, 29), 255);
    EXPECT_EQ(px.red(28, 39), 0);
    EXPECT_EQ(px.red(23, 39), 255);  // "C" on the next line
    EXPECT_EQ(px.count(0, 0, kTargetW, 26), 0);
}

TEST_F(DrawTest, RotationTurnsLinesAboutThePivotAndAdvancesAlongTheTurn) {
    auto g = make("AB");
    g->SetRotation(90, 0, 0);
    // The line's start (1.5, 7.5) turns to (-7.5, 1.5); letters run downward.
    const Pixels px = draw(*g, 100, 10);
    EXPECT_EQ(px.red(95, 13), 255);
    EXPECT_EQ(px.red(95, 18), 255);
    EXPECT_FALSE(px.lit(95, 23));
    EXPECT_EQ(px.count(0, 0, 92, kTargetH), 0);
    EXPECT_EQ(px.count(100, 0, kTargetW, kTargetH), 0);
}

TEST_F(DrawTest, ItalicLeansTheTopRight) {
    auto g = make("<i>I</i>");
    const Pixels px = draw(*g);
    EXPECT_GT(px.leftmost(22), px.leftmost(27));
}

TEST_F(DrawTest, BoldWidensAndOutlinesSurroundTheLetters) {
    // Bold strokes the outline by 1/80 of the size: half a pixel at 40.
    const auto ink = [](const Pixels& px) {
        int sum = 0;
        for (uint32_t p : px.p) sum += int((p >> 16) & 0xff);
        return sum;
    };
    const int plain = ink(draw(*make("<font size=\"40\">A")));
    const int bold = ink(draw(*make("<font size=\"40\"><b>A")));
    EXPECT_GT(bold, plain * 21 / 20);  // 17 x 25 pixels against 16 x 24, less the soft edges
    // An outline makes room for itself at the line's start: the letter
    // moves 2 pixels right, to 23.5..27.5, and the outline lies around it.
    const Pixels outlined = draw(*make("<outline size=\"2\" color=\"#0000ff\">A"));
    EXPECT_EQ(outlined.red(25, 24), 255);
    EXPECT_EQ(outlined.blue(25, 24), 255);
    EXPECT_EQ(outlined.blue(22, 24), 255);
    EXPECT_EQ(outlined.red(22, 24), 0);
    EXPECT_EQ(outlined.blue(28, 24), 255);
    EXPECT_EQ(outlined.blue(25, 20), 255);
    EXPECT_FALSE(outlined.lit(20, 24));
    EXPECT_FALSE(outlined.lit(31, 24));
}

TEST_F(DrawTest, ACursorTagDrawsACaretAtTheEndOfItsRun) {
    const Pixels plain = draw(*make("AB"));
    const Pixels caret = draw(*make("AB<cursor>"));
    // The pen after "AB" lies at x 31.5: a bar 3/4 pixel wide from the
    // ascent above the baseline (27.5) to the descent below it.
    EXPECT_EQ(plain.count(31, 0, 33, kTargetH), 0);
    EXPECT_GT(caret.count(31, 22, 33, 29), 6);
    EXPECT_GT(caret.count(31, 28, 33, 30), 0);
    EXPECT_EQ(caret.count(33, 0, kTargetW, kTargetH), 0);
}

TEST_F(DrawTest, UnderlinesRunTheLengthOfTheRunsAdvances) {
    const Pixels px = draw(*make("<u>AB</u>C"));
    // 2 to 2.75 pixels below the baseline at 27.5: a quarter of row 29
    // and half of row 30, from x 21.5 to 31.5.
    EXPECT_EQ(px.red(25, 29), 63);
    EXPECT_EQ(px.red(25, 30), 127);
    EXPECT_EQ(px.red(30, 30), 127);
    EXPECT_EQ(px.red(34, 30), 0);  // "C" is not underlined
    EXPECT_EQ(px.red(25, 28), 0);
    EXPECT_EQ(px.red(25, 31), 0);
}

TEST_F(DrawTest, RolloverPaintsTheLinkInItsLinkColour) {
    auto g = make("A<a id=\"k\" color=\"#ff0000\">BC</a>");
    EXPECT_EQ(draw(*g).green(28, 24), 255);
    const TPoint over(10, 5);
    EXPECT_TRUE(g->Rollover(&over, 0));
    EXPECT_EQ(g->GetRolloverLink(), "k");
    const Pixels rolled = draw(*g);
    EXPECT_EQ(rolled.red(28, 24), 255);
    EXPECT_EQ(rolled.green(28, 24), 0);
    EXPECT_EQ(rolled.green(23, 24), 255);  // 'A' is no link
    const TPoint same(12, 5);
    EXPECT_FALSE(g->Rollover(&same, 0));
    EXPECT_TRUE(g->Rollover(nullptr, 0));
    EXPECT_EQ(g->GetRolloverLink(), "");
    EXPECT_EQ(draw(*g).green(28, 24), 255);
}

TEST_F(DrawTest, AlphaFadesTheText) {
    const Pixels px = draw(*make("A"), 20, 20, 100, 1, 0, 0.5f);
    EXPECT_EQ(px.red(23, 24), 127);
}

TEST_F(DrawTest, SpriteModeScalesTheBoxTopWithTheText) {
    // A bottom-aligned line in a 60 pixel box drawn at scale 2: normally
    // its baseline lies at (7.5 + 60 - 2 x 10) x 2 = 95 pixels; in sprite
    // mode the box top is divided by the scale: (7.5 + 30 - 10) x 2 = 55.
    auto normal = make("A", 200, TTextGraphic::kBottom, 60);
    TPlatform::GetInstance()->SetConfig("textspriterender", "1");
    auto sprite = make("A", 200, TTextGraphic::kBottom, 60);
    const Pixels a = draw(*normal, 20, 0, 1000, 2);
    const Pixels b = draw(*sprite, 20, 0, 1000, 2);
    EXPECT_EQ(a.red(26, 93), 255);
    EXPECT_EQ(a.count(0, 0, kTargetW, 80), 0);
    EXPECT_EQ(b.red(26, 53), 255);
    EXPECT_EQ(b.count(0, 60, kTargetW, kTargetH), 0);
}

TEST_F(DrawTest, BoundsCoverTheRuns) {
    struct Case {
        const char* text;
        unsigned flags;
        float scale;
        TRect bounds;
    };
    const Case cases[] = {
        {"", 0, 1, TRect(0, 0, 0, 0)},
        {"AB", 0, 1, TRect(1, 0, 12, 10)},
        {"AB", TTextGraphic::kCentre, 1, TRect(46, 0, 57, 10)},
        {"AB", 0, 2, TRect(3, 0, 25, 20)},
        {"AB\nABC", 0, 1, TRect(1, 0, 17, 20)},
        {"AB", TTextGraphic::kVerticalCentre, 1, TRect(1, 25, 12, 35)},
        {"", TTextGraphic::kBottom, 1, TRect(0, 0, 0, 0)},  // laid out before the box was known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " flags " + std::to_string(c.flags));
        auto g = make(c.text, 100, c.flags, 60);
        TRect r;
        g->GetTextBounds(&r, c.scale);
        EXPECT_EQ(r, c.bounds);
    }
    auto empty = make("", 100, TTextGraphic::kBottom, 60);
    empty->SetTextRect(100, 61);
    TRect r;
    empty->GetTextBounds(&r, 1);
    EXPECT_EQ(r, TRect(0, 61, 0, 61));
}

TEST_F(DrawTest, PickingFindsTheLinkRunUnderAPoint) {
    auto g = make("A<a id=\"one\">BC</a>D\nE<a id=\"two\">F</a>", 100);
    struct Case {
        TPoint point;
        int extra;
        const char* id;
    };
    const Case cases[] = {
        {TPoint(10, 5), 0, "one"},
        {TPoint(3, 5), 0, ""},     // over 'A', no link, though a link follows
        {TPoint(19, 5), 0, ""},    // over 'D'
        {TPoint(10, 15), 0, "two"},  // 'F' covers 7.5..12.5 on the second line
        {TPoint(5, 15), 0, ""},      // over 'E'
        {TPoint(8, 20), 0, ""},      // below the text
        {TPoint(8, -1), 0, ""},
        {TPoint(8, 23), 4, "two"},   // extra spacing: the second line reaches 14 + 10
        {TPoint(8, 24), 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(g->Pick(c.point, c.extra), c.id);
    }
}

TEST_F(DrawTest, MaxScrollIsWhereTheLastLinesFillTheBox) {
    auto five = make("A\nB\nC\nD\nE", 100, 0, 25);
    EXPECT_EQ(five->GetMaxScroll(1, 0), 3);
    EXPECT_EQ(five->GetMaxScroll(1, 5), 4);
    EXPECT_EQ(five->GetMaxScroll(2, 0), 4);
    EXPECT_EQ(five->GetMaxScroll(0.5f, 0), 0);
    auto fits = make("A\nB", 100, 0, 25);
    EXPECT_EQ(fits->GetMaxScroll(1, 0), 0);
    EXPECT_EQ(make("", 100, 0, 25)->GetMaxScroll(1, 0), 0);
}
