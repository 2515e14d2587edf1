// Scroll views: bars shown when the content does not fit, arrows, paging,
// dragging the bar, the wheel; list boxes with columns and selection; text
// boxes that wrap marked-up text and scroll it in whole lines.
#include "WidgetFixture.h"
#include "text/TTextGraphic.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/ListBox.h"
#include "zgui/ui/ListBoxItem.h"
#include "zgui/ui/Scrollable.h"
#include "zgui/ui/TextBox.h"

#include <functional>
#include <string>

using namespace ZGUI;

namespace {

// A scroll view whose content size the test sets.
class Sheet : public Scrollable {
public:
    // Only notes the wanted size. The view takes it over in updateSelf, so a test has to tick
    // before it looks at bars or offsets.
    void setContent(int w, int h) {
        wantW = w;
        wantH = h;
    }
    // The sizes are set before the base update, so that one tick after setContent is enough for
    // the bars to match. The other way round, the base would work with the sizes of the tick
    // before.
    void updateSelf() override {
        contentWidth = wantW;
        contentHeight = wantH;
        Scrollable::updateSelf();
    }
    int wantW = 0, wantH = 0;
};

// Gives its tests a 200 x 100 view at 100, 100 on the root. View getters answer in local
// coordinates, while the pointer and the drawn records use the screen's, and sx and sy turn the
// first into the second.
class ScrollableTest : public WidgetTest {
protected:
    ScrollableTest() {
        view.setPixAlPos(100, 100);
        view.setPixSize(200, 100);
        root()->addWindow(&view);
    }
    // The destructor's body runs before the members are destroyed, so the view leaves the root
    // while it is still whole.
    ~ScrollableTest() override { root()->removeWindow(&view); }

    // Screen point of a local point of the view.
    static int sx(int x) { return 100 + x; }
    static int sy(int y) { return 100 + y; }

    Sheet view;
};

}  // namespace

TEST_F(ScrollableTest, BarsShowOnlyWhenTheContentDoesNotFit) {
    struct Case {
        const char* what;
        int w, h;
        bool vert, hor;
        int viewW, viewH;
    };
    // A bar takes 16 pixels from the other direction. Content 190 wide fits in 200 but not in the
    // 184 left beside a vertical bar, so the second bar appears as well. In the same way content
    // 90 high fits in 100 but not in the 84 left above a horizontal bar.
    const Case cases[] = {
        {"fits", 200, 100, false, false, 200, 100},
        {"taller only", 150, 300, true, false, 184, 100},
        {"taller, and wider than the narrowed view", 190, 300, true, true, 184, 84},
        {"wider only", 250, 50, false, true, 200, 84},
        {"wider, which makes it taller than the lowered view", 250, 90, true, true, 184, 84},
    };
    // The same view goes through all the sizes, so a bar shown for one case also has to disappear
    // again when a later one does not need it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.setContent(c.w, c.h);
        tick();
        EXPECT_EQ(view.isVertBarShown(), c.vert);
        EXPECT_EQ(view.isHorBarShown(), c.hor);
        EXPECT_EQ(view.getViewWidth(), c.viewW);
        EXPECT_EQ(view.getViewHeight(), c.viewH);
        EXPECT_EQ(view.getUpArrow()->isVisible(), c.vert);
        EXPECT_EQ(view.getDownArrow()->isVisible(), c.vert);
        EXPECT_EQ(view.getLeftArrow()->isVisible(), c.hor);
        EXPECT_EQ(view.getRightArrow()->isVisible(), c.hor);
    }
}

TEST_F(ScrollableTest, TheOffsetStaysInRange) {
    view.setContent(150, 300);
    tick();
    struct Case {
        int asked, want;
    };
    // The farthest offset is the content less the view, 300 - 100 = 200. Offsets are put in range
    // as soon as they are set, with no tick between.
    for (const Case& c : {Case{-5, 0}, Case{1000, 200}, Case{120, 120}}) {
        view.setContentY(c.asked);
        EXPECT_EQ(view.getContentY(), c.want) << c.asked;
    }
    view.setContentX(30);
    EXPECT_EQ(view.getContentX(), 0) << "the content is narrower than the view";
    // Content lower than the view leaves no room to scroll, so the range shrinks to 0 alone and
    // never turns negative.
    view.setContent(150, 60);
    tick();
    view.setContentY(40);
    EXPECT_EQ(view.getContentY(), 0);
}

