// The level status panel: its two faces with their pictures, boxes and
// places; the growth bar's share of the multi-level (one segment per level,
// the square root inside it, the limit and the win); the size text; the
// special-entity counts and the word between them; clearing; and the panel
// without its pictures.
#include "PanelFixture.h"
#include "play/LevelStatus.h"
#include "text/TTextGraphic.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/GraphicProgressBar.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Fed in as an area in the ratio cases, where the bar must come out at 0 instead of passing the
// NaN on.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class LevelStatusTest : public PanelTest {
protected:
    // Where a child lies in the panel.
    static std::pair<int, int> placeIn(ZGUI::Window* panel, ZGUI::Window* child) {
        // Both positions are in the same coordinates, so the difference holds wherever the panel
        // stands; the fixture puts it at (10, 10), not at the origin.
        return {child->getLeft() - panel->getLeft(), child->getTop() - panel->getTop()};
    }
    // Looked up at each call and not kept, because some cases change or reload the string table
    // between two uses.
    static str metres() { return ZGUI::StringTable::instance()->getString("meters_full"); }
};

// The data set is picked in the base constructor, before a test body runs, so the tests without
// pictures need a fixture class of their own.
class LevelStatusNoPicturesTest : public PanelTest {
protected:
    LevelStatusNoPicturesTest() : PanelTest(kNoPictures) {}
};

}  // namespace

// ---------------------------------------------------------------- faces

TEST_F(LevelStatusTest, EachFaceHasItsPictureBoxesAndPlaces) {
    // The box position is relative to the panel. `bar` and `counts` are opposites in every case: a
    // face shows either the growth bar or the two counts.
    struct Case {
        const char* what;
        std::function<void(LevelStatus&)> setUp;
        const char* cell;
        int boxX, boxY, boxW, boxH;
        bool bar, counts;
    };
    // The last two cases reach a face by way of the other one, with a clear between them, and
    // expect the same numbers as the direct cases. A picture, place or visibility left over from
    // the first face would show up here.
    const Case cases[] = {
        {"growth", [](LevelStatus& s) { s.setVictoryBySize(); }, "growthbar_back", 0, 5, 218, 22, true, false},
        {"countdown", [](LevelStatus& s) { s.setVictorySpecialEntities(5); }, "growthbar_countdown", 63, 7, 203, 21,
         false, true},
        {"growth after countdown, as at a second level load",
         [](LevelStatus& s) {
             s.setVictorySpecialEntities(5);
             s.clear();
             s.setVictoryBySize();
         },
         "growthbar_back", 0, 5, 218, 22, true, false},
        {"countdown after growth",
         [](LevelStatus& s) {
             s.setVictoryBySize();
             s.clear();
             s.setVictorySpecialEntities(5);
         },
         "growthbar_countdown", 63, 7, 203, 21, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* status = make<LevelStatus>();
        c.setUp(*status);
        tick(3);  // sizes, then places down the tree
        EXPECT_EQ(status->getName(), "levelstatus");
        // Only cells with this face's picture name are kept, so exactly one must be left, drawn at
        // the panel's own corner.
        const std::vector<DrawnCell> drawn = cellsNamed(record([&] { status->draw(); }), c.cell);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, 10);
        EXPECT_EQ(drawn[0].y, 10);
        EXPECT_EQ(status->getPixWidth(), drawn[0].w) << "the picture's own size";
        EXPECT_EQ(status->getPixHeight(), drawn[0].h);

        ZGUI::Window* box = status->getSizeTextHolder();
        EXPECT_EQ(placeIn(status, box), std::make_pair(c.boxX, c.boxY));
        EXPECT_EQ(box->getPixWidth(), c.boxW);
        EXPECT_EQ(box->getPixHeight(), c.boxH);
        EXPECT_EQ(status->getGrowthBar()->isVisible(), c.bar);
        EXPECT_EQ(status->getCountdownHolder()->isVisible(), c.counts);
        EXPECT_EQ(status->getSpecialEatenLabel()->isVisible(), c.counts);
        EXPECT_EQ(status->getSpecialNeededLabel()->isVisible(), c.counts);
        // The victory flags go with the visible parts: size with the bar, special entities with
        // the counts.
        EXPECT_EQ(status->getVictoryBySize(), c.bar);
        EXPECT_EQ(status->getVictoryBySpecial(), c.counts);
        if (c.counts) {
            EXPECT_EQ(status->getSpecialNeededLabel()->getText(), "5");
        }
    }
}

