// The markup parser: which tag does what, how a tag is scanned, attribute
// values, colours, the two stacks, and the limits on what markup from
// players and the score server may ask for.
#include "platform/TPlatform.h"
#include "text/TTextState.h"

#include <gtest/gtest.h>

namespace {

// Holds what one ParseTag call reports besides the state. The fields start as false or 0, so a
// value the tag leaves alone reads as "nothing asked for".
struct Parsed {
    bool ok = false;
    int consumed = 0;
    bool lineBreak = false, cursor = false, alignment = false;
    int pad = 0, tab = 0;
};

class TextStateTest : public ::testing::Test {
protected:
    // The tests compare with these values wherever markup must fall back: face fonts/base.mvec,
    // size 17 and a colour that no tag here asks for.
    void SetUp() override { state.Reset("fonts/base.mvec", 17, TColor(0.25f, 0.5f, 0.75f, 1)); }
    void TearDown() override { TPlatform::DeleteInstance(); }
    // The tags act on the fixture's one state, so effects build up from call to call within a
    // test. Only the out-parameters start afresh here.
    Parsed parse(const char* text) {
        Parsed p;
        p.ok = state.ParseTag(text, &p.consumed, &p.lineBreak, &p.pad, &p.cursor, &p.alignment, &p.tab);
        return p;
    }
    TTextState state;
};

}  // namespace

TEST_F(TextStateTest, OnlyACompleteTagParses) {
    EXPECT_FALSE(parse("b>").ok);
    EXPECT_FALSE(parse("<b").ok);
    EXPECT_FALSE(parse("").ok);
    // The rejected "<b" must leave the state alone; bold is set only once the closing '>' has been
    // found.
    EXPECT_FALSE(state.bold);
    const Parsed p = parse("<b>rest");
    EXPECT_TRUE(p.ok);
    // Three characters are '<', 'b' and '>'. The caller goes on with "rest" from there.
    EXPECT_EQ(p.consumed, 3);
    EXPECT_TRUE(state.bold);
}

TEST_F(TextStateTest, EachTagChangesItsPartOfTheState) {
    parse("<b>");
    parse("<i>");
    parse("<u>");
    EXPECT_TRUE(state.bold && state.italic && state.underline);
    parse("</b>");
    parse("</i>");
    parse("</u>");
    EXPECT_FALSE(state.bold || state.italic || state.underline);

    // Only the first letter of these is tested.
    parse("<big>");
    EXPECT_TRUE(state.bold);
    // The tag name is not compared as a whole: "img" begins with 'i', so it switches italic on
    // just as <i> does.
    parse("<img src=\"x\">");
    EXPECT_TRUE(state.italic);
    parse("<underline>");
    EXPECT_TRUE(state.underline);
    parse("<abc id=\"k\">");
    EXPECT_EQ(state.linkId, "k");

    // "br" shares its first letter with bold but is told apart from it and reported as a line
    // break. A closing </p> reports the same.
    EXPECT_TRUE(parse("<br>").lineBreak);
    EXPECT_TRUE(parse("</p>").lineBreak);
    EXPECT_TRUE(parse("<cursor>").cursor);
    const Parsed unknown = parse("<blink>");  // 'b': bold
    EXPECT_TRUE(unknown.ok);
    // A tag without a meaning still succeeds and consumes its four characters, so it vanishes from
    // the text instead of being shown.
    const Parsed swallowed = parse("<hr>");
    EXPECT_TRUE(swallowed.ok);
    EXPECT_FALSE(swallowed.lineBreak || swallowed.cursor || swallowed.alignment);
    EXPECT_EQ(swallowed.consumed, 4);
}

TEST_F(TextStateTest, ScanningDropsSpacesAndLowerCasesOutsideValues) {
    // Spaces outside quotes are dropped, so the attribute still reads; the
    // value keeps its case after the equals sign until the next space.
    parse("<A  ID=\"MixedCase\" >");
    EXPECT_EQ(state.linkId, "MixedCase");
    parse("<a id = \"MixedCase\">");  // the space after '=' ends the kept case
    EXPECT_EQ(state.linkId, "mixedcase");
    // The space inside the quotes stays in the value. It also switches lower-casing on again, so
    // the 'W' after it becomes 'w' while the 'T' before it is kept.
    parse("<a id=\"Two Words\">");
    EXPECT_EQ(state.linkId, "Two words");  // the space ends the kept case
    parse("<a id='single'>");
    EXPECT_EQ(state.linkId, "single");
    // A '>' inside quotes ends the tag all the same.
    const Parsed p = parse("<a id=\"x>y\">");
    // Nine characters run from '<' up to and including the '>' after x. The rest, y">, is left
    // over as ordinary text.
    EXPECT_EQ(p.consumed, 9);
}