TEST_F(ScrollableTest, BarGeometryAndArrowPlaces) {
    // Too large both ways, so each track loses 16 pixels to the other bar and another 16 at either
    // end to its arrows: 100 - 16 - 32 = 52 down and 200 - 16 - 32 = 152 across.
    view.setContent(400, 300);
    tick();
    view.setContentY(50);
    view.setContentX(100);
    tick();
    // Both bars: the view is 184 x 84.
    const auto& vt = view.getVertTrack();
    const auto& vb = view.getVertBar();
    EXPECT_EQ(vt.left, 184);
    EXPECT_EQ(vt.right, 200);
    EXPECT_EQ(vt.top, 16);
    EXPECT_EQ(vt.bottom, 84 - 16);
    EXPECT_EQ(vt.length, 52);
    // Lengths and places are rounded to the nearest pixel, here 14.56 up to 15 and, for the top,
    // 8.67 up to 9.
    EXPECT_EQ(vb.length, 15) << "84 / 300 x 52 = 14.56";
    EXPECT_EQ(vb.top, 16 + 9) << "50 / 300 x 52 = 8.67";
    EXPECT_EQ(vb.bottom, vb.top + vb.length);
    const auto& ht = view.getHorTrack();
    const auto& hb = view.getHorBar();
    EXPECT_EQ(ht.top, 84);
    EXPECT_EQ(ht.bottom, 100);
    EXPECT_EQ(ht.left, 16);
    EXPECT_EQ(ht.right, 184 - 16);
    EXPECT_EQ(ht.length, 152);
    EXPECT_EQ(hb.length, 70) << "184 / 400 x 152 = 69.9";
    // The offset of 100 in 400 pixels of content is a quarter of the 152-pixel track, 38, counted
    // from the end of the left arrow.
    EXPECT_EQ(hb.left, 16 + 38);
    EXPECT_EQ(view.getUpArrow()->getLeft(), sx(184));
    EXPECT_EQ(view.getUpArrow()->getTop(), sy(0));
    EXPECT_EQ(view.getDownArrow()->getTop(), sy(84 - 16));
    EXPECT_EQ(view.getLeftArrow()->getLeft(), sx(0));
    EXPECT_EQ(view.getLeftArrow()->getTop(), sy(84));
    EXPECT_EQ(view.getRightArrow()->getLeft(), sx(184 - 16));

    // Drawn: background, tracks in grey 0.8, bevelled bars in grey 0.75, arrows.
    const auto records = tickRecorded();
    const InkBox back = shapeInk(records, 1, 1, 1);
    EXPECT_EQ(back.left, sx(0));
    EXPECT_EQ(back.right, sx(200));
    const InkBox track = shapeInk(records, 0.8, 0.8, 0.8);
    // The ink box spans both tracks at once. Its left edge comes from the horizontal track, which
    // starts after its arrow at 16, and its right edge from the vertical one, which reaches 200.
    EXPECT_EQ(track.left, sx(16));
    EXPECT_EQ(track.right, sx(200));
    const InkBox bar = shapeInk(records, 0.75, 0.75, 0.75);
    // Both bars share this grey, so the top of their common ink is that of the higher bar.
    EXPECT_EQ(bar.top, sy(vb.top) < sy(hb.top) ? sy(vb.top) : sy(hb.top));
    EXPECT_TRUE(shapeInk(records, 0.9, 0.9, 0.9).found) << "light bevel";
    EXPECT_TRUE(shapeInk(records, 0.2, 0.2, 0.2).found) << "dark bevel";
    EXPECT_EQ(cellsNamed(records, "gui_up_scroll_up").size(), 1u);
    EXPECT_EQ(cellsNamed(records, "gui_right_scroll_up").size(), 1u);
}

TEST_F(ScrollableTest, ArrowsStepAndRepeat) {
    view.setContent(150, 1000);
    tick();
    // With the vertical bar alone the down arrow fills the lower right corner, from 184, 84 to
    // 200, 100 in local pixels, and 190, 90 lies inside it.
    const int downX = sx(190), downY = sy(90);
    pointerTo(downX, downY);
    press(downX, downY);
    tick();
    EXPECT_EQ(view.getContentY(), 10) << "one step on the press";
    EXPECT_EQ(view.getDownArrow()->getState(), buttonDown);
    // A tick is 0.016 s. Counted from the press tick, 31 more make 0.496 s, just short of the half
    // second, and the next one makes 0.512 s.
    tick(31);
    EXPECT_EQ(view.getContentY(), 10) << "no repeat before half a second";
    tick(1);
    EXPECT_EQ(view.getContentY(), 20) << "the first repeat at 0.512 s";
    // Five ticks are exactly 0.08 s, so one more step is due and no second one.
    tick(5);
    EXPECT_EQ(view.getContentY(), 30) << "then every 0.08 s";
    release(downX, downY);
    tick();
    pointerTo(sx(190), sy(5));
    press(sx(190), sy(5));
    tick();
    EXPECT_EQ(view.getContentY(), 20) << "the up arrow";
    release(sx(190), sy(5));
    tick();
}

