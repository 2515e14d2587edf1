// The MVC4 reader: lookups and metrics on small fonts built here, and a
// table of damaged files that must be refused or read as far as they are
// sound, never beyond their bytes.
#include "MvecFixture.h"
#include "text/TMvecFont.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// List the glyphs in ascending code order: buildMvec does not sort them, and the reader ends its
// table at the first code out of order.
TMvecFont fontOf(const std::vector<FixtureGlyph>& glyphs) { return TMvecFont(bytesOf(buildMvec(glyphs))); }

// Opcodes of a program up to its end (the end opcode or an unknown one,
// which is included); at most limit of them.
std::vector<int> opcodes(const uint8_t* p, int limit = 100000) {
    // Operand bytes by opcode. The -1 at 8 ends the walk after the end opcode; the one at 0 only
    // fills the unused slot.
    static const int operands[9] = {-1, 0, 1, 1, 4, 4, 8, 3, -1};
    std::vector<int> out;
    // The walk knows nothing of the buffer's length. It relies on the font handing out programs
    // that end within their bytes, which is just what the damage tests check.
    while (int(out.size()) < limit) {
        const int op = *p;
        out.push_back(op);
        if (op < 1 || op > 8 || operands[op] < 0) break;
        p += 1 + operands[op];
    }
    return out;
}

// Overwrites in place, low byte first, so the image keeps its length and the other offsets stay
// valid.
void putAt(std::string& s, size_t offset, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) s[offset + size_t(i)] = char((value >> (8 * i)) & 0xff);
}

}  // namespace

TEST(MvecFont, FindsGlyphsBySearchingTheSortedCodes) {
    const TMvecFont font = fontOf({{'A', 0, 4, -6, 0, 5, Program::box(0, -6, 4, 0).bytes()},
                                   {'C', 0, 4, -6, 0, 5},
                                   {'W', 0, 6, -6, 0, 7},
                                   {0x263A, 1, 5, -6, 0, 7}});
    EXPECT_EQ(font.GetGlyphCount(), 4);
    EXPECT_EQ(font.GetGlyphIndex('A'), 0);
    EXPECT_EQ(font.GetGlyphIndex('C'), 1);
    EXPECT_EQ(font.GetGlyphIndex('W'), 2);
    EXPECT_EQ(font.GetGlyphIndex(0x263A), 3);
    EXPECT_EQ(font.GetGlyphIndex('B'), -1);  // between two present codes
    EXPECT_EQ(font.GetGlyphIndex(0), -1);
    EXPECT_EQ(font.GetGlyphIndex(0x10FFFF), -1);
    // The low 32 bits are 0x41, the code of 'A': a lookup that narrowed the code before searching
    // would return glyph 0.
    EXPECT_EQ(font.GetGlyphIndex(0x1000000041ul), -1);  // not a 32-bit code
}

TEST(MvecFont, GivesMetricsInFontUnitsAndTheProgramAtItsOffset) {
    // All these metrics are multiples of 1/128 (5.125 is 656 / 128), so they survive storage
    // without rounding.
    const Program a = Program::box(0.5f, -6, 4.25f, 0);
    const TMvecFont font = fontOf({{'A', 0.5f, 4.25f, -6, 1.5f, 5.125f, a.bytes()}, {'W', 0, 6, -6, 0, 7}});
    EXPECT_FLOAT_EQ(font.GetGlyphMinX(0), 0.5f);
    EXPECT_FLOAT_EQ(font.GetGlyphMaxX(0), 4.25f);
    EXPECT_FLOAT_EQ(font.GetGlyphTop(0), -6.0f);
    EXPECT_FLOAT_EQ(font.GetGlyphBottom(0), 1.5f);
    EXPECT_FLOAT_EQ(font.GetGlyphAdvance(0), 5.125f);
    ASSERT_NE(font.GetGlyphData(0), nullptr);
    EXPECT_TRUE(std::equal(a.bytes().begin(), a.bytes().end(), font.GetGlyphData(0)));
    // Below the table, one past its last glyph, and far beyond. Metrics fall back to 0, but the
    // vertical scale to 1, which leaves a height unchanged.
    for (int bad : {-1, 2, 1000}) {
        EXPECT_EQ(font.GetGlyphAdvance(bad), 0.0f);
        EXPECT_EQ(font.GetGlyphMinX(bad), 0.0f);
        EXPECT_EQ(font.GetGlyphMaxX(bad), 0.0f);
        EXPECT_EQ(font.GetGlyphData(bad), nullptr);
        EXPECT_EQ(font.GetGlyphScaleY(bad), 1.0f);
    }
    EXPECT_FALSE(font.GetForceBold());
    EXPECT_EQ(font.GetBoldScale(), 1.0f);
}

