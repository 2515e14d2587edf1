// The font cache and the data set's fonts: where a font comes from when its
// file is missing or damaged, the built-in font, the characters the game's
// texts need, and the converter's repeatable output.
#include "MvecFixture.h"
#include "platform/TTexture.h"
#include "text/TFontData.h"
#include "text/TPfMiniVecDraw.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readData(const std::string& name) {
    std::ifstream in(std::string(NOMLIX_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// What the game's texts use, and the glyph the ascent comes from.
std::vector<uint32_t> requiredCodes() {
    // 95 printable ASCII codes, 96 from the upper half of Latin-1 and 9 single ones: 200 in all.
    std::vector<uint32_t> codes;
    for (uint32_t c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
    for (uint32_t c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu, 0x2122u})
        codes.push_back(c);
    return codes;
}

}  // namespace

TEST(FontData, CachesEachFontUnderItsName) {
    TextDataRoot root;
    TFontData* cache = TFontData::instance();
    TMvecFont* box = cache->GetMvec("fonts/box.mvec");
    // Comparing pointers shows that the second request returns the cached object, not an equal
    // font loaded again.
    EXPECT_EQ(cache->GetMvec("fonts/box.mvec"), box);
    EXPECT_GE(box->GetGlyphIndex('A'), 0);
    EXPECT_NE(cache->GetMvec("fonts/default.mvec"), box);
}

TEST(FontData, AMissingFileFallsBackToTheDefaultFileOnce) {
    TextDataRoot root;
    TFontData* cache = TFontData::instance();
    TMvecFont* missing = cache->GetMvec("fonts/missing.mvec");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing, cache->GetMvec("fonts/default.mvec"));  // shared, not a copy
    EXPECT_GE(missing->GetGlyphIndex('Z'), 0);
    // The fixture's default font has 'Z' but no 'A', while the box font has 'A'. The two lookups
    // therefore tell which file served the request.
    EXPECT_EQ(missing->GetGlyphIndex('A'), -1);
    // Cached under the name asked for: the file appearing later is not read.
    root.write("fonts/missing.mvec", buildMvec(boxFontGlyphs()));
    EXPECT_EQ(cache->GetMvec("fonts/missing.mvec"), missing);
    EXPECT_EQ(missing->GetGlyphIndex('A'), -1);
}

TEST(FontData, WithoutTheDefaultFileTheBuiltInFontServes) {
    TextDataRoot root;
    // The file has to go before the first lookup: a font already cached would be served without
    // looking for it.
    std::filesystem::remove(root.dir().path() / "fonts/default.mvec");
    TMvecFont* font = TFontData::instance()->GetMvec("fonts/missing.mvec");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->GetGlyphCount(), 300);
    // The default name must lead to the same object even though no file stood behind it.
    EXPECT_EQ(font, TFontData::instance()->GetMvec(TFontData::kDefaultName));
}

TEST(FontData, AFileThatIsNotMvc4GivesAnEmptyFont) {
    TextDataRoot root;
    // The space after \x89 ends the hex escape, which would otherwise take in any hex digits that
    // follow.
    root.write("fonts/broken.mvec", "PNG\x89 not a font");
    TMvecFont* font = TFontData::instance()->GetMvec("fonts/broken.mvec");
    ASSERT_NE(font, nullptr);
    // A damaged file is treated differently from a missing one: it gets a font without glyphs, not
    // the default font.
    EXPECT_EQ(font->GetGlyphCount(), 0);
}

TEST(FontData, DeletingTheCacheLetsTheNextLoadReadTheFileAgain) {
    TextDataRoot root;
    // This leaves the fallback cached under the missing name. Without the deletion below, the file
    // written afterwards would be ignored and 'A' would stay absent.
    TFontData::instance()->GetMvec("fonts/missing.mvec");
    TPfMiniVecDraw::instance();
    TFontData::deleteInstance();
    root.write("fonts/missing.mvec", buildMvec(boxFontGlyphs()));
    EXPECT_GE(TFontData::instance()->GetMvec("fonts/missing.mvec")->GetGlyphIndex('A'), 0);
}