TEST_F(TextStateTest, LongTagsEndAt128StoredCharacters) {
    const std::string longTag = "<" + std::string(200, 'x') + ">";
    const Parsed p = parse(longTag.c_str());
    EXPECT_TRUE(p.ok);
    // The scan stops at the limit without having met a '>', and the tag still counts as complete.
    // The remaining x's stay in the text.
    EXPECT_EQ(p.consumed, TTextState::kMaxTag);
    // Dropped spaces are scanned but not stored.
    const std::string spaced = "<" + std::string(50, ' ') + std::string(200, 'x') + ">";
    // The limit applies to stored characters while consumed counts scanned ones, so the 50 dropped
    // spaces come on top of kMaxTag.
    EXPECT_EQ(parse(spaced.c_str()).consumed, TTextState::kMaxTag + 50);
}

// GetAttribute works on a tag as the scan leaves it, with the spaces gone. That is why the inputs
// read "fontsize" rather than "font size".
TEST_F(TextStateTest, AttributesAreTheFirstQuotedValueAfterTheName) {
    str value;
    EXPECT_TRUE(TTextState::GetAttribute("<fontsize=\"20\"face=\"fonts/a.mvec\">", "face", &value));
    EXPECT_EQ(value, "fonts/a.mvec");
    EXPECT_TRUE(TTextState::GetAttribute("<fontsize='20'>", "size", &value));
    EXPECT_EQ(value, "20");
    // A value needs quotes at both ends. Without the opening one, or without the closing one as in
    // the next case, the attribute counts as absent.
    EXPECT_FALSE(TTextState::GetAttribute("<fontsize=20>", "size", &value));
    EXPECT_FALSE(TTextState::GetAttribute("<fontsize=\"20>", "size", &value));
    EXPECT_FALSE(TTextState::GetAttribute("<font>", "size", &value));
    // A name inside another word matches too.
    EXPECT_TRUE(TTextState::GetAttribute("<aid=\"x\"grid=\"y\">", "id", &value));
    // Both "aid" and "grid" contain "id". The first match decides, so the result is "x" and not
    // "y".
    EXPECT_EQ(value, "x");
}

TEST_F(TextStateTest, FontTagsPushCopiesWithTheirAttributes) {
    parse("<font size=\"30\" color=\"#ff0000\">");
    EXPECT_EQ(state.fontDepth, 1);
    EXPECT_EQ(state.CurrentFont().size, 30);
    // The new entry starts as a copy of the one below it, so a face the tag does not name is
    // inherited from the Reset entry.
    EXPECT_EQ(state.CurrentFont().face, "fonts/base.mvec");
    EXPECT_EQ(state.CurrentFont().colour, TColor(1, 0, 0, 1));
    parse("<font face=\"fonts/other.mvec\">");
    // The size comes from the enclosing <font size="30">, not from the base entry's 17.
    EXPECT_EQ(state.CurrentFont().size, 30);
    EXPECT_EQ(state.CurrentFont().face, "fonts/other.mvec");
    parse("</font>");
    parse("</font>");
    EXPECT_EQ(state.fontDepth, 0);
    EXPECT_EQ(state.CurrentFont().size, 17);
    parse("</font>");  // never below the graphic's own entry
    EXPECT_EQ(state.fontDepth, 0);
}

TEST_F(TextStateTest, StacksCountOnBeyond32EntriesAndComeBack) {
    // Size 40 starts with i = 30, the push that brings the depth to 31. Entry 31 therefore holds
    // 40 when the deeper pushes run past the end of the stack.
    for (int i = 0; i < 40; ++i) parse(i < 30 ? "<font size=\"20\">" : "<font size=\"40\">");
    EXPECT_EQ(state.fontDepth, 40);
    EXPECT_EQ(state.CurrentFont().size, 40);  // entry 31 stands for deeper ones
    // The depth has counted all 40 pushes, so 40 closing tags bring back the base entry. The five
    // extra ones check that it stops at 0.
    for (int i = 0; i < 45; ++i) parse("</font>");
    EXPECT_EQ(state.fontDepth, 0);
    EXPECT_EQ(state.CurrentFont().size, 17);

    for (int i = 0; i < 40; ++i) parse("<right>");
    EXPECT_EQ(state.CurrentAlignment(), 2);
    for (int i = 0; i < 45; ++i) parse("</right>");
    EXPECT_EQ(state.alignmentDepth, 0);
    // -1 stands for no alignment from markup, which is what an empty stack gives.
    EXPECT_EQ(state.CurrentAlignment(), -1);
}