TEST_F(ScrollableTest, PressingTheTrackPagesAndRepeatsWhileHeld) {
    view.setContent(150, 1000);
    tick();
    view.setContentY(500);
    tick();
    const auto bar = view.getVertBar();
    // Makes sure that the press at local 20 falls above the bar with room to spare. At offset 500
    // the bar starts near 16 + 34 = 50.
    ASSERT_GT(bar.top, 30);
    // Above the bar: a page up at once.
    const int x = sx(190), y = sy(20);
    pointerTo(x, y);
    press(x, y);
    tick();
    EXPECT_EQ(view.getContentY(), 400);
    // Held: after half a second, a page every 0.1 s while the pointer stays
    // above the bar, which climbs towards it: pages at held ticks 33, 40,
    // 47 and 54 (the page repeat counts 0.112 s between), then the bar
    // reaches the pointer.
    std::vector<int> pageTicks;
    // The tick right after the press was held tick 1, so the count goes on from 2. The first
    // repeat at 33 is then 32 ticks, or 0.512 s, after it.
    for (int k = 2; k <= 70; ++k) {
        const int before = view.getContentY();
        tick();
        if (view.getContentY() != before) pageTicks.push_back(k);
    }
    // Six ticks are 0.096 s and seven are 0.112 s, hence the steps of seven. The pages take the
    // offset from 400 to 300, 200, 100 and 0. At 100 the bar still starts at 23, below the pointer
    // at 20; at 0 it covers 16 to 23 and the pointer is on it.
    EXPECT_EQ(pageTicks, (std::vector<int>{33, 40, 47, 54}));
    EXPECT_EQ(view.getContentY(), 0);
    release(x, y);
    tick();

    // Below the bar pages down; the pointer above the bar stops the repeats.
    const int belowY = sy(view.getVertBar().bottom + 5);
    pointerTo(x, belowY);
    press(x, belowY);
    tick();
    EXPECT_EQ(view.getContentY(), 100);
    // The page down moved the bar's top to about 23, so local 16 is now on its other side. The
    // button stays down for 60 ticks, time enough for several repeats if the side did not matter.
    pointerTo(x, sy(16));
    tick(60);
    EXPECT_EQ(view.getContentY(), 100);
    release(x, sy(16));
    tick();
}

TEST_F(ScrollableTest, DraggingTheBarFollowsThePointerUntilItStraysTooFar) {
    view.setContent(150, 1000);
    tick();
    // Kept as a copy, because the steps below are measured from where the bar was when it was
    // grabbed.
    const auto bar = view.getVertBar();  // 100 / 1000 x 68 = 7 pixels at the top
    const int x = sx(190), y = sy(bar.top + 3);
    pointerTo(x, y);
    press(x, y);
    tick();
    // Grabbing the bar 3 pixels below its top moves nothing by itself; what counts is how far the
    // pointer goes from there.
    EXPECT_EQ(view.getContentY(), 0);
    // Both sideways limits are counted from the bar's left edge at local 184. The presses start at
    // 190, so -155 leads to 35 and 143 to 333, both 149 away, and one pixel more on either side is
    // too far.
    struct Step {
        const char* what;
        int dx, dy, want;
    };
    // The track is 68 pixels for 1000 pixels of content: 14.7 per pixel.
    const Step steps[] = {
        {"down 10", 0, 10, 147},
        {"down 20", 0, 20, 294},
        {"149 to the left of the bar's left edge", 184 - 149 - (190 - 0), 20, 294},
        {"150 to the left: back to the start", -(190 - 184) - 150, 20, 0},
        {"149 to the right", 149 - (190 - 184), 20, 294},
        {"150 to the right", 150 - (190 - 184), 20, 0},
        {"back beside the bar, up again", 0, 5, 74},
    };
    // The distances are from the press point, not from the step before: 10 pixels give 10 x 1000 /
    // 68 = 147 and 5 give 73.5, rounded to 74. Straying sends the view back to its offset at the
    // press but does not end the drag, so coming nearer picks it up again without a new press.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pointerTo(x + s.dx, y + s.dy);
        tick();
        EXPECT_EQ(view.getContentY(), s.want);
    }
    release(x, y + 5);
    tick();
}