TEST(DataSetFonts, CarryEveryCharacterTheTextsUse) {
    const std::vector<uint8_t> builtin = TFontData::BuiltinFontImage();
    struct Font {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The built-in image sits in the same table as the files, so it has to pass the same checks.
    const Font fonts[] = {{"fonts/ar.mvec", readData("fonts/ar.mvec")},
                          {"fonts/sh.mvec", readData("fonts/sh.mvec")},
                          {"fonts/default.mvec", readData("fonts/default.mvec")},
                          {"built-in", builtin}};
    for (const Font& f : fonts) {
        SCOPED_TRACE(f.name);
        const TMvecFont font(f.bytes);
        // An unreadable file ends the test here, instead of failing once for each of the 200
        // codes.
        ASSERT_GT(font.GetGlyphCount(), 0);
        for (uint32_t code : requiredCodes()) EXPECT_GE(font.GetGlyphIndex(code), 0) << "U+" << std::hex << code;
        EXPECT_GT(font.GetAscent(), 0);
        EXPECT_GT(font.GetDescent(), 0);
        // The descent comes from real descenders, not from the underscore.
        EXPECT_LT(font.GetDescent(), font.GetAscent() / 2);
    }
    // The built-in font is the fallback file itself.
    EXPECT_EQ(builtin, readData("fonts/default.mvec"));
}

TEST(DataSetFonts, EveryGlyphRasterisesInsideItsBox) {
    // Each glyph of each font at two sizes into a texture: the ink lies
    // inside the record's box (with the quarter pixel a span reaches past
    // its end and a pixel of rounding), and glyphs with ink draw some.
    auto target = TTexture::Create(160, 160, true);
    for (const char* name : {"fonts/ar.mvec", "fonts/sh.mvec", "fonts/default.mvec"}) {
        SCOPED_TRACE(name);
        const TMvecFont font(readData(name));
        for (float pixelsPerUnit : {0.25f, 1.0f}) {
            TPfMiniVecDraw draw;
            draw.Calibrate();
            draw.SetColor(1, TColor(1, 1, 1, 1), 1);
            // The draw scale is four times the pixels per font unit: for 0.25 it is 1, while the
            // box below is worked out with 0.25 itself.
            draw.SetScale(4 * pixelsPerUnit, 4 * pixelsPerUnit);
            for (int i = 0; i < font.GetGlyphCount(); ++i) {
                // Cleared for each glyph, so that the counts below see no ink from the one before.
                target->Clear();
                // The glyph's origin on the baseline, with 80 pixels of room to either side, 100
                // above and 60 below.
                draw.Start(80, 100, target);
                draw.Draw(font.GetGlyphData(i), 0, 0);
                draw.Stop();
                uint32_t pitch = 0;
                // The pitch is used in pixels, not bytes: it steps a uint32_t pointer from row to
                // row.
                const uint32_t* p = target->Lock(&pitch);
                int inked = 0, outside = 0;
                // The margin of 1.5 covers the quarter pixel and the pixel of rounding. A left
                // edge of 2 units at 0.25 pixels per unit gives 80 + 0.5 - 1.5 = 79.
                const float left = 80 + font.GetGlyphMinX(i) * pixelsPerUnit - 1.5f;
                const float right = 80 + font.GetGlyphMaxX(i) * pixelsPerUnit + 1.5f;
                // Glyph heights run downward from the baseline, so a top above it is negative: -40
                // units at 0.25 gives 100 - 10 - 1.5 = 88.5.
                const float top = 100 + font.GetGlyphTop(i) * pixelsPerUnit - 1.5f;
                const float bottom = 100 + font.GetGlyphBottom(i) * pixelsPerUnit + 1.5f;
                for (int y = 0; y < 160; ++y)
                    for (int x = 0; x < 160; ++x)
                        if (p[y * int(pitch) + x] & 0xffffff) {
                            ++inked;
                            // The comparison adds 1 for a lit pixel beyond any edge of the box and
                            // 0 otherwise.
                            outside += x < left || x > right || y < top || y > bottom;
                        }
                target->Unlock();
                EXPECT_EQ(outside, 0) << "U+" << std::hex << font.GetGlyphCode(i);
                const float area = (font.GetGlyphMaxX(i) - font.GetGlyphMinX(i)) *
                                   (font.GetGlyphBottom(i) - font.GetGlyphTop(i)) * pixelsPerUnit * pixelsPerUnit;
                // Blank glyphs and very small ones are excused from leaving ink. A box of 6 x 8
                // units covers 48 square pixels at scale 1 and is checked, but only 3 at 0.25,
                // where it is not.
                if (area >= 4) {
                    EXPECT_GT(inked, 0) << "U+" << std::hex << font.GetGlyphCode(i);
                }
            }
        }
    }
}

TEST(DataSetFonts, TheConverterWritesTheSameBytesEveryTime) {
    TempDir dir;
    // The converter writes into the temporary folder, so the data set's own copy stays as it was
    // for the comparison.
    const std::string out = dir.str() + "/ar.mvec";
    // The quotes keep paths with spaces in them as single arguments for the shell.
    const std::string command = std::string("\"") + NOMLIX_MVEC_TOOL + "\" --font \"" + NOMLIX_DEJAVU_SANS +
                                "\" --set text --out \"" + out + "\"";
    // A failed run stops the test here, before its output is read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string again = s.str();
    // This holds only while the data set's ar.mvec comes from the same font, character set and
    // converter as this run; changing one of them means building the data set again.
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), readData("fonts/ar.mvec"));
}
