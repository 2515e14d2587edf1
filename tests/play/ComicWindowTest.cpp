// The comic window: its button turns the pages and leaves after the last,
// for play, the victory window or the credits; the tutorial arrow for a
// player pressing the page; a window without comics.
#include "ComicFixture.h"

#include "front/LevelSelect.h"
#include "play/ComicWindow.h"
#include "screenbase/Screens.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"

namespace {

// Drives the comic window with clicks, keys and ticks over a started game, then checks the page
// list, the transitions, the music and the pause state. Most tests open it with openWith, turn
// pages with pressNext and let settle run the transition to its end. The script calls, the window
// and the assertions work on the same comics manager, so pages left by one step are there for the
// next until the window has gone and cleared them. The last test instead enters a level whose own
// script function builds the pages.
class ComicWindowTest : public ComicTest {
protected:
    // Runs before SetUp, so the level description is in place before the fixture prepares the
    // game. The comicstartfunction it names is defined in Lua only later, in SetUp, and has to
    // exist only by the time the level is entered.
    ComicWindowTest() {
        multiLevel("fixturecomictip", R"(<multilevel victorytype="0" tipscriptfunction="tip_lab2" )"
                                      R"(comicstartfunction="fixture_two_pages">)"
                                      R"(<level name="testopen" triggerarea="3000"/></multilevel>)");
    }
    void SetUp() override {
        ComicTest::SetUp();
        window = Screens::instance()->comicWindow;
        ASSERT_NE(window, nullptr);
        // createComic returns the index of the new page, and each addText needs that index. The
        // second call therefore stores its result in p again; otherwise both captions would land
        // on the first page.
        ASSERT_TRUE(lua("function fixture_two_pages()\n"
                        "  local p = createComic('main_page') addText(p, 'Once upon a time', 100, 100, 400, 160)\n"
                        "  p = createComic('') addText(p, 'The end', 100, 100, 400, 160)\n"
                        "end\n"));
    }
    // n pages, the window opened over a paused level as the level select
    // opens it, settled.
    void openWith(int pages, ScreenId next, ComicManager* manager) {
        // A started, paused level is what the exit to play has to resume: without the pause, the
        // later checks that the game runs again would prove nothing.
        ASSERT_TRUE(play("fixtureone"));
        game->setPaused(true);
        // Each page gets a caption, so that drawsText can tell whether a page is being drawn. With
        // pages at 0 the list is left as it was.
        for (int i = 0; i < pages; ++i)
            ASSERT_TRUE(lua("addText(createComic(''), 'page " + std::to_string(i) + "', 0, 0, 300, 40)"));
        window->setNextWindow(next);
        // A null manager is allowed and gives a window that shows only its button.
        window->setComicManager(manager);
        window->setVisible(true);
        window->setAlwaysActive(true);
        manager_()->moveChildToTopMes(window);
        settle();
    }
    ZGUI::Manager* manager_() { return ZGUI::Manager::instance(); }
    void pressNext() { click(window->getNextButton()); }
    // The page caption text drawn in a frame, or "" when none.
    bool drawsText() { return !textSpans(tickRecorded()).empty(); }

    ComicWindow* window = nullptr;
};

TEST_F(ComicWindowTest, BuiltHiddenWithItsButtonInTheCorner) {
    EXPECT_EQ(window->getName(), "comicwindow");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isAlwaysActive());
    EXPECT_EQ(window->getPixWidth(), 800);
    EXPECT_EQ(window->getPixHeight(), 600);
    openWith(1, ScreenId::gameWindow, comics);  // placed as shown
    EXPECT_EQ(window->getLeft(), 0);
    EXPECT_EQ(window->getTop(), 0);
    ZGUI::TextButton* next = window->getNextButton();
    EXPECT_EQ(next->getText(), text("nextcomic"));
    EXPECT_EQ(next->getPixWidth(), 110);
    EXPECT_EQ(next->getPixHeight(), 36);
    // The button keeps 5 pixels to both edges: in the 800 by 600 window at 0, 0, a 110 by 36
    // button has its left edge at 685 and its top at 559.
    EXPECT_EQ(window->getRight() - next->getRight(), 5);
    EXPECT_EQ(window->getBottom() - next->getBottom(), 5);
    EXPECT_EQ(window->getChildren().size(), 1u);
}

