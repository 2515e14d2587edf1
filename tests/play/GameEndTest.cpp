// The end of a level on the gameplay screen: the wins (by size, by special
// entities, at once), the losses (time out, a goo eaten, nothing smaller),
// the wait before the screen changes, the routes with their transitions and
// music, what the victory window and the progress are told, and the burst.
#include "GameFixture.h"

#include "platform/TScript.h"
#include "front/CreditsWindow.h"
#include "front/LevelSelect.h"
#include "front/SaveNotice.h"
#include "play/ComicWindow.h"
#include "play/FailureWindow.h"
#include "support/ReadOnlyFolder.h"
#include "play/GamePaused.h"
#include "front/MainMenu.h"
#include "front/ModeSelectWindow.h"
#include "play/ScriptManager.h"
#include "play/VictoryWindow.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/LevelProgressItem.h"
#include "state/TotalEntitiesEaten.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/EntityEmitter.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/ParticleOverlay.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/core/Timer.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/Transition.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class GameEndTest : public GameTest {
protected:
    // Steps until the screen has a transition; the number of updates taken.
    int stepUntilRoute(int most = 400) {
        int n = 0;
        while (!game->getTransition() && n < most) {
            step();
            ++n;
        }
        return n;
    }
    std::string failureText() {
        auto* failure = screenAs<FailureWindow>("failurewindow");
        return failure ? failure->getMessageBox()->getText() : std::string();
    }
    static std::string text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }
    static void expectTransition(const ZGUI::Transition* t, int type, int type2, double seconds) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getType(), type);
        EXPECT_EQ(t->getType2(), type2);
        EXPECT_DOUBLE_EQ(t->getTotalTime(), seconds);
    }
};

TEST_F(GameEndTest, ASizeWinRoutesToTheVictoryWindowHalfASecondLater) {
    ASSERT_TRUE(play("fixtureone"));
    step(10);
    game->getGreyGoo(0)->setActualArea(3000);
    step();
    ASSERT_TRUE(game->getVictoryAchieved()) << "in the update the target is reached";
    const double winTime = game->getLevelTime();
    EXPECT_EQ(ParticleOverlay::ofManager()->getNumActive(), 150) << "the burst";

    stepUntilRoute();
    const double dt = ZGUI::Timer::instance()->getDeltaT();
    EXPECT_GT(game->getTimeSinceVictory(), 0.5);
    EXPECT_LE(game->getTimeSinceVictory() - dt, 0.5) << "the first update over 0.5 s";
    EXPECT_DOUBLE_EQ(game->getLevelTime(), winTime) << "the level clock stopped at the win";

    const ZGUI::Transition* out = game->getTransition();
    expectTransition(out, ZGUI::transitionFadeOut, 0, 0.5);
    expectTransition(out->getNextTransition(), ZGUI::transitionOpacityIn, ZGUI::transitionSlideFrom, 0.5);
    EXPECT_DOUBLE_EQ(out->getNextTransition()->getAngle(), 90.0);
    EXPECT_EQ(out->getNextWindow(), screen("victorywindow"));
    EXPECT_TRUE(screen("victorywindow")->isAlwaysActive());
    EXPECT_TRUE(game->isPaused());
    EXPECT_FALSE(game->isAlwaysActive());
    EXPECT_FALSE(MusicSystem::instance()->isJukeboxOn());

    EXPECT_EQ(screenAs<VictoryWindow>("victorywindow")->getLevelName(), "fixtureone");
    LevelProgressItem* item = LevelProgress::instance()->getLevelProgressItem(1, "fixtureone", 1, false);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->completed);
    EXPECT_EQ(item->bestTimeMs, ZGUI::roundToInt(winTime * 1000.0));

    const double sinceVictory = game->getTimeSinceVictory();
    step(5);
    EXPECT_DOUBLE_EQ(game->getTimeSinceVictory(), sinceVictory) << "paused: no second route";
}

