// Laying text out in lines and runs with the test font of MvecFixture.h: at
// size 10 a font unit is one pixel, a letter advances 5 pixels (20 quarter
// pixels) and the first glyph of a line is set 1 pixel in (its bearing).
#include "MvecFixture.h"
#include "platform/TPlatform.h"
#include "text/TFontData.h"
#include "text/TTextGraphic.h"
#include "text/TTextState.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

class LayoutTest : public ::testing::Test {
protected:
    Graphic make(const str& text, unsigned width = 200, unsigned flags = 0, unsigned height = 100,
                 TColor colour = TColor(1, 1, 1, 1)) {
        return Graphic(TTextGraphic::Create(text, width, height, flags, "fonts/box.mvec", 10, colour));
    }
    // The text each line draws: the bytes of its runs (tags lie between runs).
    static std::vector<str> lineTexts(const TTextGraphic& g) {
        std::vector<str> out;
        for (const auto& line : g.GetLines()) {
            str text;
            for (const TTextRun& run : line->runs)
                if (run.lastByte >= run.firstByte)
                    text += g.GetText().substr(size_t(run.firstByte), size_t(run.lastByte - run.firstByte + 1));
            out.push_back(text);
        }
        return out;
    }
    static int width(const TTextGraphic& g, int line = 0) {
        return g.GetLines()[size_t(line)]->runs.back().linkRight - g.GetLines()[size_t(line)]->runs.front().linkLeft;
    }
    TMvecFont* boxFont() { return TFontData::instance()->GetMvec("fonts/box.mvec"); }

    TextDataRoot root;
};

}  // namespace

TEST_F(LayoutTest, AnEmptyTextHasNoLines) {
    auto g = make("");
    EXPECT_EQ(g->GetLineCount(), 0);
    EXPECT_EQ(g->GetTotalHeight(), 0);
}

TEST_F(LayoutTest, PensMoveInQuarterPixels) {
    auto g = make("AB");
    ASSERT_EQ(g->GetLineCount(), 1);
    const TTextLine& line = *g->GetLines()[0];
    ASSERT_EQ(line.runs.size(), 1u);
    const TTextRun& run = line.runs[0];
    EXPECT_EQ(run.font, boxFont());
    EXPECT_FLOAT_EQ(run.scale, 4.0f);       // 0.8 x 10 x 4 / (6 + 2)
    EXPECT_EQ(run.baselineOffset, 30);      // 4 x (6 + 1.5)
    EXPECT_EQ(run.linkLeft, 0);
    EXPECT_EQ(run.linkRight, 11);           // 4 + 20 + 20 quarter pixels
    EXPECT_EQ(line.height, 10);
    EXPECT_EQ(line.baseline, 30);
    EXPECT_EQ(line.x, 0);
    EXPECT_FLOAT_EQ(line.xOffset, 1.5f);    // 0.5 + the bearing of 4 quarter pixels

    // At size 11 a letter is 22 quarter pixels: the run ends at 48 / 4.
    auto h = Graphic(TTextGraphic::Create("AB", 200, 100, 0, "fonts/box.mvec", 11, TColor()));
    EXPECT_FLOAT_EQ(h->GetLines()[0]->runs[0].scale, 4.4f);
    EXPECT_EQ(h->GetLines()[0]->runs[0].linkRight, 12);
    // A tag between them splits the run at the quarter pixel where it stands.
    auto split = make("A<b>B");
    const auto& runs = split->GetLines()[0]->runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].linkRight, 6);
    EXPECT_EQ(runs[1].linkLeft, 6);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].linkRight, 11);
}

TEST_F(LayoutTest, InkPastTheAdvanceOverhangsTheNextLetter) {
    EXPECT_EQ(width(*make("fA")), width(*make("AB")));
    EXPECT_EQ(width(*make("Af")), 12);  // the last letter's ink counts: (4 + 20 + 24) / 4
}

TEST_F(LayoutTest, WrapsAtTheLastSpace) {
    // 20 pixels: "AB C" fits (with the 1 pixel pad), "AB CD" does not.
    auto g = make("AB CD EF", 20);
    EXPECT_EQ(lineTexts(*g), (std::vector<str>{"AB", "CD", "EF"}));
    EXPECT_EQ(g->GetLines()[0]->runs.back().linkRight, 11);  // the pen at the space
    EXPECT_EQ(g->GetTotalHeight(), 30);
}

