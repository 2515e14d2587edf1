#pragma once
// A window whose content may be larger than itself: it keeps a content size
// (set by the subclass every update) and the content offset, and shows a
// vertical and a horizontal scroll bar only when the content does not fit,
// with arrow buttons at their ends, a bar to drag, paging by presses on the
// track (repeated while held) and the mouse wheel. All scrolling goes
// through setContentX and setContentY, which keep the offset in range.
//
// Positions are window pixels measured from the window's top-left; sizes of
// the arrows and bars come from the arrow pictures (0 when a picture is not
// registered). Owns its four arrow buttons.
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"
#include "zgui/ui/Window.h"

namespace ZGUI {

class GraphicButton;

class Scrollable : public Window, public Listener {
public:
    Scrollable();

    // The offset clamped to 0 .. max(0, content - view).
    virtual void setContentX(int x);
    virtual void setContentY(int y);
    // The arrows scroll by arrowStep on a press and on each repeat.
    void buttonPressed(Button* b) override;
    void buttonRepeat(Button* b) override;
    // Stored; scrolling does not consult them.
    virtual void setHorArrowScroll(bool on);
    virtual void setVertArrowScroll(bool on);
    virtual void setUseScrollWheel(bool on);
    virtual void setBackColour(float r, float g, float b, float a);
    virtual int getContentHeight();
    virtual int getContentWidth();
    // Bars, their geometry and the arrows from the content and window sizes.
    virtual void updateScrollable();
    // A bevelled bar, screen pixels.
    virtual void drawBar(int x1, int y1, int x2, int y2);

    void updateSelf() override;
    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    // The wheel scrolls by wheelStep.
    void messageCallback(ZEvent& event) override;

    int getContentX() const { return contentX; }
    int getContentY() const { return contentY; }
    int getViewWidth() const { return viewWidth; }
    int getViewHeight() const { return viewHeight; }
    bool isVertBarShown() const { return vertBarShown; }
    bool isHorBarShown() const { return horBarShown; }
    int getArrowStep() const { return arrowStep; }
    int getVertBarWidth() const { return vertBarWidth; }
    GraphicButton* getUpArrow() const { return upButton; }
    GraphicButton* getDownArrow() const { return downButton; }
    GraphicButton* getLeftArrow() const { return leftButton; }
    GraphicButton* getRightArrow() const { return rightButton; }

    // One axis of bar geometry, local pixels.
    struct Bar {
        int left = 0, right = 0, top = 0, bottom = 0, length = 0;
    };
    const Bar& getVertTrack() const { return vertTrack; }
    const Bar& getVertBar() const { return vertBar; }
    const Bar& getHorTrack() const { return horTrack; }
    const Bar& getHorBar() const { return horBar; }

protected:
    // The bars, their geometry and the arrows for the current content size,
    // without advancing the page repeat: for a subclass that adjusts the
    // content size once it knows the view's.
    void placeBars();

    int contentWidth = 0;
    int contentHeight = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int contentX = 0;
    int contentY = 0;
    bool vertBarShown = false;
    bool horBarShown = false;
    bool draggingVertBar = false;
    bool pagingUp = false;
    bool pagingDown = false;
    bool draggingHorBar = false;
    bool pagingLeft = false;
    bool pagingRight = false;
    int pressX = 0;
    int pressY = 0;
    int dragStartContentX = 0;
    int dragStartContentY = 0;
    double repeatTime = 0.0;
    bool useScrollWheel = true;
    bool horArrowScroll = true;
    bool vertArrowScroll = true;
    int arrowStep = 10;
    int wheelStep = 80;
    int upArrowHeight;
    int downArrowHeight;
    int leftArrowWidth;
    int rightArrowWidth;
    int vertBarWidth;
    int horBarHeight;
    Bar vertTrack, vertBar, horTrack, horBar;
    float backColourR = 1.0f;
    float backColourG = 1.0f;
    float backColourB = 1.0f;
    float backColourA = 1.0f;
    OwnedWindows arrows;
    GraphicButton* upButton = nullptr;
    GraphicButton* downButton = nullptr;
    GraphicButton* leftButton = nullptr;
    GraphicButton* rightButton = nullptr;
};

}  // namespace ZGUI
