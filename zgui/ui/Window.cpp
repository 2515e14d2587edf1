/*
 * Lays out, updates and draws a tree of rectangles and passes mouse messages down it. Each tick a
 * window copies its parent's place, size and opacity, works out its own, runs its transition and
 * only then updates its children, so parents must come first. The child list runs from front to
 * back: hit tests start at index 0, updating and drawing start at the end. Mouse points arrive in
 * the parent's frame and are shifted by the window's position at each level. The window deletes
 * its transition but not its children.
 */
#include "zgui/ui/Window.h"

#include "platform/TPlatform.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Settings.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Tooltip.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <utility>

namespace ZGUI {

Window::Window() {
    // The display size gives the default sprite rectangle, centred on the
    // world origin.
    const Settings& settings = Settings::current();
    // Integer halves: a display of 800 by 600 gives -400 to 400 and -300 to 300, while an odd
    // width of 801 also gives -400 to 400.
    const int halfWidth = settings.width / 2;
    const int halfHeight = settings.height / 2;
    spriteLeft = -halfWidth;
    spriteRight = halfWidth;
    spriteTop = -halfHeight;
    spriteBottom = halfHeight;
    updateSpriteLeftTop();
    font = Fonts::instance()->getFont(0);
}

Window::~Window() {
    // Deleting the transition may hand its pending successor to the manager. The children are left
    // alone, so whoever made them must delete them.
    delete transition;
    transition = nullptr;
}

// ------------------------------------------------------------ conversions

int Window::virtToPixX(double v) { return roundToInt(parentPixWidth * v); }
// Virtual values are fractions of the parent's size: 0.25 of a parent 600 high is 150 pixels.
int Window::virtToPixY(double v) { return roundToInt(parentPixHeight * v); }
int Window::virtToPixWidth(double v) { return roundToInt(parentPixWidth * v); }
int Window::virtToPixHeight(double v) { return roundToInt(parentPixHeight * v); }
// The cast keeps the fraction: 200 of 800 is 0.25, where integer division would give 0. The parent
// size must not be zero for a usable result.
double Window::pixToVirtX(int p) { return double(p) / parentPixWidth; }
double Window::pixToVirtY(int p) { return double(p) / parentPixHeight; }
double Window::pixToVirtWidth(int p) { return double(p) / parentPixWidth; }
double Window::pixToVirtHeight(int p) { return double(p) / parentPixHeight; }
// The cur versions measure against this window's own size instead of the parent's.
int Window::curVirtToPixX(double v) { return roundToInt(pixWidth * v); }
int Window::curVirtToPixY(double v) { return roundToInt(pixHeight * v); }
int Window::curVirtToPixWidth(double v) { return roundToInt(pixWidth * v); }
int Window::curVirtToPixHeight(double v) { return roundToInt(pixHeight * v); }
double Window::curPixToVirtX(int p) { return double(p) / pixWidth; }
double Window::curPixToVirtY(int p) { return double(p) / pixHeight; }
double Window::curPixToVirtWidth(int p) { return double(p) / pixWidth; }
double Window::curPixToVirtHeight(int p) { return double(p) / pixHeight; }
// Shifts between the parent's frame and this window's own: with pixPosX = 100, a parent x of 130
// is 30 here, and pixCurToParX turns it back.
int Window::pixParToCurX(int p) { return p - pixPosX; }
int Window::pixParToCurY(int p) { return p - pixPosY; }
int Window::pixCurToParX(int p) { return p + pixPosX; }
int Window::pixCurToParY(int p) { return p + pixPosY; }
// Adds the parent's screen position as last stored by updateSelf or setParentPixPos, so the result
// is only as fresh as that copy.
int Window::relToAbsX(int p) { return p + parentPixPosX; }
int Window::relToAbsY(int p) { return p + parentPixPosY; }
int Window::getAbsPixPosX() { return relToAbsX(pixPosX); }
int Window::getAbsPixPosY() { return relToAbsY(pixPosY); }

// ------------------------------------------------------------ position and size

void Window::setVirtPos(double x, double y) {
    // This sets the resulting position, which calcAlignCoord works out again from the alignment
    // offset at the next updateSelf. For a lasting move set the offset with setVirtAlPos or
    // setPixAlPos.
    virtPosX = x;
    virtPosY = y;
    pixPosX = virtToPixX(x);
    pixPosY = virtToPixY(y);
}

void Window::setPixPosX(int x) {
    // Slides write here after the layout of the tick. Since the next layout starts from the offset
    // again, the window returns to its place once the slide ends.
    pixPosX = x;
    virtPosX = pixToVirtX(x);
}

void Window::setPixPosY(int y) {
    pixPosY = y;
    virtPosY = pixToVirtY(y);
}

// Sets the pointer only. The child lists are changed by addWindow and removeWindow, which keep
// both sides in step.
void Window::setParent(Window* w) { parent = w; }
void Window::setFillOutside(bool on) { fillOutside = on; }

void Window::setParentPixPos(int x, int y) {
    parentPixPosX = x;
    parentPixPosY = y;
}

void Window::setParentPixSize(int w, int h) {
    parentPixWidth = w;
    parentPixHeight = h;
}

void Window::setVirtSize(double w, double h) {
    setVirtWidth(w);
    setVirtHeight(h);
}

void Window::setVirtWidth(double w) {
    naturalSize = false;
    // The pixel width uses the parent size stored now. If that changes, calcAlignCoord recomputes
    // the pixels only while useVirtCoordDimWidth is set; otherwise it keeps the pixels and
    // recomputes the fraction.
    virtWidth = w;
    pixWidth = virtToPixWidth(w);
}

void Window::setVirtHeight(double h) {
    naturalSize = false;
    virtHeight = h;
    pixHeight = virtToPixHeight(h);
}

void Window::setPixSize(int w, int h) {
    setPixWidth(w);
    setPixHeight(h);
}

void Window::setPixWidth(int w) {
    naturalSize = false;
    pixWidth = w;
    virtWidth = pixToVirtWidth(w);
}

void Window::setPixHeight(int h) {
    naturalSize = false;
    pixHeight = h;
    virtHeight = pixToVirtHeight(h);
}

void Window::setVirtAlPos(double x, double y) {
    setVirtAlPosX(x);
    setVirtAlPosY(y);
}

void Window::setVirtAlPosX(double x) {
    // Both forms are stored, but useVirtCoordPosX decides which one survives the next layout; the
    // other is derived from it.
    virtAlPosX = x;
    pixAlPosX = virtToPixX(x);
}

void Window::setVirtAlPosY(double y) {
    virtAlPosY = y;
    pixAlPosY = virtToPixY(y);
}

void Window::setPixAlPos(int x, int y) {
    setPixAlPosX(x);
    setPixAlPosY(y);
}

void Window::setPixAlPosX(int x) {
    pixAlPosX = x;
    virtAlPosX = pixToVirtX(x);
}

void Window::setPixAlPosY(int y) {
    pixAlPosY = y;
    virtAlPosY = pixToVirtY(y);
}

// Works from the manager's width and the present pixWidth, so set the size first; a later size
// change does not centre again. A width of 300 on a screen of 800 gives an offset of 250.
void Window::setCenterX() { setPixAlPosX((Manager::instance()->getWidth() - pixWidth) / 2); }
void Window::setCenterY() { setPixAlPosY((Manager::instance()->getHeight() - pixHeight) / 2); }

int Window::getPixPosX() { return pixPosX; }
int Window::getPixPosY() { return pixPosY; }
int Window::getPixWidth() { return pixWidth; }
int Window::getPixHeight() { return pixHeight; }
int Window::getParentPixPosX() { return parentPixPosX; }
int Window::getParentPixPosY() { return parentPixPosY; }
int Window::getParentPixWidth() { return parentPixWidth; }
int Window::getParentPixHeight() { return parentPixHeight; }
double Window::getVirtPosX() { return virtPosX; }
double Window::getVirtPosY() { return virtPosY; }
double Window::getVirtWidth() { return virtWidth; }
double Window::getVirtHeight() { return virtHeight; }
int Window::getLeft() { return getAbsPixPosX(); }
// One past the last pixel, which matches the half-open ranges in contains.
int Window::getRight() { return getLeft() + pixWidth; }
int Window::getTop() { return getAbsPixPosY(); }
int Window::getBottom() { return getTop() + pixHeight; }

void Window::setUseVirtCoordPos(bool x, bool y) {
    useVirtCoordPosX = x;
    useVirtCoordPosY = y;
}

void Window::setUseVirtCoordDim(bool w, bool h) {
    useVirtCoordDimWidth = w;
    useVirtCoordDimHeight = h;
}

void Window::setAlign(int x, int y) {
    alignX = x;
    alignY = y;
}

void Window::setMouseMoveToTop(bool on) { mouseMoveToTop = on; }
void Window::setNeverContains(bool on) { neverContains = on; }
void Window::setFullScreenContains(bool on) { fullScreenContains = on; }

// On each axis one form, fraction or pixels, is the master and the other is derived from it, so a
// window can either scale with its parent or keep its pixel size. The sizes are settled before the
// alignment, because right, bottom and centre placement subtract them.
void Window::calcAlignCoord() {
    if (useVirtCoordPosX)
        pixAlPosX = virtToPixX(virtAlPosX);
    else
        virtAlPosX = pixToVirtX(pixAlPosX);
    if (useVirtCoordPosY)
        pixAlPosY = virtToPixY(virtAlPosY);
    else
        virtAlPosY = pixToVirtY(pixAlPosY);

    if (useVirtCoordDimWidth)
        pixWidth = virtToPixWidth(virtWidth);
    else
        virtWidth = pixToVirtWidth(pixWidth);
    if (useVirtCoordDimHeight)
        pixHeight = virtToPixHeight(virtHeight);
    else
        virtHeight = pixToVirtHeight(pixHeight);

    // Right and bottom offsets run from the parent's far edge to the
    // window's far edge; centring ignores the offset.
    switch (alignX) {
    case alignLeft:
        virtPosX = virtAlPosX;
        pixPosX = pixAlPosX;
        break;
    case alignRight:
        virtPosX = 1.0 - virtWidth - virtAlPosX;
        // With a parent of 800, a width of 200 and an offset of 10 this gives 590, so the right
        // edge stands at 790, 10 short of the parent's.
        pixPosX = parentPixWidth - pixWidth - pixAlPosX;
        break;
    case alignCenter:
        virtPosX = (1.0 - virtWidth) * 0.5;
        pixPosX = roundToInt((parentPixWidth - pixWidth) * 0.5);
        break;
    // An alignment value not handled above leaves the position as it was last set.
    default:
        break;
    }
    switch (alignY) {
    case alignTop:
        virtPosY = virtAlPosY;
        pixPosY = pixAlPosY;
        break;
    case alignBottom:
        virtPosY = 1.0 - virtHeight - virtAlPosY;
        pixPosY = parentPixHeight - pixHeight - pixAlPosY;
        break;
    case alignCenter:
        virtPosY = (1.0 - virtHeight) * 0.5;
        pixPosY = roundToInt((parentPixHeight - pixHeight) * 0.5);
        break;
    default:
        break;
    }
}

void Window::calcMessage() {}

// ------------------------------------------------------------ sprite rectangle

void Window::setSpriteLeft(double v) {
    spriteLeft = v;
    updateSpriteLeftTop();
}

void Window::setSpriteTop(double v) {
    spriteTop = v;
    updateSpriteLeftTop();
}

void Window::setSpriteRight(double v) { spriteRight = v; }
void Window::setSpriteBottom(double v) { spriteBottom = v; }
double Window::getSpriteLeft() { return spriteLeft; }
double Window::getSpriteRight() { return spriteRight; }
double Window::getSpriteTop() { return spriteTop; }
double Window::getSpriteBottom() { return spriteBottom; }

// The offsets are what must be added to a sprite coordinate to get a screen coordinate at one
// pixel per unit. They go stale when the window moves or its sprite left or top changes, which is
// why those setters and updateSelf call this.
void Window::updateSpriteLeftTop() {
    spriteOffsetX = getLeft() - spriteLeft;
    spriteOffsetY = getTop() - spriteTop;
}

// Maps the sprite rectangle linearly onto the window's pixels. With a rectangle from -400 to 400,
// a pixWidth of 400 and a left edge at 100, sprite x 0 gives 0.5 * 400 + 100 = 300. The
// rectangle's left and right must differ.
double Window::spriteToScreenXDouble(double x) {
    return (x - spriteLeft) / (spriteRight - spriteLeft) * pixWidth + getLeft();
}

double Window::spriteToScreenYDouble(double y) {
    return (y - spriteTop) / (spriteBottom - spriteTop) * pixHeight + getTop();
}

int Window::spriteToScreenX(int x) { return roundToInt(spriteToScreenXDouble(x)); }
int Window::spriteToScreenY(int y) { return roundToInt(spriteToScreenYDouble(y)); }
int Window::spriteToScreenX(double x) { return roundToInt(spriteToScreenXDouble(x)); }
int Window::spriteToScreenY(double y) { return roundToInt(spriteToScreenYDouble(y)); }
// Lengths are scaled only; the window's position plays no part.
double Window::spriteToScreenWidth(double w) { return w / (spriteRight - spriteLeft) * pixWidth; }
double Window::spriteToScreenHeight(double h) { return h / (spriteBottom - spriteTop) * pixHeight; }
// Shifts without scaling, so it undoes spriteToScreenX only while the window is as many pixels
// wide as its sprite rectangle.
int Window::screenToSpriteX(int x) { return roundToInt(x + spriteLeft - getLeft()); }
int Window::screenToSpriteY(int y) { return roundToInt(y + spriteTop - getTop()); }
int Window::windowToSpriteX(int x) { return roundToInt(x + spriteLeft); }
int Window::windowToSpriteY(int y) { return roundToInt(y + spriteTop); }

Vector2d Window::getMouseSpritePos() {
    Manager* m = Manager::instance();
    return Vector2d(screenToSpriteX(m->getMouseX()), screenToSpriteY(m->getMouseY()));
}

void Window::parToSprite(int x, int y, int& sx, int& sy) {
    // The point goes from the parent's frame to this window's, then to the screen, which is the
    // frame screenToSpriteX expects.
    sx = screenToSpriteX(pixParToCurX(x) + getLeft());
    sy = screenToSpriteY(pixParToCurY(y) + getTop());
}

void Window::copyPointerPosToClipboard(int x, int y) {
    int sx = 0, sy = 0;
    parToSprite(x, y, sx, sy);
    TPlatform::GetInstance()->StringToClipboard(intToString(sx) + ", " + intToString(sy));
}

// ------------------------------------------------------------ opacity, tooltip, font

void Window::setOpacitySelf(double o) {
    clampDouble(o, 0.0, 1.0);
    // This value lasts and feeds calcOpacity at each update.
    opacitySelf = o;
}

double Window::getOpacitySelf() { return opacitySelf; }

void Window::setOpacity(double o) {
    clampDouble(o, 0.0, 1.0);
    // Holds only until the next updateSelf, where calcOpacity overwrites it. Use setOpacitySelf
    // for a lasting change.
    opacity = o;
}

double Window::getOpacity() { return opacity; }

void Window::calcOpacity() {
    // A parent at 0.5 and an own opacity of 0.8 give 0.4. The parent's value already includes its
    // transition's effect for this tick, because a parent finishes its own part before it updates
    // its children.
    double o = opacityParent * opacitySelf;
    clampDouble(o, 0.0, 1.0);
    opacity = o;
}

void Window::setTooltip(bool on, str text) {
    tooltipOn = on;
    tooltipText = std::move(text);
}

void Window::setTooltipVisibleAfter(double seconds) { tooltipVisibleAfter = seconds; }
void Window::startTooltipTimer() { tooltipTimerRunning = true; }

void Window::resetTooltipTimer() {
    // The tooltip is not hidden here; the next updateTooltip sees the stopped timer and clears
    // tooltipShown.
    tooltipTimerRunning = false;
    tooltipTimer = 0.0;
}

void Window::updateTooltip() {
    if (tooltipOn && tooltipTimerRunning) {
        tooltipTimer += Timer::instance()->getWindowingDeltaT();
        if (tooltipTimer > tooltipVisibleAfter) {
            // It stays where the pointer was when it first appeared.
            if (!tooltipShown) {
                tooltipShown = true;
                // Kept as fractions of this window, so the spot moves along if the window moves or
                // changes size.
                tooltipPosX = mouseVirtX;
                tooltipPosY = mouseVirtY;
            }
        }
        return;
    }
    tooltipShown = false;
}

void Window::drawTooltip() {
    // Must be repeated every tick while the tooltip is due, because the shared tooltip box forgets
    // its request when it is updated.
    if (tooltipShown) showTooltip();
}

void Window::showTooltip() {
    // From a fraction to own pixels, then to the parent's frame, then to the screen: 0.5 of a
    // width of 200 is 100, plus a pixPosX of 50 is 150, plus a parent at 20 is 170.
    const int x = relToAbsX(pixCurToParX(curVirtToPixX(tooltipPosX)));
    const int y = relToAbsY(pixCurToParY(curVirtToPixY(tooltipPosY)));
    Manager::instance()->getTooltip()->setShow(x, y, tooltipText);
}

Font* Window::getFont() { return font; }
void Window::setFont(Font* f) { font = f; }
void Window::setFont(int index) { setFont(Fonts::instance()->getFont(index)); }

// ------------------------------------------------------------ tree

void Window::addWindow(Window* child) {
    if (!child) return;
    // The child is not looked for in this list or taken out of a former parent's, so remove it
    // there before adding it here.
    addToTop(child);
    child->setParent(this);
}

void Window::addWindowToBottom(Window* child) {
    if (!child) return;
    addToBottom(child);
    child->setParent(this);
}

void Window::addToTop(Window* child) {
    if (!child) return;
    // Always-on-top children stay together at the front. With A always on top in the list A, B, an
    // ordinary C gives A, C, B, while another always-on-top D gives D, A, B.
    if (child->isAlwaysOnTop() || children.empty()) {
        children.insert(children.begin(), child);
        return;
    }
    auto it = children.begin();
    while (it != children.end() && (*it)->isAlwaysOnTop()) ++it;
    children.insert(it, child);
}

void Window::addToBottom(Window* child) {
    if (!child) return;
    // The back of the list takes any child, as alwaysOnTop is not asked here.
    children.push_back(child);
}

void Window::removeWindow(Window* child) {
    if (!child) return;
    // Takes out every entry equal to the child, so none is left behind if it was listed twice.
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    child->setParent(nullptr);
}

// A window that is not (or no longer) a child is left alone, so that a late
// request cannot slip a stranger into the list.
void Window::moveChildToTop(Window* child) {
    auto it = std::find(children.begin(), children.end(), child);
    if (!child || it == children.end()) return;
    // Erased before it is inserted again, so the child is never listed twice.
    children.erase(it);
    addToTop(child);
}

void Window::moveChildToBottom(Window* child) {
    auto it = std::find(children.begin(), children.end(), child);
    if (!child || it == children.end()) return;
    children.erase(it);
    addToBottom(child);
}

// Queued instead of done at once, so the order does not change while the children are being
// walked. update applies the queue after its children; a hidden window returns earlier, so its
// requests wait until it is visible.
void Window::moveChildToTopMes(Window* child) { moveToTopRequests.push_back(child); }
// The name is looked up now, not when the request is applied. An unknown name queues a null, which
// the move then ignores.
void Window::moveChildToTopMes(str n) { moveToTopRequests.push_back(getChild(std::move(n))); }
void Window::moveChildToBottomMes(Window* child) { moveToBottomRequests.push_back(child); }
void Window::moveChildToBottomMes(str n) { moveToBottomRequests.push_back(getChild(std::move(n))); }

void Window::processMoveChildMes() {
    if (!moveToTopRequests.empty() || !moveToBottomRequests.empty()) applyMoveRequests();
}

void Window::applyMoveRequests() {
    std::vector<Window*> raise;
    std::vector<Window*> lower;
    // Swapping empties the queues first, so a request made during the moves waits for the next
    // round and cannot disturb the vectors walked here. Raises come before lowers, so a child
    // asked for in both ends at the back, and among ordinary children the last one raised ends
    // foremost.
    raise.swap(moveToTopRequests);
    lower.swap(moveToBottomRequests);
    for (Window* w : raise) moveChildToTop(w);
    for (Window* w : lower) moveChildToBottom(w);
}

Window* Window::getChild(str n) {
    // With equal names the child nearest the front wins.
    for (Window* child : children)
        if (child->getName() == n) return child;
    return nullptr;
}

bool Window::setChildVisible(str n, bool v) {
    Window* child = getChild(std::move(n));
    if (!child) return false;
    child->setVisible(v);
    return true;
}

void Window::setName(str n) { name = std::move(n); }
str Window::getName() { return name; }

// ------------------------------------------------------------ states

void Window::setVisible(bool v) {
    // The hooks run only on a real change and before the flag is stored, so inside them isVisible
    // still gives the old state.
    if (!visible && v) messageBecomeVisible();
    if (visible && !v) messageBecomeInvisible();
    visible = v;
}

bool Window::isVisible() { return visible; }

void Window::setActive(bool v) {
    if (!active && v) messageActivate();
    if (active && !v) {
        // An always-active window gets no deactivation message, yet its children are still
        // deactivated below.
        if (!alwaysActive) messageDeactivate();
        // The size is tested again at each step because a child's deactivation hook may change the
        // list.
        for (size_t i = children.size(); i-- > 0;)
            if (i < children.size()) children[i]->setActive(false);
    }
    // A request to deactivate an always-active window leaves its flag set.
    if (v || !alwaysActive) active = v;
}

bool Window::isActive() { return active; }

void Window::setAlwaysActive(bool on) {
    // Must be stored before the call below: when switched off, setActive(false) would otherwise be
    // refused.
    alwaysActive = on;
    setActive(on);
}

bool Window::isAlwaysActive() { return alwaysActive; }
void Window::setAlwaysOnTop(bool on) { alwaysOnTop = on; }
bool Window::isAlwaysOnTop() { return alwaysOnTop; }
void Window::setDrawInNormalHierarchy(bool on) { drawInNormalHierarchy = on; }
bool Window::isMouseDownIn() { return mouseDownIn; }

void Window::messageActivate() {}
void Window::messageDeactivate() {}
void Window::messageBecomeVisible() {}
void Window::messageBecomeInvisible() {}
void Window::transitionFinished(bool) {}
void Window::drawBetweenWindowAndTransition() {}

void Window::setTransition(std::unique_ptr<Transition> owned) {
    Transition* t = owned.release();
    if (t == transition) return;
    // The old transition's destructor may hand its successor to the manager.
    Transition* old = transition;
    // Cleared before the delete, so code reached from the old transition's destructor finds no
    // transition here instead of one being destroyed.
    transition = nullptr;
    // Tells updateSelf that the transition it is finishing is already gone, so it is not deleted a
    // second time.
    if (old == finishingTransition) finishingTransition = nullptr;
    delete old;
    transition = t;
    // Comes last because it acts on this window at once: it makes it visible and may set its
    // opacity or position.
    if (t) t->setWindow(this);
}

Transition* Window::getTransition() { return transition; }

// ------------------------------------------------------------ hit tests

bool Window::dontCheckContains() {
    // A window takes no pointer hits while it or its direct parent has a transition, so nothing
    // can be pressed on a picture that is still moving or fading.
    if (parent && parent->getTransition()) return true;
    return !isVisible() || transition != nullptr;
}

bool Window::contains(int x, int y) {
    if (neverContains) return false;
    // Counts as hit at any point. If it is also always active, it is hit even while hidden or in
    // transition.
    if (fullScreenContains) return isAlwaysActive() || !dontCheckContains();
    if (dontCheckContains()) return false;
    // The right and bottom edges are left out: a position of 100 and a width of 50 cover 100 to
    // 149, so two windows side by side never both claim a pixel.
    return pixPosX <= x && x < pixPosX + pixWidth && pixPosY <= y && y < pixPosY + pixHeight;
}

bool Window::contains(double x, double y) {
    if (neverContains) return false;
    if (fullScreenContains) return isAlwaysActive() || !dontCheckContains();
    if (dontCheckContains()) return false;
    return virtPosX <= x && x < virtPosX + virtWidth && virtPosY <= y && y < virtPosY + virtHeight;
}

bool Window::someChildContains(int x, int y) {
    // Takes the point in the parent's frame, as contains does, and shifts it once for the
    // children.
    const int cx = pixParToCurX(x);
    const int cy = pixParToCurY(y);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->contains(cx, cy)) return true;
    return false;
}