TEST_F(GameEndTest, TheLevelTimeIsHandedOnInWholeMilliseconds) {
    // 100 steps of 0.123456 s: 12.3456 s.
    setSpeed(0.123456 / 0.016);
    ASSERT_TRUE(play("fixtureone"));
    for (int i = 0; i < 99; ++i) {
        game->gooAteEntity(0, meal(0));  // something was eaten: not lost for want of food
        step();
    }
    game->getGreyGoo(0)->setActualArea(3000);
    step();
    ASSERT_TRUE(game->getVictoryAchieved());
    ASSERT_NEAR(game->getLevelTime(), 12.3456, 1e-9);
    stepUntilRoute();
    LevelProgressItem* item = LevelProgress::instance()->getLevelProgressItem(1, "fixtureone", 1, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->bestTimeMs, 12346);
}

// The eaten list joins the profile's totals after a win and after a loss.
TEST_F(GameEndTest, TheMealsCountInTheTotalsAfterAWinAndALoss) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        ASSERT_TRUE(play("fixtureone"));
        const int before = TotalEntitiesEaten::instance()->getTotalEntitiesEaten();
        for (int i = 0; i < 5; ++i) game->gooAteEntity(0, meal(3));
        game->gooAteEntity(0, meal(-1));  // of no eatable kind: adds nothing
        if (win)
            game->getGreyGoo(0)->setActualArea(3000);
        else
            game->getGreyGoo(0)->setDead();
        step();
        stepUntilRoute();
        ASSERT_NE(game->getTransition(), nullptr);
        EXPECT_EQ(TotalEntitiesEaten::instance()->getTotalEntitiesEaten(), before + 5);
        screen("failurewindow")->setAlwaysActive(false);
        screen("victorywindow")->setAlwaysActive(false);
    }
}

TEST_F(GameEndTest, ACheatedWinIsShownButNotRecorded) {
    ASSERT_TRUE(play("fixtureone"));
    game->setCheated(true);
    game->getGreyGoo(0)->setActualArea(3000);
    step();
    stepUntilRoute();
    ASSERT_NE(game->getTransition(), nullptr);
    EXPECT_EQ(screenAs<VictoryWindow>("victorywindow")->getLevelName(), "fixtureone");
    const LevelProgressItem* item = LevelProgress::instance()->getLevelProgressItem(1, "fixtureone", 1, false);
    EXPECT_TRUE(item == nullptr || !item->completed);
}

TEST_F(GameEndTest, ASpecialWinCountsFromALevelTimeOfTwoSeconds) {
    ASSERT_TRUE(play("fixturespecial"));
    step(10);
    for (int i = 0; i < 3; ++i) game->gooAteEntity(0, meal(0, 10, i == 2 ? 3 : 1));
    EXPECT_EQ(game->getNumSpecialEaten(), 3) << "a special value of 3 counts 1";
    ASSERT_TRUE(stepUntil([&] { return game->getVictoryAchieved(); }, 200));
    const double dt = ZGUI::Timer::instance()->getDeltaT();
    EXPECT_GE(game->getLevelTime(), 2.0);
    EXPECT_LT(game->getLevelTime() - dt, 2.0);
}

TEST_F(GameEndTest, ATimedLevelIsLostAfterNotAtItsLimit) {
    setSpeed(0.5 / 0.016);  // steps of 0.5 s, exact in binary
    ASSERT_TRUE(play("fixturetimed"));
    ASSERT_DOUBLE_EQ(game->getTimeLimit(), 80.0);
    for (int i = 0; i < 160; ++i) {
        game->gooAteEntity(0, meal(0));  // something was eaten: not lost for want of food
        step();
    }
    ASSERT_DOUBLE_EQ(game->getLevelTime(), 80.0);
    EXPECT_FALSE(game->getLevelFailed()) << "at the limit";
    EXPECT_DOUBLE_EQ(game->getTimeLeft(), 0.0);
    game->gooAteEntity(0, meal(0));
    step();
    EXPECT_TRUE(game->getLevelFailed());
    EXPECT_EQ(failureText(), text("failuretimeout"));
}

TEST_F(GameEndTest, AnUntimedLevelNeverTimesOut) {
    setSpeed(0.5 / 0.016);
    ASSERT_TRUE(play("fixturetimed", 0));
    game->gooAteEntity(0, meal(0));
    step(10);
    EXPECT_FALSE(game->getHasTimeLimit());
    EXPECT_FALSE(game->getLevelFailed());
}

