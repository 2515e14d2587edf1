// Group boxes, progress bars (plain and drawn from pictures) and the slider.
#include "WidgetFixture.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/GraphicProgressBar.h"
#include "zgui/ui/GroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/ProgressBar.h"
#include "zgui/ui/Slider.h"

#include <cmath>
#include <tuple>

using namespace ZGUI;

namespace {
// Compares layout, recorded drawing and pointer handling with numbers worked out from each
// widget's size. The group box and progress bar tests use local widgets, which leave the root
// before they die if they were attached to it. The slider tests have a fixture of their own with a
// slider and a listener already in place. Setters and pointer events take effect over updates: a
// bar's drawn ratio moves a step per tick, and the slider tells its listener at a tick, so the
// number of ticks between a change and its check matters.
class GroupProgressSliderTest : public WidgetTest {};
}  // namespace

// ---------------------------------------------------------------- group boxes

TEST_F(GroupProgressSliderTest, AGroupBoxHoldsItsChildrenOnePixelIn) {
    GroupBox group;
    group.setPixAlPos(100, 100);
    group.setPixSize(200, 120);
    Label child;
    child.setText("Inside");
    // A group box passes its children on to its content window, so a child's position counts from
    // the inset area. This one has no position set and lands at 101, 101 on screen.
    group.addWindow(&child);
    EXPECT_EQ(child.getParent(), group.getContentWindow());
    root()->addWindow(&group);
    tick(2);
    // One pixel is taken off at each side: 200 - 2 and 120 - 2.
    EXPECT_EQ(group.getContentWindow()->getPixWidth(), 198);
    EXPECT_EQ(group.getContentWindow()->getPixHeight(), 118);
    EXPECT_EQ(child.getLeft(), 101);
    EXPECT_EQ(child.getTop(), 101);
    const auto records = record([&] { group.draw(); });
    const InkBox edge = shapeInk(records, 0.3, 0.4, 0.5);
    ASSERT_TRUE(edge.found);
    EXPECT_EQ(edge.left, 100);
    EXPECT_EQ(edge.top, 100);
    EXPECT_TRUE(textInk(records, 0, 0, 0).found) << "the child drawn";
    root()->removeWindow(&group);
}

TEST_F(GroupProgressSliderTest, AGraphicGroupBoxIsFramedByNinePictures) {
    GraphicGroupBox group;
    group.setPixAlPos(100, 100);
    group.setPixSize(100, 60);
    root()->addWindow(&group);
    tick();
    const auto drawn = cells(record([&] { group.draw(); }));
    std::vector<std::tuple<std::string, int, int>> got;
    // Reducing each cell to name and place lets one comparison cover the pictures, their positions
    // and the order they are drawn in.
    for (const DrawnCell& d : drawn) got.emplace_back(d.name, d.x, d.y);
    std::vector<std::tuple<std::string, int, int>> want;
    // Fill: 16-pixel tiles from (110, 110), (100 - 20) / 16 + 1 = 6 columns
    // and (60 - 20) / 16 + 1 = 3 rows, clipped to (110, 110)-(190, 150): the
    // sixth column lies wholly outside and leaves nothing to draw.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i) want.emplace_back("gui_groupbox_fill", 110 + 16 * i, 110 + 16 * j);
    want.emplace_back("gui_groupbox_topleft", 100, 100);
    // The box ends at x 200 and y 160, and these corners take up 14 pixels, so they start at 186
    // and 146.
    want.emplace_back("gui_groupbox_topright", 200 - 14, 100);
    // Top edge from 112 to 186: (186 - 112) / 8 + 1 = 10 tiles.
    for (int k = 0; k < 10; ++k) want.emplace_back("gui_groupbox_top", 112 + 8 * k, 100);
    // The order is part of the check: the two upper corners, the top edge, the lower corners from
    // right to left, then the right, bottom and left edges.
    want.emplace_back("gui_groupbox_bottomright", 186, 160 - 14);
    want.emplace_back("gui_groupbox_bottomleft", 100, 160 - 14);
    // Right edge at x 188 from y 112 to 146: (146 - 112) / 8 + 1 = 5 tiles.
    for (int k = 0; k < 5; ++k) want.emplace_back("gui_groupbox_right", 188, 112 + 8 * k);
    // Bottom edge at y 148 from 112 to 186.
    for (int k = 0; k < 10; ++k) want.emplace_back("gui_groupbox_bottom", 112 + 8 * k, 148);
    // Left edge from y 112 to 146.
    for (int k = 0; k < 5; ++k) want.emplace_back("gui_groupbox_left", 100, 112 + 8 * k);
    EXPECT_EQ(got, want);
    root()->removeWindow(&group);
}

