// The credits in the whole game: the laid-out text, the rise from below the
// screen, the end that counts them as played and hands over to the victory
// window with the front-end music, and the skip button of later showings.
// The credits are brought in as the gameplay screen brings them after the
// final level: made always-active with a 1 s fade-in.
#include "FrontFixture.h"

#include "front/CreditsWindow.h"
#include "platform/TScript.h"
#include "platform/TTypes.h"
#include "play/ScriptManager.h"
#include "screenbase/ScreenParts.h"
#include "state/Options.h"
#include "text/TTextGraphic.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

class CreditsTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        toMainMenu();
        credits = screenAs<CreditsWindow>("creditswindow");
        ASSERT_NE(credits, nullptr);
        victory = screen("victorywindow");
    }

    // As after the final level: the menu gone, the credits in.
    void bringIn() {
        ZGUI::Window* menu = screen("mainmenu");
        menu->setAlwaysActive(false);
        menu->setVisible(false);
        credits->setAlwaysActive(true);
        credits->setTransition(ScreenParts::make(ZGUI::transitionFadeIn, 1.0));
    }
    int textBottom() const {
        TRect bounds(0, 0, 0, 0);
        credits->getText()->GetTextBounds(&bounds, 1.0f);
        return bounds.bottom;
    }

    static void setSpeed(double speed) {
        ScriptManager::instance()->getScript()->DoLuaString(("setSpeed(" + std::to_string(speed) + ")").c_str());
    }

    CreditsWindow* credits = nullptr;
    ZGUI::Window* victory = nullptr;
};

TEST_F(CreditsTest, TheScreenHoldsTheFiftyFourLinesCentredAndWrapped) {
    EXPECT_EQ(credits->getPixWidth(), 800);
    EXPECT_EQ(credits->getPixHeight(), 600);
    EXPECT_FALSE(credits->isVisible());
    ZGUI::TextButton* skip = credits->getSkipButton();
    EXPECT_FALSE(skip->isVisible());
    EXPECT_EQ(skip->getPixWidth(), 100);
    EXPECT_EQ(skip->getPixHeight(), 36) << "a text button is always 36 pixels high";
    EXPECT_EQ(credits->getChildren().size(), 1u) << "the skip button is its only child";

    // Each key's text and a line break, in order.
    const std::string text = CreditsWindow::creditsText();
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    size_t at = 0;
    for (int i = 1; i <= CreditsWindow::kNumLines; ++i) {
        const std::string line = strings->getString("credits" + std::to_string(i));
        SCOPED_TRACE(i);
        EXPECT_NE(line, "#####");
        ASSERT_EQ(text.compare(at, line.size() + 1, line + "\n"), 0);
        at += line.size() + 1;
    }
    EXPECT_EQ(at, text.size());
    TTextGraphic* laidOut = credits->getText();
    ASSERT_NE(laidOut, nullptr);
    EXPECT_EQ(laidOut->GetText(), text);
    // Some lines are wider than the screen and wrap; every line stays in
    // the 800 pixels, centred.
    EXPECT_GT(laidOut->GetLineCount(), CreditsWindow::kNumLines);
    TRect bounds(0, 0, 0, 0);
    laidOut->GetTextBounds(&bounds, 1.0f);
    EXPECT_GE(bounds.left, 0);
    EXPECT_LE(bounds.right, 800);
    EXPECT_NEAR(bounds.left, 800 - bounds.right, 2) << "the widest line centred";
    EXPECT_GT(bounds.right - bounds.left, 700) << "a wrapped line fills most of the width";
}