TEST_F(GameEndTest, ADeadGooLosesAfterMoreThanFifteenHundredths) {
    const struct {
        int players;
        const char* key;
    } cases[] = {{1, "failureeaten"}, {2, "failureeaten2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        ASSERT_TRUE(play("fixtureone", 1, c.players));
        game->getGreyGoo(c.players - 1)->setDead();
        step(9);  // 0.144 s
        EXPECT_FALSE(game->getLevelFailed());
        step();  // 0.16 s
        EXPECT_TRUE(game->getLevelFailed());
        EXPECT_EQ(failureText(), text(c.key));

        const int updates = stepUntilRoute();
        EXPECT_GT(game->getTimeSinceFailure(), 0.5);
        EXPECT_LE(updates, 33);
        const ZGUI::Transition* out = game->getTransition();
        expectTransition(out, ZGUI::transitionFadeOut, 0, 0.5);
        expectTransition(out->getNextTransition(), ZGUI::transitionOpacityIn, ZGUI::transitionSlideFrom, 0.5);
        EXPECT_EQ(out->getNextWindow(), screen("failurewindow"));
        EXPECT_TRUE(screen("failurewindow")->isAlwaysActive());
        EXPECT_FALSE(MusicSystem::instance()->isJukeboxOn());
        EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(1, "fixtureone", c.players, false), nullptr)
            << "a loss records no progress";
        screen("failurewindow")->setAlwaysActive(false);
    }
}

// A goo that destroys itself (a bolt that ends it at a touch) is taken out
// of its world, its controller with it, at the world's next sweep of the
// removed (every 10 s): the screen goes on without it, handing input to the
// goo left, and the level is lost.
TEST_F(GameEndTest, AGooThatDestroysItselfLosesAndTheScreenGoesOn) {
    for (const int players : {1, 2}) {
        SCOPED_TRACE(players);
        ASSERT_TRUE(play("fixtureone", 1, players));
        step(615);  // 9.84 s: the sweep falls within the loss's first updates
        ASSERT_FALSE(game->getVictoryAchieved() || game->getLevelFailed());
        const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(players - 1);
        goo->destroySelf(game->getSession());
        ASSERT_NO_THROW(step(20));
        EXPECT_EQ(goo->getNumControllers(), 0) << "taken out of its world";
        ASSERT_NO_THROW(game->setGooInputDevices());
        EXPECT_TRUE(game->getLevelFailed());
        EXPECT_FALSE(game->getVictoryAchieved());
        ASSERT_NO_THROW(stepUntilRoute());
        screen("failurewindow")->setAlwaysActive(false);
    }
}

// A goo whose size is no positive finite number (a damaged start, a growth
// rate "nan") once won at once with a NaN size; it dies, and the level is
// lost as by any goo's death.
TEST_F(GameEndTest, AGooWithoutAUsableSizeLosesAndNeverWins) {
    for (const double area : {std::nan(""), -1.0, 0.0, HUGE_VAL}) {
        SCOPED_TRACE(area);
        ASSERT_TRUE(play("fixtureone"));
        step(2);
        game->getGreyGoo(0)->setActualArea(area);
        step();
        EXPECT_FALSE(game->getVictoryAchieved());
        EXPECT_TRUE(game->getGreyGoo(0)->getDead());
        ASSERT_TRUE(stepUntil([&] { return game->getLevelFailed(); }, 20));
        EXPECT_FALSE(game->getVictoryAchieved());
        EXPECT_EQ(failureText(), text("failureeaten"));
        stepUntilRoute();
        EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(1, "fixtureone", 1, false), nullptr);
        screen("failurewindow")->setAlwaysActive(false);
    }
}

// The console's fastest game takes steps of 1.6 s: a step that passes a
// timed level's limit ends in its loss, even with the target reached in it.
TEST_F(GameEndTest, AStepPastTheTimeLimitLosesEvenAtTheTarget) {
    ASSERT_TRUE(ScriptManager::instance()->getScript()->DoLuaString("setSpeed(1e308)"));
    EXPECT_DOUBLE_EQ(ZGUI::Timer::instance()->getDeltaT(), 1.6) << "the speed is held to 100";
    ASSERT_TRUE(play("fixturetimed"));
    ASSERT_DOUBLE_EQ(game->getTimeLimit(), 80.0);
    for (int i = 0; i < 50; ++i) {
        game->gooAteEntity(0, meal(0));
        step();
    }
    ASSERT_NEAR(game->getLevelTime(), 80.0, 1e-9);
    game->getGreyGoo(0)->setActualArea(3000);
    step();
    EXPECT_FALSE(game->getVictoryAchieved());
    EXPECT_TRUE(game->getLevelFailed());
    EXPECT_EQ(failureText(), text("failuretimeout"));
}