TEST_F(LayoutTest, WrapsBackAcrossRunsToTheSpace) {
    // The space lies in an earlier run: the runs after it come back. Only
    // the font stack is rewound to the space; bold stays as it was reached.
    auto g = make("AB C<b>D</b>", 20);
    EXPECT_EQ(lineTexts(*g), (std::vector<str>{"AB", "CD"}));
    const auto& second = g->GetLines()[1]->runs;
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0].firstByte, 3);
    EXPECT_TRUE(second[0].bold);
}

TEST_F(LayoutTest, RewrapsFontSizesToTheSpaceRun) {
    // The font tag after the space is read again on the next line.
    auto g = make("AB <font size=\"20\">CD</font>", 24);
    ASSERT_EQ(g->GetLineCount(), 2);
    EXPECT_EQ(g->GetLines()[1]->height, 20);
}

TEST_F(LayoutTest, BreaksLongWordsBeforeTheOverflowingLetter) {
    EXPECT_EQ(lineTexts(*make("ABCD", 12)), (std::vector<str>{"AB", "CD"}));
    // Every line keeps at least one letter.
    EXPECT_EQ(lineTexts(*make("AB", 2)), (std::vector<str>{"A", "B"}));
}

TEST_F(LayoutTest, LegacyLineWrapBreaksAfterTheOverflowingLetter) {
    TPlatform::GetInstance()->SetConfig("legacylinewrap", "");
    EXPECT_EQ(lineTexts(*make("ABCD", 12)), (std::vector<str>{"ABC", "D"}));
    EXPECT_TRUE(TTextGraphic::mLegacyLineWrap);
}

TEST_F(LayoutTest, SoftHyphensBreakWithAHyphenOrTakeNoRoom) {
    const str word = "AB\xC2\xAD" "CD";
    auto broken = make(word, 20);
    EXPECT_EQ(lineTexts(*broken), (std::vector<str>{"AB\xC2\xAD", "CD"}));
    EXPECT_EQ(broken->GetLines()[0]->runs.back().linkRight, 14);  // the hyphen is drawn
    auto whole = make(word, 30);
    EXPECT_EQ(lineTexts(*whole), (std::vector<str>{"ABCD"}));
    EXPECT_EQ(width(*whole), width(*make("ABCD")));
}

TEST_F(LayoutTest, NewlinesEndLines) {
    EXPECT_EQ(lineTexts(*make("AB\nCD")), (std::vector<str>{"AB", "CD"}));
    auto one = make("AB\n");
    EXPECT_EQ(one->GetLineCount(), 1);
    auto two = make("AB\n\n");
    ASSERT_EQ(two->GetLineCount(), 2);
    EXPECT_EQ(two->GetLines()[1]->height, 10);
}