TEST_F(ScrollableTest, EachTrackPagesByAViewTowardsThePressAndRepeatsWhileHeld) {
    // Scrollable both ways, so that the same checks run on either track and can also show that the
    // other axis keeps its offset.
    view.setContent(2000, 2000);
    tick();
    // Both bars: the view is 184 x 84; each bar is a few pixels long in the
    // middle of its track, so pages on either side have room to repeat.
    struct Case {
        const char* what;
        bool vertical;
        int sign;
    };
    const Case cases[] = {{"up", true, -1}, {"down", true, 1}, {"left", false, -1}, {"right", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts both offsets back in the middle, so that a case does not start from where the last
        // one ended.
        view.setContentX(1000);
        view.setContentY(1000);
        tick();
        const auto& track = c.vertical ? view.getVertTrack() : view.getHorTrack();
        const auto& bar = c.vertical ? view.getVertBar() : view.getHorBar();
        // Halfway between the bar and the track's end on the chosen side,
        // and beyond the bar on the other side.
        const int trackStart = c.vertical ? track.top : track.left;
        const int trackEnd = c.vertical ? track.bottom : track.right;
        const int barStart = c.vertical ? bar.top : bar.left;
        const int barEnd = c.vertical ? bar.bottom : bar.right;
        // For "up" the track starts at 16 and the bar at 42, so the press is at 29. Three pages of
        // 84 move the bar by less than 7 pixels, which keeps it clear of the pointer. A sideways
        // page moves the bar about 14 pixels, which still leaves room for the third page.
        const int along = c.sign < 0 ? (trackStart + barStart) / 2 : (barEnd + trackEnd) / 2;
        // Two pixels beyond the bar's place before the press. Paging carries the bar away from
        // this point, so it is still past the bar when the pointer goes there.
        const int other = c.sign < 0 ? barEnd + 2 : barStart - 2;
        const int across = c.vertical ? (track.left + track.right) / 2 : (track.top + track.bottom) / 2;
        // Swaps the two coordinates for a horizontal track, so that the steps below can speak of
        // along and across whatever the direction.
        auto at = [&](int a) { return c.vertical ? std::pair{sx(across), sy(a)} : std::pair{sx(a), sy(across)}; };
        const int page = c.vertical ? view.getViewHeight() : view.getViewWidth();
        auto offsets = [&] { return std::pair{view.getContentX(), view.getContentY()}; };
        // The offsets wanted after a number of pages from 1000, 1000. Two pages up give 1000, 832,
        // and two to the right give 1368, 1000.
        auto moved = [&](int pages) {
            return c.vertical ? std::pair{1000, 1000 + c.sign * pages * page}
                              : std::pair{1000 + c.sign * pages * page, 1000};
        };

        const auto [x, y] = at(along);
        pointerTo(x, y);
        press(x, y);
        tick();
        EXPECT_EQ(offsets(), moved(1)) << "one page at once, the other axis untouched";
        // Together with the press tick this makes 32 held ticks; the repeat falls on the 33rd.
        tick(31);
        EXPECT_EQ(offsets(), moved(1)) << "no repeat before half a second";
        tick();
        EXPECT_EQ(offsets(), moved(2)) << "the first repeat";
        // A page is due after 0.1 s, and seven ticks, 0.112 s, are the first whole number of ticks
        // to reach that.
        tick(7);
        EXPECT_EQ(offsets(), moved(3)) << "then one every 0.1 s";
        const auto [ox, oy] = at(other);
        pointerTo(ox, oy);
        // The button is still down, and 20 ticks are 0.32 s, in which at least two more pages
        // would fall due.
        tick(20);
        EXPECT_EQ(offsets(), moved(3)) << "the pointer past the bar stops the repeats";
        release(ox, oy);
        tick();
    }
}

TEST_F(ScrollableTest, DraggingTheHorizontalBarFollowsThePointerUntilItStraysTooFar) {
    // Content 50 high still fits in the 84 pixels above the horizontal bar, so no vertical bar
    // narrows the view. The track is therefore 200 - 32 = 168 pixels long.
    view.setContent(1000, 50);
    tick();
    ASSERT_TRUE(view.isHorBarShown());
    ASSERT_FALSE(view.isVertBarShown());
    const auto bar = view.getHorBar();  // 200 / 1000 x 168 = 34 pixels at the left
    ASSERT_EQ(bar.top, 84);
    ASSERT_EQ(bar.bottom, 100);
    // Grips the bar 10 pixels from its left edge and halfway between its top at 84 and its bottom
    // at 100.
    const int x = sx(bar.left + 10), y = sy(92);
    pointerTo(x, y);
    press(x, y);
    tick();
    EXPECT_EQ(view.getContentX(), 0);
    // Across the bar the limits are counted from the nearer edge: local 249 is 149 below the
    // bottom edge and -65 is 149 above the top one. The wanted offsets are rounded, 59.5 to 60 and
    // 29.8 to 30, and the last is held at 1000 - 200 = 800.
    struct Step {
        const char* what;
        int dx, dy, want;
    };
    // The track is 168 pixels for 1000 pixels of content: 5.95 per pixel.
    // The pointer may stray less than 150 pixels above the bar's top edge
    // (local 84) or below its bottom edge (local 100).
    const Step steps[] = {
        {"right 10", 10, 0, 60},
        {"right 20", 20, 0, 119},
        {"149 below the bar's bottom edge", 20, 249 - 92, 119},
        {"150 below: back to the start", 20, 250 - 92, 0},
        {"149 above the bar's top edge", 20, -65 - 92, 119},
        {"150 above", 20, -66 - 92, 0},
        {"back on the bar, left again", 5, 0, 30},
        {"far to the right: held at the end", 400, 0, 800},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pointerTo(x + s.dx, y + s.dy);
        tick();
        EXPECT_EQ(view.getContentX(), s.want);
        EXPECT_EQ(view.getContentY(), 0);
    }
    release(x + 400, y);
    tick();
    pointerTo(x + 300, y);
    tick();
    EXPECT_EQ(view.getContentX(), 800) << "released, the bar no longer follows";
}

TEST_F(ScrollableTest, TheWheelScrolls80PixelsWhileTheViewIsActive) {
    // Larger than the view in both directions, so that sideways wheel events have somewhere to go
    // too.
    view.setContent(600, 1000);
    tick();
    wheel(eventScrollDown);
    EXPECT_EQ(view.getContentY(), 0) << "not active yet";
    view.setActive(true);
    tick();
    struct Case {
        int type;
        int wantX, wantY;
    };
    // The cases build on each other: down, down and up leave 80, and right followed by left
    // returns to 0. The second left finds the view at its start and changes nothing.
    const Case cases[] = {
        {eventScrollDown, 0, 80}, {eventScrollDown, 0, 160}, {eventScrollUp, 0, 80},
        {eventScrollRight, 80, 80}, {eventScrollLeft, 0, 80}, {eventScrollLeft, 0, 80},
    };
    for (const Case& c : cases) {
        wheel(c.type);
        EXPECT_EQ(view.getContentX(), c.wantX);
        EXPECT_EQ(view.getContentY(), c.wantY);
    }
    // The view is still active, so the unchanged offset comes from the switch alone.
    view.setUseScrollWheel(false);
    wheel(eventScrollDown);
    EXPECT_EQ(view.getContentY(), 80);
}

// ---------------------------------------------------------------- list box

namespace {

// Gives its tests a list 300 x 100 at 100, 100 with one column over its full width, and a listener
// that notes the calls it hears. Five rows of 20 pixels fill the view.
class ListBoxTest : public WidgetTest {
protected:
    ListBoxTest() {
        list.setFont(2);  // rows 20 pixels high
        list.setPixAlPos(100, 100);
        list.setPixSize(300, 100);
        list.addColumn(0, 300, alignLeft);
        list.setListener(&heard);
        root()->addWindow(&list);
    }
    ~ListBoxTest() override { root()->removeWindow(&list); }
    // Ends with a tick, so that the list has taken in the new rows before a test clicks or
    // scrolls.
    void fill(int n) {
        for (int i = 0; i < n; ++i) list.addItem("Row " + std::to_string(i));
        tick();
    }
    // Takes a point in the list's own coordinates. The tick between press and release lets the
    // list see the button down before it comes up again.
    void click(int localX, int localY) {
        pointerTo(100 + localX, 100 + localY);
        press(100 + localX, 100 + localY);
        tick();
        release(100 + localX, 100 + localY);
        tick();
    }

    ListBox list;
    RecordingListener heard;
};

}  // namespace

TEST_F(ListBoxTest, AClickSelectsTheRowUnderIt) {
    ASSERT_EQ(list.getRowHeight(), 20);
    fill(8);
    // Rows are 20 pixels high and 45 / 20 is 2, so the click lands in the third row, whose index
    // is 2.
    click(10, 45);
    EXPECT_EQ(list.getSelected(), 2);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"item(2)"}));
    click(10, 45);
    EXPECT_EQ(heard.calls.size(), 1u) << "the same row again tells nobody";
}

