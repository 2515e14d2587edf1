// The six standard fonts on the software renderer: what they are, how they
// measure, and that drawing from the left, centred and ending at an x put
// the same text in the places the measurement says.
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"
#include "text/TFontData.h"
#include "text/TTextGraphic.h"
#include "zgui/core/Settings.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/ui/Manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, and TearDown drops the manager, settings, fonts
// and font data, so a colour, height or text box that one test sets on a shared font does not
// reach the next.
class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Made first, the manager's loading step draws before the test does.
        ZGUI::Manager::instance();
        // Wipes what the manager drew, because the tests read the whole frame back and take
        // whatever is in it for their own ink.
        clear();
    }
    void TearDown() override {
        // Drawing text sets the blend mode through the manager.
        ZGUI::Manager::deleteInstance();
        ZGUI::Settings::setCurrent(ZGUI::Settings());  // the display settings back to their defaults
        // The fonts go before the font data, since their laid-out runs point at fonts that
        // TFontData hands out.
        ZGUI::Fonts::deleteInstance();
        TFontData::deleteInstance();
    }
    static void clear() { TRenderer::GetInstance()->BeginFrame(); }
    // Columns holding ink (red channel above a level) in a band of rows.
    std::pair<int, int> inkColumns(int y0, int y1) const {
        int w = 0, h = 0;
        const auto all = tp.pixels(&w, &h);
        // Both stay -1 when the band holds no ink, so a draw that left nothing fails the position
        // checks.
        int first = -1, last = -1;
        // Columns form the outer loop, so the first one with ink is the leftmost and each later
        // one moves last to the right. Row y1 itself is not read, and y1 must not pass the frame's
        // height, as it is not checked against h.
        for (int x = 0; x < w; ++x)
            for (int y = y0; y < y1; ++y)
                if (((all[size_t(y * w + x)] >> 16) & 0xff) > 40) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    std::vector<uint32_t> frame() const { return tp.pixels(); }
    static ZGUI::Font* font(int i) { return ZGUI::Fonts::instance()->getFont(i); }

    TestPlatform tp;
};

}  // namespace

TEST_F(FontsTest, TheSixStandardFonts) {
    struct Row {
        const char* file;
        int pixels;
    };
    // Row i describes font i, so the order matters. Fonts 0, 1, 2, 4 and 5 share one file and
    // differ in pixel height; font 3 has its own.
    const Row rows[ZGUI::Fonts::kCount] = {{"fonts/ar.mvec", 17}, {"fonts/ar.mvec", 14}, {"fonts/ar.mvec", 20},
                                           {"fonts/sh.mvec", 45}, {"fonts/ar.mvec", 30}, {"fonts/ar.mvec", 21}};
    for (int i = 0; i < ZGUI::Fonts::kCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(font(i), nullptr);
        EXPECT_EQ(font(i)->getFontName(), rows[i].file);
        EXPECT_EQ(font(i)->getHeightPix(), rows[i].pixels);
        // Loaded from the file itself, not a fallback.
        EXPECT_EQ(font(i)->getTextGraphic()->GetFont(), rows[i].file);
        font(i)->getTextGraphic()->SetText("W");
        EXPECT_EQ(font(i)->getTextGraphic()->GetLines()[0]->runs[0].font,
                  TFontData::instance()->GetMvec(rows[i].file));
        EXPECT_EQ(font(i)->getTextGraphic()->GetLines()[0]->height, rows[i].pixels);
    }
    EXPECT_EQ(ZGUI::Fonts::instance()->getFont(-1), nullptr);
    EXPECT_EQ(ZGUI::Fonts::instance()->getFont(6), nullptr);
}

TEST_F(FontsTest, WidthsGrowWithThePixelHeight) {
    const str text = "Eat the small things";
    int previous = 0;
    // The indices in order of pixel height: 14, 17, 20, 21, 30 and 45. From font 2 to font 5 is a
    // single pixel, which must still widen the text.
    for (int index : {1, 0, 2, 5, 4, 3}) {
        SCOPED_TRACE(index);
        const int width = font(index)->getStringWidth(text);
        EXPECT_GT(width, previous);
        previous = width;
    }
    EXPECT_EQ(font(0)->getStringWidth(""), 0);
}