// A goo swallowed in a deadly game is dropped by the world (its controllers
// cleared) while the lost level still runs its half second: the updates go
// on without it, with one player or two.
TEST_F(GameEndTest, AGooTheWorldHasDroppedGoesOnLosingWithoutAFault) {
    for (const int players : {1, 2}) {
        SCOPED_TRACE(players);
        ASSERT_TRUE(play("fixtureone", 1, players));
        const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(players - 1);
        goo->setDead();
        goo->clearReferences();
        ASSERT_EQ(goo->getNumControllers(), 0);
        EXPECT_NO_THROW(stepUntilRoute());
        EXPECT_TRUE(game->getLevelFailed());
        ASSERT_NE(game->getTransition(), nullptr);
        EXPECT_EQ(game->getTransition()->getNextWindow(), screen("failurewindow"));
        screen("failurewindow")->setAlwaysActive(false);
    }
}

TEST_F(GameEndTest, ALossJustBeforeAWinOpensNoFailureWindow) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    game->getGreyGoo(1)->setDead();
    ASSERT_TRUE(stepUntil([&] { return game->getLevelFailed(); }, 20));
    step(5);
    game->getGreyGoo(0)->setActualArea(3000);
    step();
    ASSERT_TRUE(game->getVictoryAchieved());
    const double sinceFailure = game->getTimeSinceFailure();
    EXPECT_LT(sinceFailure, 0.5);
    stepUntilRoute();
    EXPECT_DOUBLE_EQ(game->getTimeSinceFailure(), sinceFailure) << "the loss's clock stopped at the win";
    ASSERT_NE(game->getTransition(), nullptr);
    EXPECT_EQ(game->getTransition()->getNextWindow(), screen("victorywindow"));
}

// The nothing-smaller check runs 10 s after the last meal or check.
TEST_F(GameEndTest, NothingSmallerLosesTenSecondsAfterTheLastMeal) {
    setSpeed(0.5 / 0.016);
    ASSERT_TRUE(play("fixtureone"));
    // Whatever the level holds, nothing of it is eatable by the goo.
    game->getGreyGoo(0)->setActualArea(1.0);
    step(10);  // 5 s
    game->gooAteEntity(0, meal(0));
    step(19);  // 9.5 s after the meal
    EXPECT_FALSE(game->getLevelFailed());
    step();  // 10 s
    EXPECT_TRUE(game->getLevelFailed());
    EXPECT_EQ(failureText(), text("failurenothingsmaller"));

    ASSERT_TRUE(play("fixturesmallfail"));
    game->getGreyGoo(0)->setActualArea(1.0);
    step(20);
    EXPECT_TRUE(game->getLevelFailed());
    EXPECT_EQ(failureText(), text("failureeaten2")) << "the multi-level's own message";
}

