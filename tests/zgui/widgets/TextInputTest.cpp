// The one-line text field: typing with filters and limits, the caret's keys,
// clicks and blinking, and its look.
#include "WidgetFixture.h"
#include "zgui/media/Font.h"
#include "zgui/ui/TextInput.h"

#include <string>

using namespace ZGUI;

namespace {

// A backspace arrives as a typed character with code 8, so the tests send it through typeChar and
// not through keyDown.
constexpr int kBackspace = 8;

class TextInputTest : public WidgetTest {
protected:
    // The field spans x 100 to 250, so the click at (105, 105) lands inside it. Press and release
    // get a tick each, so that an update runs while the button is down. The listener's list is
    // emptied last, so a test counts only the calls it causes itself.
    TextInputTest() {
        input.setPixAlPos(100, 100);
        input.setPixWidth(150);
        input.setListener(&heard);
        root()->addWindow(&input);
        tick();
        // A click makes it active; keys reach it from the next tick on.
        pointerTo(105, 105);
        press(105, 105);
        tick();
        release(105, 105);
        tick();
        heard.calls.clear();
    }
    // The field is a member, so it is destroyed before the base destructor deletes the Manager.
    // Taking it off the root here keeps the root from holding a pointer to a destroyed window.
    ~TextInputTest() override { root()->removeWindow(&input); }

    void type(const std::string& text) {
        for (char c : text) typeChar(c);
    }
    int width(const std::string& text) { return input.getFont()->getStringWidth(text); }

    TextInput input;
    RecordingListener heard;
};

}  // namespace

TEST_F(TextInputTest, TypingInsertsAtTheCaretAndTellsTheOwner) {
    EXPECT_TRUE(input.isActive());
    type("gop");
    EXPECT_EQ(input.getText(), "gop");
    EXPECT_EQ(input.getCursor(), 3);
    EXPECT_EQ(heard.count("text"), 3);
    // The caret goes from 3 to 2, so the new 'o' lands between "go" and "p". The backspace then
    // removes the character before caret 3, which is that same 'o', and the caret is back at 2.
    keyDown(0);  // Left
    typeChar('o');
    EXPECT_EQ(input.getText(), "goop");
    EXPECT_EQ(input.getCursor(), 3);
    typeChar(kBackspace);
    EXPECT_EQ(input.getText(), "gop");
    EXPECT_EQ(input.getCursor(), 2);
    // Three letters typed, one inserted and one removed make five calls.
    EXPECT_EQ(heard.count("text"), 5);
    keyDown(3);  // Right
    EXPECT_EQ(input.getCursor(), 3);
    EXPECT_EQ(heard.count("text"), 5) << "moving the caret changes no text";
}

TEST_F(TextInputTest, TheCaretStopsAtBothEnds) {
    type("ab");
    struct Step {
        const char* what;
        int key, want;
    };
    // The steps build on each other, so their order matters: the caret stands at 2 after "ab", and
    // each row starts where the row before left it.
    const Step steps[] = {{"right at the end", 3, 2}, {"left", 0, 1}, {"left", 0, 0}, {"left at 0", 0, 0}};
    for (const Step& s : steps) {
        keyDown(s.key);
        EXPECT_EQ(input.getCursor(), s.want) << s.what;
    }
    // Typing "ab" has already been heard, so the list must be emptied before the check that the
    // backspace is silent.
    heard.calls.clear();
    typeChar(kBackspace);
    EXPECT_EQ(input.getText(), "ab") << "backspace at 0 changes nothing";
    EXPECT_TRUE(heard.calls.empty());
}