TEST_F(FontsTest, EachFontDrawsWhereItMeasures) {
    const str text = "Nomlix 123";
    for (int i = 0; i < ZGUI::Fonts::kCount; ++i) {
        SCOPED_TRACE(i);
        ZGUI::Font* f = font(i);
        f->setColour(1, 1, 1, 1);
        const int width = f->getStringWidth(text);

        // Each placement starts on an empty frame, or inkColumns would also find the ink of the
        // draw before.
        clear();
        f->drawStringFromLeft(text, 100, 100);
        const auto left = inkColumns(100, 100 + f->getHeightPix());
        EXPECT_NEAR(left.first, 100, 2);
        EXPECT_NEAR(left.second, 100 + width, 2);

        clear();
        f->drawStringCentered(text, 200, 600, 100);
        const auto centred = inkColumns(100, 100 + f->getHeightPix());
        // The two ends of the ink add up to twice its centre. The box from 200 to 600 is centred
        // on 400, hence 800, and a slack of 4 on the sum is 2 pixels at the centre.
        EXPECT_NEAR(centred.first + centred.second, 800, 4);

        clear();
        f->drawStringFromRight(text, 700, 100);
        const auto right = inkColumns(100, 100 + f->getHeightPix());
        EXPECT_NEAR(right.second, 700, 2);
        EXPECT_NEAR(right.first, 700 - width, 2);
    }
}

TEST_F(FontsTest, CentredAndRightAlignedDrawsAreLeftDrawsAtTheComputedX) {
    ZGUI::Font* f = font(0);
    f->setColour(1, 1, 1, 1);
    const str text = "Hi";
    const int width = f->getStringWidth(text);
    // Returns the whole frame after one draw on an empty one, so the comparisons below cover every
    // pixel and not just the ends of the ink.
    const auto drawn = [&](const std::function<void()>& draw) {
        clear();
        draw();
        return frame();
    };
    // Both halves truncate: (0 + 7) / 2 - width / 2.
    EXPECT_EQ(drawn([&] { f->drawStringCentered(text, 0, 7, 50); }),
              drawn([&] { f->drawStringFromLeft(text, 7 / 2 - width / 2, 50); }));
    // 101 + 400 = 501 is odd, so halving drops a half and gives 250; the width is halved on its
    // own and then subtracted.
    EXPECT_EQ(drawn([&] { f->drawStringCentered(text, 101, 400, 50); }),
              drawn([&] { f->drawStringFromLeft(text, 501 / 2 - width / 2, 50); }));
    EXPECT_EQ(drawn([&] { f->drawStringFromRight(text, 300, 50); }),
              drawn([&] { f->drawStringFromLeft(text, 300 - width, 50); }));
}

TEST_F(FontsTest, DrawingSetsNormalBlendingAndTheColour) {
    ZGUI::Manager::instance()->setGlobalBlendMode(1);
    ASSERT_EQ(TRenderer::GetInstance()->GetBlendMode(), TRenderer::kBlendAdditive);
    font(4)->setColour(1, 0, 0, 1);
    font(4)->drawStringFromLeft("I", 100, 100);
    EXPECT_EQ(TRenderer::GetInstance()->GetBlendMode(), TRenderer::kBlendNormal);
    int red = 0, other = 0;
    for (uint32_t p : frame()) {
        // A pixel keeps red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight. Each
        // comparison adds 0 or 1 to its count.
        red += ((p >> 16) & 0xff) > 200;
        other += ((p >> 8) & 0xff) > 20 || (p & 0xff) > 20;
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);
}

TEST_F(FontsTest, AnEmptyStringDrawsNothing) {
    font(0)->setColour(1, 1, 1, 1);
    font(0)->drawStringFromLeft("", 100, 100);
    font(0)->drawStringCentered("", 0, 800, 100);
    // The mask drops the top byte, so the test looks at colour alone and does not depend on alpha.
    for (uint32_t p : frame()) ASSERT_EQ(p & 0xffffff, 0u);
}

TEST_F(FontsTest, TextWiderThanTheBoxWraps) {
    str text;
    for (int i = 0; i < 40; ++i) text += "word ";
    // Measuring also lays the text out, which is why the line count can be read right after it.
    // The 200 characters wrap in the 1000-pixel box, so the width stays within it.
    const int width = font(4)->getStringWidth(text);
    EXPECT_LE(width, 1000);
    EXPECT_GT(font(4)->getTextGraphic()->GetLineCount(), 1);
}

TEST_F(FontsTest, AHeightSetAfterLoadingIsOnlyStored) {
    ZGUI::Font* f = font(0);
    const int before = f->getStringWidth("Same size");
    // Changes the number getHeightPix returns but not the size at which the text is laid out, so
    // the measured width stays as it was.
    f->setHeightPix(40);
    EXPECT_EQ(f->getHeightPix(), 40);
    EXPECT_EQ(f->getStringWidth("Same size"), before);
}