// The button turns the pages; the last press leaves with the last page
// still drawn while the window fades, and the comics are cleared once the
// window has gone.
TEST_F(ComicWindowTest, TheLastPressLeavesWithTheLastPageShown) {
    // With one page the inner loop does not run and the first press already leaves. With three,
    // two presses turn pages and leave 2 and then 1 in the list, and the third press leaves the
    // window.
    for (int pages : {1, 3}) {
        SCOPED_TRACE(pages);
        openWith(pages, ScreenId::gameWindow, comics);
        for (int i = 0; i + 1 < pages; ++i) {
            pressNext();
            EXPECT_EQ(window->getTransition(), nullptr) << "press " << i + 1 << " shows the next page";
            EXPECT_EQ(comics->getNumComics(), pages - i - 1);
        }
        // Kept before the press because ending the comics does not remove the last page: the same
        // object must still be the active one afterwards, although showingComic is already false.
        Comic* last = comics->getActiveComic();
        pressNext();
        ASSERT_NE(window->getTransition(), nullptr) << "the last press leaves";
        EXPECT_FALSE(comics->showingComic());
        EXPECT_EQ(comics->getActiveComic(), last);
        EXPECT_TRUE(drawsText()) << "the last page stays while the window fades";
        settle();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(comics->getNumComics(), 0) << "cleared once the window has gone";
    }
}

// Presses on the page beside the button: the second starts the arrow's
// pulse; presses on the button never count; keys do nothing.
TEST_F(ComicWindowTest, MissedPressesPulseTheArrowAndKeysDoNothing) {
    ZGUI::ImageMapCellPair* arrow = ZGUI::ImageMaps::instance()->getPair(ComicWindow::kArrowCell);
    ASSERT_NE(arrow, nullptr);
    openWith(3, ScreenId::gameWindow, comics);
    // Runs and records one frame, so each call also moves the pulse on by a tick. The arrow is
    // recognised as the red-tinted sprite whose right edge meets the button's left edge within 2
    // pixels; -1 means that none was found.
    auto arrowAlpha = [&]() -> float {
        const auto drawn = sprites(tickRecorded());
        arrow->setCell();
        const float arrowRight = float(window->getNextButton()->getLeft());
        for (const Sprite& s : drawn)
            if (s.tint.r == 1.0f && s.tint.g == 0.0f && std::abs(s.x + s.w - arrowRight) < 2.0f) return s.alpha;
        return -1.0f;
    };
    key(TEvent::kEnter);
    key(' ');
    key(TEvent::kEscape);
    EXPECT_EQ(comics->getNumComics(), 3) << "keys turn no page";
    EXPECT_EQ(window->getPressCount(), 0);

    clickAt(100, 100);
    EXPECT_EQ(window->getPressCount(), 1);
    tick(5);
    EXPECT_DOUBLE_EQ(window->getArrowOpacity(), 0.0) << "one missed press shows no arrow";
    // This turns the first of the three pages as well, so two are left for the later steps.
    pressNext();
    EXPECT_EQ(window->getPressCount(), 1) << "the button does not count";
    clickAt(300, 300);
    EXPECT_EQ(window->getPressCount(), 2);

    // Rising 4 x 0.016 a tick, falling again after a quarter of a second.
    double previous = window->getArrowOpacity();
    EXPECT_GT(previous, 0.0);
    int rising = 0;
    // The limit of 100 ticks ends the loop if the opacity never reaches 1.
    while (window->getArrowOpacity() < 1.0 && rising < 100) {
        tick();
        ++rising;
    }
    // The last step may overshoot by almost a whole 0.064, hence the tolerance of 0.07. Starting
    // from 0.064, for example, 15 ticks give a sum of 1.024.
    EXPECT_NEAR(rising * 0.064 + previous, 1.0, 0.07);
    tick();
    // The opacity is held at 1 when the rise overshoots, so the first falling step ends at exactly
    // 0.936 whatever the sum was.
    EXPECT_NEAR(window->getArrowOpacity(), 1.0 - 0.064, 1e-9) << "falling";
    const double opacityNow = window->getArrowOpacity();
    const float drawn = arrowAlpha();
    EXPECT_NEAR(drawn, opacityNow - 0.064, 1e-4) << "drawn at its opacity times the window's";
    int falling = 0;
    while (window->getArrowOpacity() > 0.0 && falling < 100) {
        tick();
        ++falling;
    }
    // The count starts two steps down, after the tick above and the one inside arrowAlpha: from
    // 0.872, 14 steps of 0.064 reach 0, which lies within the tolerance.
    EXPECT_NEAR(falling, 15, 1) << "a quarter second down";

    // The window fading out scales the arrow.
    comics->nextComic();
    comics->nextComic();
    // One page was turned by the button earlier. The first direct turn leaves a single page and
    // the second ends the comics, so this press has no page to show and leaves.
    pressNext();
    ASSERT_NE(window->getTransition(), nullptr);
    tick(5);
    const float fading = arrowAlpha();
    // The opacity is read after arrowAlpha has ticked, so both values belong to the same frame,
    // and a fading window can only make the drawn alpha smaller.
    EXPECT_LT(fading, float(window->getArrowOpacity()) + 1e-4f);
    settle();

    // A new opening starts without the arrow.
    openWith(1, ScreenId::gameWindow, comics);
    EXPECT_EQ(window->getPressCount(), 0);
    EXPECT_DOUBLE_EQ(window->getArrowOpacity(), 0.0);
}