TEST_F(ListBoxTest, AClickBelowTheRowsClearsTheSelectionUnlessOneIsRequired) {
    fill(2);
    click(10, 5);
    EXPECT_EQ(list.getSelected(), 0);
    // Two rows reach down to 40, so 45 is on the list but on no row. The listener hears of the
    // cleared selection as item -1.
    click(10, 45);
    EXPECT_EQ(list.getSelected(), -1);
    EXPECT_EQ(heard.calls.back(), "item(-1)");
    list.setMustBeSelected(true);
    // Selects row 1 first, so that the next click below the rows has a selection it must leave
    // alone.
    click(10, 25);
    click(10, 45);
    EXPECT_EQ(list.getSelected(), 1);
}

TEST_F(ListBoxTest, SelectingARowScrollsItIntoView) {
    fill(30);
    // Row 10 spans 200 to 220 in the content. The view moves no farther than it must to show it,
    // so the row's bottom meets the view's bottom at 220 - 100 = 120.
    list.setSelected(10);
    tick();
    // Rows 6 to 10 show: row 10 is the last one.
    EXPECT_EQ(list.getContentY(), 220 - 100);
    list.setSelected(2);
    tick();
    EXPECT_EQ(list.getContentY(), 40) << "a row above the view comes to its top";
    // An index past the last row clears the selection instead of stopping at row 29.
    list.setSelected(99);
    EXPECT_EQ(list.getSelected(), -1);
}

TEST_F(ListBoxTest, UpAndDownMoveTheSelection) {
    fill(3);
    list.setActive(true);
    tick();
    struct Step {
        int key, want;
    };
    // Key 1 goes up and key 2 goes down. With nothing selected, down takes the first row and up
    // does nothing. At either end the selection stays where it is and does not wrap round.
    const Step steps[] = {{1, -1}, {2, 0}, {1, 0}, {2, 1}, {2, 2}, {2, 2}, {1, 1}};
    for (const Step& s : steps) {
        keyDown(s.key);
        EXPECT_EQ(list.getSelected(), s.want);
    }
    // Seven keys but four calls: the three that changed nothing told the listener nothing.
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"item(0)", "item(1)", "item(2)", "item(1)"}));
}