TEST_F(GameEndTest, SomethingSmallerLeftKeepsTheLevelGoing) {
    setSpeed(0.5 / 0.016);
    const struct {
        const char* what;
        bool emitter;
        double area;  // of the entity, or the width of the emitter
        int eatenIndex;
        bool lost;
    } cases[] = {
        {"an eatable entity as large as the goo", false, 400, 0, false},
        {"an eatable entity larger than the goo", false, 401, 0, true},
        {"a smaller entity of no eatable kind", false, 10, -1, true},
        {"an emitter whose smallest offspring is small enough", true, 20, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(play("fixtureone"));
        // Only this entity counts: the goo eats nothing else the level holds.
        std::vector<std::shared_ptr<Element>> all;
        game->getLevel()->getElementEngine()->getAllEntities(all);
        for (const auto& e : all)
            if (e->getElementType() == elementEntity && e.get() != game->getGreyGoo(0).get())
                static_cast<ElementEntity*>(e.get())->setEatenEntityIndex(-1);
        auto entity = std::make_shared<ElementEntity>();
        entity->setEatenEntityIndex(c.eatenIndex);
        entity->setPos({500, 500});
        if (c.emitter) {
            auto emitter = std::make_shared<EntityEmitter>();
            emitter->minSizeMult = 0.5;
            entity->setEntityEmitter(emitter);
            entity->setWidth(c.area);
            entity->setDead();
        } else {
            entity->setActualArea(c.area);
        }
        game->getLevel()->getElementEngine()->addElement(entity, 0);
        step(20);
        EXPECT_EQ(game->getLevelFailed(), c.lost);
    }
}

// A level started from the main menu as the level select starts one plays
// under the menu's fade-out, then fades in. Won or lost at any game speed the
// console allows, at the first update, while the screens still change or
// after they have, it always reaches its end-of-level dialog: the fades and
// the play run on one clock, so the end's fade-out never meets the start's
// fade-in.
//
// Seen failing on the code from before the one clock (6c983e8, with this
// test added; `test_play
// --gtest_filter=GameEndTest.AnEndAtAnySpeedAndMomentOfTheFadeReachesItsDialog`):
// 13 of its 30 rows left the won or lost level on the screen under the
// dialog ("Value of: game->isVisible(), Actual: true"): won at the first
// update at speed 2; won and lost at the first update and mid-fade at
// speeds 4, 8 and 100. Speed 1, and every end after the fade, passed.
TEST_F(GameEndTest, AnEndAtAnySpeedAndMomentOfTheFadeReachesItsDialog) {
    enum Moment { firstUpdate, midFade, afterFade };
    const char* const kMoments[] = {"at the first update", "mid-fade", "after the fade"};
    for (const double speed : {1.0, 2.0, 4.0, 8.0, 100.0})
        for (const Moment moment : {firstUpdate, midFade, afterFade})
            for (const bool win : {true, false}) {
                SCOPED_TRACE(std::string(win ? "won " : "lost ") + kMoments[moment] + " at speed " +
                             std::to_string(int(speed)));
                ZGUI::Window* menu = screen("mainmenu");
                ZGUI::Window* dialog = screen(win ? "victorywindow" : "failurewindow");
                menu->setVisible(true);
                menu->setAlwaysActive(true);
                setSpeed(speed);
                Screens::instance()->levelSelect->setTransitionToLevel("fixtureone", 0, 1, false, menu);
                ASSERT_NE(game->getMultiLevel(), nullptr);
                const auto end = [&] {
                    if (win)
                        game->getGreyGoo(0)->setActualArea(3000);
                    else
                        game->getGreyGoo(0)->setDead();
                };
                if (moment == firstUpdate) end();
                step();
                if (moment == midFade) {
                    EXPECT_TRUE(changeRunning());
                    end();
                }
                if (moment == afterFade) {
                    settle();
                    EXPECT_TRUE(game->isVisible() && game->isAlwaysActive());
                    end();
                }
                ASSERT_TRUE(stepUntil([&] { return dialog->isVisible() && !changeRunning(); }, 600))
                    << "the end-of-level dialog never came";
                EXPECT_FALSE(game->isVisible());
                EXPECT_FALSE(menu->isVisible());
                EXPECT_TRUE(dialog->isAlwaysActive());
                dialog->setVisible(false);
                dialog->setAlwaysActive(false);
            }
}

// The shipped final journey, "futurefull", brought to its last level as its
// hand-overs bring it, and won there.
class FinalJourneyTest : public GameEndTest {
protected:
    void winTheLastLevel(bool deadly) {
        ASSERT_TRUE(play("futurefull", 1, 1, deadly));
        continuePastTip();
        MultiLevel* multi = game->getMultiLevel();
        while (multi->hasNextLevel()) {
            game->nextInMultiLevel();
            ASSERT_TRUE(stepUntil([&] { return !multi->getTransitioningLevel(); }, 300));
        }
        EXPECT_EQ(game->getLevel()->getFilename(), "futurefull") << "far above the city's world comes last";
        EXPECT_EQ(game->hasCreditsAtEndOfLevel(), !deadly);
        game->getGreyGoo(0)->setActualArea(multi->getCurrentLevel()->targetArea);
        step();
        ASSERT_TRUE(game->getVictoryAchieved());
    }
    // Turns every page of the comic window with its next button.
    void turnThePages(ComicWindow* comic) {
        for (int page = 0; page < 10 && comic->isVisible() && !comic->getTransition(); ++page) {
            click(comic->getNextButton());
            step(5);
        }
    }
};

// Won, the journey fades to black into its end comic; after the comic the
// credits rise to their end, count as played and hand over to the victory
// window. The deadly variant shows the same comic, then the victory window.
TEST_F(FinalJourneyTest, ItsEndComicLeadsToTheCreditsOrInTheDeadlyGameToTheVictoryWindow) {
    for (const bool deadly : {false, true}) {
        SCOPED_TRACE(deadly ? "deadly" : "plain");
        Options::instance()->setPlayedCredits(false);
        winTheLastLevel(deadly);
        stepUntilRoute();
        expectTransition(game->getTransition(), ZGUI::transitionFadeOut, 0, 1.0);
        EXPECT_TRUE(game->getEndComicPending());
        EXPECT_FALSE(game->getCreditsPending());
        auto* comic = screenAs<ComicWindow>("comicwindow");
        ASSERT_TRUE(stepUntil([&] { return comic->isVisible() && !comic->getTransition(); }, 300));
        EXPECT_EQ(comic->getNextWindow(), deadly ? ScreenId::victoryWindow : ScreenId::creditsWindow) << "credits after the plain game only";
        turnThePages(comic);
        auto* credits = screenAs<CreditsWindow>("creditswindow");
        auto* victory = screenAs<VictoryWindow>("victorywindow");
        if (!deadly) {
            ASSERT_TRUE(stepUntil([&] { return credits->isVisible() && !credits->getTransition(); }, 300));
            EXPECT_FALSE(comic->isVisible());
            EXPECT_FALSE(credits->getSkipButton()->isVisible()) << "the first showing";
            // The rise itself is CreditsTest's: here the game runs 32 times
            // as fast, the text rising 25.6 pixels an update.
            setSpeed(32);
            ASSERT_TRUE(stepUntil([&] { return credits->isLeaving(); }, 250));
            setSpeed(1);
            EXPECT_TRUE(Options::instance()->getPlayedCredits());
        }
        ASSERT_TRUE(stepUntil([&] { return victory->isVisible() && !victory->getTransition(); }, 300));
        EXPECT_FALSE(comic->isVisible());
        EXPECT_FALSE(credits->isVisible());
        EXPECT_EQ(Options::instance()->getPlayedCredits(), !deadly);
        EXPECT_EQ(victory->getLevelName(), "futurefull");
        victory->setVisible(false);
        victory->setAlwaysActive(false);
    }
}

// Where the end comic's script builds no comic, the plain game fades to the
// credits at once (to the default background colour over a second, then the
// credits fade in over another) and the deadly game to the victory window.
TEST_F(FinalJourneyTest, WithoutAnEndComicTheCreditsFollowTheLastLevelButNotItsDeadlyVariant) {
    TScript* script = ScriptManager::instance()->getScript();
    ASSERT_TRUE(script->DoLuaString("shipped_end_comic = comic_futurefull_end; comic_futurefull_end = function() end"));
    struct Restore {
        TScript* script;
        ~Restore() { script->DoLuaString("comic_futurefull_end = shipped_end_comic"); }
    } restore{script};

    winTheLastLevel(false);
    stepUntilRoute();
    const ZGUI::Transition* out = game->getTransition();
    expectTransition(out, ZGUI::transitionFadeOut, 0, 1.0);
    EXPECT_EQ(out->getNextWindow(), nullptr);
    EXPECT_TRUE(game->getCreditsPending());
    EXPECT_FALSE(game->getEndComicPending());
    EXPECT_EQ(screenAs<VictoryWindow>("victorywindow")->getLevelName(), "futurefull") << "prepared for later";
    ASSERT_TRUE(stepUntil([&] { return !game->getTransition(); }, 200));
    EXPECT_FALSE(game->getCreditsPending());
    ZGUI::Window* credits = screen("creditswindow");
    EXPECT_TRUE(credits->isAlwaysActive());
    expectTransition(credits->getTransition(), ZGUI::transitionFadeIn, 0, 1.0);
    credits->setTransition(nullptr);
    credits->setAlwaysActive(false);
    credits->setVisible(false);

    winTheLastLevel(true);
    stepUntilRoute();
    ASSERT_NE(game->getTransition(), nullptr);
    EXPECT_EQ(game->getTransition()->getNextWindow(), screen("victorywindow"));
}

TEST_F(GameEndTest, TheBurstAndTheVictorySounds) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    ParticleEngine* overlay = ParticleOverlay::ofManager();
    overlay->clearActive();
    game->getGreyGoo(0)->setActualArea(3000);
    step();
    ASSERT_TRUE(game->getVictoryAchieved());
    EXPECT_EQ(overlay->getNumActive(), 300) << "150 per goo";
    for (const Particle* p : overlay->getActive()) {
        EXPECT_TRUE(p->additive);
        if (const ZGUI::ImageMapCellPair* picture = overlay->getParticleImage(2)) {
            EXPECT_EQ(p->imageMap, picture->getImageMap()) << "type 2";
        }
        EXPECT_GE(p->size, 40.0f);
        EXPECT_LE(p->size, 50.0f);
        EXPECT_GE(p->vel.getR(), 400.0 - 1e-6);
        EXPECT_LE(p->vel.getR(), 800.0 + 1e-6);
        EXPECT_GE(p->life, 0.5f);
        EXPECT_LE(p->life, 2.0f);
        EXPECT_GE(p->red, 0.3f);
        EXPECT_EQ(p->alpha, 1.0f);
    }
}

