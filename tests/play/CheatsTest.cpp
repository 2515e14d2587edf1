// The developer switches: the typed sequences, Tab with a digit in developer
// mode and the console key.
#include "play/Cheats.h"

#include "platform/TEvent.h"
#include "state/Options.h"
#include "support/TestPlatform.h"
#include "zgui/core/Input.h"
#include "zgui/core/ZEvent.h"
#include "zgui/ui/Manager.h"

#include <string>

namespace {

// Feeds events straight to Cheats::messageCallback, without a window or an event loop. The
// singletons are deleted after each test, so switches and typed characters do not carry over.
class CheatsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Cheats::deleteInstance();
        ZGUI::Manager::deleteInstance();
        Options::deleteInstance();
    }
    Cheats* cheats() { return Cheats::instance(); }
    void type(const std::string& text) {
        // The cast keeps bytes from 128 up positive where char is signed.
        for (char c : text) send(TEvent{TEvent::kChar, static_cast<unsigned char>(c), 0, 0, 0});
    }
    void send(TEvent platformEvent) {
        ZGUI::ZEvent e(platformEvent);
        cheats()->messageCallback(e);
    }
    void keyDown(int32_t code) { send(TEvent{TEvent::kKeyDown, code, 0, 0, 0}); }
    // Sets the key in Input directly, without an event to Cheats, which therefore has to look Tab
    // up there when a digit comes.
    void holdTab(bool held) {
        if (held)
            ZGUI::Input::instance()->messageKeyDown(TEvent::kTab);
        else
            ZGUI::Input::instance()->messageKeyUp(TEvent::kTab);
    }
    // The sequence toggles, so this must be called while developer mode is off. A failed ASSERT
    // leaves just this helper, not the test.
    void developerMode() {
        type("quimbar");
        ASSERT_TRUE(cheats()->getDeveloperMode());
    }
    // Destroyed after TearDown has run, so it still exists while the singletons are deleted.
    TestPlatform platform;
};

TEST_F(CheatsTest, EverythingStartsOff) {
    EXPECT_FALSE(cheats()->getDeveloperMode());
    EXPECT_FALSE(cheats()->getAllLevels());
    EXPECT_FALSE(cheats()->getShowCollisionInfo());
    EXPECT_FALSE(cheats()->getShowPaths());
    EXPECT_FALSE(cheats()->getShowGrid());
    EXPECT_EQ(cheats()->getDraw800By600Overlay(), 0);
    EXPECT_FALSE(cheats()->getPersonify());
    EXPECT_FALSE(cheats()->getFelinify());
    EXPECT_TRUE(cheats()->allowLevelToCount());
    // An empty buffer is eight blanks, not an empty string.
    EXPECT_EQ(cheats()->getTypedBuffer(), "        ");
}

TEST_F(CheatsTest, TypedSequences) {
    struct Case {
        const char* name;
        std::string typed;
        bool developer;
        bool allLevels;
    } cases[] = {
        {"the developer sequence", "quimbar", true, false},
        {"twice switches it off", "quimbarquimbar", false, false},
        {"anywhere in other typing", "xxquimbaryy", true, false},
        {"characters outside 0..z neither enter nor interrupt", "qui mb{a}r", true, false},
        {"upper case enters but does not match", "QUIMBAR", false, false},
        {"a letter in between breaks it", "quimxbar", false, false},
        {"all levels", "pardix", false, true},
        {"all levels stays on", "pardixpardix", false, true},
        {"both", "quimbarpardix", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The next call to cheats() makes a new instance with its switches off and a blank buffer,
        // so no case builds on the one before.
        Cheats::deleteInstance();
        type(c.typed);
        EXPECT_EQ(cheats()->getDeveloperMode(), c.developer);
        EXPECT_EQ(cheats()->getAllLevels(), c.allLevels);
    }
}

TEST_F(CheatsTest, TheBufferKeepsTheLastEightAcceptedCharacters) {
    // "!" lies below '0' and is dropped. Of the ten letters the oldest two, a and b, fall out.
    type("abcdefghij!");
    EXPECT_EQ(cheats()->getTypedBuffer(), "cdefghij");
    // With the last r the buffer holds "jquimbar". The sequence is found behind the leftover j,
    // and the buffer is blanked.
    type("quimbar");
    EXPECT_EQ(cheats()->getTypedBuffer(), "        ") << "reset after a match";
}

TEST_F(CheatsTest, TabWithADigitTogglesDebugDrawingInDeveloperModeOnly) {
    holdTab(true);
    keyDown('2');
    EXPECT_FALSE(cheats()->getShowCollisionInfo()) << "not in developer mode";
    // Typing works while Tab is held, so the sequence still switches the mode on.
    developerMode();
    keyDown('2');
    keyDown('3');
    keyDown('4');
    EXPECT_TRUE(cheats()->getShowCollisionInfo());
    EXPECT_TRUE(cheats()->getShowPaths());
    EXPECT_TRUE(cheats()->getShowGrid());
    // The overlay has three states, so the key steps through 1 and 2 and back to 0 instead of
    // toggling.
    for (int expected : {1, 2, 0}) {
        keyDown('6');
        EXPECT_EQ(cheats()->getDraw800By600Overlay(), expected);
    }
    keyDown('5');  // nothing
    holdTab(false);
    keyDown('2');
    EXPECT_TRUE(cheats()->getShowCollisionInfo()) << "without Tab the digit does nothing";
    // Switches keep their values when developer mode goes off.
    type("quimbar");
    EXPECT_TRUE(cheats()->getShowGrid());
}

TEST_F(CheatsTest, TheBackQuoteOpensAndClosesTheConsoleInDeveloperMode) {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    keyDown(TEvent::kBackQuote);
    EXPECT_FALSE(manager->getConsolePromptOpen());
    developerMode();
    // Four letters of "pardix". Had the back quote left them in the buffer, "ix" below would
    // complete the sequence.
    type("pard");
    keyDown(TEvent::kBackQuote);
    EXPECT_TRUE(manager->getConsolePromptOpen());
    EXPECT_EQ(cheats()->getTypedBuffer(), "        ") << "a partly typed sequence is forgotten";
    type("ix");
    EXPECT_FALSE(cheats()->getAllLevels());
    holdTab(true);
    keyDown(TEvent::kBackQuote);
    EXPECT_FALSE(manager->getConsolePromptOpen()) << "with Tab held too";
}

}  // namespace
