// The developer console: typing and editing the line, the history, lines run
// as Lua on a thread of the game's script state, and the script functions
// "cout", "reload" and "load".
#include "zgui/ui/UiFixture.h"

#include "platform/TEvent.h"
#include "platform/TScript.h"
#include "play/ScriptManager.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/ui/ConsolePrompt.h"

#include <lua.h>

namespace {

// Feeds key and character events straight into the console's callback and checks the line, the
// history, the output and what the commands change. Lua lines run as soon as Enter arrives,
// whereas reload and load wait for the console's next update. The script host, the profiles, the
// options and the progress records are singletons, so they are deleted after every test.
class ConsoleTest : public UiTest {
protected:
    // The script host gives the console its commands, as at start-up.
    void SetUp() override {
        UiTest::SetUp();
        ScriptManager::instance();
    }
    void TearDown() override {
        // Without these deletions, Lua globals and progress records from one test would still be
        // there in the next.
        ScriptManager::deleteInstance();
        LevelProgress::deleteInstance();
        TotalEntitiesEaten::deleteInstance();
        Profiles::deleteInstance();
        Options::deleteInstance();
        UiTest::TearDown();
    }
    ZGUI::ConsolePrompt* console() { return manager()->getConsolePrompt(); }
    void type(const std::string& text) {
        for (char c : text) {
            // The cast keeps bytes above 127 positive where char is signed.
            ZGUI::ZEvent e(TEvent{TEvent::kChar, static_cast<unsigned char>(c), 0, 0, 0});
            console()->messageCallback(e);
        }
    }
    void key(int32_t code) {
        ZGUI::ZEvent e(TEvent{TEvent::kKeyDown, code, 0, 0, 0});
        console()->messageCallback(e);
    }
    void backspace() {
        // Backspace arrives as character 8 and not as a key press, unlike the arrows and Enter.
        ZGUI::ZEvent e(TEvent{TEvent::kChar, 8, 0, 0, 0});
        console()->messageCallback(e);
    }
    void run(const std::string& line) {
        type(line);
        key(TEvent::kEnter);
    }
};

TEST_F(ConsoleTest, TypingAndEditingTheLine) {
    EXPECT_EQ(console()->getLine(), ">");
    type("abc");
    key(TEvent::kLeft);
    key(TEvent::kLeft);
    type("X");
    EXPECT_EQ(console()->getLine(), ">aXbc");
    // The prompt counts as position 0. From the end of ">abc", 4, two steps left give 2, and the
    // inserted X moves the cursor on to 3.
    EXPECT_EQ(console()->getCursor(), 3);
    backspace();
    EXPECT_EQ(console()->getLine(), ">abc");

    // The left arrow stops at the prompt; backspace there does nothing; the
    // right arrow stops at the end.
    for (int i = 0; i < 10; ++i) key(TEvent::kLeft);
    EXPECT_EQ(console()->getCursor(), 1);
    backspace();
    EXPECT_EQ(console()->getLine(), ">abc");
    for (int i = 0; i < 10; ++i) key(TEvent::kRight);
    EXPECT_EQ(console()->getCursor(), 4);

    // The back-quote, the backslash and other unprintable characters never enter.
    type("`\\");
    type(std::string(1, char(7)));
    EXPECT_EQ(console()->getLine(), ">abc");
}

TEST_F(ConsoleTest, HistoryIsBrowsedWithTheArrows) {
    run("x = 1");
    run("x = 2");
    // The history keeps the lines without the prompt, which is put back when a line is recalled.
    EXPECT_EQ(console()->getHistory(), (std::vector<std::string>{"x = 1", "x = 2"}));
    key(TEvent::kUp);
    EXPECT_EQ(console()->getLine(), ">x = 2");
    key(TEvent::kUp);
    key(TEvent::kUp);
    EXPECT_EQ(console()->getLine(), ">x = 1") << "beyond the first it keeps the first";
    key(TEvent::kDown);
    EXPECT_EQ(console()->getLine(), ">x = 2");
    key(TEvent::kDown);
    EXPECT_EQ(console()->getLine(), ">") << "past the last: an empty prompt";
    EXPECT_EQ(console()->getCursor(), 1);
}

TEST_F(ConsoleTest, LinesRunOnAScriptThreadAndCoutWritesIntoTheConsole) {
    run("value = 6 * 7");
    run("cout(value)");
    run("cout('two' .. string.char(10) .. 'lines')");
    run("cout(nil)");
    run("cout(true)");
    run("this is not lua");  // reported by the host; the console goes on
    run("cout(getString('nokey'))");
    // Every line is echoed with its prompt before its output. A line break in the text starts a
    // new console line, nil gives an empty one, and the line that is not Lua leaves only its echo.
    const std::vector<std::string> expected = {
        ">value = 6 * 7", ">cout(value)", "42", ">cout('two' .. string.char(10) .. 'lines')", "two", "lines", ">cout(nil)", "",
        ">cout(true)", "true", ">this is not lua", ">cout(getString('nokey'))", "#####"};
    EXPECT_EQ(console()->getOldLines(), expected);
    // The thread shares the game's state.
    lua_State* L = ScriptManager::instance()->getScript()->GetState();
    lua_getglobal(L, "value");
    EXPECT_EQ(lua_tointeger(L, -1), 42);
    lua_pop(L, 1);
}

TEST_F(ConsoleTest, OnlyTheLastNineteenLinesAreKept) {
    for (int i = 0; i < 25; ++i) run("n" + std::to_string(i) + " = 0");
    ASSERT_EQ(console()->getOldLines().size(), 19u);
    // Each line adds just its echo, so of n0 to n24 the last 19 remain: 25 - 19 = 6 is the first
    // one kept.
    EXPECT_EQ(console()->getOldLines().front(), ">n6 = 0");
    EXPECT_EQ(console()->getOldLines().back(), ">n24 = 0");
}

TEST_F(ConsoleTest, LoadTakesOnlyAFileStemOfLettersAndDigits) {
    struct Case {
        const char* stem;
        bool accepted;
    } cases[] = {{"842190210365", true}, {"abc123", true}, {"../etc/passwd", false}, {"user:x", false},
                 {"/tmp/x", false},      {"", false},      {"a b", false},           {"caf\xc3\xa9", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        // The accented letter is two bytes above 127 in UTF-8, and neither counts as a letter
        // here.
        EXPECT_EQ(ZGUI::ConsolePrompt::isSafeFileStem(c.stem), c.accepted);
    }
}

TEST_F(ConsoleTest, ReloadAndLoadHappenAtTheNextUpdate) {
    Profiles* profiles = Profiles::instance();
    profiles->createDefaultProfile();
    profiles->forceActiveProfile();
    LevelProgress::instance()->init(profiles->activeProfile, "");
    TotalEntitiesEaten::instance()->init(profiles->activeProfile, "");
    // Recorded under the active profile, this entry shows which files are in use: it is absent
    // after loading the other stem and back after the reload.
    LevelProgress::instance()->setProgressVars(1, "lab2", 1, false, true, 30'000);

    run("load('../secret')");
    console()->update();
    EXPECT_FALSE(LevelProgress::instance()->isReadOnly()) << "a path is refused";
    EXPECT_EQ(console()->getOldLines().back(), "load: a file stem is letters and digits only");

    run("load('other')");
    EXPECT_FALSE(LevelProgress::instance()->isReadOnly()) << "nothing happens before the update";
    console()->update();
    // Records loaded from another stem are read-only; reloading the profile's own files makes them
    // writable again.
    EXPECT_TRUE(LevelProgress::instance()->isReadOnly());
    EXPECT_TRUE(TotalEntitiesEaten::instance()->isReadOnly());
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(1, "lab2", 1, false), nullptr)
        << "the other stem has no such record";

    // Reload takes the active profile's own files again: the time finished
    // before the load was saved.
    run("reload()");
    console()->update();
    EXPECT_FALSE(LevelProgress::instance()->isReadOnly());
    ASSERT_NE(LevelProgress::instance()->getLevelProgressItem(1, "lab2", 1, false), nullptr);
}

TEST_F(ConsoleTest, TheCaretBlinksOnTheWindowingClockWhileOpen) {
    EXPECT_TRUE(console()->isCursorVisible());
    // At 0.016 s a tick this is 0.64 s, long enough to hide the caret if a closed console were
    // updated.
    tick(40);
    EXPECT_TRUE(console()->isCursorVisible()) << "a closed console is not updated";
    manager()->setConsolePromptOpen(true);
    tick(31);  // 0.496 s
    EXPECT_TRUE(console()->isCursorVisible());
    // The 32nd tick brings the time to 0.512 s, past the half second.
    tick(1);
    EXPECT_FALSE(console()->isCursorVisible()) << "hidden after half a second shown";
    tick(6);
    EXPECT_FALSE(console()->isCursorVisible());
    // Six ticks hidden make 0.096 s, and the seventh, at 0.112 s, passes the tenth.
    tick(1);
    EXPECT_TRUE(console()->isCursorVisible()) << "shown again after a tenth hidden";
}

}  // namespace