TEST_F(ComicWindowTest, TheScreenBehindThePageIsBlack) {
    openWith(1, ScreenId::gameWindow, comics);
    tick();
    EXPECT_TRUE(manager_()->getFillBack());
}

// The three ways out.
TEST_F(ComicWindowTest, EachExitLeadsToItsScreenWithItsMusic) {
    {
        SCOPED_TRACE("play");
        openWith(1, ScreenId::gameWindow, comics);
        EXPECT_TRUE(game->isPaused());
        pressNext();
        expectTransition(window->getTransition(), ZGUI::transitionOpacityOut, 0, 0, 0.5);
        EXPECT_FALSE(game->isPaused()) << "play resumes at once";
        EXPECT_TRUE(game->isAlwaysActive());
        EXPECT_TRUE(game->isVisible());
        EXPECT_FALSE(window->isAlwaysActive());
        const double before = game->getGameTime();
        tick(3);
        EXPECT_GT(game->getGameTime(), before) << "under the fading window";
        EXPECT_TRUE(window->isVisible());
        settle();
        EXPECT_FALSE(window->isVisible());
    }
    {
        SCOPED_TRACE("victory");
        openWith(1, ScreenId::victoryWindow, comics);
        // Switched on first so that the exit can be seen to switch it off.
        MusicSystem::instance()->setJukeboxOn(true);
        pressNext();
        expectTransition(window->getTransition(), ZGUI::transitionFadeOut, 0, 0, 0.5);
        ZGUI::Window* victory = screen("victorywindow");
        EXPECT_TRUE(victory->isAlwaysActive());
        // The way out is a chain: the comic window's own fade carries a second transition, which
        // brings in the window named by getNextWindow.
        expectTransition(window->getTransition()->getNextTransition(), ZGUI::transitionOpacityIn,
                         ZGUI::transitionSlideFrom, 90.0, 0.5);
        EXPECT_EQ(window->getTransition()->getNextWindow(), victory);
        EXPECT_TRUE(IntroLoop::instance()->isFadingIn());
        EXPECT_FALSE(MusicSystem::instance()->isJukeboxOn());
        settle();
        EXPECT_TRUE(victory->isVisible());
        EXPECT_FALSE(window->isVisible());
        // Put away by hand, so that the credits case does not start with the victory window still
        // showing.
        victory->setVisible(false);
        victory->setAlwaysActive(false);
    }
    {
        SCOPED_TRACE("credits");
        openWith(1, ScreenId::creditsWindow, comics);
        // The victory case left the intro loop fading in. Stopping it here makes the later check
        // speak only of the credits exit.
        IntroLoop::instance()->stop();
        MusicSystem::instance()->setJukeboxOn(true);
        pressNext();
        expectTransition(window->getTransition(), ZGUI::transitionFadeOut, 0, 0, 0.5);
        ZGUI::Window* credits = screen("creditswindow");
        EXPECT_TRUE(credits->isAlwaysActive());
        expectTransition(window->getTransition()->getNextTransition(), ZGUI::transitionFadeIn, 0, 0, 1.0);
        EXPECT_EQ(window->getTransition()->getNextWindow(), credits);
        EXPECT_FALSE(IntroLoop::instance()->isFadingIn()) << "no music change";
        EXPECT_TRUE(MusicSystem::instance()->isJukeboxOn());
        settle();
        EXPECT_TRUE(credits->isVisible());
    }
}