// Each goo cheers with its own set's sound: the first player's "goovictory1",
// the second's "goovictory2".
TEST_F(GameEndTest, EachGooCheersWithItsOwnVictorySound) {
    const struct {
        int players;
        bool first, second;
    } cases[] = {{1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        SoundEffect* first = SoundEffectSystem::instance()->getSoundEffect("goovictory1");
        SoundEffect* second = SoundEffectSystem::instance()->getSoundEffect("goovictory2");
        ASSERT_NE(first, nullptr) << "\"goovictory1\" ships with the data set";
        ASSERT_NE(second, nullptr) << "\"goovictory2\" ships with the data set";
        ASSERT_TRUE(play("fixtureone", 1, c.players));
        step();
        first->stopAllSamples();
        second->stopAllSamples();
        game->getGreyGoo(0)->setActualArea(3000);
        step();
        ASSERT_TRUE(game->getVictoryAchieved());
        EXPECT_EQ(first->isPlaying(), c.first);
        EXPECT_EQ(second->isPlaying(), c.second);
        first->stopAllSamples();
        second->stopAllSamples();
    }
}


// The first levels played from the map as a player plays them, on the
// 800 x 600 screen, read from the frame the game shows.
class FirstLevelsTest : public GameEndTest {
protected:
    // Pixels of the frame in the rectangle within tolerance of the colour in
    // each channel.
    int framePixelsNear(int x1, int y1, int x2, int y2, int r, int g, int b, int tolerance) {
        int width = 0;
        const std::vector<uint32_t> frame = platform.pixels(&width);
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const uint32_t c = frame[size_t(y) * size_t(width) + size_t(x)];
                n += std::abs(int((c >> 16) & 0xff) - r) <= tolerance &&
                             std::abs(int((c >> 8) & 0xff) - g) <= tolerance && std::abs(int(c & 0xff) - b) <= tolerance
                         ? 1
                         : 0;
            }
        return n;
    }
    // The teal rims of the failure window's and the save notice's left
    // edges; the map's background beside the goo; the green of an open
    // level's button at its centre ("lab2" at (149, 29), "lab3" at (40, 71)).
    bool failureShown() { return framePixelsNear(218, 290, 228, 310, 58, 168, 138, 12) > 20; }
    bool saveNoticeShown() { return framePixelsNear(170, 290, 180, 310, 58, 168, 138, 12) > 20; }
    bool mapShown() { return framePixelsNear(400, 100, 401, 101, 151, 209, 187, 6) == 1; }
    bool levelOpen(int x, int y) {
        int width = 0;
        const uint32_t c = platform.pixels(&width)[size_t(y) * size_t(width) + size_t(x)];
        const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
        return g - r > 50 && g - b > 80;
    }

    // The main menu's one player and timed: the map.
    void toTimedMap() {
        Screens* screens = Screens::instance();
        click(screens->mainMenu->getSinglePlayerButton());
        settle();
        click(screens->modeSelect->getTimedButton());
        settle();
        ASSERT_TRUE(isShownAndActive("levelselect"));
    }
    // "lab2" from its button, its comic turned and its tip closed.
    void startLab2() {
        clickAt(149, 29);
        settle();
        ASSERT_TRUE(isShownAndActive("comicwindow"));
        for (int page = 0; page < 2; ++page) {
            click(Screens::instance()->comicWindow->getNextButton());
            settle();
        }
        ASSERT_TRUE(game->isVisible());
        ASSERT_EQ(game->getMultiLevelFilename(), "lab2");
        continuePastTip();
    }
};

