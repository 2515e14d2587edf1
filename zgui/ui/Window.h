#pragma once
// The base of every screen, dialog and widget: one node of the interface
// tree under the manager's root window. A window is placed in its parent by
// alignment codes, with its position and size kept both in pixels and in
// virtual units (fractions 0..1 of the parent's pixel size); per axis a flag
// says which is the master, and every update recomputes the other from it.
// It maps a world rectangle (the sprite rectangle) onto its pixels, has an
// opacity that multiplies down the tree and a tooltip, updates and draws its
// children in stacking order and routes mouse messages and keyboard events
// to them.
//
// Positions and sizes are screen pixels unless named virtual. Children are
// not owned (their owners delete them); the running transition is owned.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

#include <memory>
#include <vector>

namespace ZGUI {

class Font;
class Transition;
class ZEvent;

// Alignment codes, shared with text boxes and list box columns. alignX takes
// left, right or centre; alignY top, bottom or centre.
enum Align {
    alignLeft = 0,
    alignRight = 1,
    alignTop = 2,
    alignBottom = 3,
    alignCenter = 4,
};

class Window {
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Conversions between the units, all without side effects. virt/pix:
    // fractions of the parent's size; cur: fractions of this window's own
    // size; ParToCur/CurToPar: between the parent's pixel space and this
    // window's; relToAbs: from the parent's space to the screen.
    virtual int virtToPixX(double v);
    virtual int virtToPixY(double v);
    virtual int virtToPixWidth(double v);
    virtual int virtToPixHeight(double v);
    virtual double pixToVirtX(int p);
    virtual double pixToVirtY(int p);
    virtual double pixToVirtWidth(int p);
    virtual double pixToVirtHeight(int p);
    virtual int curVirtToPixX(double v);
    virtual int curVirtToPixY(double v);
    virtual int curVirtToPixWidth(double v);
    virtual int curVirtToPixHeight(double v);
    virtual double curPixToVirtX(int p);
    virtual double curPixToVirtY(int p);
    virtual double curPixToVirtWidth(int p);
    virtual double curPixToVirtHeight(int p);
    virtual int pixParToCurX(int p);
    virtual int pixParToCurY(int p);
    virtual int pixCurToParX(int p);
    virtual int pixCurToParY(int p);
    virtual int relToAbsX(int p);
    virtual int relToAbsY(int p);
    virtual int getAbsPixPosX();
    virtual int getAbsPixPosY();

    virtual void setVirtPos(double x, double y);
    virtual void setPixPosX(int x);
    virtual void setPixPosY(int y);
    virtual void setParent(Window* w);
    // Insertion without setting the parent: addToTop puts a child below the
    // always-on-top children (on top when it is one itself), addToBottom at
    // the bottom whatever its flags.
    virtual void addToTop(Window* child);
    virtual void addToBottom(Window* child);
    virtual void setFillOutside(bool on);
    // True when this window takes no pointer input: invisible, in a
    // transition, or its parent in one.
    virtual bool dontCheckContains();
    virtual bool someChildContains(int x, int y);  // x, y in the parent's space
    virtual bool someChildIsActive();

    // Called when the transition ended, after it showed or hid the window.
    virtual void transitionFinished(bool wasIn);
    // Restack at once; only outside updates and message handlers.
    virtual void moveChildToTop(Window* child);
    virtual void moveChildToBottom(Window* child);
    // Puts the pointer position in sprite units on the clipboard as "x, y".
    virtual void copyPointerPosToClipboard(int x, int y);
    virtual void updateSpriteLeftTop();
    virtual void updateSelf();
    virtual void updateChildren();
    // Deletes the transition (which hands over its successor); neither
    // deletes the children nor leaves the parent.
    virtual ~Window();

    virtual void setParentPixPos(int x, int y);
    virtual void setParentPixSize(int w, int h);
    virtual void setVirtSize(double w, double h);
    virtual void setVirtWidth(double w);
    virtual void setVirtHeight(double h);
    virtual void setPixSize(int w, int h);
    virtual void setPixWidth(int w);
    virtual void setPixHeight(int h);
    // The aligned position: the offset from the alignment edge.
    virtual void setVirtAlPos(double x, double y);
    virtual void setVirtAlPosX(double x);
    virtual void setVirtAlPosY(double y);
    virtual void setPixAlPos(int x, int y);
    virtual void setPixAlPosX(int x);
    virtual void setPixAlPosY(int y);
    // Centre on the screen (for a left- and top-aligned child of the root).
    virtual void setCenterX();
    virtual void setCenterY();