// ---------------------------------------------------------------- progress bars

TEST_F(GroupProgressSliderTest, TheDrawnRatioEasesTowardTheTarget) {
    ProgressBar bar;
    bar.setPixSize(100, 10);
    root()->addWindow(&bar);
    bar.setActualRatioFull(1.0);
    tick();
    // One tick lasts 0.016 and the speed is 0.1 plus 4 times the distance left. From 0 toward 1
    // the first step is 4.1 x 0.016 = 0.0656.
    EXPECT_NEAR(bar.getDisplayRatio(), (0.1 + 4) * 0.016, 1e-9);
    double previous = bar.getDisplayRatio();
    int ticks = 1;
    // The limit on ticks turns a bar that stalls short of its target into a failed check instead
    // of an endless loop.
    while (bar.getDisplayRatio() < 1.0 && ticks < 1000) {
        tick();
        ++ticks;
        EXPECT_GE(bar.getDisplayRatio(), previous);
        EXPECT_LE(bar.getDisplayRatio(), 1.0);
        previous = bar.getDisplayRatio();
    }
    // The constant 0.1 in the speed is what lets the bar arrive. With the proportional part alone,
    // the steps would shrink with the distance and the target would only be approached.
    EXPECT_EQ(bar.getDisplayRatio(), 1.0) << "reached without passing it";
    EXPECT_LT(ticks, 100);
    // Down the same way.
    bar.setActualRatioFull(0.25);
    tick();
    // Going down, the constant part changes sign with the direction: (-0.1 - 3) x 0.016 = -0.0496,
    // which leaves 0.9504.
    EXPECT_NEAR(bar.getDisplayRatio(), 1.0 + (-0.1 + 4 * (0.25 - 1.0)) * 0.016, 1e-9);
    tick(300);
    EXPECT_EQ(bar.getDisplayRatio(), 0.25);
    root()->removeWindow(&bar);
}

TEST_F(GroupProgressSliderTest, RatiosAreClamped) {
    ProgressBar bar;
    // both selects the setter that moves target and drawn ratio together; the other one moves the
    // target alone.
    struct Case {
        double asked, wantTarget, wantDisplay;
        bool both;
    };
    // The rows share one bar and run in order. The first leaves the drawn ratio at its starting 0
    // because no tick follows, and the later two set it directly.
    const Case cases[] = {{1.7, 1.0, 0.0, false}, {-0.2, 0.0, 0.0, true}, {0.4, 0.4, 0.4, true}};
    for (const Case& c : cases) {
        if (c.both)
            bar.setActualDisplayRatioFull(c.asked);
        else
            bar.setActualRatioFull(c.asked);
        EXPECT_EQ(bar.getActualRatio(), c.wantTarget) << c.asked;
        EXPECT_EQ(bar.getDisplayRatio(), c.wantDisplay) << c.asked;
    }
}