bool Window::someChildIsActive() {
    return std::any_of(children.begin(), children.end(), [](Window* w) { return w->isActive(); });
}

// ------------------------------------------------------------ update and draw

void Window::update() {
    // Recorded before the early return, so a hidden window is noted as hidden. draw and
    // messageCallback use these copies, which keeps a window shown since then from being drawn
    // before it has been laid out.
    activeAtLastUpdate = active;
    visibleAtLastUpdate = visible;
    if (!visible) return;
    updateSelf();
    updateChildren();
    processMoveChildMes();
}

void Window::updateSelf() {
    if (mouseDownIn) mouseDownTime += Timer::instance()->getWindowingDeltaT();

    // Without a parent the values from setParentPixPos and setParentPixSize stay in force. With
    // one, they are overwritten here every tick and include any slide the parent made in this
    // tick.
    if (parent) {
        parentPixPosX = parent->getAbsPixPosX();
        parentPixPosY = parent->getAbsPixPosY();
        parentPixWidth = parent->getPixWidth();
        parentPixHeight = parent->getPixHeight();
        opacityParent = parent->getOpacity();
    }
    // Needs the parent's values copied above, as fractions are turned into pixels with them.
    calcAlignCoord();
    calcOpacity();
    // After the alignment the master form decides again: either the pixels are rounded from the
    // fraction, or the fraction is recomputed from the pixels, so the two agree.
    if (useVirtCoordPosX)
        pixPosX = virtToPixX(virtPosX);
    else
        virtPosX = pixToVirtX(pixPosX);
    if (useVirtCoordPosY)
        pixPosY = virtToPixY(virtPosY);
    else
        virtPosY = pixToVirtY(pixPosY);
    updateSpriteLeftTop();
    updateTooltip();
    drawTooltip();

    // A finished transition shows or hides the window and is deleted at the
    // update after the one that reached its end. The hooks may replace it;
    // finishingTransition is cleared when they delete it.
    if (Transition* t = transition) {
        if (t->isDone()) {
            // Read before the hooks run, since they may delete the transition.
            const bool wasIn = t->isIn();
            finishingTransition = t;
            t->finish();
            transitionFinished(wasIn);
            if (finishingTransition && transition == finishingTransition) {
                transition = nullptr;
                delete finishingTransition;
            }
            finishingTransition = nullptr;
        } else {
            // Runs after the layout so that its position and opacity replace the ones just
            // computed, and before the children, which then copy the changed values.
            t->update();
        }
    }
}