TEST_F(LayoutTest, AlignsLinesAndTheBlockByTheFlags) {
    struct Case {
        unsigned flags;
        int x;
        float xOffset;
        int top;
        float verticalOffset;
    };
    // "AB" is 11 pixels wide; the box is 100 x 60.
    const Case cases[] = {
        {0, 0, 1.5f, 0, 0},
        {TTextGraphic::kCentre, 50, -5.5f + 1.5f, 0, 0},
        {TTextGraphic::kRight, 99, -11 + 1.5f, 0, 0},
        {TTextGraphic::kCentre | TTextGraphic::kRight, 50, -5.5f + 1.5f, 0, 0},
        {TTextGraphic::kVerticalCentre, 0, 1.5f, 30, -5},
        {TTextGraphic::kBottom, 0, 1.5f, 60, -10},
        {TTextGraphic::kVerticalCentre | TTextGraphic::kBottom, 0, 1.5f, 30, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        auto g = make("AB", 100, c.flags, 60);
        EXPECT_EQ(g->GetLines()[0]->x, c.x);
        EXPECT_FLOAT_EQ(g->GetLines()[0]->xOffset, c.xOffset);
        EXPECT_EQ(g->GetTop(), c.top);
        EXPECT_FLOAT_EQ(g->GetVerticalOffset(), c.verticalOffset);
    }
}

TEST_F(LayoutTest, AlignmentTagsEndTheLineAndAlignTheLinesAfter) {
    auto g = make("<center>AB</center>CD", 100);
    ASSERT_EQ(g->GetLineCount(), 3);
    EXPECT_EQ(g->GetLines()[0]->height, 0);  // the tag's own empty line
    EXPECT_EQ(g->GetLines()[1]->x, 50);
    EXPECT_EQ(g->GetLines()[2]->x, 0);       // back to the layout flags
    auto right = make("<right>AB", 100, TTextGraphic::kCentre);
    EXPECT_EQ(right->GetLines()[1]->x, 99);
    auto left = make("<left>AB", 100, TTextGraphic::kCentre);
    EXPECT_EQ(left->GetLines()[1]->x, 0);
}

TEST_F(LayoutTest, BreakTagsEndLinesAndPadThem) {
    auto g = make("AB<br pad=\"6\">CD</p>EF");
    EXPECT_EQ(lineTexts(*g), (std::vector<str>{"AB", "CD", "EF"}));
    EXPECT_EQ(g->GetLines()[0]->height, 16);
    EXPECT_EQ(g->GetLines()[1]->height, 10);
    EXPECT_EQ(g->GetTotalHeight(), 36);
}

TEST_F(LayoutTest, ManyPaddedLinesStopTheTotalHeightAtTheIntLimits) {
    // Each line is 10 pixels plus the largest pad markup may give, in either
    // direction; enough of them pass the int range.
    struct Case {
        const char* tag;
        int total;
    };
    const int lines = INT_MAX / TTextState::kMaxTab + 100;
    for (const Case& c : {Case{"<br pad=\"99999999\">", INT_MAX}, Case{"<br pad=\"-99999999\">", INT_MIN}}) {
        SCOPED_TRACE(c.tag);
        str text;
        for (int i = 0; i < lines; ++i) text += c.tag;
        auto g = make(text, 200, TTextGraphic::kVerticalCentre);
        ASSERT_EQ(g->GetLineCount(), lines);
        EXPECT_EQ(g->GetLines()[0]->height, 10 + (c.total > 0 ? 1 : -1) * TTextState::kMaxTab);
        EXPECT_EQ(g->GetTotalHeight(), c.total);
        EXPECT_EQ(g->GetVerticalOffset(), -float(c.total) * 0.5f);
        TRect bounds;
        g->GetTextBounds(&bounds, 1.0f);
        EXPECT_EQ(c.total > 0, bounds.bottom > bounds.top);
        EXPECT_EQ(g->Pick(TPoint(1, 1), 0), "");
    }
}

TEST_F(LayoutTest, TabsMoveThePenToTheirPosition) {
    auto g = make("A<tab pos=\"30\">B");
    const auto& runs = g->GetLines()[0]->runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].tab, 120);
    EXPECT_EQ(runs[1].linkLeft, 30);
    EXPECT_EQ(runs[1].linkRight, 35);
}

TEST_F(LayoutTest, LinksAreRunsWithAnIdAndAColour) {
    auto g = make("A<a id=\"more\" color=\"#ff0000\">BC</a>D");
    const auto& runs = g->GetLines()[0]->runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].linkId, "");
    EXPECT_EQ(runs[1].linkId, "more");
    EXPECT_EQ(runs[1].linkColour, TColor(1, 0, 0, 1));
    EXPECT_EQ(runs[1].linkLeft, 6);
    EXPECT_EQ(runs[1].linkRight, 16);
    EXPECT_EQ(runs[2].linkId, "");
}

TEST_F(LayoutTest, RunsTakeTheirStyleFromTheTagsBeforeThem) {
    auto g = make("<b><i><u>A<font size=\"20\" color=\"#00ff00\">B</font><outline size=\"3\">C<cursor>", 300);
    const auto& runs = g->GetLines()[0]->runs;
    ASSERT_EQ(runs.size(), 7u);
    const TTextRun& a = runs[3];
    EXPECT_TRUE(a.bold && a.italic && a.underline);
    EXPECT_EQ(a.size, 10);
    const TTextRun& b = runs[4];
    EXPECT_EQ(b.size, 20);
    EXPECT_EQ(b.colour, TColor(0, 1, 0, 1));
    EXPECT_EQ(b.baselineOffset, 60);
    const TTextRun& c = runs[6];
    EXPECT_EQ(c.outlineSize, 3);
    EXPECT_TRUE(c.cursor);
    EXPECT_EQ(c.size, 10);
    // Runs that hold only a plain tag take no height; the line takes the
    // tallest of the others.
    EXPECT_EQ(runs[0].size, 0);
    EXPECT_EQ(g->GetLines()[0]->height, 20);
    EXPECT_EQ(g->GetLines()[0]->baseline, 60);
}

TEST_F(LayoutTest, ChangingSlantStepsThePen) {
    // Into italic: a third of the descent; out of it: a third of the ascent.
    auto g = make("<i>A</i>B");
    const auto& runs = g->GetLines()[0]->runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].linkLeft, 0);
    EXPECT_EQ(runs[1].linkRight, 6);  // (8 / 3 + 4 + 20) / 4
    EXPECT_EQ(runs[2].linkRight, 13);  // + 6 x 4 / 3 + 20
}

