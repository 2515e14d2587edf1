/*
 * Scrolls content larger than the window by keeping an offset into it. Each update, placeBars
 * works out from the content and window sizes which bars are needed, how much view is left, and
 * where tracks, bars and arrows go. The mouse handlers and draw then read that stored geometry.
 * Arrows, wheel, paging and dragging change only the offset, so a bar moves on screen once
 * placeBars has run again. A press sets a drag or paging flag, messageMouseDrag acts on it, and
 * either release handler clears it.
 */
#include "zgui/ui/Scrollable.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/WidgetCells.h"

#include <algorithm>
#include <memory>

namespace ZGUI {

namespace {
// Holding a press on the track pages again after this long, this often.
constexpr double kPageRepeatAfter = 0.5;
constexpr double kPageRepeatEvery = 0.1;
// A bar drag follows the pointer only while it stays this close to the bar
// across the drag; farther away the content goes back where the drag began.
constexpr int kDragEscape = 150;
constexpr double kBackMinAlpha = 0.01;

std::unique_ptr<GraphicButton> makeArrow(const str& upName, const str& downName) {
    auto b = std::make_unique<GraphicButton>();
    b->setGraphic(upName, downName, upName, upName);
    return b;
}
}  // namespace

// Bar thickness is taken from the arrow pictures, the vertical bar being as wide as the up arrow
// and the horizontal one as tall as the left arrow, so that each track lines up with the arrows at
// its ends.
Scrollable::Scrollable()
    : upArrowHeight(WidgetCells::height(WidgetCells::find("gui_up_scroll_up"))),
      downArrowHeight(WidgetCells::height(WidgetCells::find("gui_down_scroll_up"))),
      leftArrowWidth(WidgetCells::width(WidgetCells::find("gui_left_scroll_up"))),
      rightArrowWidth(WidgetCells::width(WidgetCells::find("gui_right_scroll_up"))),
      vertBarWidth(WidgetCells::width(WidgetCells::find("gui_up_scroll_up"))),
      horBarHeight(WidgetCells::height(WidgetCells::find("gui_left_scroll_up"))) {
    upButton = arrows.add(makeArrow("gui_up_scroll_up", "gui_up_scroll_down"));
    downButton = arrows.add(makeArrow("gui_down_scroll_up", "gui_down_scroll_down"));
    leftButton = arrows.add(makeArrow("gui_left_scroll_up", "gui_left_scroll_down"));
    rightButton = arrows.add(makeArrow("gui_right_scroll_up", "gui_right_scroll_down"));
    // The arrows stay hidden until placeBars finds that their bar is needed. Listening to them is
    // what brings their presses and repeats to buttonPressed and buttonRepeat.
    for (GraphicButton* b : {upButton, downButton, leftButton, rightButton}) {
        b->setListener(this);
        b->setVisible(false);
        addWindow(b);
    }
}

void Scrollable::setContentX(int x) {
    // With content 500 wide and a view of 200 the offset runs from 0 to 300. Content narrower than
    // the view would give a negative limit, which the inner max turns into 0. The view size is the
    // one placeBars last stored, so it must be current before the offset is set.
    clampInt(x, 0, std::max(0, contentWidth - viewWidth));
    contentX = x;
}

void Scrollable::setContentY(int y) {
    clampInt(y, 0, std::max(0, contentHeight - viewHeight));
    contentY = y;
}

// The setters clamp, so a step near an end stops exactly there: from offset 5, the up arrow's step
// of 10 gives 0.
void Scrollable::buttonPressed(Button* b) {
    if (b == upButton) setContentY(contentY - arrowStep);
    if (b == downButton) setContentY(contentY + arrowStep);
    if (b == leftButton) setContentX(contentX - arrowStep);
    if (b == rightButton) setContentX(contentX + arrowStep);
}

void Scrollable::buttonRepeat(Button* b) { buttonPressed(b); }

void Scrollable::setHorArrowScroll(bool on) { horArrowScroll = on; }
void Scrollable::setVertArrowScroll(bool on) { vertArrowScroll = on; }
void Scrollable::setUseScrollWheel(bool on) { useScrollWheel = on; }

void Scrollable::setBackColour(float r, float g, float b, float a) {
    backColourR = r;
    backColourG = g;
    backColourB = b;
    backColourA = a;
}

int Scrollable::getContentHeight() { return contentHeight; }
int Scrollable::getContentWidth() { return contentWidth; }

void Scrollable::updateSelf() {
    Window::updateSelf();
    updateScrollable();
}

void Scrollable::updateScrollable() {
    // This clock runs on every update, whether or not a press is held; pageAgain sets it back to
    // zero when it lets a page through.
    repeatTime += Timer::instance()->getWindowingDeltaT();
    placeBars();
}

void Scrollable::placeBars() {
    const int width = getPixWidth();
    const int height = getPixHeight();

    // Each bar takes room from the other direction, so the horizontal bar
    // can make the vertical one necessary.
    viewWidth = width;
    viewHeight = height;
    vertBarShown = viewHeight < contentHeight;
    if (vertBarShown) viewWidth = width - vertBarWidth;
    horBarShown = viewWidth < contentWidth;
    if (horBarShown) {
        viewHeight = height - horBarHeight;
        // Second look at the vertical bar, now that the horizontal one has taken height. In a 200
        // by 200 window with bars 16 thick, content 250 by 190 first needs only the horizontal
        // bar; that leaves a view height of 184, less than 190, so both show and the view becomes
        // 184 by 184.
        vertBarShown = viewHeight < contentHeight;
        viewWidth = vertBarShown ? width - vertBarWidth : width;
    }

    if (vertBarShown) {
        vertTrack.left = viewWidth;
        vertTrack.right = width;
        vertTrack.top = upArrowHeight;
        vertTrack.bottom = viewHeight - downArrowHeight;
        vertTrack.length = viewHeight - upArrowHeight - downArrowHeight;
        // The bar is to its track as the view is to the content: a view of 200 on content of 800,
        // with 16-pixel arrows, has a track of 168 and a bar of 42.
        vertBar.length = roundToInt(double(viewHeight) / contentHeight * vertTrack.length);
        // The offset is scaled the same way. In that example the largest offset, 600, puts the top
        // at 16 + 126 = 142 and the bottom at 184, just where the track ends.
        vertBar.top = upArrowHeight + roundToInt(double(contentY) / contentHeight * vertTrack.length);
        vertBar.bottom = vertBar.top + vertBar.length;
        vertBar.left = vertTrack.left;
        vertBar.right = vertTrack.right;
    }
    if (horBarShown) {
        horTrack.top = viewHeight;
        horTrack.bottom = height;
        horTrack.left = leftArrowWidth;
        horTrack.right = viewWidth - rightArrowWidth;
        horTrack.length = viewWidth - leftArrowWidth - rightArrowWidth;
        horBar.length = roundToInt(double(viewWidth) / contentWidth * horTrack.length);
        horBar.left = leftArrowWidth + roundToInt(double(contentX) / contentWidth * horTrack.length);
        horBar.right = horBar.left + horBar.length;
        horBar.top = horTrack.top;
        horBar.bottom = horTrack.bottom;
    }

    upButton->setVisible(vertBarShown);
    downButton->setVisible(vertBarShown);
    if (vertBarShown) {
        upButton->setPixAlPos(viewWidth, 0);
        // Placed against the view's bottom, not the window's, so the corner stays free for neither
        // bar when both are shown.
        downButton->setPixAlPos(viewWidth, viewHeight - downArrowHeight);
    }
    leftButton->setVisible(horBarShown);
    rightButton->setVisible(horBarShown);
    if (horBarShown) {
        leftButton->setPixAlPos(0, viewHeight);
        rightButton->setPixAlPos(viewWidth - rightArrowWidth, viewHeight);
    }
}

void Scrollable::messageMousePressed(int x, int y, int button) {
    const int lx = pixParToCurX(x);
    const int ly = pixParToCurY(y);
    // The press point is the anchor from which messageMouseDrag measures the whole movement.
    pressX = lx;
    pressY = ly;
    if (vertBarShown) {
        // The ranges leave out their far edge, so a point at vertBar.bottom belongs to the track
        // below. Bar and paging zones therefore meet without overlapping, and one press cannot
        // start both on the same axis.
        if (vertBar.left <= lx && lx < vertBar.right && vertBar.top <= ly && ly < vertBar.bottom) {
            draggingVertBar = true;
            // A drag is reckoned from this offset each time, not added up step by step, so
            // rounding errors do not pile up and the content can return here.
            dragStartContentY = contentY;
        } else if (vertTrack.left <= lx && lx < vertTrack.right) {
            if (vertTrack.top <= ly && ly < vertBar.top) {
                pagingUp = true;
                // The first page turns at once on the press; the flag set above lets
                // messageMouseDrag repeat it.
                setContentY(contentY - viewHeight);
            } else if (vertBar.bottom <= ly && ly < vertTrack.bottom) {
                pagingDown = true;
                setContentY(contentY + viewHeight);
            }
        }
    }
    if (horBarShown) {
        if (horBar.left <= lx && lx < horBar.right && horBar.top <= ly && ly < horBar.bottom) {
            draggingHorBar = true;
            dragStartContentX = contentX;
        } else if (horTrack.top <= ly && ly < horTrack.bottom) {
            if (horTrack.left <= lx && lx < horBar.left) {
                pagingLeft = true;
                setContentX(contentX - viewWidth);
            } else if (horBar.right <= lx && lx < horTrack.right) {
                pagingRight = true;
                setContentX(contentX + viewWidth);
            }
        }
    }
    Window::messageMousePressed(x, y, button);
}

void Scrollable::messageMouseDrag(int x, int y, int button, bool moved) {
    const int lx = pixParToCurX(x);
    const int ly = pixParToCurY(y);
    // Pixels of track per pixel of content; a track with no room (arrows
    // taller than the view, or no arrow pictures at all) cannot be dragged.
    if (draggingVertBar) {
        // With a track of 168 and content of 800 this is 0.21, so moving the pointer 21 pixels
        // scrolls the content by 100.
        const double perPixel = contentHeight > 0 ? double(vertTrack.length) / contentHeight : 0.0;
        if (perPixel > 0.0 && vertBar.left - kDragEscape < lx && lx < vertBar.left + kDragEscape)
            setContentY(dragStartContentY + roundToInt((ly - pressY) / perPixel));
        else
            setContentY(dragStartContentY);
    }
    if (draggingHorBar) {
        const double perPixel = contentWidth > 0 ? double(horTrack.length) / contentWidth : 0.0;
        if (perPixel > 0.0 && horBar.top - kDragEscape < ly && ly < horBar.bottom + kDragEscape)
            setContentX(dragStartContentX + roundToInt((lx - pressX) / perPixel));
        else
            setContentX(dragStartContentX);
    }
    // Each held page direction pages again while the pointer stays beyond
    // the bar on its side.
    auto pageAgain = [this](bool paging, bool beyondBar) {
        // All four directions share one clock. As repeatTime also runs before the press, it may
        // already be past its interval, and it is the wait on mouseDownTime that holds back the
        // first repeat.
        if (!paging || !beyondBar || mouseDownTime <= kPageRepeatAfter || repeatTime <= kPageRepeatEvery)
            return false;
        repeatTime = 0.0;
        return true;
    };
    // The bar's edges are those of the last placeBars, so paging stops once an update has brought
    // the bar to the pointer, even with the button still held.
    if (pageAgain(pagingUp, ly < vertBar.top)) setContentY(contentY - viewHeight);
    if (pageAgain(pagingDown, ly >= vertBar.bottom)) setContentY(contentY + viewHeight);
    if (pageAgain(pagingLeft, lx < horBar.left)) setContentX(contentX - viewWidth);
    if (pageAgain(pagingRight, lx >= horBar.right)) setContentX(contentX + viewWidth);
    Window::messageMouseDrag(x, y, button, moved);
}

void Scrollable::messageMouseReleased(int x, int y, int button) {
    draggingVertBar = pagingUp = pagingDown = false;
    draggingHorBar = pagingLeft = pagingRight = false;
    Window::messageMouseReleased(x, y, button);
}

// Clears the same flags as messageMouseReleased. Left set, they would make the next
// messageMouseDrag carry on with a drag or paging that had ended.
void Scrollable::messageMouseReleasedOut(int x, int y, int button) {
    draggingVertBar = pagingUp = pagingDown = false;
    draggingHorBar = pagingLeft = pagingRight = false;
    Window::messageMouseReleasedOut(x, y, button);
}

void Scrollable::messageCallback(ZEvent& event) {
    if (useScrollWheel) {
        switch (event.type) {
        case eventScrollUp: setContentY(contentY - wheelStep); break;
        case eventScrollDown: setContentY(contentY + wheelStep); break;
        case eventScrollLeft: setContentX(contentX - wheelStep); break;
        case eventScrollRight: setContentX(contentX + wheelStep); break;
        default: break;
        }
    }
    // The event is passed on even when it has just scrolled the content, so the base class gets it
    // in either case.
    Window::messageCallback(event);
}

void Scrollable::draw() {
    const int left = getLeft();
    const int top = getTop();
    const double o = getOpacity();
    Shapes* shapes = Shapes::instance();
    // The threshold tests the colour's own alpha, before the window's opacity is applied. The fill
    // covers the whole window, and the tracks and bars are painted over it.
    if (backColourA > kBackMinAlpha)
        shapes->drawFillRect(nullptr, left, top, getRight(), getBottom(), backColourR, backColourG, backColourB,
                             backColourA * o);
    if (vertBarShown) {
        shapes->drawFillRect(nullptr, left + vertTrack.left, top + vertTrack.top, left + vertTrack.right,
                             top + vertTrack.bottom, 0.8, 0.8, 0.8, o);
        drawBar(left + vertBar.left, top + vertBar.top, left + vertBar.right, top + vertBar.bottom);
    }
    if (horBarShown) {
        shapes->drawFillRect(nullptr, left + horTrack.left, top + horTrack.top, left + horTrack.right,
                             top + horTrack.bottom, 0.8, 0.8, 0.8, o);
        drawBar(left + horBar.left, top + horBar.top, left + horBar.right, top + horBar.bottom);
    }
    // The base draw comes after the tracks and bars, so whatever it paints lies on top of them.
    Window::draw();
}

// The bevel is two lines thick, light along the top and left, dark along the bottom and right. The
// far edges lie just past the bar, so for x from 100 to 116 the outer lines span 100 to 115 and
// the inner ones 101 to 114. The dark lines are drawn last and so win the corners they share with
// the light ones.
void Scrollable::drawBar(int x1, int y1, int x2, int y2) {
    const double o = getOpacity();
    Shapes* s = Shapes::instance();
    s->drawFillRect(nullptr, x1, y1, x2, y2, 0.75, 0.75, 0.75, o);
    const double light = 0.9;
    s->drawLine(nullptr, x1 + 1, y1 + 1, x2 - 2, y1 + 1, light, light, light, o);
    s->drawLine(nullptr, x1, y1, x2 - 1, y1, light, light, light, o);
    s->drawLine(nullptr, x1 + 1, y1 + 1, x1 + 1, y2 - 2, light, light, light, o);
    s->drawLine(nullptr, x1, y1, x1, y2 - 1, light, light, light, o);
    const double dark = 0.2;
    s->drawLine(nullptr, x1 + 1, y2 - 2, x2 - 2, y2 - 2, dark, dark, dark, o);
    s->drawLine(nullptr, x1, y2 - 1, x2 - 1, y2 - 1, dark, dark, dark, o);
    s->drawLine(nullptr, x2 - 2, y1 + 1, x2 - 2, y2 - 2, dark, dark, dark, o);
    s->drawLine(nullptr, x2 - 1, y1, x2 - 1, y2 - 1, dark, dark, dark, o);
}

}  // namespace ZGUI