// Walked by index from the bottom so that a child added or removed during
// the walk cannot invalidate it.
void Window::updateChildren() {
    for (size_t i = children.size(); i-- > 0;)
        if (i < children.size()) children[i]->update();
}

// Paints from back to front, so the child at index 0 ends on top. A window must be visible both
// now and at its last update. The hook, the outside fill and the transition's overlay follow in
// that order, so the overlay covers them all.
void Window::draw() {
    if (!visible || !visibleAtLastUpdate) return;
    for (size_t i = children.size(); i-- > 0;) {
        if (i >= children.size()) continue;
        Window* child = children[i];
        // A child taken out of the normal hierarchy is still updated and hit by the mouse, but it
        // is not drawn by its parent.
        if (child->visible && child->visibleAtLastUpdate && child->drawInNormalHierarchy) child->draw();
    }
    drawBetweenWindowAndTransition();

    if (fillOutside) {
        const int w = Manager::instance()->getWidth();
        const int h = Manager::instance()->getHeight();
        // Only a window smaller than the screen leaves a border to fill: one of 640 by 480 on a
        // screen of 800 by 600 has its surroundings painted and its own area left out.
        if (getPixWidth() < w || getPixHeight() < h) {
            Shapes::instance()->drawRectCutOut(nullptr, 0, 0, w, h, getLeft(), getTop(), getRight(), getBottom(),
                                               Manager::getDefaultBackR(), Manager::getDefaultBackG(),
                                               Manager::getDefaultBackB(), getOpacity());
        }
    }
    if (transition) transition->drawOnTop();
}