TEST_F(TextStateTest, AlignmentTagsPushAndPop) {
    struct Case {
        const char* tag;
        int alignment;
    };
    for (const Case& c : {Case{"<center>", 1}, Case{"<left>", 0}, Case{"<right>", 2}}) {
        SCOPED_TRACE(c.tag);
        const Parsed p = parse(c.tag);
        EXPECT_TRUE(p.alignment);
        // An alignment tag reports itself through its own flag and not as a line break, so the
        // caller has to look at both.
        EXPECT_FALSE(p.lineBreak);
        EXPECT_EQ(state.CurrentAlignment(), c.alignment);
    }
    EXPECT_TRUE(parse("</right>").alignment);
    // The loop left center, left and right stacked in that order, so popping right uncovers left,
    // which is 0.
    EXPECT_EQ(state.CurrentAlignment(), 0);
    parse("</left>");
    parse("</center>");
    EXPECT_EQ(state.CurrentAlignment(), -1);
}

TEST_F(TextStateTest, ColoursAreHexRgbOrRgbaForFontsWhenEightCharactersLong) {
    struct Case {
        const char* value;
        TColor font;
    };
    // The length that selects RRGGBBAA includes a '#'. "#1234567" has eight characters, so it
    // reads as 0x01234567 with alpha 0x67. "#ff000080" has nine, so only its low bytes 00 00 80
    // count and alpha is 1.
    const Case cases[] = {
        {"#ff8000", TColor(1, 128 / 255.0f, 0, 1)},
        {"ff8000", TColor(1, 128 / 255.0f, 0, 1)},
        {"FF000080", TColor(1, 0, 0, 128 / 255.0f)},     // eight characters: RRGGBBAA
        {"#1234567", TColor(0x01 / 255.0f, 0x23 / 255.0f, 0x45 / 255.0f, 0x67 / 255.0f)},
        {"#ff000080", TColor(0, 0, 128 / 255.0f, 1)},  // nine: the low three bytes as RGB
        {"purple", TColor(0, 0, 0, 1)},                // not a number
        {"", TColor(0, 0, 0, 1)},
        {"#ffffffffffff", TColor(1, 1, 1, 1)},         // saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        parse((std::string("<font color=\"") + c.value + "\">").c_str());
        // The entries pile up because no case closes its tag. "purple" follows a blue entry and
        // still gives black, so an unreadable colour is not inherited from the font around it.
        const TColor got = state.CurrentFont().colour;
        EXPECT_NEAR(got.r, c.font.r, 1e-6);
        EXPECT_NEAR(got.g, c.font.g, 1e-6);
        EXPECT_NEAR(got.b, c.font.b, 1e-6);
        EXPECT_NEAR(got.a, c.font.a, 1e-6);
    }
    // Link and outline colours are always RGB.
    parse("<a color=\"FF000080\">");
    // The value that gives a font half-transparent red gives a link its low three bytes, 00 00 80,
    // with full alpha.
    EXPECT_EQ(state.linkColour, TColor(0, 0, 128 / 255.0f, 1));
}

TEST_F(TextStateTest, LinksTakeTheFontColourWithoutTheirOwn) {
    parse("<font color=\"#00ff00\">");
    parse("<a id=\"one\">");
    EXPECT_EQ(state.linkId, "one");
    // A link without a colour attribute copies the current font's colour, here the green pushed
    // two lines above.
    EXPECT_EQ(state.linkColour, TColor(0, 1, 0, 1));
    parse("<a color=\"#0000ff\">");  // keeps the id
    EXPECT_EQ(state.linkId, "one");
    EXPECT_EQ(state.linkColour, TColor(0, 0, 1, 1));
    parse("</a>");
    EXPECT_EQ(state.linkId, "");
    // Closing the link clears the id and returns the colour to the font's green, dropping the
    // link's own blue.
    EXPECT_EQ(state.linkColour, TColor(0, 1, 0, 1));
}