// Shown without comics it draws only its button, which leaves at once.
TEST_F(ComicWindowTest, WithoutAManagerOnlyTheButtonShowsAndLeaves) {
    // This page goes into the game's manager, which the window is not given: it must neither draw
    // the page nor clear it on leaving.
    ASSERT_TRUE(lua("addText(createComic('main_page'), 'not shown', 0, 0, 300, 40)"));
    openWith(0, ScreenId::gameWindow, nullptr);
    moveTo(100, 100);
    tick();
    // Only the window's own drawing is recorded, so sprites of the game behind it cannot disturb
    // the check.
    const auto drawn = record([&] { window->draw(); });
    const float buttonLeft = float(window->getNextButton()->getLeft());
    // The tutorial arrow is drawn beside the button at opacity 0.
    for (const Sprite& s : sprites(drawn))
        if (s.alpha > 0.0f) {
            EXPECT_GE(s.x + 0.5f, buttonLeft - 1.0f) << "only the button";
        }
    pressNext();
    ASSERT_NE(window->getTransition(), nullptr) << "the button leaves at once";
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(comics->getNumComics(), 1) << "the manager's pages were not the window's";
}

// A level with an opening comic and a tip: the pages first, then the tip,
// with play frozen until its continue button.
TEST_F(ComicWindowTest, ALevelsComicComesBeforeItsTip) {
    LevelSelect* levels = Screens::instance()->levelSelect;
    levels->setTransitionToLevel("fixturecomictip", 1, 1, false, screen("mainmenu"));
    ASSERT_NE(game->getMultiLevel(), nullptr);
    // The pages already exist when the transition has only begun, so the level's comic function
    // has run by then.
    EXPECT_TRUE(comics->showingComic());
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getNextWindow(), ScreenId::gameWindow);
    EXPECT_EQ(comics->getNumComics(), 2);
    pressNext();
    EXPECT_EQ(comics->getNumComics(), 1);
    pressNext();
    settle();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(game->isTipVisible()) << "the tip follows the pages";
    // Taken once the pages are gone, so the unchanged time is due to the tip and not to the comic
    // window.
    const double frozen = game->getLevelTime();
    tick(10);
    EXPECT_DOUBLE_EQ(game->getLevelTime(), frozen) << "play frozen under the tip";
    continuePastTip();
    settle();
    tick(3);
    EXPECT_GT(game->getLevelTime(), frozen);
}

}  // namespace