TEST_F(LevelStatusTest, TheBarAndTheCountsSitInTheirBoxes) {
    auto* status = make<LevelStatus>();
    // The panel keeps a pointer to this local object, so it has to let go of it before the test
    // ends; the clear further down does that.
    FixtureMultiLevel multi({1000}, 0);
    status->setMultiLevel(&multi);
    status->setMeterPerPix(0.01);
    status->setVictoryBySize();
    // Sets the shown ratio along with the target, so the bar need not ease up to full and both of
    // its end pieces are there after a few ticks.
    status->getGrowthBar()->setActualDisplayRatioFull(1.0);
    tick(3);
    ZGUI::GraphicProgressBar* bar = status->getGrowthBar();
    EXPECT_EQ(placeIn(status, bar), std::make_pair(14, 26));
    EXPECT_EQ(bar->getPixWidth(), 190);
    EXPECT_EQ(bar->getPixHeight(), 30);
    const std::vector<TDrawRecord> frame = record([&] { status->draw(); });
    const std::vector<DrawnCell> left = cellsNamed(frame, "growthbar_progress_bar_left");
    ASSERT_EQ(left.size(), 1u) << "the full bar";
    EXPECT_EQ(left[0].x, status->getLeft() + 14);
    EXPECT_EQ(left[0].y, status->getTop() + 26);
    const std::vector<DrawnCell> right = cellsNamed(frame, "growthbar_progress_bar_right");
    ASSERT_EQ(right.size(), 1u);
    // The right piece must end where the bar does, 14 + 190 = 204 pixels from the panel's left
    // edge.
    EXPECT_EQ(right[0].x + right[0].w, status->getLeft() + 14 + 190);

    // The same panel now changes face. The clear also drops the multi-level and the scale, which
    // the counts do not need.
    status->clear();
    status->setVictorySpecialEntities(12);
    status->setNumSpecialEaten(3);
    tick(3);
    ZGUI::Window* counts = status->getCountdownHolder();
    EXPECT_EQ(placeIn(status, counts), std::make_pair(4, 5));
    EXPECT_EQ(counts->getPixWidth(), 43);
    EXPECT_EQ(counts->getPixHeight(), 41);
    ZGUI::Label* eaten = status->getSpecialEatenLabel();
    ZGUI::Label* needed = status->getSpecialNeededLabel();
    EXPECT_EQ(eaten->getText(), "3");
    EXPECT_EQ(needed->getText(), "12");
    EXPECT_EQ(eaten->getTop(), counts->getTop() + 2) << "the eaten count at the top";
    // The needed count reaches one pixel below its holder, so the two bottoms are not equal.
    EXPECT_EQ(needed->getBottom(), counts->getBottom() + 1) << "the needed count at the bottom";
    // Left plus right is twice the centre. Comparing the sums avoids a division, and a difference
    // of 1 is half a pixel, which an odd leftover width makes unavoidable.
    EXPECT_LE(std::abs(eaten->getLeft() + eaten->getRight() - counts->getLeft() - counts->getRight()), 1);
    EXPECT_LE(std::abs(needed->getLeft() + needed->getRight() - counts->getLeft() - counts->getRight()), 1);
}

// ---------------------------------------------------------------- the bar