TEST(MvecFont, TakesAscentFromWAndDescentFromBasicLatinDescenders) {
    const TMvecFont font = fontOf({{'W', 0, 6, -7, 0, 7},
                                   {'_', 0, 6, 0, 3, 7},   // the underscore may hang lower
                                   {'g', 0, 4, -4, 2, 5},
                                   {0xE7, 0, 4, -4, 2.5f, 5}});  // beyond 127: ignored
    // The top of 'W' is -7, as y grows downwards. Of the three glyphs below the baseline only 'g'
    // counts, giving 2 rather than 3 or 2.5.
    EXPECT_FLOAT_EQ(font.GetAscent(), 7.0f);
    EXPECT_FLOAT_EQ(font.GetDescent(), 2.0f);
    // Leading: 0.1875 and 0.0625 of ascent + descent.
    EXPECT_NEAR(font.GetLeading(true), 0.1875f * 9, 1e-5);
    EXPECT_NEAR(font.GetLeading(false), 0.0625f * 9, 1e-5);
    // The leadings add a quarter to ascent plus descent: 9 x 1.25 = 11.25, and 0.8 of that is the
    // 9 again.
    EXPECT_FLOAT_EQ(TMvecFont::GetLinePercent(), 0.8f);
}

TEST(MvecFont, HasNoDescentWithoutGlyphsBelowTheBaseline) {
    const TMvecFont font = fontOf({{'W', 0, 6, -6, 0, 7}, {'a', 0, 4, -4, 0, 5}});
    EXPECT_FLOAT_EQ(font.GetDescent(), 0.0f);
}

TEST(MvecFont, TakesTheTallestInkAsAscentWithoutAW) {
    const TMvecFont font = fontOf({{'a', 0, 4, -4, 0, 5}, {'l', 0, 2, -7.5f, 0, 3}});
    // Tops are negative above the baseline, so the tallest ink is the smallest top: -7.5 beats -4.
    EXPECT_FLOAT_EQ(font.GetAscent(), 7.5f);
}

TEST(MvecFont, SquashesGlyphsThatStickOutOfTheLine) {
    // Ascent 6, descent 2: room above the baseline 6 + 0.15 x 2 / 0.2 x ... =
    // 6 + 0.1875 x 8 = 7.5, below 2 + 0.0625 x 8 = 2.5.
    const TMvecFont font = fontOf({{'W', 0, 6, -6, 0, 7},
                                   {'g', 0, 4, -4, 2, 5},
                                   {0xC0, 0, 6, -11.25f, 0, 7},  // 1.5 x the room above
                                   {0xC1, 0, 6, -7.5f, 0, 7},    // exactly fits
                                   {0xC2, 0, 6, -4, 5, 7}});     // 2 x the room below
    // The accented codes leave the metrics alone: 'W' sets the ascent, and codes beyond 127 do not
    // count for the descent. So the room above stays 7.5, and 11.25 / 7.5 = 1.5 is the factor to
    // squash by.
    EXPECT_FLOAT_EQ(font.GetGlyphScaleY(font.GetGlyphIndex(0xC0)), 1.0f / 1.5f);
    EXPECT_FLOAT_EQ(font.GetGlyphScaleY(font.GetGlyphIndex(0xC1)), 1.0f);
    // Ink down to 5 in a room of 2.5 is squashed to half; the top at -4 has room enough and plays
    // no part.
    EXPECT_FLOAT_EQ(font.GetGlyphScaleY(font.GetGlyphIndex(0xC2)), 0.5f);
    EXPECT_FLOAT_EQ(font.GetGlyphScaleY(font.GetGlyphIndex('W')), 1.0f);
}

TEST(MvecFont, EmptyFontsHaveNoGlyphsAndNoMetrics) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string noGlyphs = buildMvec({});
    const Case cases[] = {
        {"no data", ""},
        {"magic only", "MVC4"},
        {"wrong magic", "MVC3" + noGlyphs.substr(4)},
        {"count of zero", noGlyphs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TMvecFont font(bytesOf(c.bytes));
        EXPECT_EQ(font.GetGlyphCount(), 0);
        EXPECT_EQ(font.GetGlyphIndex('A'), -1);
        EXPECT_EQ(font.GetAscent(), 0.0f);
        EXPECT_EQ(font.GetDescent(), 0.0f);
        EXPECT_EQ(font.GetGlyphData(0), nullptr);
    }
}