// The first showing: no skip button, the text rising from one screen height
// below at 50 pixels a second until its bottom passes the top; then the
// credits count as played and the victory window follows.
TEST_F(CreditsTest, TheFirstShowingRunsToTheEndAndHandsOverToTheVictoryWindow) {
    Options::instance()->setPlayedCredits(false);
    MusicSystem::instance()->setJukeboxOn(true);
    // The game at 16 times its speed: the text rises 12.8 pixels an update.
    setSpeed(16);
    const double step = ZGUI::Timer::instance()->getDeltaT();
    ASSERT_NEAR(step, 0.256, 1e-12);
    bringIn();
    tick();
    EXPECT_FALSE(credits->getSkipButton()->isVisible());
    EXPECT_NEAR(credits->getScrollPosition(), 600 - 50 * step, 1e-9);
    const int bottom = textBottom();
    ASSERT_GT(bottom, 600);
    // The update whose rise takes the position below -bottom: after
    // (600 + bottom) / 50 seconds of game time.
    int endTick = 0;
    for (double position = 600; !(position < -bottom); ++endTick) position -= 50 * step;
    EXPECT_NEAR(endTick, (600.0 + bottom) / 50.0 / step, 1.0);
    tick(endTick - 2);
    EXPECT_NEAR(credits->getScrollPosition(), 600 - 50 * step * (endTick - 1), 1e-6);
    EXPECT_FALSE(credits->isLeaving());
    EXPECT_FALSE(Options::instance()->getPlayedCredits());
    EXPECT_EQ(credits->getTransition(), nullptr);

    tick();
    EXPECT_TRUE(credits->isLeaving());
    EXPECT_TRUE(Options::instance()->getPlayedCredits());
    const ZGUI::Transition* out = credits->getTransition();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getType(), ZGUI::transitionFadeOut);
    EXPECT_DOUBLE_EQ(out->getTotalTime(), 1.0);
    const ZGUI::Transition* in = out->getNextTransition();
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getType(), ZGUI::transitionOpacityIn);
    EXPECT_EQ(in->getType2(), ZGUI::transitionSlideFrom);
    EXPECT_DOUBLE_EQ(in->getAngle(), 90.0);
    EXPECT_DOUBLE_EQ(in->getTotalTime(), 0.5);
    EXPECT_EQ(out->getNextWindow(), victory);
    EXPECT_TRUE(victory->isAlwaysActive());
    EXPECT_FALSE(credits->isAlwaysActive());
    EXPECT_TRUE(IntroLoop::instance()->isFadingIn() || IntroLoop::instance()->isPlaying());
    EXPECT_FALSE(MusicSystem::instance()->isJukeboxOn());

    // The text keeps rising through the fade-out, which runs on the game's
    // clock as the rise does: at 16 times the speed its second lasts under
    // 4 updates.
    const double leftAt = credits->getScrollPosition();
    const int inFade = int(out->getTotalTime() / step) - 1;
    ASSERT_GT(inFade, 0);
    tick(inFade);
    EXPECT_TRUE(credits->isVisible());
    EXPECT_NEAR(credits->getScrollPosition(), leftAt - 50 * step * inFade, 1e-6);
    settle();
    EXPECT_FALSE(credits->isVisible());
    EXPECT_TRUE(isShownAndActive("victorywindow"));
}

// Later showings: the skip button, bottom right, leaves at once; the flag
// stays as it was.
TEST_F(CreditsTest, LaterShowingsOfferTheSkipButton) {
    Options::instance()->setPlayedCredits(true);
    bringIn();
    settle();
    ZGUI::TextButton* skip = credits->getSkipButton();
    ASSERT_TRUE(skip->isVisible());
    EXPECT_EQ(credits->getRight() - skip->getRight(), 20);
    EXPECT_EQ(credits->getBottom() - skip->getBottom(), 20);
    EXPECT_LT(credits->getScrollPosition(), 600);
    EXPECT_FALSE(credits->isLeaving());
    click(skip);
    EXPECT_TRUE(credits->isLeaving());
    EXPECT_TRUE(Options::instance()->getPlayedCredits());
    ASSERT_NE(credits->getTransition(), nullptr);
    EXPECT_EQ(credits->getTransition()->getNextWindow(), victory);
    settle();
    EXPECT_TRUE(isShownAndActive("victorywindow"));

    // Each showing starts again from below the screen.
    victory->setAlwaysActive(false);
    victory->setVisible(false);
    bringIn();
    tick();
    EXPECT_FALSE(credits->isLeaving());
    EXPECT_NEAR(credits->getScrollPosition(), 600 - 0.8, 1e-9);
}

TEST_F(CreditsTest, TheTextIsDrawnAtTheScrollPosition) {
    Options::instance()->setPlayedCredits(false);
    bringIn();
    settle();
    // The text's first line: white ink near the top of the text.
    tick(100);
    const double y = credits->getTop() + credits->getScrollPosition();
    const std::vector<TDrawRecord> frame = tickRecorded();
    const double drawnAt = credits->getTop() + credits->getScrollPosition();
    float topInk = 1e9f;
    for (const TDrawRecord& r : frame)
        for (const TTransformedLitVert& v : r.vertices)
            if ((v.color.argb & 0xffffffu) == 0xffffffu && v.pos.y >= drawnAt - 1)
                topInk = std::min(topInk, v.pos.y);
    EXPECT_LT(y, 600);
    EXPECT_NEAR(topInk, drawnAt, 20) << "the first line's ink lies just below the text's top";
}
