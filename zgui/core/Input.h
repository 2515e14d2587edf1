#pragma once
// Keyboard and mouse state as the game sees it in one update: held keys by
// framework key index (0..101), the pointer in screen pixels, three buttons,
// and the relative motion handed to each update while a level is played with
// the mouse. The manager feeds it platform events and calls update() once per
// tick; left-button changes are queued and applied one per update. The drawn
// pointer it hides in relative mode is the manager's, not owned here.
#include "zgui/core/MouseMessage.h"
#include "zgui/core/RelMouseMoveFrame.h"

#include <deque>
#include <vector>

namespace ZGUI {

class DrawnPointer;

class Input {
public:
    static constexpr int kNumKeys = 102;

    static Input* instance();
    static void deleteInstance();
    static bool exists() { return sInstance != nullptr; }

    bool isDown(int index) const;  // false for an index outside 0..101
    // The first key index standing for a platform key code; -1 when none.
    int keyFromSDK(int code) const;

    void messageKeyDown(int code);
    void messageKeyUp(int code);
    void messageAllUp();  // every key and button up; queued button changes stay
    void messageLeftMouseDown(int x, int y);
    void messageLeftMouseUp(int x, int y);
    void messageRightMouseDown();
    void messageRightMouseUp();
    void messageMiddleMouseDown();
    void messageMiddleMouseUp();
    // A position, or in relative mode a motion.
    void messageMouseMove(int x, int y);
    void messageMouseLeave();

    // One tick; relative motion is spread over the updates the manager
    // expects until the next frame (1 or more).
    void update(int predictedUpdates);
    void resetUpdatedThisFrame();

    int getMouseX() const;
    int getMouseY() const;
    int getRelMouseX() const;
    int getRelMouseY() const;
    bool isLeftMouseButtonDown() const;

    // Relative mode holds the platform pointer and hides the drawn one;
    // leaving it puts the pointer at the screen centre.
    void setUseRelativeMouse(bool on);
    // The pointer relative mode hides; null for none.
    void setDrawnPointer(DrawnPointer* pointer) { drawnPointer = pointer; }

    static void hideSystemPointer();
    static bool isPrintableChar(char c);  // 32..126 except the backslash

    // Joystick hooks; there is no joystick input.
    int enableJoystick(int index);
    void disableJoystick(int index);

private:
    Input();
    void setupKeyMapping();

    int mouseX = 0;
    int mouseY = 0;
    int pendingRelX = 0;
    int pendingRelY = 0;
    int relMouseX = 0;
    int relMouseY = 0;
    bool useRelativeMouse = false;
    bool skipRelativeUpdate = false;
    bool updatedThisFrame = true;
    std::vector<RelMouseMoveFrame> relMoveFrames;
    bool leftButtonDown = false;
    bool rightButtonDown = false;
    bool middleButtonDown = false;
    bool keyDown[kNumKeys] = {};
    int keyMapping[kNumKeys] = {};
    std::deque<MouseMessage> mouseMessages;
    DrawnPointer* drawnPointer = nullptr;

    static Input* sInstance;
};

}  // namespace ZGUI