TEST(MvecFont, DamagedFilesAreReadOnlyAsFarAsTheyAreSound) {
    const std::vector<FixtureGlyph> glyphs = {{'A', 0, 4, -6, 0, 5, Program::box(0, -6, 4, 0).bytes()},
                                              {'B', 0, 4, -6, 0, 5, Program::box(1, -6, 4, 0).bytes()},
                                              {'W', 0, 6, -6, 0, 7, Program::box(0, -6, 6, 0).bytes()}};
    const std::string good = buildMvec(glyphs);
    // Three records end at 12 + 54 = 66, where the first program starts. Two box programs of 28
    // bytes put the last one at 122.
    const size_t programs = 12 + 18 * glyphs.size();
    const size_t lastProgram = programs + glyphs[0].program.size() + glyphs[1].program.size();
    // The offset is the last field of a record, after the 4-byte code and five 2-byte metrics.
    const auto offsetField = [](int glyph) { return size_t(12 + 18 * glyph + 14); };
    const auto codeField = [](int glyph) { return size_t(12 + 18 * glyph); };

    struct Case {
        const char* name;
        std::string bytes;
        int glyphs;              // glyphs the font keeps
        int emptyGlyph = -1;     // a glyph whose program must be empty
        int cutGlyph = -1;       // a glyph whose program must end early
    };
    std::vector<Case> cases;
    cases.push_back({"header cut short", good.substr(0, 8), 0});
    // Forty bytes hold the header, one whole record and ten bytes of the next. The record that is
    // kept points at byte 66, past the end, so its program must be empty.
    cases.push_back({"records cut short", good.substr(0, 12 + 18 + 10), 1, 0});
    {
        std::string s = good;
        putAt(s, 4, 60000, 2);  // count far past the end
        // With -1 the exact count is left open and only the upper bound is checked, as program
        // bytes may be read as further records.
        cases.push_back({"count past the end", s, -1});
    }
    {
        std::string s = good;
        putAt(s, offsetField(1), uint32_t(s.size() + 100), 4);
        cases.push_back({"program offset past the end", s, 3, 1});
    }
    {
        std::string s = good;
        // Adding even 1 to this offset in 32 bits wraps to 0, so a bounds check done by such a sum
        // would let it pass.
        putAt(s, offsetField(1), 0xFFFFFFFFu, 4);
        cases.push_back({"program offset at the top of the range", s, 3, 1});
    }
    {
        std::string s = good;
        putAt(s, offsetField(1), 2, 4);
        cases.push_back({"program offset inside the header", s, 3, 1});
    }
    {
        std::string s = good;
        putAt(s, codeField(1), 'Z', 4);  // 'W' is then out of order: the table ends before it
        cases.push_back({"codes out of order", s, 2});
    }
    {
        std::string s = good;
        putAt(s, codeField(1), 'A', 4);
        // Codes must rise strictly: the second 'A' ends the table, and 'W' after it is lost too.
        cases.push_back({"duplicate code", s, 1});
    }
    {
        // The last program loses its end opcode and half of its last line.
        std::string s = good.substr(0, good.size() - 3);
        // An intact box has seven opcodes: move, colour, four lines and end. The broken fourth
        // line must not be handed out whole, so fewer remain.
        cases.push_back({"last program cut inside an instruction", s, 3, -1, 2});
    }
    {
        std::string s = good.substr(0, good.size() - 1);
        // No cut glyph is named here: all the drawing instructions are whole, so with an end
        // supplied the program has its seven opcodes again.
        cases.push_back({"last program without its end", s, 3, -1, -1});
    }
    {
        std::string s = good;
        // The opening move takes five bytes, so byte 5 holds the next opcode.
        s[lastProgram + 5] = char(0x42);  // the colour opcode becomes unknown
        cases.push_back({"unknown instruction", s, 3, -1, 2});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TMvecFont font(bytesOf(c.bytes));
        if (c.glyphs >= 0) {
            EXPECT_EQ(font.GetGlyphCount(), c.glyphs);
        } else {
            EXPECT_LE(font.GetGlyphCount(), 60000);
        }
        // Every kept glyph is walked, not just the damaged one, so that a bad program anywhere in
        // the table shows up.
        for (int i = 0; i < font.GetGlyphCount(); ++i) {
            const auto ops = opcodes(font.GetGlyphData(i));
            ASSERT_FALSE(ops.empty());
            if (i == c.emptyGlyph) {
                EXPECT_EQ(ops, std::vector<int>{8});
            }
            if (i == c.cutGlyph) {
                // The comparison is with the intact 'W', so a case that sets cutGlyph must damage
                // glyph 2.
                EXPECT_LT(ops.size(), opcodes(glyphs[2].program.data()).size());
            }
        }
    }
}

TEST(MvecFont, RandomDamageNeverReadsOutsideTheFile) {
    // Every truncation and a few thousand byte changes of a small font;
    // AddressSanitizer watches each program walk.
    const std::string good = buildMvec(boxFontGlyphs());
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(20240611u);
    // The 95 records reach to byte 1722, so these lengths cut within the header and the first 22
    // records, and every program offset lies past the end.
    for (size_t length = 0; length <= 400 && length <= good.size(); ++length) {
        const TMvecFont font(bytesOf(good.substr(0, length)));
        for (int i = 0; i < font.GetGlyphCount(); ++i) opcodes(font.GetGlyphData(i));
    }
    for (int round = 0; round < 300; ++round) {
        // Up to 63 bytes go, which reaches into the last three programs; the eight changes may
        // then hit any part of what is left.
        std::string s = good.substr(0, good.size() - random() % 64);
        for (int k = 0; k < 8; ++k) s[random() % s.size()] = char(random());
        const TMvecFont font(bytesOf(s));
        for (int i = 0; i < font.GetGlyphCount(); ++i) {
            const auto ops = opcodes(font.GetGlyphData(i));
            // Each opcode takes at least a byte and the header alone takes 12, so a walk that
            // stays in the file finds fewer opcodes than the file has bytes.
            EXPECT_LT(ops.size(), s.size());
        }
    }
}
