// The pause dialog over the gameplay screen: its buttons, the keys that
// resume only once it has slid in, every mouse press its own, the dimming
// that fades with it, and each way out with its transitions and music.
#include "DialogFixture.h"

#include "front/LevelSelect.h"
#include "front/OptionsWindow.h"
#include "play/GamePaused.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/TextButton.h"

namespace {

// Drives the pause dialog with key presses and clicks and checks the state it shares with the game
// and the screens it opens. Each test starts with pause, which loads a level and opens the dialog
// with its slide-in still to run, or with pauseAndSettle, which also lets the slide-in finish. A
// press is then checked twice: at once for the transitions, the paused flag and which screen is
// active, and after settle for which screens are still visible. The screens live on between loop
// passes, so each pass pauses anew.
class GamePausedTest : public DialogTest {
protected:
    // The lookup needs the base set-up to have run. A fatal failure here makes GoogleTest skip the
    // test body, so the tests use the pointer without checking it.
    void SetUp() override {
        DialogTest::SetUp();
        paused = screenAs<GamePaused>("gamepaused");
        ASSERT_NE(paused, nullptr);
    }
    // As play pauses: the level shown behind, the dialog opacity-in and
    // sliding from below over 0.3 s, then ticks more.
    void pause(int ticks) {
        // The main menu must neither show nor stay active, or it could take input meant for the
        // dialog.
        screen("mainmenu")->setVisible(false);
        screen("mainmenu")->setAlwaysActive(false);
        game->setVisible(true);
        // Time mode 1, two players, deadly. The restart test loads 0, 1 and false instead, so
        // values left over from here would show.
        game->loadLevel("fixtureone", 1, 2, true);
        // The dialog holds a time mode of its own. In the restart test it stays 1 while the game's
        // is 0, so a restart that used the dialog's would fail there.
        paused->setTimeMode(1);
        open(paused,
             ScreenParts::make(ZGUI::transitionOpacityIn, 0.3, ZGUI::transitionSlideFrom, 90.0), 0);
        game->setPaused(true);
        tick(ticks);
    }
    // A fatal assertion in a helper returns from the helper alone: the failure is recorded, but
    // the calling test runs on.
    void pauseAndSettle() {
        pause(0);
        settle();
        ASSERT_TRUE(isShownAndActive("gamepaused"));
    }
    GamePaused* paused = nullptr;
};

// The five buttons stand 45 apart, from 60 down to 240. At 150 wide in a dialog of 200, a centred
// button has 25 on either side.
TEST_F(GamePausedTest, LayoutAndDecoration) {
    pauseAndSettle();
    expectCentred(paused, 200, 300);
    expectGooSeed(paused, 6326);
    EXPECT_EQ(paused->getTitle(), text("gamepausedtitle"));
    struct Row {
        ZGUI::TextButton* button;
        int top;
    };
    const Row rows[] = {
        {.button = paused->getResumeButton(), .top = 60},
        {.button = paused->getRestartButton(), .top = 105},
        {.button = paused->getOptionsButton(), .top = 150},
        {.button = paused->getLevelSelectButton(), .top = 195},
        {.button = paused->getMainMenuButton(), .top = 240},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.top);
        EXPECT_EQ(fromTop(paused, r.button), r.top);
        EXPECT_EQ(r.button->getPixWidth(), 150);
        EXPECT_EQ(fromLeft(paused, r.button), fromRight(paused, r.button)) << "centred";
    }
    EXPECT_EQ(paused->getTimeMode(), 1);
    EXPECT_FALSE(manager->getFillBack()) << "it dims instead";
}

// Each key is pressed twice, once three ticks into the slide-in, where it must leave the game
// paused, and once after settle, where it must resume.
TEST_F(GamePausedTest, KeysResumeOnlyOnceTheSlideInHasEnded) {
    const struct {
        const char* name;
        int32_t code;
    } keys[] = {{"escape", TEvent::kEscape}, {"P", 'P'}, {"space", TEvent::kSpace}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        pause(3);
        // Without a running transition the ignored key below would prove nothing.
        ASSERT_NE(paused->getTransition(), nullptr);
        key(k.code);
        EXPECT_TRUE(game->isPaused()) << "ignored during the slide-in";
        settle();
        key(k.code);
        EXPECT_FALSE(game->isPaused());
        EXPECT_TRUE(game->isAlwaysActive());
        // Read before settle, which lets the slide-out run to its end and hides the dialog.
        expectTransition(paused->getTransition(), ZGUI::transitionOpacityOut, ZGUI::transitionSlideTo, 90.0, 0.3);
        settle();
        EXPECT_FALSE(paused->isVisible());
    }
}

TEST_F(GamePausedTest, EveryPressIsTheDialogsWhileItIsShown) {
    pause(2);
    // Always active from the start: it claims the whole screen at once.
    EXPECT_TRUE(paused->contains(1, 1));
    // Asked with whole numbers above and floating-point ones here, so that overloads for either
    // type have to agree.
    EXPECT_TRUE(paused->contains(1.0, 1.0));
    settle();
    clickAt(3, 3);
    EXPECT_TRUE(isShownAndActive("gamepaused")) << "a press outside the buttons does nothing";
    EXPECT_TRUE(game->isPaused());
    EXPECT_FALSE(game->isAlwaysActive());
}

