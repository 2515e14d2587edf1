/*
 * Turns the pointer messages of a window into state changes and listener calls. Each handler does
 * its own work only while the button is enabled, then hands the message to Window in either case.
 * After construction, state is written only in setState, so a subclass learns of each change
 * through buttonStateChanged. While the button is held, updateSelf fills repeatTimer, and the drag
 * handler spends it on repeats.
 */
#include "zgui/ui/Button.h"

#include "zgui/core/Timer.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"

namespace ZGUI {

namespace {
constexpr double kRepeatAfter = 0.5;   // seconds held before the first repeat
constexpr double kRepeatEvery = 0.07;  // seconds between repeats

void showHand() {
    if (MouseCursor* cursor = Manager::instance()->getMouseCursor()) cursor->setCursorType(cursorHand);
}
}  // namespace

Button::Button() = default;
Button::~Button() = default;

void Button::setDragButton(bool on) { dragButton = on; }
void Button::disable() { setState(buttonDisabled); }
// Also puts a pressed or hovered button back to up, which setDisabled(false) does not.
void Button::enable() { setState(buttonUp); }
bool Button::isEnabled() { return state != buttonDisabled; }
int Button::getState() { return state; }

void Button::setState(int s) {
    // Setting the present state again is silent, so a subclass does its work once per real change.
    if (s == state) return;
    state = s;
    buttonStateChanged();
}

void Button::buttonStateChanged() {}

void Button::setDisabled(bool d) {
    if (d)
        setState(buttonDisabled);
    else if (state == buttonDisabled)
        setState(buttonUp);
}

void Button::setListener(Listener* l) { listener = l; }

void Button::updateSelf() {
    Window::updateSelf();
    if (isEnabled() && isMouseDownIn()) repeatTimer += Timer::instance()->getWindowingDeltaT();
}

// A disabled button ignores the pointer but still routes to its children.

void Button::messageMouseMove(int x, int y, int button, bool moved) {
    if (isEnabled()) showHand();
    Window::messageMouseMove(x, y, button, moved);
}

void Button::messageMouseDrag(int x, int y, int button, bool moved) {
    if (isEnabled()) {
        if (dragButton || contains(x, y)) showHand();
        if (listener) listener->buttonDragged(x, y, this);
        // The first test delays the first repeat, the second spaces the later ones. The timer
        // restarts from zero and drops any excess: with ticks of 0.02 s it passes 0.07 at the
        // fourth tick, so repeats come every 0.08 s.
        if (mouseDownTime > kRepeatAfter && repeatTimer > kRepeatEvery && contains(x, y)) {
            repeatTimer = 0.0;
            if (listener) listener->buttonRepeat(this);
        }
    }
    Window::messageMouseDrag(x, y, button, moved);
}

void Button::messageMouseEnter(int x, int y, int button) {
    if (isEnabled()) {
        // A pointer that returns during its own press looks pressed again; one that arrives with a
        // button held from elsewhere changes nothing.
        if (isMouseDownIn())
            setState(buttonDown);
        else if (button == 0)
            setState(buttonOver);
    }
    Window::messageMouseEnter(x, y, button);
}

void Button::messageMouseExit(int x, int y, int button) {
    if (isEnabled()) {
        if (isMouseDownIn()) {
            if (!dragButton) setState(buttonOver);
        } else {
            setState(buttonUp);
        }
    }
    Window::messageMouseExit(x, y, button);
}

void Button::messageMousePressed(int x, int y, int button) {
    if (isEnabled()) {
        if (listener) listener->buttonPressed(this);
        setState(buttonDown);
    }
    Window::messageMousePressed(x, y, button);
}

void Button::messageMouseReleased(int x, int y, int button) {
    if (isEnabled()) {
        if (listener) listener->buttonReleased(this);
        // The listener may have disabled the button meanwhile; it stays so.
        if (isEnabled()) setState(buttonOver);
    }
    Window::messageMouseReleased(x, y, button);
}

void Button::messageMouseReleasedOut(int x, int y, int button) {
    if (isEnabled()) setState(buttonUp);
    Window::messageMouseReleasedOut(x, y, button);
}

void Button::messageMouseDrop(int x, int y, int button) {
    if (isEnabled()) setState(buttonOver);
    Window::messageMouseDrop(x, y, button);
}

}  // namespace ZGUI