// ------------------------------------------------------------ mouse messages

void Window::messageMouseMove(int x, int y, int button, bool moved) {
    const int cx = pixParToCurX(x);
    const int cy = pixParToCurY(y);
    // Kept as fractions for updateTooltip, which takes them over when the tooltip appears.
    mouseVirtX = curPixToVirtX(cx);
    mouseVirtY = curPixToVirtY(cy);
    Window* hit = nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        Window* child = children[i];
        if (!child->mayContain() || !child->contains(cx, cy)) continue;
        // Only the foremost child under the pointer gets the move. On the first one it arrives
        // before the enter message, so mouseOver is still false in there.
        child->messageMouseMove(cx, cy, button, moved);
        if (!child->mouseOver) child->messageMouseEnter(cx, cy, button);
        hit = child;
        break;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        Window* child = children[i];
        // Covers a child the pointer has left as well as one now hidden behind another, so at most
        // the hit child keeps mouseOver.
        if (child != hit && child->mouseOver) child->messageMouseExit(cx, cy, button);
    }
}

void Window::messageMouseDrag(int x, int y, int button, bool moved) {
    const int cx = pixParToCurX(x);
    const int cy = pixParToCurY(y);
    mouseVirtX = curPixToVirtX(cx);
    mouseVirtY = curPixToVirtY(cy);
    // Goes to the children the button was pressed in, even when the pointer is now outside them,
    // so a drag can leave its window. Enter and exit below follow the pointer instead.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->isMouseDownIn()) children[i]->messageMouseDrag(cx, cy, button, moved);
    Window* hit = nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        Window* child = children[i];
        if (!child->mayContain() || !child->contains(cx, cy)) continue;
        if (!child->mouseOver) child->messageMouseEnter(cx, cy, button);
        hit = child;
        break;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        Window* child = children[i];
        if (child != hit && child->mouseOver) child->messageMouseExit(cx, cy, button);
    }
}

