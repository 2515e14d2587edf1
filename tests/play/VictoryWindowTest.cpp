// The level-won dialog: its layout, the time and the medal, the count-up
// kind by kind at its rates (fast after a press in the box), the grid of
// kinds, and continue leaving for the level select and saving the profile.
#include "VictoryFixture.h"

#include "defs/EatenEntityDefs.h"
#include "front/LevelSelect.h"
#include "platform/TFile.h"
#include "play/EatenEntities.h"
#include "play/VictoryWindow.h"
#include "state/LevelDefinition.h"
#include "state/LevelDefinitions.h"
#include "state/SavedFile.h"
#include "world/ElementEntity.h"
#include "zgui/media/Font.h"
#include "world/ParticleEngine.h"
#include "world/ParticleOverlay.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextButton.h"

#include <filesystem>

namespace {

TEST_F(VictoryWindowTest, LayoutAndDecoration) {
    // Runs the way in to its end, so that the places are read from a dialog at rest. An empty list
    // is enough, as no grid is checked here.
    win({});
    expectCentred(victory, 400, 530);
    expectGooSeed(victory, 9780);
    EXPECT_EQ(victory->getTitle(), text("victorywindowtitle"));
    ZGUI::Window* button = victory->getContinueButton();
    EXPECT_EQ(fromRight(victory, button), 30);
    EXPECT_EQ(fromBottom(victory, button), 30);
    EXPECT_EQ(button->getPixWidth(), 100);
    // Offsets are from the dialog's own left and top edges, so they hold wherever the dialog is
    // centred.
    struct Place {
        ZGUI::Window* widget;
        int left, top;
    };
    const Place places[] = {
        {.widget = victory->getTimeLabel(), .left = 120, .top = 65},
        {.widget = victory->getTotalCountLabel(), .left = 120, .top = 90},
        {.widget = victory->getMedalGraphic(), .left = 175, .top = 61},
    };
    for (const Place& p : places) {
        EXPECT_EQ(fromLeft(victory, p.widget), p.left);
        EXPECT_EQ(fromTop(victory, p.widget), p.top);
    }
    ZGUI::Window* box = victory->getEatenBox();
    EXPECT_EQ(fromTop(victory, box), 110);
    EXPECT_EQ(box->getPixWidth(), 340);
    EXPECT_EQ(box->getPixHeight(), 340);
    // Equal margins centre the box: 400 less 340 leaves 30 pixels on either side.
    EXPECT_EQ(fromLeft(victory, box), fromRight(victory, box));
    EXPECT_TRUE(manager->getFillBack()) << "black around the dialog while it shows";
}

TEST_F(VictoryWindowTest, TimeTextAndMedal) {
    LevelDefinitions* catalogue = LevelDefinitions::instance();
    ASSERT_FALSE(catalogue->mainSingleLevels.empty());
    const LevelDefinition* def = catalogue->mainSingleLevels.front();
    // The limits are read from the level's definition in seconds and turned into milliseconds, so
    // the cases follow the shipped data.
    const int gold = def->goldSeconds * 1000, silver = def->silverSeconds * 1000, bronze = def->bronzeSeconds * 1000;
    // The cases step a few milliseconds past one limit and expect the next medal, which works only
    // if the three limits differ and climb.
    ASSERT_LT(gold, silver);
    ASSERT_LT(silver, bronze);
    struct Case {
        const char* what;
        int timeMs;
        const char* level;  // null: the catalogued one
        int timeMode;
        const char* cell;  // null: no medal
    };
    // Times are compared as shown, rounded to hundredths: 4 ms over gold rounds back to the limit,
    // 5 ms rounds up to the next hundredth and loses it. The unknown level gets a time of 3 ms, so
    // that its missing medal can't be put down to slowness.
    const Case cases[] = {
        {.what = "gold at equality", .timeMs = gold, .level = nullptr, .timeMode = 1, .cell = "level_medal_gold"},
        {.what = "gold within the hundredth", .timeMs = gold + 4, .level = nullptr, .timeMode = 1,
         .cell = "level_medal_gold"},
        {.what = "a hundredth slower: silver", .timeMs = gold + 5, .level = nullptr, .timeMode = 1,
         .cell = "level_medal_silver"},
        {.what = "silver", .timeMs = silver, .level = nullptr, .timeMode = 1, .cell = "level_medal_silver"},
        {.what = "bronze", .timeMs = bronze, .level = nullptr, .timeMode = 1, .cell = "level_medal_bronze"},
        {.what = "slower than bronze", .timeMs = bronze + 10, .level = nullptr, .timeMode = 1, .cell = nullptr},
        {.what = "untimed", .timeMs = gold, .level = nullptr, .timeMode = 0, .cell = nullptr},
        {.what = "a level the catalogue lacks", .timeMs = 3, .level = "nosuchlevel", .timeMode = 1, .cell = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        victory->setLevelTime(c.timeMs, c.level ? c.level : def->name, def->numPlayers, def->deadly, c.timeMode);
        ZGUI::Graphic* medal = victory->getMedalGraphic();
        // The cases share one dialog, so the one slower than bronze also shows that the bronze
        // medal of the case before it is taken away.
        if (c.cell) {
            ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(c.cell);
            ASSERT_NE(pair, nullptr) << c.cell << " ships with the data set";
            EXPECT_EQ(medal->getImageMap(), pair->getImageMap());
            EXPECT_EQ(medal->getCell(), pair->getCell());
        } else {
            EXPECT_EQ(medal->getImageMap(), nullptr);
        }
    }
    // 59995 ms rounds up to 60.00 seconds, and the carry has to reach the minutes: 1:00.00, not
    // 0:60.00.
    const struct {
        int ms;
        const char* shown;
    } times[] = {{65340, "1:05.34"}, {59995, "1:00.00"}, {0, "0:00.00"}};
    for (const auto& t : times) {
        victory->setLevelTime(t.ms, "fixturelevel", 1, false, 0);
        EXPECT_EQ(victory->getTimeLabel()->getText(), t.shown) << t.ms;
    }
    EXPECT_EQ(victory->getLevelName(), "fixturelevel");
}

// A time of ten minutes or more, up to an hour's, would run under the medal
// at its usual place: the medal moves right of the time; a shorter one
// leaves it there.
TEST_F(VictoryWindowTest, TheMedalStandsClearOfALongTime) {
    win({});
    const LevelDefinition* def = LevelDefinitions::instance()->mainSingleLevels.front();
    ZGUI::Font* font = victory->getTimeLabel()->getFont();
    ASSERT_NE(font, nullptr);
    // 599990 ms is 9:59.99, the last time under ten minutes; 664860 is 11:04.86 and 3599990 is
    // 59:59.99, the last under an hour.
    for (const int timeMs : {def->goldSeconds * 1000, 599990, 664860, 3599990}) {
        SCOPED_TRACE(timeMs);
        // Timed, so that a medal shows where the time earns one.
        victory->setLevelTime(timeMs, def->name, 1, false, 1);
        // Lets the dialog update once with the new time before the medal's place is read.
        tick();
        if (timeMs < 600000) {
            EXPECT_EQ(fromLeft(victory, victory->getMedalGraphic()), 175) << "its usual place";
        }
        // The right edge of the text itself, from its width in the label's font; the label's own
        // width might differ from it.
        const int timeRight = fromLeft(victory, victory->getTimeLabel()) +
                              font->getStringWidth(victory->getTimeLabel()->getText());
        EXPECT_GE(fromLeft(victory, victory->getMedalGraphic()), timeRight + 1);
        EXPECT_GE(fromLeft(victory, victory->getMedalGraphic()), 175) << "never left of its usual place";
        EXPECT_EQ(fromTop(victory, victory->getMedalGraphic()), 61);
    }
}

TEST_F(VictoryWindowTest, EachKindCountsAtItsRateAfterItsPause) {
    // The seconds are the pause of 0.2 plus the number over the rate: 1000 at 500 a second take
    // 2.2, and 50000 at 10000 take 5.2. A larger kind counts faster, so that it doesn't take
    // proportionally longer.
    const struct {
        int num;
        double rate;
        double seconds;  // the pause and the count
        const char* total;
    } cases[] = {
        {.num = 5, .rate = 30.0, .seconds = 0.2 + 5.0 / 30.0, .total = "5"},  // the first one at once
        {.num = 1000, .rate = 500.0, .seconds = 2.2, .total = "1,000"},
        {.num = 50000, .rate = 10000.0, .seconds = 5.2, .total = "50,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        win({{0, c.num}});
        EXPECT_EQ(totalText(), "0") << "counting starts at the end of the way in";
        EXPECT_TRUE(victory->isCounting());
        // The helper counts whole ticks of 0.016 s and gives up after 2000 of them, 32 seconds,
        // far beyond the longest case here.
        const double seconds = secondsToCountKind();
        // The first entity may count in the update the pause ends.
        EXPECT_GE(seconds, c.seconds - 1.0 / c.rate - 2 * kTick);
        // Two ticks of slack, since the pause and the count can each end only on an update.
        EXPECT_LE(seconds, c.seconds + 2 * kTick);
        EXPECT_DOUBLE_EQ(victory->getCountRate(), c.rate);
        EXPECT_TRUE(victory->isCountDone());
        EXPECT_FALSE(victory->isCounting());
        EXPECT_EQ(victory->getTotalCount(), c.num);
        EXPECT_EQ(totalText(), c.total);
        // Closes the dialog, so that the next case opens it afresh and starts its count from zero.
        victory->setAlwaysActive(false);
        victory->setVisible(false);
    }
}

TEST_F(VictoryWindowTest, KindsCountInListOrderAndTheTotalClimbs) {
    win({{0, 5}, {1, 7}});
    // 16 ticks are 0.256 s: the pause takes 0.2, and the rest at 30 a second counts one or two of
    // the five.
    tick(16);
    EXPECT_EQ(victory->getCurrentKind(), 0);
    const int partway = victory->getTotalCount();
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 5);
    // No kind came before this one, so its own count and the total must agree.
    EXPECT_EQ(victory->getCurrentKindShown(), partway);
    secondsToCountKind();
    EXPECT_EQ(victory->getCurrentKind(), 1);
    // Exactly 5: the second kind starts with a pause of its own, so no part of it is counted in
    // the update that ends the first.
    EXPECT_EQ(victory->getTotalCount(), 5);
    secondsToCountKind();
    EXPECT_TRUE(victory->isCountDone());
    EXPECT_EQ(victory->getTotalCount(), 12);
}

TEST_F(VictoryWindowTest, APressInTheBoxSpeedsUpTheRestUntilTheNextVictory) {
    win({{0, 5}, {1, 20000}, {2, 3}});
    // 0.032 s, still within the first kind's pause, so that all three kinds are left to be sped
    // up.
    tick(2);
    // A press outside the box changes nothing.
    clickAt(victory->getLeft() + 5, victory->getTop() + 70);
    EXPECT_FALSE(victory->isFastCount());
    click(victory->getEatenBox());
    EXPECT_TRUE(victory->isFastCount());
    EXPECT_DOUBLE_EQ(victory->getKindPause(), 0.001);
    // Every kind waits 0.001 s and counts at n / 0.02 per second, at least
    // 3,000 and at most 1,000,000: 20,000 within two updates, so the three
    // kinds within a few.
    int ticks = 0;
    // The limit of 100 keeps a stalled count from hanging the test. At 20000 / 0.02, a million a
    // second, one tick is worth 16000, so the middle kind needs two; the kinds of 5 and 3 would
    // get 250 and 150 a second and are raised to 3000.
    while (!victory->isCountDone() && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_LE(ticks, 6);
    EXPECT_DOUBLE_EQ(victory->getCountRate(), 3000.0) << "the last kind, of 3, at the lowest fast rate";
    // 5 + 20000 + 3. Two steps of 16000 would overshoot the middle kind, so this also shows that a
    // step stops at the kind's number.
    EXPECT_EQ(victory->getTotalCount(), 20008);

    victory->setAlwaysActive(false);
    victory->setVisible(false);
    // A second win in the same dialog must put back the slow pause and rate; 1000 then take 2.2
    // seconds again.
    win({{0, 1000}});
    EXPECT_FALSE(victory->isFastCount());
    EXPECT_DOUBLE_EQ(victory->getKindPause(), 0.2);
    EXPECT_NEAR(secondsToCountKind(), 2.2, 2 * kTick);
}

TEST_F(VictoryWindowTest, NothingEatenIsDoneAtOnce) {
    win({});
    EXPECT_TRUE(victory->isCountDone());
    EXPECT_FALSE(victory->isCounting());
    EXPECT_EQ(totalText(), "0");
    // Taken after the way in, so that the five ticks that follow have only the idle dialog to
    // answer for.
    const int particles = ParticleOverlay::ofManager()->getNumActive();
    tick(5);
    EXPECT_EQ(ParticleOverlay::ofManager()->getNumActive(), particles);
}

TEST_F(VictoryWindowTest, GridLayout) {
    // Up to 100 kinds the grid is the smallest square that holds them: 17 no longer fit 4 by 4 and
    // get 5 by 5. A cell is 320 over the longer side, rounded down, so 3 columns give 106. The
    // last case is not square: 19 rows of 20 hold 380, enough for 370.
    const struct {
        int kinds, rows, cols, cell;
    } cases[] = {
        {1, 1, 1, 320},  {2, 2, 2, 160},  {4, 2, 2, 160},   {5, 3, 3, 106},   {9, 3, 3, 106},
        {10, 4, 4, 80},  {17, 5, 5, 64},  {26, 6, 6, 53},   {37, 7, 7, 45},   {50, 8, 8, 40},
        {65, 9, 9, 35},  {82, 10, 10, 32}, {100, 10, 10, 32}, {370, 19, 20, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        const VictoryWindow::GridLayout g = VictoryWindow::gridLayout(c.kinds);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.cols, c.cols);
        EXPECT_EQ(g.cell, c.cell);
        EXPECT_GE(g.rows * g.cols, c.kinds);
    }
    // With no kinds there is no side to divide by, and the cell size comes out as 0.
    EXPECT_EQ(VictoryWindow::gridLayout(0).cell, 0);
}

// The window's own drawing hook: a counted kind's prototype draws its
// picture, in its colour, at the middle of its grid cell.
TEST_F(VictoryWindowTest, ACountedKindDrawsItsPrototypesPicture) {
    auto prototype = std::make_shared<ElementEntity>();
    prototype->setImageName("eatendisplay_background");
    prototype->setColour(ZGUI::Colour(0.25f, 0.5f, 0.75f, 1.0f));
    // The catalogue is shared by the whole game and a kind is known by its position in it, so the
    // test's kind goes at the end and leaves the other indices alone.
    auto& catalogue = EatenEntityDefs::instance()->eatenEntityDefs;
    catalogue.push_back(std::make_shared<EatenEntityDef>(prototype, "fixturekind"));
    const int index = int(catalogue.size()) - 1;
    win({{index, 3}});
    secondsToCountKind();
    ASSERT_TRUE(victory->isCountDone());
    // The kind's particles share its colour; the picture is the one at the
    // cell's middle (one kind: the middle of the box).
    int drawn = 0;
    ZGUI::Window* box = victory->getEatenBox();
    for (const TDrawRecord& r : tickRecorded()) {
        // Also guards the reads of corners 0 and 2 below, which exist only if the sprite has its
        // four vertices.
        if (r.kind != TDrawRecord::kSprite || r.vertices.size() != 4) continue;
        const TColor32 c = r.vertices[0].color;
        // The prototype's colour in bytes, with the fraction cut off: 0.25, 0.5 and 0.75 of 255
        // are 63.75, 127.5 and 191.25.
        if (c.Red() != 63 || c.Green() != 127 || c.Blue() != 191) continue;
        // Corners 0 and 2 lie opposite each other, so their mean is the sprite's centre whatever
        // its size.
        const float cx = (r.vertices[0].pos.x + r.vertices[2].pos.x) / 2;
        const float cy = (r.vertices[0].pos.y + r.vertices[2].pos.y) / 2;
        // Adds 1 for a sprite within two pixels of the box's middle both ways, which sorts out
        // particles of the same colour elsewhere.
        drawn += std::abs(cx - (box->getLeft() + box->getRight()) / 2.0) < 2 &&
                 std::abs(cy - (box->getTop() + box->getBottom()) / 2.0) < 2;
    }
    EXPECT_GE(drawn, 1);
    catalogue.pop_back();
}

TEST_F(VictoryWindowTest, AKindOutsideTheCatalogueShowsOnlyItsCount) {
    // Index -1 has no definition behind it. A real kind follows, to show that the count goes on
    // past the unknown one.
    win({{-1, 4}, {0, 2}});
    ParticleEngine* engine = ParticleOverlay::ofManager();
    const int before = engine->getNumActive();
    secondsToCountKind();
    EXPECT_EQ(victory->getTotalCount(), 4);
    EXPECT_EQ(engine->getNumActive(), before) << "no prototype, no colour: no particles";
    secondsToCountKind();
    EXPECT_TRUE(victory->isCountDone());
}

TEST_F(VictoryWindowTest, ContinueInAnyStateLeavesForTheLevelSelectAndSaves) {
    std::vector<std::string> written;
    // Reads are reported too and are left out, so that the list holds just the saves, in their
    // order.
    SavedFile::setObserver([&](const str& path, bool isWrite) {
        if (isWrite) written.push_back(path);
    });
    // Clears the observer however the test ends, also when an assertion returns early, because the
    // lambda refers to the local list. Declared after that list, it is destroyed before it.
    struct Unobserve {
        ~Unobserve() { SavedFile::setObserver({}); }
    } unobserve;
    // The three states of a count of 1000, which takes 2.2 s: still in the pause, partway at 0.32
    // s, and long finished at 6.4 s.
    for (int ticksFirst : {0, 20, 400}) {
        SCOPED_TRACE(ticksFirst);
        win({{0, 1000}});
        tick(ticksFirst);
        auto* levelSelect = screenAs<LevelSelect>("levelselect");
        ASSERT_NE(levelSelect, nullptr);
        // The round before left the level select shown and active; switched off here, it can only
        // be active below because of this click.
        levelSelect->setVisible(false);
        levelSelect->setAlwaysActive(false);

        // Drops what was saved before the click, such as by the previous round.
        written.clear();
        click(victory->getContinueButton());
        // Checked before any tick, so the click itself has to stop the count and not the end of
        // the way out.
        EXPECT_FALSE(victory->isCounting());
        // The two transitions form a chain: the dialog's way out comes first, and the way in that
        // follows it belongs to the level select.
        const ZGUI::Transition* out = victory->getTransition();
        expectTransition(out, ZGUI::transitionFadeOut, ZGUI::transitionSlideTo, 90.0, 0.25);
        expectTransition(out->getNextTransition(), ZGUI::transitionFadeIn, 0, 0.0, 0.25);
        EXPECT_EQ(out->getNextWindow(), levelSelect);
        EXPECT_TRUE(levelSelect->isAlwaysActive());
        EXPECT_EQ(levelSelect->getLevels().size(), 48u) << "the map is built for the main levels of one player";
        EXPECT_EQ(levelSelect->getPlayTarget(), -1) << "a level the catalogue lacks leaves the play target";
        // The eaten totals first, then the progress, both of the active profile.
        ASSERT_EQ(written.size(), 2u);
        EXPECT_TRUE(written[0].ends_with("ea.xml")) << written[0];
        EXPECT_TRUE(written[1].ends_with("pr.xml")) << written[1];
        // Both endings are six characters long, so cutting them off leaves the part that names the
        // profile, which must be the same.
        EXPECT_EQ(written[0].substr(0, written[0].size() - 6), written[1].substr(0, written[1].size() - 6));
        for (const std::string& path : written) EXPECT_TRUE(std::filesystem::exists(TFile::ResolvePath(path))) << path;

        const int stopped = victory->getTotalCount();
        // Plays the chain to its end. In the round of 20 ticks, a count still running would have
        // climbed meanwhile.
        settle();
        EXPECT_EQ(victory->getTotalCount(), stopped) << "the count stopped where it was";
        EXPECT_TRUE(isShownAndActive("levelselect"));
        EXPECT_FALSE(victory->isVisible());
    }
}

}  // namespace