    virtual int getPixPosX();
    virtual int getPixPosY();
    virtual int getPixWidth();
    virtual int getPixHeight();
    virtual int getParentPixPosX();
    virtual int getParentPixPosY();
    virtual int getParentPixWidth();
    virtual int getParentPixHeight();
    virtual double getVirtPosX();
    virtual double getVirtPosY();
    virtual double getVirtWidth();
    virtual double getVirtHeight();
    // The screen rectangle; right and bottom exclusive.
    virtual int getLeft();
    virtual int getRight();
    virtual int getTop();
    virtual int getBottom();
    // The world rectangle that the window's pixels show.
    virtual void setSpriteLeft(double v);
    virtual void setSpriteRight(double v);
    virtual void setSpriteTop(double v);
    virtual void setSpriteBottom(double v);
    virtual double getSpriteLeft();
    virtual double getSpriteRight();
    virtual double getSpriteTop();
    virtual double getSpriteBottom();

    // Sprite units to screen pixels and back. screenToSprite and
    // windowToSprite only shift: they invert spriteToScreen only when the
    // sprite rectangle has the window's pixel size.
    virtual int spriteToScreenX(int x);
    virtual int spriteToScreenY(int y);
    virtual int spriteToScreenX(double x);
    virtual int spriteToScreenY(double y);
    virtual double spriteToScreenXDouble(double x);
    virtual double spriteToScreenYDouble(double y);
    virtual double spriteToScreenWidth(double w);
    virtual double spriteToScreenHeight(double h);
    virtual int screenToSpriteX(int x);
    virtual int screenToSpriteY(int y);
    virtual int windowToSpriteX(int x);
    virtual int windowToSpriteY(int y);
    virtual Vector2d getMouseSpritePos();
    // A point of the parent's pixel space in sprite units.
    virtual void parToSprite(int x, int y, int& sx, int& sy);

    // Opacities 0..1: the own one, and the effective one drawing uses (the
    // parent's effective opacity times the own one, unless a transition
    // overrides it for a tick).
    virtual void setOpacitySelf(double o);
    virtual double getOpacitySelf();
    virtual void setOpacity(double o);
    virtual double getOpacity();
    virtual void startTooltipTimer();
    virtual void resetTooltipTimer();
    // Once per update: counts the delay in real seconds, then asks the
    // manager's tooltip to show in every tick it is due.
    virtual void updateTooltip();
    virtual void drawTooltip();
    virtual void setTooltip(bool on, str text);
    virtual void setTooltipVisibleAfter(double seconds);
    virtual Font* getFont();  // not owned
    virtual void setFont(Font* f);
    virtual void setFont(int index);  // a standard font, 0..5

    virtual void setUseVirtCoordPos(bool x, bool y);
    virtual void setUseVirtCoordDim(bool w, bool h);
    virtual void setAlign(int x, int y);
    virtual void setMouseMoveToTop(bool on);
    virtual void setNeverContains(bool on);
    virtual void setFullScreenContains(bool on);

    // Tree. A child is added at most once; removeWindow takes out every
    // occurrence and clears the child's parent.
    virtual void addWindow(Window* child);
    virtual void removeWindow(Window* child);
    virtual void addWindowToBottom(Window* child);
    // Queued restacking, applied after the children's update: the safe way to
    // restack from inside an update or a message handler. The str variants
    // look the child up now; an unknown name queues null, which is ignored.
    virtual void moveChildToTopMes(Window* child);
    virtual void moveChildToTopMes(str name);
    virtual void moveChildToBottomMes(Window* child);
    virtual void moveChildToBottomMes(str name);
    virtual void processMoveChildMes();

    // Hit tests, the point in the parent's space (virtual units or pixels).
    // A hidden window that is not always active contains no point, whatever
    // an override adds: the pointer's walks at every update pass it by
    // without asking.
    virtual bool contains(double x, double y);
    virtual bool contains(int x, int y);
    // Deletes the running transition and starts t (null: none), which shows
    // the window and which the window owns from now on.
    virtual void setTransition(std::unique_ptr<Transition> t);
    virtual Transition* getTransition();
    virtual void drawBetweenWindowAndTransition();
    virtual void update();
    virtual void draw();

