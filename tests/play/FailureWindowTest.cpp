// The level-lost dialog: its message for each reason, retry restarting the
// same level with the in-game music, and the way to the level select that
// saves and frees nothing.
#include "DialogFixture.h"

#include "front/LevelSelect.h"
#include "platform/TRenderer.h"
#include "play/FailureWindow.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"

namespace {

class FailureWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        failure = screenAs<FailureWindow>("failurewindow");
        ASSERT_NE(failure, nullptr);
    }
    // The loss as the gameplay screen shows it: the level faded out, the
    // message set, the dialog faded in.
    void lose(int type) {
        leaveMenuForPlay();
        failure->setMessageType(type);
        open(failure, ScreenParts::make(ZGUI::transitionFadeIn, 0.5), 0);
        settle();
        ASSERT_TRUE(isShownAndActive("failurewindow"));
    }
    std::string message() { return failure->getMessageBox()->getText(); }

    FailureWindow* failure = nullptr;
};

TEST_F(FailureWindowTest, LayoutAndDecoration) {
    lose(FailureWindow::messageEaten);
    expectCentred(failure, 360, 170);
    expectGooSeed(failure, 8434);
    EXPECT_EQ(failure->getTitle(), text("failurewindowtitle"));

    struct Place {
        ZGUI::Window* widget;
        int right, bottom, width;
    };
    const Place places[] = {
        {.widget = failure->getRetryButton(), .right = 20, .bottom = 20, .width = 100},
        {.widget = failure->getLevelSelectButton(), .right = 125, .bottom = 20, .width = 140},
    };
    for (const Place& p : places) {
        EXPECT_EQ(fromRight(failure, p.widget), p.right);
        EXPECT_EQ(fromBottom(failure, p.widget), p.bottom);
        EXPECT_EQ(p.widget->getPixWidth(), p.width);
        EXPECT_EQ(p.widget->getPixHeight(), 36);
    }
    // Side by side, not overlapping: the level select to the left of retry.
    EXPECT_LE(failure->getLevelSelectButton()->getRight(), failure->getRetryButton()->getLeft());
    EXPECT_TRUE(failure->getRetryButton()->isAlwaysOnTop());

    ZGUI::Window* box = failure->getMessageBox();
    EXPECT_EQ(fromLeft(failure, box), 20);
    EXPECT_EQ(fromRight(failure, box), 20);
    EXPECT_EQ(fromTop(failure, box), 45);
    EXPECT_EQ(box->getPixHeight(), 70);

    // While shown, every update asks for the black back fill.
    EXPECT_TRUE(manager->getFillBack());

    // The message lies on the dialog itself: above its text, the box's
    // corners show what is drawn without the box.
    const int corners[][2] = {{box->getLeft() + 2, box->getTop() + 2}, {box->getRight() - 3, box->getTop() + 2}};
    std::vector<uint32_t> withBox, without;
    for (bool shown : {true, false}) {
        box->setVisible(shown);
        TRenderer::GetInstance()->BeginFrame();
        tick();
        for (const auto& c : corners) (shown ? withBox : without).push_back(platform.pixel(c[0], c[1]));
    }
    box->setVisible(true);
    for (size_t i = 0; i < withBox.size(); ++i) EXPECT_TRUE(PixelNear(withBox[i], without[i])) << i;
}

TEST_F(FailureWindowTest, MessagesFollowTheLastReasonGiven) {
    struct Case {
        const char* what;
        int type;            // -1: setMessageCustom(key)
        const char* key;     // the key set, or null when the text stays
    };
    const Case cases[] = {
        {.what = "eaten", .type = 0, .key = "failureeaten"},
        {.what = "time out", .type = 1, .key = "failuretimeout"},
        {.what = "nothing smaller", .type = 2, .key = "failurenothingsmaller"},
        {.what = "type 3 keeps the text", .type = 3, .key = nullptr},
        {.what = "a negative type keeps the text", .type = -7, .key = nullptr},
        {.what = "a two-player goo eaten", .type = -1, .key = "failureeaten2"},
        {.what = "a multi-level's own key", .type = -1, .key = "retrytip"},
    };
    std::string previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.type == -1)
            failure->setMessageCustom(c.key);
        else
            failure->setMessageType(c.type);
        const std::string expected = c.key ? text(c.key) : previous;
        EXPECT_EQ(message(), expected);
        EXPECT_FALSE(expected.empty());
        EXPECT_NE(expected, text("nosuchkeyanywhere")) << "a shipped text, not the placeholder";
        previous = expected;
    }
    // A key with no text shows the table's placeholder, as every widget does.
    failure->setMessageCustom("nosuchkeyanywhere");
    EXPECT_EQ(message(), text("nosuchkeyanywhere"));
}

TEST_F(FailureWindowTest, RetryRestartsTheSameLevelWithTheInGameMusic) {
    lose(FailureWindow::messageTimeout);
    IntroLoop::instance()->play();
    MusicSystem::instance()->setJukeboxOn(false);
    MusicSystem::instance()->setIgnoreRepeatOnNextSong(false);

    click(failure->getRetryButton());
    expectTransition(failure->getTransition(), ZGUI::transitionSlideTo, 0, 90.0, 0.5);
    EXPECT_FALSE(failure->isAlwaysActive());
    expectTransition(game->getTransition(), ZGUI::transitionFadeIn, 0, 0.0, 0.5);
    EXPECT_EQ(failure->getTransition()->getNextTransition(), nullptr) << "not chained";
    EXPECT_TRUE(game->isAlwaysActive());
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(game->getMultiLevelFilename(), "fixtureone");
    EXPECT_EQ(game->getTimeMode(), 1);
    EXPECT_EQ(game->getNumPlayers(), 2);
    EXPECT_TRUE(game->getDeadly());
    EXPECT_TRUE(IntroLoop::instance()->isFadingOut());
    EXPECT_TRUE(MusicSystem::instance()->isJukeboxOn());
    EXPECT_TRUE(MusicSystem::instance()->getIgnoreRepeatOnNextSong());

    settle();
    EXPECT_FALSE(failure->isVisible());
    EXPECT_TRUE(game->isVisible());
    EXPECT_FALSE(IntroLoop::instance()->isPlaying()) << "the loop faded out within 0.3 s";
}

TEST_F(FailureWindowTest, LevelSelectSavesAndFreesNothing) {
    lose(FailureWindow::messageNothingSmaller);
    auto* levelSelect = screenAs<LevelSelect>("levelselect");
    ASSERT_NE(levelSelect, nullptr);
    const bool jukebox = MusicSystem::instance()->isJukeboxOn();

    click(failure->getLevelSelectButton());
    const ZGUI::Transition* out = failure->getTransition();
    expectTransition(out, ZGUI::transitionSlideTo, ZGUI::transitionFadeOut, 90.0, 0.3);
    expectTransition(out->getNextTransition(), ZGUI::transitionFadeIn, 0, 0.0, 0.3);
    EXPECT_EQ(out->getNextWindow(), levelSelect);
    EXPECT_FALSE(failure->isAlwaysActive());
    EXPECT_TRUE(levelSelect->isAlwaysActive());
    EXPECT_FALSE(levelSelect->isVisible()) << "it waits for the dialog's way out";

    settle();
    EXPECT_TRUE(isShownAndActive("levelselect"));
    EXPECT_FALSE(failure->isVisible());
    // The lost level stays as it was under the level select.
    EXPECT_FALSE(game->isVisible());
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(game->getMultiLevelFilename(), "fixtureone");
    EXPECT_EQ(MusicSystem::instance()->isJukeboxOn(), jukebox);
}

}  // namespace