void Window::messageMouseEnter(int, int, int button) {
    mouseOver = true;
    // Entering with a button held starts no timer, so no tooltip comes up in the middle of a drag.
    if (button == 0) startTooltipTimer();
}

void Window::messageMouseExit(int x, int y, int button) {
    mouseOver = false;
    resetTooltipTimer();
    const int cx = pixParToCurX(x);
    const int cy = pixParToCurY(y);
    // Passed on because the children get no more moves through this window once the pointer is
    // outside, and would keep mouseOver set.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->mouseOver) children[i]->messageMouseExit(cx, cy, button);
}

void Window::messageMousePressed(int x, int y, int button) {
    mouseDownIn = true;
    mouseDownTime = 0.0;
    // Pressing restarts the wait, so a tooltip on show goes away at the next update.
    resetTooltipTimer();
    const int cx = pixParToCurX(x);
    const int cy = pixParToCurY(y);
    Window* pressed = nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        Window* child = children[i];
        // The foremost child under the pointer takes the press and becomes active after handling
        // it; every other child is deactivated, including those behind it at the same point.
        if (!pressed && child->contains(cx, cy)) {
            child->messageMousePressed(cx, cy, button);
            child->setActive(true);
            pressed = child;
        } else {
            child->setActive(false);
        }
    }
    // Left until after the loop, since reordering the list inside it would shift the indices and
    // could skip a child or visit one twice.
    if (pressed && pressed->mouseMoveToTop) moveChildToTop(pressed);
}