TEST_F(ListBoxTest, RowsDrawInTheirColumnsInsideTheView) {
    ListBox cols;
    cols.setPixAlPos(100, 300);
    cols.setPixSize(300, 60);
    cols.addColumn(10, 100, alignLeft);
    cols.addColumn(100, 200, alignRight);
    cols.addColumn(200, 290, alignCenter);
    // Each row gets three texts, one for each column in the order the columns were added, with
    // first letters that tell them apart.
    for (int i = 0; i < 10; ++i) {
        ListBoxItem* item = cols.addItem("L" + std::to_string(i));
        item->addText("R" + std::to_string(i));
        item->addText("C" + std::to_string(i));
    }
    root()->addWindow(&cols);
    tick();
    cols.setSelected(1);
    tick();
    Font* f = cols.getFont();
    const int rh = f->getHeightPix();
    // Draws this list alone, so that ink from the fixture's own list cannot get into the
    // measurements.
    const auto records = record([&] { cols.draw(); });
    // The selected row: a blue band under white text.
    const InkBox band = shapeInk(records, 0.2, 0.2, 1.0);
    ASSERT_TRUE(band.found);
    EXPECT_EQ(band.top, 300 + rh);
    EXPECT_EQ(band.bottom, 300 + 2 * rh);
    // The band ends where the view does, at 100 + 284, and stays clear of the bar.
    EXPECT_EQ(band.right, 100 + cols.getViewWidth());
    const InkBox white = textInk(records, 1, 1, 1);
    ASSERT_TRUE(white.found);
    EXPECT_GE(white.top, 300 + rh);
    EXPECT_LE(white.bottom, 300 + 2 * rh + 1);
    // Only rows reaching into the 60-pixel view are drawn, clipped to it.
    const InkBox black = textInk(records, 0, 0, 0);
    EXPECT_GE(black.top, 300);
    // Without this flag the loop would pass just as well if no text had been clipped at all.
    bool clipped = false;
    for (const TDrawRecord& r : records)
        if (r.kind == TDrawRecord::kLines && r.clipped) {
            clipped = true;
            EXPECT_EQ(r.clip, TRect(100, 300, 100 + cols.getViewWidth(), 360));
        }
    EXPECT_TRUE(clipped);
    // Columns on the first row alone: the left text from 10, the right text
    // ending at 200 and the centred one between 200 and the view's right
    // (284: the bar takes 16 pixels), all from the row's left edge.
    auto ink1 = [&](const std::function<void()>& draw) {
        return textInk(record([&] {
                           f->setColour(0, 0, 0, 1);
                           draw();
                       }),
                       0, 0, 0);
    };
    ASSERT_EQ(cols.getViewWidth(), 284);
    const InkBox row = ink1([&] { cols.drawItemText(cols.getItem(0), 100, 300); });
    // The same strings drawn straight through the font give the wanted places: left from 100 + 10,
    // right up to 100 + 200, and centred between 100 + 200 and 100 + 284. The last column was
    // added up to 290 but is cut at the view's edge.
    const InkBox left = ink1([&] { f->drawStringFromLeft("L0", 110, 300); });
    const InkBox right = ink1([&] { f->drawStringFromRight("R0", 300, 300); });
    const InkBox centre = ink1([&] { f->drawStringCentered("C0", 300, 384, 300); });
    // The ink of a whole row is one box around its three texts, so its left edge can be compared
    // with the first column alone and its right edge with the last.
    EXPECT_FLOAT_EQ(row.left, left.left);
    EXPECT_FLOAT_EQ(row.right, centre.right);
    // In the full row the right-aligned text lies between the other two and sets neither edge. A
    // list with one right-aligned column lets it be measured; the text must end at 100 + 150 =
    // 250.
    ListBox one;
    one.setPixSize(300, 60);
    one.addColumn(50, 150, alignRight);
    root()->addWindow(&one);
    tick();
    EXPECT_FLOAT_EQ(ink1([&] { one.drawItemText(cols.getItem(0), 100, 300); }).right,
                    ink1([&] { f->drawStringFromRight("L0", 250, 300); }).right);
    // The right-aligned text ends before the centred one begins, so neighbouring columns do not
    // run into each other.
    EXPECT_LT(right.right, centre.left);
    root()->removeWindow(&one);
    root()->removeWindow(&cols);
}

// ---------------------------------------------------------------- text box

namespace {

class TextBoxTest : public WidgetTest {};

const char* const kLongText =
    "The goo is hungry. <b>Eat</b> whatever is smaller than you and grow; "
    "leave the big ones alone until you are bigger. Reach the target size "
    "before the clock runs out, or eat enough of the special creatures. "
    "Bonus levels open once a chapter is won, and every meal counts in the "
    "gallery of things eaten.";

}  // namespace