TEST_F(GamePausedTest, TheDimmingFadesInWithTheDialog) {
    // No ticks yet, so the first recorded one is also the first of the fade.
    pause(0);
    std::vector<double> alphas;
    // The 25 ticks have to outlast the 0.3 s fade, as the last sample is expected at full
    // strength.
    for (int i = 0; i < 25; ++i) alphas.push_back(dimmingAlpha(tickRecorded()));
    ASSERT_GE(alphas.front(), 0.0);
    // Half the final 0.5, so a dimming that started at full strength fails.
    EXPECT_LT(alphas.front(), 0.25);
    // Equal neighbours pass, as they occur once the fade has ended; the 1e-9 absorbs rounding.
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1] - 1e-9) << i;
    // The tolerance is one step of an 8-bit alpha: 0.5 falls between 127/255 and 128/255, and
    // either passes.
    EXPECT_NEAR(alphas.back(), 0.5, 1.0 / 255.0) << "half black once it is in";
}

TEST_F(GamePausedTest, ResumeAndRestartGoBackToPlayWithTheMusicUnchanged) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "resume");
        pauseAndSettle();
        MusicSystem::instance()->setJukeboxOn(true);
        // Read after the jukebox is switched on and just before the click, so that a difference
        // later can only come from the button.
        const bool loopPlaying = IntroLoop::instance()->isPlaying();
        game->loadLevel("fixtureone", 0, 1, false);  // the level being played
        click(restart ? paused->getRestartButton() : paused->getResumeButton());
        expectTransition(paused->getTransition(), ZGUI::transitionOpacityOut, ZGUI::transitionSlideTo, 90.0, 0.3);
        EXPECT_FALSE(paused->isAlwaysActive());
        EXPECT_TRUE(game->isAlwaysActive());
        EXPECT_FALSE(game->isPaused());
        EXPECT_EQ(game->getMultiLevelFilename(), "fixtureone");
        EXPECT_EQ(game->getTimeMode(), 0);
        EXPECT_EQ(game->getNumPlayers(), 1);
        EXPECT_FALSE(game->getDeadly());
        EXPECT_TRUE(MusicSystem::instance()->isJukeboxOn());
        EXPECT_EQ(IntroLoop::instance()->isPlaying(), loopPlaying);
        EXPECT_FALSE(IntroLoop::instance()->isFadingIn());
        settle();
        EXPECT_FALSE(paused->isVisible());
        EXPECT_TRUE(game->isVisible());
    }
}

TEST_F(GamePausedTest, OptionsOpenOverTheDialogAndHandControlBack) {
    pauseAndSettle();
    auto* options = screenAs<OptionsWindow>("optionswindow");
    ASSERT_NE(options, nullptr);
    click(paused->getOptionsButton());
    expectTransition(options->getTransition(), ZGUI::transitionOpacityIn, ZGUI::transitionSlideFrom, 90.0, 0.25);
    EXPECT_EQ(options->getFromWindow(), 0);
    EXPECT_TRUE(options->isAlwaysActive());
    EXPECT_FALSE(paused->isAlwaysActive());
    // The dialog does not slide away but stays in place, inactive, which is why closing the
    // options can hand control straight back to it.
    EXPECT_EQ(paused->getTransition(), nullptr);
    settle();
    EXPECT_TRUE(paused->isVisible()) << "still seen under the options";
    EXPECT_TRUE(game->isPaused());

    click(options->getOkButton());
    settle();
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(isShownAndActive("gamepaused"));
    EXPECT_TRUE(game->isPaused());
}

TEST_F(GamePausedTest, LeavingPlaySwitchesToTheFrontEndMusicAndKeepsTheLevel) {
    const struct {
        const char* target;
        // A pointer to a const member function, so that one loop can fetch either button from the
        // dialog.
        ZGUI::TextButton* (GamePaused::*button)() const;
    } cases[] = {
        {"levelselect", &GamePaused::getLevelSelectButton},
        {"mainmenu", &GamePaused::getMainMenuButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        pauseAndSettle();
        // Music starts in the opposite state, loop stopped and jukebox on, so each music check
        // below needs a real change.
        IntroLoop::instance()->stop();
        MusicSystem::instance()->setJukeboxOn(true);
        ZGUI::Window* target = screen(c.target);
        // The target starts hidden and inactive, so only the click can make it shown and active.
        target->setVisible(false);
        target->setAlwaysActive(false);

        // The inner parentheses are needed, because a call binds tighter than the member pointer
        // operator.
        click((paused->*c.button)());
        // The slide comes first here and lasts 0.25 s, whereas a resume puts the opacity first and
        // takes 0.3 s.
        expectTransition(paused->getTransition(), ZGUI::transitionSlideTo, ZGUI::transitionOpacityOut, 90.0, 0.25);
        // The game's fade-out carries the target as its next window and the target's fade-in as
        // the next transition, 0.3 s each. Activity passes to the target at once, visibility only
        // as the fades run.
        const ZGUI::Transition* gameOut = game->getTransition();
        expectTransition(gameOut, ZGUI::transitionFadeOut, 0, 0.0, 0.3);
        expectTransition(gameOut->getNextTransition(), ZGUI::transitionFadeIn, 0, 0.0, 0.3);
        EXPECT_EQ(gameOut->getNextWindow(), target);
        EXPECT_FALSE(game->isAlwaysActive());
        EXPECT_TRUE(target->isAlwaysActive());
        EXPECT_TRUE(IntroLoop::instance()->isPlaying());
        EXPECT_TRUE(IntroLoop::instance()->isFadingIn());
        EXPECT_FALSE(MusicSystem::instance()->isJukeboxOn());

        settle();
        EXPECT_TRUE(isShownAndActive(c.target));
        EXPECT_FALSE(paused->isVisible());
        EXPECT_FALSE(game->isVisible());
        EXPECT_TRUE(game->isPaused()) << "play stays paused";
        EXPECT_EQ(game->getMultiLevelFilename(), "fixtureone") << "the level is not freed";
    }
}

}  // namespace