TEST_F(TextStateTest, OutlinesDefaultToTwoPixels) {
    parse("<outline>");
    EXPECT_EQ(state.outlineSize, 2);
    parse("<outline size=\"5\" color=\"#102030\">");
    EXPECT_EQ(state.outlineSize, 5);
    EXPECT_EQ(state.outlineColour, TColor(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1));
    parse("</outline>");
    // Size 0 together with a fully transparent colour is the state without an outline.
    EXPECT_EQ(state.outlineSize, 0);
    EXPECT_EQ(state.outlineColour, TColor(0, 0, 0, 0));
}

TEST_F(TextStateTest, BreaksPadsAndTabsAreWholePixels) {
    EXPECT_EQ(parse("<br pad=\"6\">").pad, 6);
    EXPECT_EQ(parse("<br>").pad, 0);  // left as it was
    // pos is multiplied by four to give pixels: 30 becomes 120.
    EXPECT_EQ(parse("<tab pos=\"30\">").tab, 120);
    EXPECT_EQ(parse("<tab>").tab, 0);
    EXPECT_EQ(parse("<tab pos=\"abc\">").tab, 0);
    EXPECT_EQ(parse("<b>").tab, 0);  // every tag starts with no tab
}

TEST_F(TextStateTest, SizesFromMarkupAreClamped) {
    struct Case {
        const char* tag;
        int fontSize;
        float outline;
        int tab;
        int pad;
    };
    // Numbers beyond the integer range saturate before they are clamped, so twenty nines give 256
    // just as 100000 does. For tabs the expected value is the limit times four; 2147483647 times
    // four would not fit a 32-bit int.
    const Case cases[] = {
        {"<font size=\"100000\">", 256, 0, 0, 0},
        {"<font size=\"99999999999999999999\">", 256, 0, 0, 0},
        {"<font size=\"-5\">", 0, 0, 0, 0},
        {"<outline size=\"5000\">", 17, 256, 0, 0},
        {"<outline size=\"-3\">", 17, 0, 0, 0},
        {"<tab pos=\"2147483647\">", 17, 0, TTextState::kMaxTab * 4, 0},
        {"<tab pos=\"-2147483648\">", 17, 0, -TTextState::kMaxTab * 4, 0},
        {"<br pad=\"99999999\">", 17, 0, 0, TTextState::kMaxTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Starting afresh keeps one case's font or outline out of the next. The 17 and 0 in the
        // table thus mean "not touched by this tag".
        state.Reset("fonts/base.mvec", 17, TColor());
        const Parsed p = parse(c.tag);
        EXPECT_EQ(state.CurrentFont().size, c.fontSize);
        EXPECT_EQ(state.outlineSize, c.outline);
        EXPECT_EQ(p.tab, c.tab);
        EXPECT_EQ(p.pad, c.pad);
    }
}

TEST_F(TextStateTest, FontFacesOpenOnlyFontsOfTheFontsFolder) {
    struct Case {
        const char* face;
        bool allowed;
    };
    const Case cases[] = {
        {"fonts/ar.mvec", true},
        {"fonts/sub/x-y_z.mvec", true},
        {"__DEFAULT", true},
        {"fonts/../strings.xml", false},
        {"fonts/..", false},
        {"../fonts/ar.mvec", false},
        {"/etc/passwd", false},
        {"user:fonts/ar.mvec", false},
        {"fonts//ar.mvec", false},
        {"fonts/", false},
        {"fonts", false},
        {"FONTS/ar.mvec", false},
        {"ar.mvec", false},
        {"fonts/ar.mvec\\..\\..", false},
        {"fonts/a b.mvec", false},
        {"fonts/ar.mvec/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(TTextState::IsAllowedFace(c.face), c.allowed);
        state.Reset("fonts/base.mvec", 17, TColor());
        // The same face also goes through a real tag. The scan keeps the case after '=', so
        // "__DEFAULT" arrives in capitals, and "FONTS/ar.mvec" is refused for its capitals rather
        // than being lower-cased into a match.
        parse((std::string("<font face=\"") + c.face + "\">").c_str());
        // A refused face leaves the pushed entry with the face it copied, so the text keeps its
        // enclosing font.
        EXPECT_EQ(state.CurrentFont().face, c.allowed ? c.face : "fonts/base.mvec");
    }
}