TEST_F(LevelStatusTest, TheBarShowsTheShareOfTheMultiLevel) {
    // `targets` holds one target area per level and `current` is the index of the level being
    // played, with -1 for none. `initial` is the area the goo began the level with, and `ratio` is
    // the share of the whole bar expected.
    struct Case {
        const char* what;
        std::vector<double> targets;
        int current;
        double initial, area;
        bool limited, complete;
        double ratio;
    };
    // The expected ratio is (levels done + the square root of the way through this level) / number
    // of levels. For the second of three levels, from 400 to 1300 with an area of 625: 225 / 900 =
    // 0.25, the root is 0.5, and (1 + 0.5) / 3 = 0.5. The way is held between 0 and 1, so an area
    // of 100 in that level still gives 1 / 3 for the level already done. The limit caps the result
    // at 0.98, and a completed level overrides both area and limit.
    const Case cases[] = {
        {"one level, a quarter of the area is half the way", {1000}, 0, 0, 250, false, false, 0.5},
        {"one level, the target reached", {1000}, 0, 0, 1000, false, false, 1.0},
        {"one level, beyond the target", {1000}, 0, 0, 5000, false, false, 1.0},
        {"one level, nothing yet", {1000}, 0, 0, 0, false, false, 0.0},
        {"second of three levels", {100, 1300, 5000}, 1, 400, 625, false, false, 0.5},
        {"below the area the level began with", {100, 1300, 5000}, 1, 400, 100, false, false, 1.0 / 3},
        {"last of three, done", {100, 1300, 5000}, 2, 1300, 5000, false, false, 1.0},
        {"limited stops short of full", {1000}, 0, 0, 5000, true, false, 0.98},
        {"limited below the limit is unchanged", {1000}, 0, 0, 250, true, false, 0.5},
        {"complete is full whatever the area", {1000}, 0, 0, 0, false, true, 1.0},
        {"complete wins over the limit", {1000}, 0, 0, 10, true, true, 1.0},
        // A target equal to the area the level began with leaves no way to
        // go: done once the area reaches it, else nothing.
        {"target equal to the start, reached", {100, 400, 900}, 1, 400, 400, false, false, 2.0 / 3},
        {"target equal to the start, not reached", {100, 400, 900}, 1, 400, 399, false, false, 1.0 / 3},
        {"target equal to the start of the first level: 0", {0}, 0, 0, 0, false, false, 1.0},
        {"target below the start, reached", {500}, 0, 600, 550, false, false, 1.0},
        {"target below the start, not reached", {500}, 0, 600, 450, false, false, 0.0},
        {"an area that is not a number", {1000}, 0, 0, kNaN, false, false, 0.0},
        {"no level being played", {}, -1, 0, 250, false, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* status = make<LevelStatus>();
        FixtureMultiLevel multi(c.targets, c.current);
        status->setMultiLevel(&multi);
        status->setMeterPerPix(1.0);
        status->setVictoryBySize();
        status->setGooInitialArea(c.initial);
        if (c.limited) status->setLimitGooFromMax(true);
        if (c.complete) status->setCompleteLevel();
        // The area goes in last, after the face, the starting area, the limit and the completion,
        // so that the ratio read next is worked out from all of them. Before a face is set up, an
        // area would only be stored.
        status->setGooActualArea(c.area);
        // This is the ratio the bar is heading for, not the one it shows, so no ticks are needed
        // before reading it.
        const double ratio = status->getGrowthBar()->getActualRatio();
        // A target equal to the start gives a way of zero length, and one case passes a NaN area;
        // neither may reach the bar as NaN or infinity.
        EXPECT_TRUE(std::isfinite(ratio));
        EXPECT_NEAR(ratio, c.ratio, 1e-12);
        // `multi` is destroyed at the end of this pass while the panel still exists, so the
        // pointer is taken back first.
        status->setMultiLevel(nullptr);
    }
}

TEST_F(LevelStatusTest, WithoutAMultiLevelTheBarIsFullAndTheTextKept) {
    auto* status = make<LevelStatus>();
    status->setVictoryBySize();
    status->setMeterPerPix(0.01);
    // With a multi-level set, this area and scale would give a size text of 2 metres; without one
    // the text stays empty and the bar counts as full.
    status->setGooActualArea(31416);
    EXPECT_DOUBLE_EQ(status->getGrowthBar()->getActualRatio(), 1.0);
    EXPECT_EQ(status->getGooText(), "") << "no level: the size text is not rebuilt";
}

TEST_F(LevelStatusTest, TheBarEasesToItsTargetAsAProgressBarDoes) {
    auto* status = make<LevelStatus>();
    FixtureMultiLevel multi({1000}, 0);
    status->setMultiLevel(&multi);
    status->setVictoryBySize();
    // A plain progress bar serves as the reference: it gets the target 0.5 directly, while the
    // panel gets there from the area, as the root of 250 / 1000. Both are then ticked together.
    auto* plain = make<ZGUI::ProgressBar>();
    status->setGooActualArea(250);
    plain->setActualRatioFull(0.5);
    EXPECT_EQ(status->getGrowthBar()->getDisplayRatio(), 0.0) << "not at once";
    for (int i = 0; i < 100; ++i) {
        tick();
        // Compared at every tick and not just at the end, so a different easing speed or curve
        // fails at the first tick where the two part.
        ASSERT_DOUBLE_EQ(status->getGrowthBar()->getDisplayRatio(), plain->getDisplayRatio()) << "tick " << i;
    }
    EXPECT_DOUBLE_EQ(status->getGrowthBar()->getDisplayRatio(), 0.5);

    status->clear();
    // Both the shown ratio and the target must drop to 0; with only the shown one reset, the bar
    // would start to fill again.
    EXPECT_EQ(status->getGrowthBar()->getDisplayRatio(), 0.0) << "a clear empties it at once";
    EXPECT_EQ(status->getGrowthBar()->getActualRatio(), 0.0);
}

// ---------------------------------------------------------------- texts

TEST_F(LevelStatusTest, TheSizeTextIsTheDiameterOfTheGoosArea) {
    // The size text does not depend on the face, so both faces go through the same checks.
    struct Case {
        const char* what;
        std::function<void(LevelStatus&)> face;
    };
    const Case cases[] = {
        {"growth face", [](LevelStatus& s) { s.setVictoryBySize(); }},
        {"countdown face", [](LevelStatus& s) { s.setVictorySpecialEntities(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* status = make<LevelStatus>();
        FixtureMultiLevel multi({100000}, 0);
        status->setMultiLevel(&multi);
        status->setMeterPerPix(0.01);
        c.face(*status);
        // The area is close to pi times 100 squared, so the diameter is 200 units, and 200 * 0.01
        // = 2 metres.
        status->setGooActualArea(31416);  // a disc 200 units across
        EXPECT_EQ(status->getGooText(), "2 " + metres());
        EXPECT_EQ(status->getSizeLabel()->getText(), status->getGooText());
        status->setMeterPerPix(10.0);
        // The area is given again after the scale changed, so that the text is made anew: 200 * 10
        // = 2000 metres, which is shown as 2 kilometres.
        status->setGooActualArea(31416);
        EXPECT_EQ(status->getGooText(), "2 " + ZGUI::StringTable::instance()->getString("kilometers_full"));
        tick(3);
        ZGUI::Window* box = status->getSizeTextHolder();
        ZGUI::Label* label = status->getSizeLabel();
        EXPECT_LE(std::abs(label->getLeft() + label->getRight() - box->getLeft() - box->getRight()), 1)
            << "centred in its box, to a pixel";
        status->setMultiLevel(nullptr);
    }
}

// The size text is read again whenever the goo's size, the scale or the texts
// changed, and after a clear, even when the area given is the same.
TEST_F(LevelStatusTest, TheSizeTextFollowsWhatItIsMadeFrom) {
    // `between` makes the change after a first text has been built. `expected` is a function so
    // that the unit word is looked up after that change and not when the table of cases is built.
    struct Case {
        const char* what;
        std::function<void(LevelStatus&)> between;
        std::function<str()> expected;
    };
    // Doubling the scale doubles the number, 200 * 0.02 = 4. The third case first lets the panel
    // build its text with "yards" and then reloads the table, so the panel has to notice a reload
    // as well as an added text.
    const Case cases[] = {
        {"the scale", [](LevelStatus& s) { s.setMeterPerPix(0.02); }, [] { return "4 " + metres(); }},
        {"the texts", [](LevelStatus&) { addTexts({{"meters_full", "yards"}}); }, [] { return str("2 yards"); }},
        {"the texts loaded again after a change",
         [](LevelStatus& s) {
             addTexts({{"meters_full", "yards"}});
             s.setGooActualArea(31416);
             ZGUI::StringTable::reload();
         },
         [] { return "2 " + metres(); }},
        {"a clear and the same face again",
         [](LevelStatus& s) {
             s.clear();
             s.setMeterPerPix(0.01);
             s.setVictoryBySize();
         },
         [] { return "2 " + metres(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left "yards" in the string table, which all cases share, so
        // each one starts from freshly loaded texts.
        ZGUI::StringTable::reload();
        auto* status = make<LevelStatus>();
        FixtureMultiLevel multi({100000}, 0);
        status->setMultiLevel(&multi);
        status->setMeterPerPix(0.01);
        status->setVictoryBySize();
        status->setGooActualArea(31416);  // a disc 200 units across
        ASSERT_EQ(status->getGooText(), "2 " + metres());
        c.between(*status);
        // A clear drops the multi-level, and without one the size text is not rebuilt. The other
        // cases still have theirs.
        if (!status->getMultiLevel()) status->setMultiLevel(&multi);
        // Exactly the area given before: a panel that skipped its work whenever the area was
        // unchanged would keep the old text here.
        status->setGooActualArea(31416);
        EXPECT_EQ(status->getGooText(), c.expected());
        EXPECT_EQ(status->getSizeLabel()->getText(), c.expected());
        status->setMultiLevel(nullptr);
    }
}

TEST_F(LevelStatusTest, TheEatenCountStaysWithinWhatIsNeeded) {
    struct Case {
        int count, stored;
    };
    // With 5 needed, the count is held between 0 and 5, so 7 is stored as 5 and -1 as 0. The label
    // must show the stored number, not the one passed in.
    const Case cases[] = {{3, 3}, {5, 5}, {7, 5}, {0, 0}, {-1, 0}, {-1000, 0}};
    auto* status = make<LevelStatus>();
    status->setVictorySpecialEntities(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        status->setNumSpecialEaten(c.count);
        EXPECT_EQ(status->getNumSpecialEaten(), c.stored);
        EXPECT_EQ(status->getSpecialEatenLabel()->getText(), std::to_string(c.stored));
    }
    // The clear sets the needed count back to 0, so the range shrinks to 0 alone and a count of 2
    // is stored as 0.
    status->clear();
    status->setNumSpecialEaten(2);
    EXPECT_EQ(status->getNumSpecialEaten(), 0) << "nothing needed before a face is set up";
}

TEST_F(LevelStatusTest, TheWordBetweenTheCountsIsDrawnWithThePanelsOpacity) {
    auto* status = make<LevelStatus>();
    EXPECT_EQ(status->getOfText()->GetText(), ZGUI::StringTable::instance()->getString("gameplayof"));
    status->setOpacitySelf(0.5);
    status->setVictorySpecialEntities(4);
    tick(3);
    const std::vector<Span> frame = textSpans(record([&] { status->draw(); }));
    // The spans the word should leave at its place in the panel, to be looked for among those of
    // the whole panel.
    const std::vector<Span> word = drawnAt(status->getOfText(), status->getLeft() + 1, status->getTop() + 17, -2);
    ASSERT_FALSE(word.empty());
    // `std::includes` works only on sorted ranges, so both span lists have to come sorted from
    // their helpers. A match covers the alpha too, since that is part of a span.
    EXPECT_TRUE(std::includes(frame.begin(), frame.end(), word.begin(), word.end())) << "at (1, 17)";
    int alpha = 0;
    for (const Span& s : word) alpha = std::max(alpha, std::get<3>(s));
    // The word was just found in the panel's frame, so its strongest alpha is the panel's as well:
    // the text colour's alpha halved by the opacity of 0.5, with 2 steps left for rounding.
    EXPECT_NEAR(alpha, 255 * ZGUI::Manager::textColourA * 0.5, 2);

    status->clear();
    status->setVictoryBySize();
    tick();
    const std::vector<Span> growth = textSpans(record([&] { status->draw(); }));
    // The word's spans from the countdown face are reused, and the growth face must not contain
    // them at that place.
    EXPECT_FALSE(std::includes(growth.begin(), growth.end(), word.begin(), word.end())) << "only on the countdown";
}

// ---------------------------------------------------------------- clearing

TEST_F(LevelStatusTest, ClearingForgetsTheLevelAndKeepsTheTexts) {
    // Everything is first given a value other than its cleared one, so each check after the clear
    // fails if its field was left alone.
    auto* status = make<LevelStatus>();
    FixtureMultiLevel multi({1000}, 0);
    status->setMultiLevel(&multi);
    status->setMeterPerPix(0.01);
    status->setVictorySpecialEntities(6);
    status->setNumSpecialEaten(4);
    status->setGooInitialArea(20);
    status->setGooActualArea(31416);
    status->setLimitGooFromMax(true);
    status->setCompleteLevel();
    status->clear();
    EXPECT_FALSE(status->getVictoryBySize());
    EXPECT_FALSE(status->getVictoryBySpecial());
    EXPECT_EQ(status->getNumSpecialNeeded(), 0);
    EXPECT_EQ(status->getNumSpecialEaten(), 0);
    EXPECT_EQ(status->getSpecialEatenLabel()->getText(), "0");
    EXPECT_FALSE(status->getSpecialEatenLabel()->isVisible());
    EXPECT_FALSE(status->getGrowthBar()->isVisible());
    EXPECT_EQ(status->getMeterPerPix(), 0.0);
    EXPECT_EQ(status->getGooActualArea(), 0.0);
    EXPECT_EQ(status->getGooInitialArea(), 0.0);
    EXPECT_EQ(status->getGooText(), "");
    EXPECT_EQ(status->getMultiLevel(), nullptr);
    EXPECT_FALSE(status->getCompleteLevel());
    EXPECT_FALSE(status->getLimitGooFromMax());
    // The panel's own size text is emptied, but the two labels are not rewritten: the size and the
    // needed count still read as before, while the eaten count goes back to "0".
    EXPECT_EQ(status->getSizeLabel()->getText(), "2 " + metres()) << "the label keeps its text";
    EXPECT_EQ(status->getSpecialNeededLabel()->getText(), "6");

    // Before a face is set up only the area is stored.
    status->setMultiLevel(&multi);
    status->setMeterPerPix(1.0);
    status->setGooActualArea(500);
    EXPECT_EQ(status->getGooActualArea(), 500.0);
    EXPECT_EQ(status->getGooText(), "");
    EXPECT_EQ(status->getSizeLabel()->getText(), "2 " + metres());
    // With a face set up, 500 of 1000 would put the bar at about 0.71; without one the area does
    // not reach the bar.
    EXPECT_EQ(status->getGrowthBar()->getActualRatio(), 0.0);
    status->setMultiLevel(nullptr);
}

// ---------------------------------------------------------------- missing pictures

TEST_F(LevelStatusNoPicturesTest, WithoutItsPictureThePanelDrawsNothing) {
    // Both faces are tried, as each has a background picture of its own that is absent here.
    const std::function<void(LevelStatus&)> faces[] = {
        [](LevelStatus& s) { s.setVictoryBySize(); },
        [](LevelStatus& s) { s.setVictorySpecialEntities(3); },
    };
    for (const auto& face : faces) {
        auto* status = make<LevelStatus>();
        FixtureMultiLevel multi({1000}, 0);
        status->setMultiLevel(&multi);
        status->setMeterPerPix(0.01);
        face(*status);
        status->setGooActualArea(500);
        tick(3);
        EXPECT_TRUE(record([&] { status->draw(); }).empty());
        // The diameter is 2 * sqrt(500 / pi), about 25.23 units, or 0.2523 metres at this scale,
        // shown as 25.2 in hundredths of a metre. The hash marks stand where the unit word was not
        // found.
        EXPECT_EQ(status->getGooText(), "25.2 #####") << "it still keeps the size (no texts in this data)";
        status->setMultiLevel(nullptr);
    }
}
