// Texts in the data set's fonts, drawn on the software renderer: pixel
// probes, and golden pictures (a paragraph, and a sheet of the game's sizes
// and styles) that a person has looked at. Set NOMLIX_UPDATE_GOLDEN=1 to write
// the pictures again after a deliberate change (and look at them before
// committing them).
#include "MvecFixture.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "support/TestPlatform.h"
#include "text/TFontData.h"
#include "text/TTextGraphic.h"
#include "support/BuildPaths.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Both paths lead into the test source tree, and expectFrameMatches reads and writes the same
// file, so an update run overwrites the pictures in place.
const std::string kGoldenParagraph = std::string(NOMLIX_TEST_SOURCE_DIR) + "/text/golden/paragraph.png";
const std::string kGoldenSheet = std::string(NOMLIX_TEST_SOURCE_DIR) + "/text/golden/sheet.png";

// The default colour is opaque white, so the red channel that lit() reads rises with a glyph's
// coverage.
Graphic make(const str& text, unsigned width, unsigned flags, const char* font, unsigned size,
             TColor colour = TColor(1, 1, 1, 1)) {
    return Graphic(TTextGraphic::Create(text, width, 600, flags, font, size, colour));
}

// Tests draw with a null target, which puts the text in the frame, and then read the frame back
// through tp.
class RenderedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        TRenderer::GetInstance()->BeginFrame();
        TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    }
    // The fonts go while tp is still alive, because the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { TFontData::deleteInstance(); }

    // Pixels of a rectangle of the frame whose red channel passes a level.
    int lit(int x0, int y0, int x1, int y1, int level = 128) const {
        int w = 0, h = 0;
        const auto all = tp.pixels(&w, &h);
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += int((all[size_t(y * w + x)] >> 16) & 0xff) >= level;
        return n;
    }

    // The top-left width x height pixels of the frame against a golden
    // picture, each channel within 3.
    void expectFrameMatches(const std::string& goldenPath, int width, int height) const {
        // The frame must be at least width by height pixels, since the copy below indexes it
        // without clamping.
        const char* golden = goldenPath.c_str();
        int w = 0, h = 0;
        const auto all = tp.pixels(&w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // Alpha is forced to opaque so that only colour can differ. An SDL pitch is in bytes,
        // hence the division by 4 to step in whole pixels.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                static_cast<uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x] = all[size_t(y * w + x)] | 0xff000000u;
        // Saving comes before loading, so an update run compares the new picture with itself. Any
        // value of the variable switches this on, even 0, because only its presence is tested.
        if (std::getenv("NOMLIX_UPDATE_GOLDEN")) IMG_SavePNG(shot, golden);

        SDL_Surface* loaded = IMG_Load(golden);
        // A failed ASSERT leaves only this helper, not the calling test, so callers keep the call
        // as their last step.
        ASSERT_NE(loaded, nullptr) << "missing " << golden;
        // The PNG may decode to another layout, such as 24-bit RGB; converting it lets both
        // pictures be compared as the same 32-bit words.
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        // The sizes must agree before the loop, which walks both surfaces with the same width and
        // height.
        ASSERT_EQ(expected->w, width);
        ASSERT_EQ(expected->h, height);
        // Differing pixels are counted and reported once, rather than with a failure for each
        // pixel.
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differ += !PixelNear(static_cast<uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x],
                                     static_cast<uint32_t*>(expected->pixels)[y * (expected->pitch / 4) + x], 3);
        EXPECT_EQ(differ, 0) << golden;
        SDL_FreeSurface(expected);
        SDL_FreeSurface(shot);
    }

    // Constructed before SetUp runs, so the platform exists by the time the renderer is first
    // asked for.
    TestPlatform tp;
};

}  // namespace

TEST_F(RenderedTextTest, ALineOfTextInksItsBoxAndNothingElse) {
    auto g = make("Hello, world!", 400, 0, "fonts/ar.mvec", 20);
    g->Draw(TVec2(100, 100), 600, 1, 0, 1, nullptr);
    TRect bounds;
    g->GetTextBounds(&bounds, 1);
    // The bounds are relative to the text's own origin, so the draw position is added. With a
    // right bound of 110, this probe covers columns 100 to 211 and the last one below starts at
    // column 213.
    EXPECT_GT(lit(100, 100, 100 + bounds.right + 2, 120), 150);
    // The four empty regions leave a narrow margin round the box: rows 98 and 99 above it, for
    // example, are not probed by this check.
    EXPECT_EQ(lit(0, 0, 800, 98), 0);
    EXPECT_EQ(lit(0, 122, 800, 600), 0);
    EXPECT_EQ(lit(0, 0, 99, 600), 0);
    EXPECT_EQ(lit(100 + bounds.right + 3, 0, 800, 600), 0);
}