TEST_F(GroupProgressSliderTest, APlainBarIsGreyOnBlackWhateverItsOpacity) {
    ProgressBar bar;
    bar.setPixAlPos(100, 200);
    bar.setPixSize(100, 12);
    bar.setOpacitySelf(0.5);
    Label child;
    child.setText("never drawn");
    bar.addWindow(&child);
    // Setting both ratios at once avoids the easing, so the width is final after a single tick.
    bar.setActualDisplayRatioFull(0.5);
    root()->addWindow(&bar);
    tick();
    // The width is a share of the full 100 pixels. The grey part starts one pixel in, so it runs
    // from 101 to 151, and it leaves one pixel free above and below: 201 to 211 within 200 to 212.
    EXPECT_EQ(bar.getBarWidth(), 50);
    const auto records = record([&] { bar.draw(); });
    const InkBox back = shapeInk(records, 0, 0, 0);
    const InkBox grey = shapeInk(records, 0.5, 0.5, 0.5);
    EXPECT_EQ(back.left, 100);
    EXPECT_EQ(back.right, 200);
    // Full alpha although the bar's opacity is 0.5: a plain bar ignores it, and the grey part is
    // checked for the same below.
    EXPECT_EQ(back.alpha, 255);
    EXPECT_EQ(grey.left, 101);
    EXPECT_EQ(grey.right, 151);
    EXPECT_EQ(grey.top, 201);
    EXPECT_EQ(grey.bottom, 211);
    EXPECT_EQ(grey.alpha, 255);
    EXPECT_FALSE(textInk(records, 0, 0, 0).found);
    root()->removeWindow(&bar);
}

