// The level map: the list shown by level type and players, the title, the
// buttons' places, which levels are open, the medals, the chapter pictures,
// the goo's pupils, the way back and the widgets' life.
#include "LevelSelectFixture.h"

#include "play/Cheats.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextButton.h"

namespace {

// Checks the level map against the level catalogue and the progress record: which levels are
// listed and where, which are open, and what is drawn for them. Most tests run a table of cases,
// each setting up results and then calling enter(), which computes the whole screen from the
// record and the all-levels switch; both must therefore be set before it. Cases that need a clean
// start replace the record with a fresh one, but the switch stays on within a test and so is tried
// last. The final test uses no fixture and builds its own platform and manager over an empty data
// root.
str titleText(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

TEST_F(LevelSelectTest, TheListFollowsTheLevelTypeAndPlayersWithEachButtonOnItsMapPlace) {
    const struct {
        int levelType;
        int players;
        // Three players share the two-player list, while an unknown level type gives an empty map.
        const std::vector<LevelDefinition*>* list;  // null: no levels
    } cases[] = {
        {kMain, 1, &catalogue()->mainSingleLevels},  {kMain, 2, &catalogue()->mainTwoLevels},
        {kMain, 3, &catalogue()->mainTwoLevels},     {kBonus, 1, &catalogue()->bonusSingleLevels},
        {kBonus, 2, &catalogue()->bonusTwoLevels},   {2, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.levelType << ", players " << c.players);
        enter(kTimed, c.players, c.levelType);
        const auto& shown = levels->getLevels();
        // This has to stop the test on a mismatch: the loop below indexes the catalogue list by
        // the shown size, and a null list is only left alone because the shown list is then known
        // to be empty.
        ASSERT_EQ(shown.size(), c.list ? c.list->size() : 0u);
        for (size_t i = 0; i < shown.size(); ++i) {
            const LevelDefinition* d = (*c.list)[i];
            const LevelButton& b = *shown[i];
            EXPECT_EQ(b.name, d->name);
            EXPECT_EQ(b.deadly, d->deadly);
            EXPECT_EQ(b.bonus, d->bonus);
            EXPECT_EQ(b.getButton()->getName(), d->name);
            // The catalogue stores the middle of a button and the widget its top-left corner. The
            // picture is 26 pixels wide, so 13 is half of it; lab2 at 149, 29 starts at 136, 16.
            EXPECT_EQ(b.getButton()->getLeft() - levels->getLeft(), d->buttonX - 13) << d->name;
            EXPECT_EQ(b.getButton()->getTop() - levels->getTop(), d->buttonY - 13) << d->name;
        }
    }
    enter(kTimed, 1, kMain);
    ZGUI::GraphicButton* lab2 = buttonOf("lab2");
    EXPECT_EQ(lab2->getLeft() - levels->getLeft(), 136);
    EXPECT_EQ(lab2->getTop() - levels->getTop(), 16);
    EXPECT_EQ(lab2->getPixWidth(), 26) << "the button takes its picture's size";
}

TEST_F(LevelSelectTest, TheTitleNamesTheModeTypeAndPlayers) {
    const struct {
        int timeMode, levelType, players;
        const char* key;  // empty: no title
    } cases[] = {
        {kUntimed, kMain, 1, "levelselectuntimed"},       {kUntimed, kMain, 2, "levelselectuntimed2"},
        {kUntimed, kBonus, 1, "levelselectuntimedbonus"}, {kUntimed, kBonus, 2, "levelselectuntimedbonus2"},
        {kTimed, kMain, 1, "levelselecttimed"},           {kTimed, kMain, 2, "levelselecttimed2"},
        {kTimed, kBonus, 1, "levelselecttimedbonus"},     {kTimed, kBonus, 2, "levelselecttimedbonus2"},
        {2, kMain, 1, ""},                                {kTimed, 2, 1, ""},
        {kTimed, kMain, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        enter(c.timeMode, c.players, c.levelType);
        // An empty key stands for an empty title and is not looked up. Three players get no title
        // although they do get the two-player list.
        EXPECT_EQ(levels->getTitleLabel()->getText(), *c.key ? titleText(c.key) : str());
    }
}

TEST_F(LevelSelectTest, MainLevelsOpenWhenCompletedAndTheFirstUncompletedOne) {
    const auto& main1 = catalogue()->mainSingleLevels;
    const size_t n = main1.size();
    const struct {
        const char* name;
        int timeMode;          // of the screen
        int doneTimeMode;      // of the results; -1 none
        size_t done;           // the first levels completed
        bool allLevels;
        // Index of the first uncompleted level, or -1 when there is none or when the all-levels
        // switch makes the search pointless.
        int firstOpen;
    } cases[] = {
        {"a new profile", kTimed, -1, 0, false, 0},
        {"three timed results", kTimed, kTimed, 3, false, 3},
        {"untimed counts timed results", kUntimed, kTimed, 3, false, 3},
        {"timed does not count untimed results", kTimed, kUntimed, 3, false, 0},
        {"every level completed", kTimed, kTimed, n, false, -1},
        {"another time mode counts nothing", 2, kTimed, 3, false, 0},
        {"the all-levels switch (it stays on: last)", kTimed, -1, 0, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Results of the previous case would otherwise still count.
        LevelProgress::instance()->init(Profiles::instance()->activeProfile, "");
        if (c.doneTimeMode >= 0) complete(c.doneTimeMode, main1, 0, c.done);
        if (c.allLevels && !Cheats::instance()->getAllLevels()) type("pardix");
        enter(c.timeMode, 1, kMain);
        EXPECT_EQ(levels->getFirstOpenLevel(), c.firstOpen);
        const std::vector<bool> open = enabled();
        for (size_t i = 0; i < n; ++i) {
            // Relaxed mode accepts timed results as well as its own, timed mode accepts only timed
            // ones, and any other mode has nothing to match. Three timed results thus complete
            // indices 0 to 2 in both modes.
            const bool completed = c.doneTimeMode >= 0 && i < c.done &&
                                   (c.doneTimeMode == c.timeMode || (c.timeMode == kUntimed && c.doneTimeMode == kTimed));
            // Exactly one level beyond the completed ones is open: after three results, index 3 is
            // open and index 4 locked. A firstOpen of -1 matches no index.
            EXPECT_EQ(open[i], c.allLevels || completed || int(i) == c.firstOpen) << main1[i]->name;
            EXPECT_EQ(levels->getLevels()[i]->completed, completed) << main1[i]->name;
        }
        EXPECT_TRUE(levels->getPlayButton()->isVisible());
    }
}

TEST_F(LevelSelectTest, BonusLevelsOpenWhenAllFourMedalCountsAreMet) {
    // "labcalliper1" needs 10 bronze results or better, "labpaper1" 10 silver,
    // "dinoegg2" 4 gold (all timed, one player).
    const struct {
        const char* name;
        size_t levelsDone;
        double ofGold;  // the times, as a fraction of each level's gold time
        bool calliper, paper, egg;
    } cases[] = {
        {"nothing won", 0, 1.0, false, false, false},
        {"4 golds", 4, 1.0, false, false, true},
        {"9 golds", 9, 1.0, false, false, true},
        {"10 golds", 10, 1.0, true, true, true},
        {"10 results over every medal time", 10, 3.0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelProgress::instance()->init(Profiles::instance()->activeProfile, "");
        // A factor of 3.0 makes every result slower than its bronze time; lab2, for one, takes 105
        // s against 45 s. The levels are completed but add to no medal count.
        complete(kTimed, catalogue()->mainSingleLevels, 0, c.levelsDone, c.ofGold);
        enter(kTimed, 1, kBonus);
        EXPECT_EQ(buttonOf("labcalliper1")->isEnabled(), c.calliper);
        EXPECT_EQ(buttonOf("labpaper1")->isEnabled(), c.paper);
        EXPECT_EQ(buttonOf("dinoegg2")->isEnabled(), c.egg);
        EXPECT_EQ(levels->getFirstOpenLevel(), -1) << "bonus levels are never the first open main level";
        EXPECT_FALSE(levels->getPlayButton()->isVisible());
    }
    // The two-player counts open the two-player list, not the one-player one.
    LevelProgress::instance()->init(Profiles::instance()->activeProfile, "");
    // Ten two-player golds would be enough if the counts of both player numbers were mixed.
    complete(kTimed, catalogue()->mainTwoLevels, 0, 10);
    enter(kTimed, 1, kBonus);
    EXPECT_FALSE(buttonOf("labcalliper1")->isEnabled());

    type("pardix");
    enter(kTimed, 1, kBonus);
    for (bool open : enabled()) EXPECT_TRUE(open) << "the all-levels switch opens locked bonus levels too";
}

TEST_F(LevelSelectTest, AnOpenLevelWithoutAPictureAndAMissingCatalogueEntryStillWork) {
    enter(kTimed, 1, kMain);
    levels->addLevelButton("nosuchlevel", 1, false, false, 0, 0, 0, 0, 400, 100);
    // The reference is good only until the list is rebuilt, so nothing may enter the screen again
    // before the checks end.
    LevelButton& extra = *levels->getLevels().back();
    // Completed with a time, the level must be rated by its time; a level not yet won would get 3
    // anyway. With no catalogue entry its medal times are 0, and 1000 ms is over all of them.
    extra.completed = true;
    extra.bestTime = 1000;
    extra.calculateMedal();
    EXPECT_EQ(extra.medal, 3);
    EXPECT_EQ(extra.goldTime, 0);
}

TEST_F(LevelSelectTest, MedalsRateTimedResultsAndAreDrawnOnlyInTimedMode) {
    const auto& main1 = catalogue()->mainSingleLevels;
    // lab2 gold, lab3 silver, lab4 bronze, lab1 over every medal time.
    const double ofGold[] = {1.0, double(main1[1]->silverSeconds) / main1[1]->goldSeconds,
                             double(main1[2]->bronzeSeconds) / main1[2]->goldSeconds, 3.0};
    // One call per level, since each has its own factor. For lab3 it is 70 / 65 of the gold time,
    // which lands on the silver limit of 70 s itself, so a time equal to the limit must still earn
    // the medal.
    for (size_t i = 0; i < 4; ++i) complete(kTimed, main1, i, i + 1, ofGold[i]);
    complete(kUntimed, main1, 4, 5);

    enter(kTimed, 1, kMain);
    // 0 is gold, 1 silver, 2 bronze and 3 no medal. The last three are lab1 with its slow time, a
    // level won only in relaxed mode and a level not won at all.
    const int expected[] = {0, 1, 2, 3, 3, 3};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(levels->getLevels()[i]->medal, expected[i]) << main1[i]->name;
    const char* cells[] = {"level_medal_gold", "level_medal_silver", "level_medal_bronze"};
    const std::vector<TDrawRecord> frame = tickRecorded();
    std::vector<Drawn> at;
    for (size_t m = 0; m < 3; ++m) {
        const std::vector<Drawn> drawn = drawnCells(frame, cells[m]);
        // One of each in the whole frame also shows that the levels rated 3 draw no medal.
        ASSERT_EQ(drawn.size(), 1u) << cells[m];
        at.push_back(drawn[0]);
    }
    // Each medal lies on its button the same way.
    for (size_t m = 1; m < 3; ++m) {
        ZGUI::GraphicButton* first = levels->getLevels()[0]->getButton();
        ZGUI::GraphicButton* b = levels->getLevels()[m]->getButton();
        // Comparing shifts between buttons leaves out the medal's own offset, which the test does
        // not need to know.
        EXPECT_FLOAT_EQ(at[m].x - at[0].x, float(b->getLeft() - first->getLeft()));
        EXPECT_FLOAT_EQ(at[m].y - at[0].y, float(b->getTop() - first->getTop()));
    }

    // Pressed, the medal moves one pixel right and down with the button.
    ZGUI::GraphicButton* lab2 = levels->getLevels()[0]->getButton();
    const int x = (lab2->getLeft() + lab2->getRight()) / 2, y = (lab2->getTop() + lab2->getBottom()) / 2;
    moveTo(x, y);
    // The update lets the button see the pointer over it before the press arrives.
    tick();
    send({TEvent::kMouseDown, 0, x, y, 0});
    tick();
    ASSERT_EQ(lab2->getState(), ZGUI::buttonDown);
    const std::vector<Drawn> pressed = drawnCells(tickRecorded(), "level_medal_gold");
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_FLOAT_EQ(pressed[0].x, at[0].x + 1);
    EXPECT_FLOAT_EQ(pressed[0].y, at[0].y + 1);
    // Let go away from the button, so that the press does not become a click that starts the
    // level.
    send({TEvent::kMouseUp, 0, levels->getLeft() + 400, levels->getTop() + 80, 0});
    tick();

    // The timed results are still in the record, so only the mode can keep the medals away.
    enter(kUntimed, 1, kMain);
    const std::vector<TDrawRecord> untimed = tickRecorded();
    for (const char* cell : cells) EXPECT_TRUE(drawnCells(untimed, cell).empty()) << cell;
}

TEST_F(LevelSelectTest, ChapterPicturesShowTheChaptersReached) {
    const auto& main1 = catalogue()->mainSingleLevels;
    // The index of a level is also the number of levels before it. Completing that many makes the
    // named level the first open one, and its chapter counts as reached without a win in it. A
    // name not found gives the full size, which would complete every level.
    auto firstOf = [&main1](const char* name) {
        for (size_t i = 0; i < main1.size(); ++i)
            if (main1[i]->name == name) return i;
        return main1.size();
    };
    using C = LevelSelect;
    const struct {
        const char* name;
        int levelType;
        size_t done;  // the first main levels completed (timed)
        // The columns follow the chapter index, not the order of play, which is dino, egypt, rome,
        // japan, future. That is why the Rome row fills the last column before the two in the
        // middle.
        bool shown[C::numChapters];  // dino, egypt, future, japan, rome
    } cases[] = {
        {"a new profile", kMain, 0, {false, false, false, false, false}},
        {"up to the first dinosaur level", kMain, firstOf("dinopart1"), {true, false, false, false, false}},
        {"up to the first Egypt level", kMain, firstOf("egyptpart1"), {true, true, false, false, false}},
        {"up to the first Rome level", kMain, firstOf("romepart1"), {true, true, false, false, true}},
        {"up to the first Japan level", kMain, firstOf("japanpart1"), {true, true, false, true, true}},
        {"up to the first future level", kMain, firstOf("futurepart1"), {true, true, true, true, true}},
        {"bonus levels, nothing won", kBonus, 0, {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelProgress::instance()->init(Profiles::instance()->activeProfile, "");
        complete(kTimed, main1, 0, c.done);
        enter(kTimed, 1, c.levelType);
        for (int i = 0; i < C::numChapters; ++i)
            EXPECT_EQ(levels->getChapterPicture(i)->isVisible(), c.shown[i]) << "chapter " << i;
    }
}

TEST_F(LevelSelectTest, ThePupilsFollowThePointerUpToTwelvePixels) {
    enter(kTimed, 1, kMain);
    // Eye centres from the top-left corner of the screen, as are the pupil positions; the pointer
    // below needs the screen's own position added.
    const ZGUI::Vector2d leftEye(373, 169), rightEye(427, 169);
    const struct {
        // A pupil moves 12 pixels for a distance of 150, in proportion below that and no further
        // above it. At 75 it moves 6 and at 300 still 12. For -30, -40 the distance is 50, so it
        // moves 4, split as -2.4, -3.2.
        int dx, dy;             // the pointer from the left eye
        double leftX, leftY;    // the left pupil from its eye
    } cases[] = {
        {0, 0, 0, 0},      {75, 0, 6, 0},     {0, -75, 0, -6},   {150, 0, 12, 0},
        {0, 300, 0, 12},   {-30, -40, -2.4, -3.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        moveTo(levels->getLeft() + 373 + c.dx, levels->getTop() + 169 + c.dy);
        tick();
        const ZGUI::Vector2d left = levels->getLeftPupil() - leftEye;
        EXPECT_NEAR(left.x, c.leftX, 1e-9);
        EXPECT_NEAR(left.y, c.leftY, 1e-9);
        // The right eye sees the same pointer from 54 pixels further right.
        const ZGUI::Vector2d toPointer(c.dx - 54.0, c.dy);
        const ZGUI::Vector2d right = levels->getRightPupil() - rightEye;
        // Only the length is checked. With the pointer on the left eye the distance is 54, so the
        // right pupil moves 12 x 54 / 150 = 4.32 pixels while the left one rests.
        EXPECT_NEAR(right.getR(), 12.0 * std::min(toPointer.getR() / 150.0, 1.0), 1e-9);
    }
    // Drawn centred on the pupil positions.
    moveTo(levels->getLeft() + 373, levels->getTop() + 169);
    tick();
    const std::vector<Drawn> pupils = drawnCells(tickRecorded(), "level_goo_pupil");
    ASSERT_EQ(pupils.size(), 2u);
    // The difference cancels the picture's size and the screen's position. It also fixes the
    // drawing order, left pupil first.
    EXPECT_FLOAT_EQ(pupils[1].x - pupils[0].x, float(levels->getRightPupil().x - levels->getLeftPupil().x));
    EXPECT_FLOAT_EQ(pupils[1].y - pupils[0].y, float(levels->getRightPupil().y - levels->getLeftPupil().y));
}

TEST_F(LevelSelectTest, BackFadesToTheMainMenuAndTheFadeOutFreesTheMap) {
    enter(kTimed, 1, kMain);
    const size_t children = levels->getChildren().size();
    // Nine fixed widgets and one button for each of the 48 levels. A widget added to the screen
    // changes the first number.
    ASSERT_EQ(children, 9u + 48u);
    levels->calculateScreenState();
    EXPECT_EQ(levels->getChildren().size(), children) << "a rebuild frees the previous widgets first";
    tick();  // the new widgets placed

    // The back button is fetched again here, as the rebuild above freed the earlier one.
    click(levels->getBackButton());
    expectFadeChangeTo(screen("mainmenu"));
    // The menu is already active while the map fades out, so the map must keep its widgets until
    // its own fade is over.
    EXPECT_TRUE(screen("mainmenu")->isAlwaysActive());
    EXPECT_NE(levels->getMapPicture(), nullptr) << "the map stays while it fades";

    // Runs both fades to their end; the map's widgets are freed when its fade-out finishes.
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(levels->isVisible());
    EXPECT_TRUE(levels->getChildren().empty());
    EXPECT_TRUE(levels->getLevels().empty());
    EXPECT_EQ(levels->getMapPicture(), nullptr);
    EXPECT_EQ(levels->getBackButton(), nullptr);
    EXPECT_EQ(levels->getTitleLabel(), nullptr);
    levels->deleteButtonsAndBackground();  // freeing twice does nothing

    enter(kTimed, 1, kMain);
    EXPECT_EQ(levels->getChildren().size(), children) << "rebuilt on entry";
    EXPECT_NE(levels->getMapPicture(), nullptr);
}

}  // namespace

// A data set without the map's pictures: the screen draws none of them and
// still works.
TEST(LevelSelectWithoutPicturesTest, DrawsNoPictureAndStaysUsable) {
    PlatformInit();
    TextEngine::installPlatformHooks();
    TempDir data;  // an empty data root
    {
        // The inner block ends the platform before the temporary directory it reads from is
        // removed.
        TestPlatform platform(data.str());
        ZGUI::Manager::setApplicationCallback(&ZGUICallback);
        ZGUIinit();
        ZGUI::Manager* manager = ZGUI::Manager::instance();
        auto* levels = dynamic_cast<LevelSelect*>(manager->getChild("levelselect"));
        ASSERT_NE(levels, nullptr);
        // With all other windows hidden, any picture in the recorded frame must come from the
        // level select, which is shown again below.
        for (ZGUI::Window* w : manager->getRoot()->getChildren()) w->setVisible(false);
        // A one-second win earns gold on lab2, so a medal would be due for drawing and its missing
        // picture is really put to the test.
        LevelProgress::instance()->setProgressVars(1, "lab2", 1, false, true, 1000);
        levels->setTimeMode(1);
        levels->calculateScreenState();
        levels->setNextLevelToLastAvailable();
        levels->setVisible(true);
        levels->setAlwaysActive(true);
        // The full list appears over an empty data root, so the catalogue does not depend on the
        // data files.
        ASSERT_EQ(levels->getLevels().size(), 48u);
        EXPECT_EQ(levels->getLevels()[0]->medal, 0);
        // The clock is virtual and stands still by itself; this gives the update one frame of
        // time.
        platform.platform()->AdvanceVirtualClock(16);
        manager->update();
        TRenderer::GetInstance()->StartRecording();
        manager->draw();
        for (const TDrawRecord& r : TRenderer::GetInstance()->StopRecording())
            EXPECT_FALSE(r.kind == TDrawRecord::kSprite && r.texture) << "a picture drawn from " << r.texture->GetName();
        levels->buttonReleased(levels->getLevels()[0]->getButton());  // the start fails as the level is missing
        // A failed start must leave the player on the map and not fade to a level that cannot run.
        EXPECT_TRUE(levels->isAlwaysActive());
        // The manager is shut down while the platform still exists, and the callback is cleared
        // afterwards so that it does not reach into later tests.
        ZGUIfini();
        ZGUI::Manager::setApplicationCallback(nullptr);
    }
}