TEST_F(RenderedTextTest, CapitalsStandOnTheBaselineBelowTheLeading) {
    // Size 40: the baseline lies at trunc(scale x (ascent + leading)) / 4
    // pixels below the top; an 'I' reaches from the cap height down to it.
    auto g = make("I", 400, 0, "fonts/ar.mvec", 40);
    g->Draw(TVec2(100, 100), 600, 1, 0, 1, nullptr);
    // The line's baseline is in quarter pixels from the top of the text: 130 gives 32 whole
    // pixels, so row 132.
    const int baseline = 100 + g->GetLines()[0]->baseline / 4;
    EXPECT_GT(lit(100, baseline - 4, 120, baseline), 8);
    // The row at the baseline itself is skipped, because the division drops up to three quarter
    // pixels and the foot of the letter may reach into that row.
    EXPECT_EQ(lit(100, baseline + 1, 140, 160), 0);
    TMvecFont* font = TFontData::instance()->GetMvec("fonts/ar.mvec");
    // If ascent and descent add up to 64 units, this is 0.8 x 40 / 64 = 0.5 pixels per unit, and
    // an ascent of 48 units puts the cap top 24 rows above the baseline.
    const float pixelsPerUnit = 0.8f * 40 / (font->GetAscent() + font->GetDescent());
    const int capTop = baseline - int(font->GetAscent() * pixelsPerUnit);
    EXPECT_GT(lit(100, capTop + 1, 120, capTop + 4), 8);
    // Truncating the height can place capTop just below the true top, so the row above it is left
    // out of the empty region.
    EXPECT_EQ(lit(100, 100, 140, capTop - 1), 0);
}