TEST_F(GroupProgressSliderTest, AGraphicBarDrawsItsBackAndItsShareOfTheBar) {
    GraphicProgressBar bar("test_bar_left", "test_bar_middle", "test_bar_right", "test_back_left",
                           "test_back_middle", "test_back_right", 4, 2, 6);
    bar.setPixAlPos(100, 200);
    bar.setPixSize(120, 16);
    bar.setBarColour(1, 0.5f, 0.25f, 0.8f);
    root()->addWindow(&bar);
    // The first of the three numbers moves the bar's start in by 4 and the third adds 6 to its
    // length. At ratio 1 it would therefore run from 104 to 226.
    EXPECT_EQ(bar.getMaxBarWidth(), 120 + 6 - 4);
    struct Case {
        const char* what;
        double ratio;
        std::vector<std::tuple<std::string, int, int>> barCells;  // name, x, drawn width
    };
    // The right end is placed back from the end of the filled part: 104 + 61 - 10 = 155 at half.
    // When empty the same sum gives 104 + 0 - 10 = 94, with nothing of it visible.
    const Case cases[] = {
        // 122 x 0.5 = 61: ends of 10, middles from 114 in steps of 6 up to 155.
        {"half", 0.5,
         {{"test_bar_left", 104, 10},
          {"test_bar_middle", 114, 6},
          {"test_bar_middle", 120, 6},
          {"test_bar_middle", 126, 6},
          {"test_bar_middle", 132, 6},
          {"test_bar_middle", 138, 6},
          {"test_bar_middle", 144, 6},
          {"test_bar_middle", 150, 5},
          {"test_bar_right", 155, 10}}},
        // 122 x 0.1 = 12 (12.2): too short for both ends; 8 pixels too short,
        // each end shows 6 pixels, meeting in the middle, and no middle.
        {"shorter than the ends", 0.1, {{"test_bar_left", 104, 6}, {"test_bar_right", 110, 6}}},
        {"empty", 0.0, {{"test_bar_left", 104, 0}, {"test_bar_right", 94, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.setActualDisplayRatioFull(c.ratio);
        tick();
        const auto drawn = cells(record([&] { bar.draw(); }));
        std::vector<std::tuple<std::string, int, int>> backCells, barCells;
        for (const DrawnCell& d : drawn) {
            // rfind with position 0 can match only at the start, so this is a prefix test that
            // separates the back's pictures from the bar's.
            if (d.name.rfind("test_back", 0) == 0) backCells.emplace_back(d.name, d.x, d.w);
            if (d.name.rfind("test_bar", 0) == 0) {
                // A clipped end is drawn from where its visible part starts.
                barCells.emplace_back(d.name, d.x, d.w);
                EXPECT_FLOAT_EQ(d.tint.g, 0.5f);
                EXPECT_FLOAT_EQ(d.alpha, 0.8f);
            }
        }
        // The back: ends of 12 at 100 and 208, middles of 8 between.
        ASSERT_FALSE(backCells.empty());
        EXPECT_EQ(backCells.front(), std::make_tuple(std::string("test_back_left"), 100, 12));
        // The back spans the whole widget whatever the ratio: its right end starts at 100 + 120 -
        // 12 = 208.
        EXPECT_EQ(backCells.back(), std::make_tuple(std::string("test_back_right"), 208, 12));
        std::vector<std::tuple<std::string, int, int>> want;
        // A cell clipped to zero width leaves no record, so such rows in the table document the
        // geometry but are not expected in the drawing.
        for (const auto& cell : c.barCells)
            if (std::get<2>(cell) > 0) want.push_back(cell);
        EXPECT_EQ(barCells, want);
    }
    // A picture that is not registered leaves its strip out.
    GraphicProgressBar broken("test_bar_left", "no_such_picture", "test_bar_right", "test_back_left",
                              "test_back_middle", "test_back_right", 0, 0, 0);
    // The ratio is full, so the bar would show if it were drawn. One unknown middle picture drops
    // the whole bar strip, including its two registered ends, while the back is still drawn.
    broken.setPixSize(100, 16);
    broken.setActualDisplayRatioFull(1);
    for (const DrawnCell& d : cells(record([&] { broken.draw(); }))) EXPECT_EQ(d.name.rfind("test_back", 0), 0u);
    root()->removeWindow(&bar);
}

// ---------------------------------------------------------------- slider

namespace {

// Each test starts with an attached slider at value 0.5 and an empty call list. The constructor
// ticks once and then clears the list, so anything reported by that first update is not counted as
// a change made by the test.
class SliderTest : public WidgetTest {
protected:
    SliderTest() {
        slider.setPixAlPos(100, 100);
        slider.setListener(&heard);
        root()->addWindow(&slider);
        tick();
        heard.calls.clear();
    }
    ~SliderTest() override { root()->removeWindow(&slider); }
    Slider slider;
    RecordingListener heard;
};

}  // namespace

TEST_F(SliderTest, TheButtonTravelsPastTheEdges) {
    EXPECT_EQ(slider.getPixWidth(), 100);
    EXPECT_EQ(slider.getPixHeight(), 24);
    EXPECT_EQ(slider.getButton()->getPixWidth(), 20);
    // The button's x runs from -2 to 83, a travel of 85 pixels. At the right it ends at 83 + 20 =
    // 103, three pixels past the slider's edge.
    EXPECT_EQ(slider.getRightWithPad(), 83);
    struct Case {
        double value;
        int wantX;
    };
    // Position is -2 + 85 x value, rounded: 0.5 gives 40.5 and so 41. Values outside 0 to 1 are
    // held at the ends.
    for (const Case& c : {Case{0.0, -2}, Case{1.0, 83}, Case{0.5, 41}, Case{-3.0, -2}, Case{9.0, 83}}) {
        slider.setSliderValue(c.value);
        tick();
        EXPECT_EQ(slider.getButton()->getPixPosX(), c.wantX) << c.value;
        EXPECT_EQ(slider.getButton()->getPixPosY(), 24 / 2 - 22 / 2);
    }
    // The way back is (x + 2) / 85, so the two ends of the travel map exactly to 0 and 1.
    EXPECT_DOUBLE_EQ(slider.buttonPosToValue(-2), 0.0);
    EXPECT_DOUBLE_EQ(slider.buttonPosToValue(83), 1.0);
}

TEST_F(SliderTest, TheListenerHearsOfEachChangeOnceAtTheNextUpdate) {
    // The setter only stores the value; the listener is called from the next update.
    slider.setSliderValue(0.3);
    EXPECT_TRUE(heard.calls.empty());
    tick();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"slider"}));
    slider.setSliderValue(0.3);
    tick();
    EXPECT_EQ(heard.count("slider"), 1) << "the same value twice";
    slider.setSliderValue(0.5);
    slider.setSliderValue(0.3);
    tick();
    // The update compares with the value last reported, not with each value set in between. That
    // was 0.3 and it is 0.3 again, so the count stays at 1.
    EXPECT_EQ(heard.count("slider"), 1) << "changed and back before the update";
}