TEST_F(LayoutTest, BackslashesMakeTheNextCharacterLiteral) {
    auto g = make("a\\<b>c");
    ASSERT_EQ(g->GetLines()[0]->runs.size(), 1u);
    EXPECT_FALSE(g->GetLines()[0]->runs[0].bold);
    EXPECT_EQ(width(*g), (4 + 5 * 20) / 4);  // five letters, the backslash not among them
    EXPECT_EQ(width(*make("a<b")), (4 + 3 * 20) / 4);  // '<' without '>' is a letter
    // The tail of an over-long tag is text.
    auto longTag = make("<" + std::string(130, 'x') + ">", 2000);
    EXPECT_EQ(width(*longTag), (4 + 4 * 20) / 4);  // "xxx>"
}

TEST_F(LayoutTest, TextsCutShortEndWithoutDrawingTheCut) {
    EXPECT_EQ(width(*make("A\xE2\x98")), width(*make("A")));
    EXPECT_EQ(width(*make("A\\")), width(*make("A")));
    auto g = make("A\xF0");
    EXPECT_EQ(g->GetLines()[0]->runs.back().lastByte, 1);
}

TEST_F(LayoutTest, MissingCharactersComeFromTheFallbackFont) {
    auto g = make("AZA");
    const auto& runs = g->GetLines()[0]->runs;
    ASSERT_EQ(runs.size(), 3u);
    TMvecFont* fallback = TFontData::instance()->GetMvec("fonts/default.mvec");
    EXPECT_EQ(runs[0].font, boxFont());
    EXPECT_EQ(runs[1].font, fallback);
    EXPECT_EQ(runs[1].faceFont, boxFont());
    EXPECT_EQ(runs[1].firstByte, 1);
    EXPECT_EQ(runs[1].lastByte, 1);
    EXPECT_EQ(runs[2].font, boxFont());
    EXPECT_EQ(runs[2].faceFont, nullptr);
    // Missing from both: no room at all.
    EXPECT_EQ(width(*make("A\xE2\x98\xBB" "A")), width(*make("AA")));
}

TEST_F(LayoutTest, FontFacesFromMarkupStayInTheFontsFolder) {
    // A distinctive font outside the fonts folder, and one inside it.
    std::vector<FixtureGlyph> wide = boxFontGlyphs();
    for (FixtureGlyph& glyph : wide) glyph.advance = 9;
    root.write("secret.mvec", buildMvec(wide));
    root.write("fonts/wide.mvec", buildMvec(wide));
    const int plain = width(*make("AB"));
    EXPECT_GT(width(*make("<font face=\"fonts/wide.mvec\">AB")), plain);
    for (const char* face : {"secret.mvec", "fonts/../secret.mvec", "../secret.mvec", "/secret.mvec"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(width(*make(str("<font face=\"") + face + "\">AB")), plain);
    }
    EXPECT_EQ(make("<font face=\"__DEFAULT\">A")->GetLines()[0]->runs[1].font,
              TFontData::instance()->GetMvec("__DEFAULT"));
}

TEST_F(LayoutTest, HugeSizesFromMarkupAreClamped) {
    auto g = make("<font size=\"999999\">A");
    EXPECT_EQ(g->GetLines()[0]->runs[1].size, 256);
    EXPECT_EQ(g->GetLines()[0]->height, 256);
}

TEST_F(LayoutTest, SettersLayOutOnlyWhenSomethingChanged) {
    auto g = make("AB", 100);
    const auto before = g->GetLines()[0];  // held, so a new line cannot take its place
    g->SetText("AB");
    g->SetColor(TColor(1, 1, 1, 1));
    g->SetLineHeight(10);
    g->SetTextRect(100, 100);
    g->SetFont("fonts/box.mvec");
    EXPECT_EQ(g->GetLines()[0], before);
    g->SetColor(TColor(1, 0, 0, 1));
    EXPECT_NE(g->GetLines()[0], before);
    EXPECT_EQ(g->GetLines()[0]->runs[0].colour, TColor(1, 0, 0, 1));
    g->SetLineHeight(20);
    EXPECT_EQ(g->GetLines()[0]->height, 20);
    g->SetFont(nullptr);
    EXPECT_EQ(g->GetFont(), "__DEFAULT");
}

TEST_F(LayoutTest, TinyRotationsAreNoRotation) {
    auto g = make("AB");
    float c = 0, s = 0;
    g->SetRotation(0.00001f, 0, 0);
    g->GetRotation(&c, &s);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(s, 0.0f);
    g->SetRotation(90, 0, 0);
    g->GetRotation(&c, &s);
    EXPECT_NEAR(c, 0.0f, 1e-6);
    EXPECT_EQ(s, 1.0f);
}
