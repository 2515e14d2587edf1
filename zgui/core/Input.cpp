/*
 * Turns platform key and mouse messages into state that the game polls. Key messages take effect
 * at once, while left-button changes wait in a queue that update() drains one per call. In
 * relative mode motion gathers in pendingRelX and pendingRelY, and update() shares it out as
 * relMouseX and relMouseY over the coming updates. updatedThisFrame tells whether that motion is
 * new: calling resetUpdatedThisFrame() between updates keeps one motion from being queued twice.
 */
#include "zgui/core/Input.h"

#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "zgui/core/DrawnPointer.h"
#include "zgui/core/Settings.h"

#include <algorithm>
#include <climits>

namespace ZGUI {

namespace {

// Motion sums that cannot overflow whatever the event stream carries.
int addSaturated(int a, int b) {
    // The sum is made in a wider type, so INT_MAX + 1 is held exactly and then clamped back to
    // INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

constexpr int kNoKey = -1;

}  // namespace

Input* Input::sInstance = nullptr;

Input* Input::instance() {
    if (!sInstance) sInstance = new Input();
    return sInstance;
}

void Input::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

Input::Input() { setupKeyMapping(); }

void Input::setupKeyMapping() {
    // Slots not assigned below, such as 61..94, keep kNoKey. Left at zero they would match a
    // platform code of 0.
    std::fill(std::begin(keyMapping), std::end(keyMapping), kNoKey);
    keyMapping[0] = TEvent::kLeft;
    keyMapping[1] = TEvent::kUp;
    keyMapping[2] = TEvent::kDown;
    keyMapping[3] = TEvent::kRight;
    keyMapping[4] = TEvent::kSpace;
    keyMapping[5] = TEvent::kShift;
    keyMapping[6] = TEvent::kShift;  // never set: index 5 matches first
    keyMapping[7] = TEvent::kEnter;
    keyMapping[8] = TEvent::kControl;
    keyMapping[9] = TEvent::kControl;  // never set: index 8 matches first
    // Fills 10..21 and relies on the platform codes for F1 to F12 being consecutive.
    for (int i = 0; i < 12; ++i) keyMapping[10 + i] = TEvent::kF1 + i;
    keyMapping[22] = TEvent::kBackspace;
    keyMapping[23] = TEvent::kTab;
    keyMapping[24] = TEvent::kEscape;
    // Letters take 25..50 and the digits after them 51..60, so 'C' is index 27 and '2' is index
    // 53.
    for (int i = 0; i < 26; ++i) keyMapping[25 + i] = 'A' + i;
    for (int i = 0; i < 10; ++i) keyMapping[51 + i] = '0' + i;
    keyMapping[95] = TEvent::kUnknownKey;
    keyMapping[101] = TEvent::kBackQuote;
}

bool Input::isDown(int index) const { return index >= 0 && index < kNumKeys && keyDown[index]; }

int Input::keyFromSDK(int code) const {
    // The unused slots hold -1; no code names them.
    if (code == kNoKey) return kNoKey;
    for (int i = 0; i < kNumKeys; ++i)
        if (keyMapping[i] == code) return i;
    return kNoKey;
}

void Input::messageKeyDown(int code) {
    const int index = keyFromSDK(code);
    if (index != kNoKey) keyDown[index] = true;
}

void Input::messageKeyUp(int code) {
    const int index = keyFromSDK(code);
    if (index != kNoKey) keyDown[index] = false;
}

void Input::messageAllUp() {
    std::fill(std::begin(keyDown), std::end(keyDown), false);
    leftButtonDown = false;
    rightButtonDown = false;
    middleButtonDown = false;
}

void Input::messageLeftMouseDown(int x, int y) {
    // With two changes already waiting the backlog is dropped first, so the queue never holds more
    // than two. A down and an up still waiting when a new down arrives leave just that down. The
    // newest change is always kept, so the button still ends in the right state.
    if (mouseMessages.size() > 1) mouseMessages.clear();
    mouseMessages.emplace_back(0, x, y);
}

void Input::messageLeftMouseUp(int x, int y) {
    if (mouseMessages.size() > 1) mouseMessages.clear();
    mouseMessages.emplace_back(1, x, y);
}

void Input::messageRightMouseDown() { rightButtonDown = true; }
void Input::messageRightMouseUp() { rightButtonDown = false; }
void Input::messageMiddleMouseDown() { middleButtonDown = true; }
void Input::messageMiddleMouseUp() { middleButtonDown = false; }

void Input::messageMouseMove(int x, int y) {
    // Here x and y are a position that takes effect at once; in the two branches below they are a
    // motion that waits for update().
    if (!useRelativeMouse) {
        mouseX = x;
        mouseY = y;
        pendingRelX = 0;
        pendingRelY = 0;
    } else if (updatedThisFrame) {
        // Further moves before the next reset add up: (3, 0) and then (2, 1) leave (5, 1).
        pendingRelX = addSaturated(pendingRelX, x);
        pendingRelY = addSaturated(pendingRelY, y);
    } else {
        // The first move after a reset replaces the old sum, which belongs to an earlier frame.
        pendingRelX = x;
        pendingRelY = y;
    }
    updatedThisFrame = true;
}

void Input::messageMouseLeave() {}

void Input::update(int predictedUpdates) {
    // No move has come since the reset, so the pending amounts are old and must not be queued
    // again below.
    if (!updatedThisFrame) {
        pendingRelX = 0;
        pendingRelY = 0;
    }

    if (useRelativeMouse) {
        // The first update after relative mode is switched on throws away the motion gathered so
        // far, so the game sees no jump from the switch.
        if (skipRelativeUpdate) {
            pendingRelX = pendingRelY = 0;
            relMouseX = relMouseY = 0;
            relMoveFrames.clear();
            skipRelativeUpdate = false;
        } else {
            // The motion of this update is spread over the updates expected
            // until the next frame, the remainder going to the last of them,
            // so the goo moves evenly between frames.
            const int updates = std::max(1, predictedUpdates);
            // The count is at least 1 even for a prediction of zero or less, which keeps the
            // divisions below from dividing by zero.
            relMoveFrames.push_back({pendingRelX, pendingRelY, updates});
            relMouseX = relMouseY = 0;
            // Each entry gives its remaining motion divided by its remaining updates. A dx of 10
            // over 3 updates gives 10/3 = 3, then 7/2 = 3, then 4/1 = 4, which adds up to 10 with
            // nothing lost to rounding. Entries from successive updates overlap, and their shares
            // are summed.
            for (RelMouseMoveFrame& frame : relMoveFrames) {
                const int sx = frame.dx / frame.updatesLeft, sy = frame.dy / frame.updatesLeft;
                frame.dx -= sx;
                frame.dy -= sy;
                frame.updatesLeft -= 1;
                relMouseX = addSaturated(relMouseX, sx);
                relMouseY = addSaturated(relMouseY, sy);
            }
            // Removing spent entries here keeps updatesLeft at 1 or more for the divisions of the
            // next update.
            std::erase_if(relMoveFrames, [](const RelMouseMoveFrame& f) { return f.updatesLeft <= 0; });
        }
    } else {
        // Outside relative mode unspent shares are dropped, so none of them turn up when the mode
        // is next entered.
        pendingRelX = pendingRelY = 0;
        relMouseX = relMouseY = 0;
        relMoveFrames.clear();
    }

    // One button change per update, so a press and a release that arrive
    // together reach the game in two successive updates.
    if (!mouseMessages.empty()) {
        // The pointer goes to where the button changed, so the game sees a click at its own spot
        // even if a later move has already set mouseX and mouseY.
        const MouseMessage message = mouseMessages.front();
        mouseMessages.pop_front();
        leftButtonDown = message.type == 0;
        mouseX = message.x;
        mouseY = message.y;
    }
}

void Input::resetUpdatedThisFrame() { updatedThisFrame = false; }

int Input::getMouseX() const { return mouseX; }
int Input::getMouseY() const { return mouseY; }
int Input::getRelMouseX() const { return relMouseX; }
int Input::getRelMouseY() const { return relMouseY; }
bool Input::isLeftMouseButtonDown() const { return leftButtonDown; }

void Input::setUseRelativeMouse(bool on) {
    // Only a real change of mode touches the platform cursor and the drawn pointer; repeating the
    // current mode has no effect.
    if (on && !useRelativeMouse) {
        TPlatform::GetInstance()->SetCursorMode(1);
        if (drawnPointer) drawnPointer->hide();
        skipRelativeUpdate = true;
    } else if (!on && useRelativeMouse) {
        TPlatform::GetInstance()->SetCursorMode(0);
        mouseX = Settings::current().width / 2;
        mouseY = Settings::current().height / 2;
        if (drawnPointer) drawnPointer->show();
    }
    useRelativeMouse = on;
}

void Input::hideSystemPointer() { TPlatform::GetInstance()->ShowCursor(false); }

bool Input::isPrintableChar(char c) { return c >= 32 && c <= 126 && c != '\\'; }

int Input::enableJoystick(int) { return 0; }
void Input::disableJoystick(int) {}

}  // namespace ZGUI