TEST_F(TextBoxTest, ATallTextGetsABarAndScrollsInWholeLines) {
    TextBox box(alignLeft, alignTop);
    box.setPixAlPos(100, 100);
    box.setPixSize(220, 80);
    box.setText(kLongText);
    root()->addWindow(&box);
    tick();
    const int rh = box.getRowHeight();
    ASSERT_EQ(rh, Fonts::instance()->getFont(0)->getHeightPix());
    EXPECT_TRUE(box.isVertBarShown());
    EXPECT_GT(box.getContentHeight(), 80);
    // The content height is thus more than the lines added up when the view is not a whole number
    // of lines high. It makes up the difference, so that the last offset still starts on a line.
    EXPECT_EQ((box.getContentHeight() - box.getViewHeight()) % rh, 0) << "the farthest offset is whole lines";
    EXPECT_EQ(box.getArrowStep(), rh);

    struct Case {
        int asked, want;
    };
    // An offset is rounded to the nearest line and then kept in range: rh + rh / 2 + 1 is just
    // past halfway and goes up to the third line.
    for (const Case& c : {Case{25, rh}, Case{rh + rh / 2 + 1, 2 * rh}, Case{-4, 0}}) {
        box.setContentY(c.asked);
        EXPECT_EQ(box.getContentY(), c.want) << c.asked;
    }

    // Drawn from the box's top: unscrolled the first line, scrolled by two
    // lines the third line takes its place; nothing below the view.
    box.setContentY(0);
    const InkBox top0 = textInk(record([&] { box.draw(); }), 0, 0, 0);
    box.setContentY(2 * rh);
    const auto scrolled = record([&] { box.draw(); });
    const InkBox top2 = textInk(scrolled, 0, 0, 0);
    ASSERT_TRUE(top0.found);
    ASSERT_TRUE(top2.found);
    // The first and the third line have different letters, whose ink need not start at the same
    // height, hence the half line of tolerance.
    EXPECT_NEAR(top2.top, top0.top, rh / 2.0);
    EXPECT_LE(top2.bottom, 100 + box.getViewHeight());
    EXPECT_LE(top2.right, 100 + box.getViewWidth()) << "wrapped clear of the bar";
    // The scrolled box shows the third and fourth lines exactly where the
    // unscrolled text, drawn two lines higher, has them.
    auto spans = [](const std::vector<TDrawRecord>& records, float top, float bottom) {
        // Gathers the corners of the drawn letters from top up to but not including bottom, so
        // that a corner on the border belongs to one band of lines only.
        std::vector<std::pair<float, float>> out;
        for (const TDrawRecord& r : records)
            if (r.kind == TDrawRecord::kLines)
                for (const TTransformedLitVert& v : r.vertices)
                    if (v.pos.y >= top && v.pos.y < bottom) out.push_back({v.pos.x, v.pos.y});
        return out;
    };
    TTextGraphic* text = box.getTextGraphic();
    // The box draws through this same text graphic, so its scroll line has to go back to 0 before
    // the whole text is drawn directly.
    text->SetScrollLine(0);
    // Starting two lines above the box's top puts the third line at y 100, where the scrolled box
    // has it.
    const auto unscrolled = record([&] { text->Draw(TVec2(100, float(100 - 2 * rh)), 1000, 1, 0, 1, nullptr); });
    const auto want = spans(unscrolled, 100, float(100 + 2 * rh));
    // Two empty lists would compare equal, so this makes sure there was something to compare.
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(spans(scrolled, 100, float(100 + 2 * rh)), want);

    // The wheel moves whole lines too.
    box.setActive(true);
    tick();
    box.setContentY(0);
    wheel(eventScrollDown);
    EXPECT_EQ(box.getContentY() % rh, 0);
    EXPECT_GT(box.getContentY(), 0);
    root()->removeWindow(&box);
}

TEST_F(TextBoxTest, AShortTextNeedsNoBar) {
    TextBox box(alignCenter, alignTop);
    box.setPixAlPos(100, 100);
    box.setPixSize(300, 100);
    box.setText("Short and <b>sweet</b>.");
    root()->addWindow(&box);
    tick();
    EXPECT_FALSE(box.isVertBarShown());
    // One line gives the height of one row: a text that fits is not stretched to the height of the
    // view.
    EXPECT_EQ(box.getContentHeight(), box.getRowHeight());
    const InkBox ink = textInk(record([&] { box.draw(); }), 0, 0, 0);
    ASSERT_TRUE(ink.found);
    // The box's middle is 100 + 300 / 2 = 250; the first and last letters may leave unequal gaps,
    // hence the 3 pixels.
    EXPECT_NEAR((ink.left + ink.right) / 2, 250, 3) << "centred";
    EXPECT_NEAR(ink.alpha, int(0.7 * 255), 1) << "the manager's text colour";
    // A bigger font: the rows follow it.
    box.setFont(4);
    box.setText("Short and <b>sweet</b>.");
    tick();
    EXPECT_EQ(box.getContentHeight(), Fonts::instance()->getFont(4)->getHeightPix());
    root()->removeWindow(&box);
}