TEST_F(RenderedTextTest, ColourAndOutlineReachThePixels) {
    auto g = make("<outline color=\"#0000ff\" size=\"3\">H</outline>", 400, 0, "fonts/sh.mvec", 45,
                  TColor(1, 0, 0, 1));
    g->Draw(TVec2(100, 100), 600, 1, 0, 1, nullptr);
    int red = 0, blue = 0;
    int w = 0, h = 0;
    const auto all = tp.pixels(&w, &h);
    for (int y = 100; y < 150; ++y)
        for (int x = 100; x < 150; ++x) {
            const uint32_t p = all[size_t(y * w + x)];
            // The paired thresholds count only nearly pure colours; a blended edge pixel with 128
            // in both red and blue adds to neither sum.
            red += ((p >> 16) & 0xff) > 200 && (p & 0xff) < 50;
            blue += (p & 0xff) > 200 && ((p >> 16) & 0xff) < 50;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

TEST_F(RenderedTextTest, DrawingIntoATextureMatchesTheScreen) {
    auto g = make("Texture", 400, 0, "fonts/ar.mvec", 20);
    g->Draw(TVec2(10, 10), 600, 1, 0, 1, nullptr);
    auto target = TTexture::Create(200, 50, true);
    // Background pixels are compared too, so the texture has to start as the same opaque black as
    // the frame.
    target->Clear(TColor32(0, 0, 0, 255));
    g->Draw(TVec2(10, 10), 600, 1, 0, 1, target);
    // This pitch counts pixels, not bytes as an SDL surface's does, so it is used without
    // dividing.
    uint32_t pitch = 0;
    const uint32_t* p = target->Lock(&pitch);
    int w = 0, h = 0;
    const auto screen = tp.pixels(&w, &h);
    int differ = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            differ += !PixelNear(p[y * int(pitch) + x] | 0xff000000u, screen[size_t(y * w + x)], 2);
    target->Unlock();
    EXPECT_EQ(differ, 0);
}

TEST_F(RenderedTextTest, AParagraphLooksAsItDidWhenChecked) {
    // Characters outside ASCII are spelled as UTF-8 bytes, such as C3 A9 for an e with an acute
    // accent. A hex escape swallows every hex digit after it, so text beginning with a digit or a
    // letter from a to f needs a new literal there.
    const str paragraph =
        "<center><font face=\"fonts/sh.mvec\" size=\"30\">Nomlix</font></center>"
        "The goo is hungry. Eat whatever is <b>smaller</b> than you, grow, and "
        "reach the level\xE2\x80\x99s target size before the clock runs out \xE2\x80\x94 "
        "or eat enough of the <i>special</i> creatures. "
        "<u>Bigger</u> things will have to wait\xE2\x80\xA6<br>"
        "<font color=\"#ffd040\">Caf\xC3\xA9 na\xC3\xAFve \xC2\xBFQu\xC3\xA9? 1,234 \xE2\x82\xAC 50%</font> "
        "<a id=\"more\" color=\"#60a0ff\">Read more</a>";
    // Drawn at x 10, a width of 380 ends at 390 and leaves equal margins in the 400-pixel picture.
    auto g = make(paragraph, 380, 0, "fonts/ar.mvec", 17);
    TRenderer::GetInstance()->BeginFrame();
    g->Draw(TVec2(10, 10), 600, 1, 0, 1, nullptr);
    expectFrameMatches(kGoldenParagraph, 400, 180);
}

TEST_F(RenderedTextTest, TheGameSizesAndStylesLookAsTheyDidWhenChecked) {
    // The standard fonts' sizes, each at a quarter-pixel offset too, with
    // bold, italic, underline, outlines, a rotation and a scaled draw.
    const char* const pangram = "Sphinx of black quartz, judge my vow! 0123456789 \xC3\x86\xC3\x9F\xC3\xA9\xE2\x82\xAC";
    struct Line {
        const char* font;
        unsigned size;
        str text;
        float x, y;
    };
    // Fractions of .25, .5 and .75 make the rasteriser sample at different phases, so moving a
    // line by even a quarter pixel changes the golden sheet.
    const Line lines[] = {
        {.font = "fonts/ar.mvec", .size = 14, .text = pangram, .x = 10, .y = 8},
        {.font = "fonts/ar.mvec", .size = 14, .text = "<b>Bold</b> <i>italic</i> <u>underlined</u> <b><i>both</i></b>",
         .x = 10.25f, .y = 26.5f},
        {.font = "fonts/ar.mvec", .size = 17, .text = pangram, .x = 10.5f, .y = 44},
        {.font = "fonts/ar.mvec", .size = 21, .text = "<b>Bold</b> <i>italic</i> <font color=\"#ffd040\">gold</font>",
         .x = 10, .y = 66.75f},
        {.font = "fonts/ar.mvec", .size = 30, .text = "Goo grows: WAVE@&%#", .x = 10.75f, .y = 94},
        {.font = "fonts/ar.mvec", .size = 45, .text = "<i>Qg</i> <b>Rw</b> sp\xC3\xA8", .x = 10, .y = 130},
        {.font = "fonts/sh.mvec", .size = 45,
         .text = "<outline color=\"#2040ff\" size=\"3\">Nomlix</outline> <outline size=\"2\"><b>Go!</b></outline>",
         .x = 10.5f, .y = 180.25f},
        {.font = "fonts/ar.mvec", .size = 20, .text = "<font face=\"fonts/sh.mvec\">Level 12</font> complete",
         .x = 10, .y = 240},
    };
    TRenderer::GetInstance()->BeginFrame();
    for (const Line& line : lines) {
        auto g = make(line.text, 600, 0, line.font, line.size);
        g->Draw(TVec2(line.x, line.y), 600, 1, 0, 1, nullptr);
    }
    auto turned = make("Turned by 20 degrees", 300, 0, "fonts/ar.mvec", 17);
    // The rotation is stored in the graphic, so it must be set before the draw.
    turned->SetRotation(20, 0, 0);
    turned->Draw(TVec2(400, 200), 600, 1, 0, 1, nullptr);
    auto scaled = make("Scaled 1.5x", 300, 0, "fonts/ar.mvec", 17);
    scaled->Draw(TVec2(400, 270), 600, 1.5f, 0, 0.75f, nullptr);
    expectFrameMatches(kGoldenSheet, 620, 320);
}