    // Mouse messages, the point in the parent's pixel space; button is 1 for
    // presses, releases and drags and while the left button is held, else 0.
    virtual void messageMouseMove(int x, int y, int button, bool moved);
    virtual void messageMouseDrag(int x, int y, int button, bool moved);
    virtual void messageMouseEnter(int x, int y, int button);
    virtual void messageMouseExit(int x, int y, int button);
    virtual void messageMousePressed(int x, int y, int button);
    virtual void messageMouseReleased(int x, int y, int button);
    virtual void messageMouseReleasedOut(int x, int y, int button);
    // x, y in this window's own space: the top-most child under the point
    // gets the release (or a drop), every other pressed child a release
    // outside.
    virtual void releaseIterate(int x, int y, int button);
    virtual void messageMouseDrop(int x, int y, int button);

    virtual void messageActivate();
    virtual void messageDeactivate();
    virtual void messageBecomeVisible();
    virtual void messageBecomeInvisible();
    // Keys and characters: passed to the children that were active at the
    // last update, are visible and have no transition.
    virtual void messageCallback(ZEvent& event);
    virtual bool isMouseDownIn();

    virtual void setActive(bool v);
    virtual bool isActive();
    virtual void setVisible(bool v);
    virtual bool isVisible();
    // Off: the parent's draw skips this window; its owner draws it.
    virtual void setDrawInNormalHierarchy(bool on);
    // Takes effect at the next insertion into a parent.
    virtual void setAlwaysOnTop(bool on);
    virtual bool isAlwaysOnTop();
    virtual void setAlwaysActive(bool on);
    virtual bool isAlwaysActive();

    virtual void setName(str n);
    virtual str getName();
    // The first direct child from the top with that exact name; null if none.
    virtual Window* getChild(str n);
    // False when there is no such child.
    virtual bool setChildVisible(str n, bool v);
    virtual void calcAlignCoord();
    virtual void calcOpacity();
    virtual void calcMessage();

    Window* getParent() const { return parent; }
    // Front = top of the stacking order.
    const std::vector<Window*>& getChildren() const { return children; }

protected:
    Window* parent = nullptr;
    Transition* transition = nullptr;
    str name;
    int parentPixPosX = 0;
    int parentPixPosY = 0;
    int parentPixWidth = 100;
    int parentPixHeight = 100;
    bool useVirtCoordPosX = false;
    bool useVirtCoordPosY = false;
    bool useVirtCoordDimWidth = false;
    bool useVirtCoordDimHeight = false;
    int alignX = alignLeft;
    int alignY = alignTop;
    bool mouseMoveToTop = false;
    bool neverContains = false;
    bool fullScreenContains = false;
    bool naturalSize = true;
    bool fillOutside = false;
    double virtPosX = 0.0;
    double virtPosY = 0.0;
    double virtWidth = 1.0;
    double virtHeight = 1.0;
    int pixPosX = 0;
    int pixPosY = 0;
    int pixWidth = 100;
    int pixHeight = 100;
    double virtAlPosX = 0.0;
    double virtAlPosY = 0.0;
    int pixAlPosX = 0;
    int pixAlPosY = 0;
    double spriteLeft = 0.0;
    double spriteRight = 0.0;
    double spriteTop = 0.0;
    double spriteBottom = 0.0;
    double spriteOffsetX = 0.0;
    double spriteOffsetY = 0.0;
    double opacityParent = 1.0;
    double opacitySelf = 1.0;
    double opacity = 1.0;
    bool tooltipOn = false;
    bool tooltipShown = false;
    bool tooltipTimerRunning = false;
    double tooltipTimer = 0.0;
    double tooltipVisibleAfter = 0.7;
    double tooltipPosX = 0.0;
    double tooltipPosY = 0.0;
    str tooltipText = "None";
    Font* font = nullptr;
    double mouseVirtX = 0.0;
    double mouseVirtY = 0.0;
    bool mouseOver = false;
    bool mouseDownIn = false;
    bool active = false;
    bool activeAtLastUpdate = false;
    bool visible = true;
    bool visibleAtLastUpdate = true;
    bool drawInNormalHierarchy = true;
    double mouseDownTime = 0.0;
    bool alwaysOnTop = false;
    bool alwaysActive = false;
    std::vector<Window*> children;
    std::vector<Window*> moveToTopRequests;
    std::vector<Window*> moveToBottomRequests;

private:
    // False only for a window that contains no point (see contains).
    bool mayContain() const { return visible || alwaysActive; }
    // The queued restacking requests, carried out in order.
    void applyMoveRequests();
    // Hands the tooltip to the manager's, at the pointer where it appeared.
    void showTooltip();

    // The transition being finished in this update, while it is still alive.
    Transition* finishingTransition = nullptr;
};

}  // namespace ZGUI