TEST_F(FontsTest, TheSameColourAgainDoesNotLayOutAgain) {
    ZGUI::Font* f = font(0);
    f->getStringWidth("Steady");
    const auto line = f->getTextGraphic()->GetLines()[0];  // held, so a new line cannot take its place
    // Opaque black is the colour the font already has, so this must leave the layout alone.
    f->setColour(0, 0, 0, 1);
    f->getStringWidth("Steady");
    EXPECT_EQ(f->getTextGraphic()->GetLines()[0], line);
    // A different colour replaces the line, although the text is the same and is not measured
    // again.
    f->setColour(0, 0, 1, 1);
    EXPECT_NE(f->getTextGraphic()->GetLines()[0], line);
}

TEST_F(FontsTest, KerningIsStoredRounded) {
    ZGUI::Font f;
    EXPECT_EQ(f.getKerning(), 0.0f);
    f.setKerning(2.5f);
    // Halves round upwards, as floor(x + 0.5) does: 2.5 gives 3 and -2.5 gives -2, where
    // std::round would give -3.
    EXPECT_EQ(f.getKerning(), 3.0f);
    f.setKerning(-2.5f);
    EXPECT_EQ(f.getKerning(), -2.0f);
    // A font never loaded measures nothing and draws nothing.
    EXPECT_EQ(f.getStringWidth("x"), 0);
    f.drawStringFromLeft("x", 10, 10);
}

// A sheet of every standard font for a person to look at: a paragraph in
// each, wrapped in a column, written as "standard-fonts.png" in the test's
// working folder.
TEST_F(FontsTest, SheetOfEveryStandardFont) {
    TRenderer::GetInstance()->BeginFrame();
    TTransformedLitVert bg[6];
    // Two triangles that share the diagonal from (800, 0) to (0, 600) and together cover 800 by
    // 600 pixels.
    const TVec2 corners[6] = {{0, 0}, {800, 0}, {0, 600}, {800, 0}, {800, 600}, {0, 600}};
    for (int i = 0; i < 6; ++i) {
        bg[i].pos = corners[i];
        bg[i].color = TColor32(250, 246, 232, 255);
    }
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawTriangleList, TVertexSet(bg, 6));
    const char* paragraphs[ZGUI::Fonts::kCount] = {
        "The goo is hungry! Eat whatever is smaller than you and keep away from anything bigger. "
        "Every bite makes you grow, so the big ones will soon be on the menu too.",
        "Reach the target size before the clock runs out, or eat enough specials to finish early. "
        "Time left over when a level ends is added to your score as a bonus.",
        "Bonus levels open once the future is won. Come back to them whenever you like and beat your "
        "best score.",
        "Welcome to Nomlix! Eat, grow and win.",
        "Gold, silver and bronze wait for you at the end of every level.",
        "Player 1 has eaten 1,234 creatures so far. Can you eat more today?",
    };
    // Three fonts in each of two columns: a caption, then the paragraph
    // wrapped at the column's width.
    constexpr int kColumnWidth = 370;
    const int columnX[2] = {20, 410};
    ZGUI::Font* caption = font(1);
    int y[2] = {16, 16};
    for (int i = 0; i < ZGUI::Fonts::kCount; ++i) {
        const int column = i < 3 ? 0 : 1;
        const int x = columnX[column];
        // Set again on each round, because font 1 is also one of the fonts on show and takes the
        // paragraph's colour when i is 1.
        caption->setColour(0.45f, 0.38f, 0.3f, 1);
        caption->drawStringFromLeft("Font " + std::to_string(i) + ": " + font(i)->getFontName() + ", " +
                                        std::to_string(font(i)->getHeightPix()) + " px",
                                    x, y[column]);
        y[column] += caption->getHeightPix() + 6;

        TTextGraphic* text = font(i)->getTextGraphic();
        // The box must be narrowed before the draw, as the text wraps to it and the line count and
        // total height below are read from that layout.
        text->SetTextRect(kColumnWidth, 1000);
        font(i)->setColour(0.1f, 0.1f, 0.2f, 1);
        font(i)->drawStringFromLeft(paragraphs[i], x, y[column]);
        EXPECT_GT(text->GetLineCount(), 1) << i;
        y[column] += text->GetTotalHeight() + 24;
        // Put back to the wide box, since font 1's layout also serves the captions, which could
        // otherwise wrap at the column's width.
        text->SetTextRect(1000, 1000);
    }
    EXPECT_LE(std::max(y[0], y[1]), 600);
    EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot("standard-fonts.png"));
}