void Window::messageMouseReleased(int x, int y, int button) {
    mouseDownIn = false;
    mouseDownTime = 0.0;
    releaseIterate(pixParToCurX(x), pixParToCurY(y), button);
}

void Window::messageMouseReleasedOut(int x, int y, int button) {
    mouseDownIn = false;
    mouseDownTime = 0.0;
    releaseIterate(pixParToCurX(x), pixParToCurY(y), button);
}

void Window::releaseIterate(int x, int y, int button) {
    // The point is already in this window's frame. The first child under the pointer gets either a
    // release, if the press began in it, or a drop. Press in A and let go over B: B gets the drop
    // and A gets messageMouseReleasedOut.
    bool handled = false;
    for (size_t i = 0; i < children.size(); ++i) {
        Window* child = children[i];
        if (child->contains(x, y)) {
            if (child->isMouseDownIn()) {
                if (!handled) {
                    child->messageMouseReleased(x, y, button);
                    handled = true;
                } else {
                    child->messageMouseReleasedOut(x, y, button);
                }
            } else if (!handled) {
                child->messageMouseDrop(x, y, button);
                handled = true;
            }
        }
        // Catches a pressed child that the pointer has left. One released above has normally
        // cleared mouseDownIn by now and is not told again.
        if (child->isMouseDownIn()) child->messageMouseReleasedOut(x, y, button);
    }
}

void Window::messageMouseDrop(int x, int y, int button) {
    // An enter during a drag did not start the timer, so the wait for the tooltip begins with the
    // drop.
    startTooltipTimer();
    const int cx = pixParToCurX(x);
    const int cy = pixParToCurY(y);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->contains(cx, cy)) {
            children[i]->messageMouseDrop(cx, cy, button);
            // Only the foremost child under the point receives the drop.
            break;
        }
    }
}

void Window::messageCallback(ZEvent& event) {
    for (size_t i = 0; i < children.size(); ++i) {
        Window* child = children[i];
        // Every child that qualifies gets the event, not just the first. The state from the last
        // update counts, so a child activated since then receives nothing until it has been
        // updated, and one in transition is left out.
        if (child->activeAtLastUpdate && child->isVisible() && !child->getTransition()) child->messageCallback(event);
    }
}

}  // namespace ZGUI