// A profile's first level lost: its 70 s run out (the game at 16 times its
// speed), the failure window's retry starting it again at its tip, and the
// pause dialog's level select back to the map, where "lab3", opened by an
// earlier win, stays open. (The win before it is the program run
// FrontRun.TheFirstLevelWonOpensTheNextLevelOnTheMap.)
TEST_F(FirstLevelsTest, TheFirstLevelLostIsRetriedAndLeftThroughThePauseDialog) {
    Screens* screens = Screens::instance();
    toTimedMap();
    LevelProgress::instance()->setProgressVars(1, "lab2", 1, false, true, 40'000);
    screens->levelSelect->calculateScreenState();
    ASSERT_TRUE(screens->levelSelect->getLevelButtonAvailable("lab3"));
    startLab2();
    ASSERT_DOUBLE_EQ(game->getTimeLimit(), 70.0);

    setSpeed(16.0);
    ASSERT_TRUE(stepUntil([&] { return game->getLevelFailed(); }, 400)) << "the time ran out";
    EXPECT_EQ(failureText(), text("failuretimeout"));
    setSpeed(1.0);
    // Half a second, then the level fades out and the dialog in.
    ASSERT_TRUE(stepUntil([&] { return isShownAndActive("failurewindow"); }, 200));
    EXPECT_TRUE(failureShown());

    click(screens->failureWindow->getRetryButton());
    settle();
    continuePastTip();
    settle();
    EXPECT_FALSE(failureShown());
    EXPECT_FALSE(mapShown()) << "the level plays again";
    EXPECT_FALSE(game->getLevelFailed());
    EXPECT_EQ(game->getMultiLevelFilename(), "lab2");

    key(TEvent::kEscape);
    settle();
    ASSERT_TRUE(isShownAndActive("gamepaused"));
    click(screens->gamePaused->getLevelSelectButton());
    settle();
    EXPECT_TRUE(isShownAndActive("levelselect"));
    EXPECT_TRUE(mapShown());
    EXPECT_TRUE(levelOpen(40, 71));
}

// A win whose save fails (a user folder that cannot be written): the notice
// says so over the map, and the map behind it, after the next start too,
// shows what was saved: nothing, so "lab3" stays locked.
TEST_F(FirstLevelsTest, AWinThatCannotBeSavedIsToldAndTheMapShowsWhatWasSaved) {
    const ReadOnlyFolder readOnly(platform.userDir().path());
    if (!readOnly.held()) GTEST_SKIP() << "no way to make a folder read-only here";
    toTimedMap();
    startLab2();
    testing::internal::CaptureStderr();
    game->getGreyGoo(0)->setActualArea(1e7);
    ASSERT_TRUE(stepUntil([&] { return isShownAndActive("victorywindow"); }, 300)) << "won";
    ASSERT_TRUE(stepUntil([&] { return Screens::instance()->victoryWindow->getContinueButton()->isVisible(); }, 600));
    step(30);
    click(Screens::instance()->victoryWindow->getContinueButton());
    settle();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
    EXPECT_EQ(said.find("the previous file is unchanged"), std::string::npos) << "no previous file was there: " << said;
    EXPECT_TRUE(saveNoticeShown());
    click(saveNotice()->getOkButton());
    settle();
    EXPECT_FALSE(saveNoticeShown()) << "ok closed it";
    ASSERT_TRUE(isShownAndActive("levelselect"));
    ASSERT_TRUE(mapShown());
    EXPECT_TRUE(levelOpen(149, 29)) << "lab2";
    EXPECT_FALSE(levelOpen(40, 71)) << "lab3 opened by a win that was not saved";

    // The next start finds the same.
    restartGame();
    toMainMenu();
    toTimedMap();
    frame();
    ASSERT_TRUE(mapShown());
    EXPECT_FALSE(levelOpen(40, 71));
    EXPECT_TRUE(std::filesystem::is_empty(platform.userDir().path())) << "nothing was written";
}

}  // namespace