TEST_F(TextBoxTest, ScrolledToTheEndABoxShowsItsLastLineWhateverItsHeight) {
    // Twelve one-word lines in boxes that are not a whole number of lines
    // high: the farthest offset must still be whole lines and bring the
    // last line fully into view.
    str text;
    // The line break goes before each line but the first, so the text does not end in an empty
    // thirteenth line.
    for (int i = 0; i < 12; ++i) text += (i ? "\n" : "") + std::string("Line ") + std::to_string(i);
    const int rh = Fonts::instance()->getFont(0)->getHeightPix();
    // With rows one pixel high, every height below would be a whole number of lines and would test
    // nothing.
    ASSERT_GT(rh, 2);
    auto spans = [](const std::vector<TDrawRecord>& records, float top, float bottom) {
        std::vector<std::pair<float, float>> out;
        for (const TDrawRecord& r : records)
            if (r.kind == TDrawRecord::kLines)
                for (const TTransformedLitVert& v : r.vertices)
                    if (v.pos.y >= top && v.pos.y < bottom) out.push_back({v.pos.x, v.pos.y});
        return out;
    };
    // One pixel more than whole lines, one less and half a line over are the places where rounding
    // the wrong way would cut off the last line or overshoot it.
    for (const int height : {80, 4 * rh + 1, 5 * rh - 1, 3 * rh + rh / 2}) {
        SCOPED_TRACE("box height " + std::to_string(height));
        ASSERT_NE(height % rh, 0);
        TextBox box(alignLeft, alignTop);
        box.setPixAlPos(100, 100);
        box.setPixSize(220, height);
        box.setText(text);
        root()->addWindow(&box);
        tick();
        ASSERT_TRUE(box.isVertBarShown());
        ASSERT_EQ(box.getViewHeight(), height);
        EXPECT_EQ((box.getContentHeight() - box.getViewHeight()) % rh, 0);

        // Every offset asked for, and every way of scrolling, lands on whole
        // lines and stays in range.
        for (int asked = -rh; asked <= 13 * rh; ++asked) {
            box.setContentY(asked);
            ASSERT_EQ(box.getContentY() % rh, 0) << asked;
            ASSERT_GE(box.getContentY(), 0) << asked;
            ASSERT_LE(box.getContentY(), box.getContentHeight() - box.getViewHeight()) << asked;
        }
        box.setContentY(0);
        box.setActive(true);
        tick();
        // The middle of the bar's width at the box's right edge. The arrow is hit 2 pixels above
        // the box's bottom, and the track on its last pixel, where a press pages down.
        const int arrowX = 100 + 220 - box.getVertBarWidth() / 2;
        const int arrowY = 100 + height - 2;
        const int trackY = 100 + box.getVertTrack().bottom - 1;
        struct Move {
            const char* what;
            std::function<void()> act;
        };
        // The moves run in this order from offset 0 and are not reset between, so each starts from
        // a different line. The first calls the box's call-back directly; the page and the held
        // arrow go through the pointer.
        const Move moves[] = {
            {"the down arrow", [&] { box.buttonPressed(box.getDownArrow()); }},
            {"the wheel", [&] { wheel(eventScrollDown); }},
            {"a page down",
             [&] {
                 pointerTo(arrowX, trackY);
                 press(arrowX, trackY);
                 tick();
                 release(arrowX, trackY);
                 tick();
             }},
            {"the wheel again", [&] { wheel(eventScrollDown); }},
            {"the down arrow pressed and held",
             [&] {
                 pointerTo(arrowX, arrowY);
                 press(arrowX, arrowY);
                 // Sixty held ticks give a step at once, another at tick 33 and then one every
                 // five ticks, seven in all. Added to the moves before, that covers the rest of
                 // the way.
                 tick(60);
                 release(arrowX, arrowY);
                 tick();
             }},
        };
        for (const Move& m : moves) {
            SCOPED_TRACE(m.what);
            m.act();
            EXPECT_EQ(box.getContentY() % rh, 0);
        }

        // At the end: the scroll line and the lines after it fill the view,
        // and the last line is drawn where the unscrolled text, raised by
        // the offset, has it.
        const int end = box.getContentHeight() - box.getViewHeight();
        EXPECT_EQ(box.getContentY(), end) << "held down, the arrow reaches the end";
        const int first = end / rh;
        const float lastTop = float(100 + (11 - first) * rh);
        EXPECT_LE(lastTop + float(rh), float(100 + height)) << "the last line fits";
        const auto scrolled = record([&] { box.draw(); });
        TTextGraphic* graphic = box.getTextGraphic();
        graphic->SetScrollLine(0);
        // Raised by the end offset, the whole text has its last line at 100 + 11 * rh - end, which
        // is lastTop.
        const auto whole = record([&] { graphic->Draw(TVec2(100, float(100 - end)), 1000, 1, 0, 1, nullptr); });
        const auto want = spans(whole, lastTop, lastTop + float(rh));
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(spans(scrolled, lastTop, lastTop + float(rh)), want);
        // The huge lower limit stands for no limit, so letters drawn anywhere below the box would
        // be caught.
        EXPECT_TRUE(spans(scrolled, float(100 + height), 1e9f).empty()) << "nothing below the box";
        root()->removeWindow(&box);
    }
}
