// The panel in the middle of the map (a locked bonus level's requirement,
// a level's name and times, the relaxed mode's completed mark), the flash on
// the play target and the level buttons' hover text.
#include "LevelSelectFixture.h"

#include "front/GraphicButtonHoverText.h"
#include "play/Cheats.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"

#include <algorithm>

namespace {

// Checks what the level select shows beside its map: the panel for the level under the pointer,
// the pulsing glow on the play target and the text above a hovered button. Results go into the
// progress record first, then enter() builds the screen from them, so a result recorded later
// would not be seen until the next enter(). The panel tests then point at a button, which also
// runs two updates, and compare a snapshot of the widgets. The glow and hover text tests look at
// recorded draw calls instead.
str text(const str& key, const str& a1 = "", const str& a2 = "") {
    return ZGUI::StringTable::instance()->getString(key, a1, a2);
}

class LevelPanelTest : public LevelSelectTest {
protected:
    // What the panel shows: the texts and which parts are visible.
    struct Panel {
        str name, best, gold, silver, bronze, unlock;
        // captionsShown is true only when all eight time widgets are visible, so false may still
        // mean that some of them show. Use nothingTimedShown() to prove them all hidden.
        bool nameShown, completedShown, unlockShown, captionsShown;
    };
    // Reads the live widgets without null checks, so call it only between enter() and the end of a
    // fade-out, which frees them.
    Panel panel() const {
        auto shown = [](ZGUI::Window* w) { return w->isVisible(); };
        return {.name = levels->getLevelNameLabel()->getText(),
                .best = levels->getBestTimeValue()->getText(),
                .gold = levels->getGoldValue()->getText(),
                .silver = levels->getSilverValue()->getText(),
                .bronze = levels->getBronzeValue()->getText(),
                .unlock = levels->getUnlockText()->getText(),
                .nameShown = shown(levels->getLevelNameLabel()),
                .completedShown = shown(levels->getCompletedLabel()),
                .unlockShown = shown(levels->getUnlockText()),
                .captionsShown = shown(levels->getBestTimeCaption()) && shown(levels->getGoldCaption()) &&
                                 shown(levels->getSilverCaption()) && shown(levels->getBronzeCaption()) &&
                                 shown(levels->getBestTimeValue()) && shown(levels->getGoldValue()) &&
                                 shown(levels->getSilverValue()) && shown(levels->getBronzeValue())};
    }
    bool nothingTimedShown() const {
        for (ZGUI::Window* w : std::initializer_list<ZGUI::Window*>{
                 levels->getBestTimeCaption(), levels->getBestTimeValue(), levels->getGoldCaption(),
                 levels->getGoldValue(), levels->getSilverCaption(), levels->getSilverValue(),
                 levels->getBronzeCaption(), levels->getBronzeValue()})
            if (w->isVisible()) return false;
        return true;
    }
};

TEST_F(LevelPanelTest, ALockedBonusLevelShowsTheMedalsItNeedsAgainstThoseWon) {
    // Four gold results: 4 gold, 4 silver or better, 4 bronze or better.
    complete(kTimed, catalogue()->mainSingleLevels, 0, 4);
    // With four golds, each medal count stands at 4. The made-up rows miss two counts at once and
    // fix which one is told: gold before bronze (4 of 6, not 4 of 10), and silver before bronze (4
    // of 7).
    const struct {
        const char* level;
        int gold, silver, bronze;  // needed; a made-up level when any is given
        const char* key;
        const char* has;
        const char* needs;
    } cases[] = {
        {"labcalliper1", 0, 0, 0, "unlockrequirebronze", "4", "10"},
        {"labpaper1", 0, 0, 0, "unlockrequiresilver", "4", "10"},
        {"gold and bronze", 6, 0, 10, "unlockrequiregold", "4", "6"},
        {"silver and bronze", 0, 7, 10, "unlockrequiresilver", "4", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        enter(kTimed, 1, kBonus);
        // The button is added after enter(), because entering rebuilds the list and would drop it;
        // the next case's enter() removes it the same way. The counts are passed as bronze,
        // silver, gold, the reverse of the table's columns.
        if (c.gold + c.silver + c.bronze > 0)
            levels->addLevelButton(c.level, 1, false, true, 0, c.bronze, c.silver, c.gold, 400, 100);
        tick();  // placed by the update
        pointAt(c.level);
        const Panel p = panel();
        EXPECT_TRUE(p.unlockShown);
        EXPECT_EQ(p.unlock, text(c.key, c.has, c.needs));
        EXPECT_FALSE(p.nameShown);
        EXPECT_FALSE(p.completedShown);
        EXPECT_TRUE(nothingTimedShown());
    }
    // Opened by the all-levels switch, the level still tells what it needs.
    type("pardix");
    // Which buttons are enabled is worked out on entry, so the switch needs a new entry to take
    // effect. The record is unchanged, hence still 4 of 10.
    enter(kTimed, 1, kBonus);
    ASSERT_TRUE(buttonOf("labcalliper1")->isEnabled());
    pointAt("labcalliper1");
    EXPECT_TRUE(panel().unlockShown);
    EXPECT_EQ(panel().unlock, text("unlockrequirebronze", "4", "10"));
}

TEST_F(LevelPanelTest, TimedModeShowsTheNameTheBestTimeAndTheMedalTimes) {
    // 33456 ms is 33.456 s, which must be rounded to 0:33.46 and not cut to 0:33.45.
    LevelProgress::instance()->setProgressVars(kTimed, "lab2", 1, false, true, 33456);
    enter(kTimed, 1, kMain);
    const struct {
        const char* level;
        const char* best;
    } cases[] = {
        {"lab2", "0:33.46"},  // lab2: gold 35, silver 38, bronze 45 s
        {"lab3", "-"},        // open, not yet won: gold 65, silver 70, bronze 85 s
    };
    // Row i belongs to cases[i], so both tables must keep the same order and length.
    const char* medals[][3] = {{"0:35.00", "0:38.00", "0:45.00"}, {"1:05.00", "1:10.00", "1:25.00"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].level);
        pointAt(cases[i].level);
        const Panel p = panel();
        EXPECT_TRUE(p.nameShown);
        EXPECT_EQ(p.name, LevelSelect::getLevelDisplayName(cases[i].level, false, false, 1));
        // The name sits at 2 here and at 35 in relaxed mode, so the label has to be moved when the
        // mode changes.
        EXPECT_EQ(levels->getLevelNameLabel()->getPixPosY(), 2);
        EXPECT_TRUE(p.captionsShown);
        EXPECT_EQ(p.best, cases[i].best);
        EXPECT_EQ(p.gold, medals[i][0]);
        EXPECT_EQ(p.silver, medals[i][1]);
        EXPECT_EQ(p.bronze, medals[i][2]);
        EXPECT_FALSE(p.completedShown);
        EXPECT_FALSE(p.unlockShown);
    }
    pointAtNothing();
    const Panel p = panel();
    EXPECT_FALSE(p.nameShown);
    EXPECT_TRUE(nothingTimedShown());
    EXPECT_FALSE(p.completedShown);
    EXPECT_FALSE(p.unlockShown);
}

TEST_F(LevelPanelTest, RelaxedModeMarksOnlyARelaxedWinCompleted) {
    // The timed win on lab2 counts towards opening levels in relaxed mode, which is why lab2 can
    // be pointed at and lab4 is open as the first uncompleted level. It must not earn the
    // completed mark, though.
    LevelProgress::instance()->setProgressVars(kTimed, "lab2", 1, false, true, 33456);
    LevelProgress::instance()->setProgressVars(kUntimed, "lab3", 1, false, true, 50000);
    enter(kUntimed, 1, kMain);
    const struct {
        const char* level;
        bool completedShown;
    } cases[] = {{"lab2", false}, {"lab3", true}, {"lab4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(buttonOf(c.level)->isEnabled());
        pointAt(c.level);
        const Panel p = panel();
        EXPECT_TRUE(p.nameShown);
        EXPECT_EQ(p.name, LevelSelect::getLevelDisplayName(c.level, false, false, 1));
        EXPECT_EQ(levels->getLevelNameLabel()->getPixPosY(), 35);
        EXPECT_EQ(p.completedShown, c.completedShown);
        EXPECT_TRUE(nothingTimedShown());
        EXPECT_FALSE(p.unlockShown);
    }
    pointAtNothing();
    EXPECT_FALSE(panel().nameShown);
    EXPECT_FALSE(panel().completedShown);
}

TEST_F(LevelPanelTest, DuringTheFadeOutThePanelKeepsWhatItShowed) {
    enter(kTimed, 1, kMain);
    pointAt("lab2");
    ASSERT_TRUE(panel().nameShown);
    // The release is handed to the screen directly, because a real click would first move the
    // pointer off lab2 and change the panel. The two updates that follow take about 0.03 s, well
    // inside the 0.25 s fade-out, so the widgets still exist.
    levels->buttonReleased(levels->getBackButton());
    pointAtNothing();
    EXPECT_TRUE(panel().nameShown);
    EXPECT_EQ(panel().name, LevelSelect::getLevelDisplayName("lab2", false, false, 1));
}

TEST_F(LevelPanelTest, TheFlashRisesAndFallsInASecondOfGameTimeAndRestartsOnAFadeIn) {
    enter(kTimed, 1, kMain);
    // The flash changes by twice the frame time, 0.032 a tick. After 31 ticks it is at 0.992, so
    // the 32nd reaches the top; up and down together take 64 ticks, or 1.024 s.
    const double step = 2 * ZGUI::Timer::instance()->getDeltaT();
    // From the bottom to the top and back.
    while (levels->getFlashLevel() > 0.0) tick();
    ASSERT_TRUE(levels->isFlashRising());
    int up = 0;
    for (; levels->getFlashLevel() < 1.0; ++up) tick();
    EXPECT_EQ(up, 32) << "1 / (2 x 0.016 s) steps up";
    EXPECT_FALSE(levels->isFlashRising());
    int down = 0;
    for (; levels->getFlashLevel() > 0.0; ++down) tick();
    EXPECT_EQ(down, 32);
    EXPECT_TRUE(levels->isFlashRising());

    // Every frame of a fade-in starts the flash again from 0.
    levels->setTransition(ScreenParts::make(ZGUI::transitionFadeIn, 0.25));
    // Five ticks are 0.08 s, so the 0.25 s fade-in is still running at each check. The level is
    // reset and then raised once per tick, so it reads one step each time.
    for (int i = 0; i < 5; ++i) {
        tick();
        EXPECT_NEAR(levels->getFlashLevel(), step, 1e-12);
        EXPECT_TRUE(levels->isFlashRising());
    }
    // The fade-in has to end first, as the flash cannot climb beyond one step while it is being
    // reset.
    settle();

    // A fade-out lets it fall to 0, where it stays.
    while (levels->getFlashLevel() < 0.5) tick();
    levels->setTransition(ScreenParts::make(ZGUI::transitionFadeOut, 1.0));
    double last = levels->getFlashLevel();
    // Falling from about 0.5 takes some 16 ticks; the rest of the 40 show that it does not rise
    // again. They cover 0.64 s, so the 1 s fade-out is still running at the end.
    for (int i = 0; i < 40; ++i) {
        tick();
        EXPECT_LE(levels->getFlashLevel(), last);
        last = levels->getFlashLevel();
    }
    EXPECT_EQ(last, 0.0);
}

TEST_F(LevelPanelTest, TheGlowLiesOnThePlayTargetAtTheFlashTimesTheOpacity) {
    enter(kTimed, 1, kMain);
    // The fade-in holds the flash near 0, so a few ticks let it grow to an alpha clearly above 0.
    tick(5);
    std::vector<TDrawRecord> frame = tickRecorded();
    std::vector<Drawn> glow = drawnCells(frame, "level_button_active_glow");
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_FLOAT_EQ(glow[0].alpha, float(levels->getFlashLevel()));
    EXPECT_GT(glow[0].alpha, 0.0f);

    levels->setNextLevelAfter("lab2");  // onto lab3
    tick(3);
    glow = drawnCells(tickRecorded(), "level_button_active_glow");
    ASSERT_EQ(glow.size(), 1u);
    const Drawn atLab3 = glow[0];
    levels->setNextLevelAfter("lab3");  // onto lab4
    glow = drawnCells(tickRecorded(), "level_button_active_glow");
    ASSERT_EQ(glow.size(), 1u);
    // Only the shift between two targets is compared, because the glow's corner need not match the
    // button's corner.
    EXPECT_FLOAT_EQ(glow[0].x - atLab3.x, float(buttonOf("lab4")->getLeft() - buttonOf("lab3")->getLeft()));
    EXPECT_FLOAT_EQ(glow[0].y - atLab3.y, float(buttonOf("lab4")->getTop() - buttonOf("lab3")->getTop()));

    // Half faded, the glow is half as strong.
    levels->setOpacitySelf(0.5);
    tick();
    glow = drawnCells(tickRecorded(), "level_button_active_glow");
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_NEAR(glow[0].alpha, 0.5 * levels->getFlashLevel(), 1e-6);
    levels->setOpacitySelf(1.0);

    enter(kTimed, 1, kBonus);
    EXPECT_TRUE(drawnCells(tickRecorded(), "level_button_active_glow").empty()) << "no target, no glow";
}

// Text drawn in a colour inside a rectangle of the screen.
bool inkIn(const std::vector<TDrawRecord>& frame, uint8_t grey, float left, float top, float right, float bottom,
           float* minX = nullptr, float* minY = nullptr) {
    bool found = false;
    // The minima start at the right and bottom edges, so when nothing is found the caller gets
    // those edges back and not a position of any text.
    float mx = right, my = bottom;
    for (const TDrawRecord& r : frame) {
        // Text is recorded as untextured lines, so sprites and textured lines are skipped. Only
        // vertices are tested: a line crossing the rectangle with both ends outside does not
        // count.
        if (r.kind != TDrawRecord::kLines || r.texture) continue;
        for (const TTransformedLitVert& v : r.vertices) {
            if (v.color.Red() != grey || v.color.Green() != grey || v.color.Blue() != grey) continue;
            if (v.pos.x < left || v.pos.x > right || v.pos.y < top || v.pos.y > bottom) continue;
            found = true;
            mx = std::min(mx, v.pos.x);
            my = std::min(my, v.pos.y);
        }
    }
    if (minX) *minX = mx;
    if (minY) *minY = my;
    return found;
}

TEST_F(LevelPanelTest, AHoverTextIsWrittenAboveTheButtonOnlyWhileHoveredOrPressed) {
    enter(kTimed, 1, kMain);
    auto* lab2 = dynamic_cast<GraphicButtonHoverText*>(buttonOf("lab2"));
    ASSERT_NE(lab2, nullptr);
    EXPECT_EQ(lab2->getHoverText(), "") << "the map's buttons have no hover text";
    // Above the button, where nothing else writes.
    const float left = float(lab2->getLeft() - 60), right = float(lab2->getRight() + 60);
    const float top = float(lab2->getTop() - 40), bottom = float(lab2->getTop());
    // Sets the state by hand and draws the button alone. No update runs in between that could set
    // the state from the pointer, and no other widget can leave ink in the rectangle.
    auto frameWith = [&](int state) {
        lab2->setState(state);
        TRenderer::GetInstance()->StartRecording();
        lab2->draw();
        return TRenderer::GetInstance()->StopRecording();
    };
    EXPECT_FALSE(inkIn(frameWith(ZGUI::buttonOver), 255, left, top, right, bottom)) << "an empty text writes nothing";

    lab2->setHoverText("Go!");
    const struct {
        int state;
        bool written;
    } cases[] = {{ZGUI::buttonUp, false},
                 {ZGUI::buttonOver, true},
                 {ZGUI::buttonDown, true},
                 {ZGUI::buttonDisabled, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const std::vector<TDrawRecord> frame = frameWith(c.state);
        float whiteX = 0, whiteY = 0, blackX = 0, blackY = 0;
        EXPECT_EQ(inkIn(frame, 255, left, top, right, bottom, &whiteX, &whiteY), c.written);
        // The rectangle is one pixel larger to the right and below, so that the shifted shadow
        // fits wherever the white text does.
        EXPECT_EQ(inkIn(frame, 0, left, top, right + 1, bottom + 1, &blackX, &blackY), c.written);
        // Without text the minima are just the rectangle edges, right and right + 1, and the
        // shadow checks below would pass with a difference of 1 that means nothing.
        if (!c.written) continue;
        EXPECT_FLOAT_EQ(blackX - whiteX, 1.0f) << "the shadow one pixel right";
        EXPECT_FLOAT_EQ(blackY - whiteY, 1.0f) << "and one down";
    }
    lab2->setState(ZGUI::buttonUp);
}

}  // namespace