TEST_F(TextInputTest, FiltersChooseTheCharactersTaken) {
    struct Case {
        const char* what;
        bool letters, email;
        char c;
        bool taken;
    };
    // With both filters on, a character passes if either filter would take it: the space comes in
    // by the letters filter, '@' and '+' by the email filter, while the comma passes neither. With
    // both off, the backslash and control codes are still refused.
    const Case cases[] = {
        {"letters: a", true, false, 'a', true},       {"letters: 7", true, false, '7', true},
        {"letters: space", true, false, ' ', true},   {"letters: minus", true, false, '-', false},
        {"letters: at", true, false, '@', false},     {"email: at", false, true, '@', true},
        {"email: plus", false, true, '+', true},      {"email: space", false, true, ' ', false},
        {"email: backtick", false, true, '`', true},  {"email: comma", false, true, ',', false},
        {"none: backslash", false, false, '\\', false}, {"none: tilde", false, false, '~', true},
        {"none: space", false, false, ' ', true},     {"none: a control code", false, false, 7, false},
        {"both: space", true, true, ' ', true},       {"both: at", true, true, '@', true},
        {"both: plus", true, true, '+', true},        {"both: a", true, true, 'a', true},
        {"both: comma", true, true, ',', false},      {"both: backslash", true, true, '\\', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.setText("");
        input.moveCursorToEnd();
        input.setLettersOrNumbersOnly(c.letters);
        input.setEmailAddressCharactersOnly(c.email);
        typeChar(c.c);
        EXPECT_EQ(input.getText(), c.taken ? std::string(1, c.c) : std::string());
    }
    input.setText("");
    input.setLettersOrNumbersOnly(false);
    input.setEmailAddressCharactersOnly(false);
    // This goes straight to typeChar as an int. Through type() it would pass as a char, which
    // turns 0xe9 into -23 where char is signed.
    typeChar(0x00e9);  // a character beyond ASCII
    EXPECT_EQ(input.getText(), "");
}

TEST_F(TextInputTest, TheLimitOrTheWidthStopsTheText) {
    // With a limit of 8 the ninth character is refused though it would fit.
    input.setCharacterLimit(8);
    type("abcdefghij");
    EXPECT_EQ(input.getText(), "abcdefgh");
    EXPECT_LT(width("abcdefghi"), 150 - 6);

    // Without a limit the text may not grow wider than the box less 6 pixels.
    input.setCharacterLimit(-1);
    input.setText("");
    input.moveCursorToEnd();
    type(std::string(60, 'm'));
    const std::string kept = input.getText();
    // The two checks close in on the cut from both sides: the kept text fits into 144 pixels, and
    // one more 'm' would not.
    EXPECT_LE(width(kept), 150 - 6);
    EXPECT_GT(width(kept + "m"), 150 - 6);
}

TEST_F(TextInputTest, SetTextKeepsTheLongestBeginningThatFits) {
    heard.calls.clear();
    EXPECT_TRUE(input.setText("Player 1"));
    EXPECT_EQ(input.getText(), "Player 1");
    EXPECT_EQ(input.getCursor(), 0) << "the caret does not move";
    const std::string tooWide(80, 'W');
    // The result is false when part of the text had to be dropped, be it for the width, as here,
    // or for the character limit, as below.
    EXPECT_FALSE(input.setText(tooWide));
    const std::string kept = input.getText();
    EXPECT_EQ(tooWide.compare(0, kept.size(), kept), 0);
    EXPECT_LE(width(kept), 144);
    EXPECT_GT(width(kept + "W"), 144);
    input.setCharacterLimit(3);
    EXPECT_FALSE(input.setText("abcdef"));
    EXPECT_EQ(input.getText(), "abc");
    EXPECT_TRUE(heard.calls.empty()) << "setText tells nobody";
    // A caret past the new end comes back to it.
    input.setCharacterLimit(-1);
    input.setText("abcdef");
    // The caret must stand at 6 first. Left at 0 it would lie within "ab" as well, and nothing
    // would have to pull it back.
    input.moveCursorToEnd();
    input.setText("ab");
    EXPECT_EQ(input.getCursor(), 2);
}

TEST_F(TextInputTest, AClickPutsTheCaretAtTheNearestBoundary) {
    input.setText("abcd");
    const int w2 = width("ab"), w3 = width("abc");
    // The boundary between the second and third characters lies half the
    // third character's width to the right of the end of "ab"; the text
    // starts 3 pixels in.
    const int nearer = w3 + 3 - (w3 - w2) / 2;
    struct Case {
        const char* what;
        int localX, want;
    };
    const Case cases[] = {
        {"left edge", 0, 0},
        {"just before the boundary", nearer - 1, 2},
        {"on it", nearer, 3},
        {"beyond the text", 140, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pointerTo(100 + c.localX, 105);
        press(100 + c.localX, 105);
        tick();
        release(100 + c.localX, 105);
        tick();
        EXPECT_EQ(input.getCursor(), c.want);
    }
}

TEST_F(TextInputTest, TheCaretBlinksWhileActive) {
    EXPECT_TRUE(input.isCaretVisible());
    // Activated two ticks ago; it flips when more than 0.5 s have passed.
    std::vector<int> flips;
    bool shown = input.isCaretVisible();
    // 70 ticks last 1.12 s. That leaves room for the first flip and for the second 32 ticks later,
    // but a third would come 64 ticks after the first, beyond the end of the loop.
    for (int k = 1; k <= 70; ++k) {
        tick();
        if (input.isCaretVisible() != shown) {
            flips.push_back(k);
            shown = input.isCaretVisible();
        }
    }
    // This has to be an ASSERT, since the next line reads both entries.
    ASSERT_EQ(flips.size(), 2u);
    // After 31 ticks only 496 ms have passed, which is not yet more than 0.5 s; the 32nd tick
    // makes it 512 ms.
    EXPECT_EQ(flips[1] - flips[0], 32) << "0.512 s apart";
    // A click elsewhere deactivates it: no caret.
    pointerTo(500, 500);
    press(500, 500);
    tick();
    release(500, 500);
    tick();
    EXPECT_FALSE(input.isActive());
    EXPECT_FALSE(input.isCaretVisible());
}

TEST_F(TextInputTest, TheFieldIsAsHighAsItsFontAndDrawsTheCaretByTheFullText) {
    EXPECT_EQ(input.getPixHeight(), input.getFont()->getHeightPix() + 2);
    // With a limit set, the count of characters bounds the text in place of its width, so all 30
    // letters stay although they are wider than the box.
    input.setCharacterLimit(40);
    input.setText(std::string(30, 'W'));
    input.moveCursorToEnd();
    tick();
    // An inactive field shows no caret, so without this stop the loop below would never end.
    ASSERT_TRUE(input.isActive());
    // Make sure the caret shows in the frame recorded.
    while (!input.isCaretVisible()) tick();
    // Only the field itself is drawn here, not the whole window tree, so the colours found below
    // can come from nothing else.
    const auto records = record([&] { input.draw(); });
    const InkBox fill = shapeInk(records, 0.8, 0.8, 0.8);
    ASSERT_TRUE(fill.found);
    EXPECT_EQ(fill.left, 100);
    EXPECT_EQ(fill.right, 250);
    EXPECT_TRUE(shapeInk(records, 1, 1, 1).found) << "white outline";
    // Text and caret are both black. They are told apart by the kind of record: textInk reads
    // lines, shapeInk reads triangles.
    const InkBox text = textInk(records, 0, 0, 0);
    ASSERT_TRUE(text.found);
    EXPECT_LE(text.right, 250 - 3 + 1) << "cut at the box's inner width";
    // The caret: a black line at the full text's width, past the box.
    const InkBox caret = shapeInk(records, 0, 0, 0);
    ASSERT_TRUE(caret.found);
    EXPECT_EQ(caret.left, 100 + 3 + width(std::string(30, 'W')));
    EXPECT_EQ(caret.top, 100 + 1 + 2);
    EXPECT_EQ(caret.bottom, input.getBottom() - 1 - 2);
}