TEST_F(SliderTest, DraggingTheButtonFollowsWhereItWasGrabbed) {
    // The button sits at x 41 (value 0.5): grab it 5 pixels into it.
    const int grabX = 100 + 41 + 5, y = 110;
    pointerTo(grabX, y);
    press(grabX, y);
    tick();
    EXPECT_EQ(slider.getButton()->getState(), buttonDown);
    struct Step {
        const char* what;
        int x, y;
        double want;
    };
    // Each value is (button x + 2) / 85. The vertical limit counts from the slider's top at 100,
    // and y is already 10 below it, hence the - 10: 1100 is still inside, 1101 is beyond.
    const Step steps[] = {
        {"right by 17", grabX + 17, y, (41 + 17 + 2) / 85.0},
        {"far right", grabX + 300, y, 1.0},
        {"1000 pixels down", grabX - 17, y + 1000 - 10, (41 - 17 + 2) / 85.0},
        {"1001 pixels down: back to the button's place at the press", grabX - 17, y + 1001 - 10, (41 + 2) / 85.0},
        {"far left", grabX - 300, y, 0.0},
    };
    // The steps belong to one held drag, and each is measured from the grab point, not from the
    // step before. That is why the drag picks up again after being pinned at the far right or sent
    // back to its starting place.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pointerTo(s.x, s.y);
        tick();
        EXPECT_NEAR(slider.getSliderValue(), s.want, 1e-9);
        EXPECT_EQ(slider.getButton()->getState(), buttonDown) << "a drag button";
    }
    release(grabX - 300, y);
    tick();
}

TEST_F(SliderTest, DraggingOnTheTrackPutsTheButtonsMiddleUnderThePointer) {
    // A press on the track without moving leaves the button alone.
    pointerTo(100 + 90, 110);
    tick();
    press(100 + 90, 110);
    tick(3);
    // Holding the press for three updates changes nothing; the value follows once the pointer
    // moves.
    EXPECT_DOUBLE_EQ(slider.getSliderValue(), 0.5);
    pointerTo(100 + 80, 110);
    tick();
    // Half the button's width is taken off the pointer's place, 80 - 10 = 70, and the value is 72
    // / 85.
    EXPECT_NEAR(slider.getSliderValue(), (80 - 10 + 2) / 85.0, 1e-9);
    release(100 + 80, 110);
    tick();
    EXPECT_EQ(slider.getButton()->getPixPosX() + 10, 80);
}

TEST_F(SliderTest, TheTrackIsThreePicturesUnderTheButton) {
    const auto drawn = cells(record([&] { slider.draw(); }));
    // The track's y comes from the right end's height (12): 100 + 12 - 6.
    std::vector<std::tuple<std::string, int, int>> got;
    for (const DrawnCell& d : drawn) got.emplace_back(d.name, d.x, d.y);
    std::vector<std::tuple<std::string, int, int>> want = {{"gui_slider_left", 100, 106}};
    // Middles from 108 to 192: (192 - 108) / 8 + 1 = 11.
    for (int k = 0; k < 11; ++k) want.emplace_back("gui_slider_middle", 108 + 8 * k, 106);
    // The right end is 8 pixels in from the slider's edge at 200. The button comes last in the
    // list, so it is drawn over the track.
    want.emplace_back("gui_slider_right", 192, 106);
    want.emplace_back("gui_slider_button_up", 100 + 41, 101);
    EXPECT_EQ(got, want);
}
