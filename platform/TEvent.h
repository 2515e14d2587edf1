#pragma once
// One platform event: five 32-bit words, stored whole by replay files.
#include <cstdint>

struct TEvent {
    enum Code : int32_t {
        kIdle = 1,
        kCloseRequest = 3,
        kQuit = 4,
        kMouseDown = 5,      // left button
        kOtherButton = 6,    // value: 1 right down, 0 right up, 3 middle down, 2 middle up, 4..7 wheel
        kMouseUp = 7,        // left button
        kMouseMove = 8,      // absolute position, or relative motion in cursor mode 1
        kMouseLeave = 9,
        kKeyDown = 11,
        kKeyUp = 12,
        kChar = 13,
        kActivate = 18,      // value 1 activated, 0 deactivated
        kFullscreenChanged = 19,
    };
    // Values of kOtherButton.
    enum Button : int32_t {
        kRightUp = 0, kRightDown = 1, kMiddleUp = 2, kMiddleDown = 3,
        kWheelLeft = 4, kWheelRight = 5, kWheelUp = 6, kWheelDown = 7,
    };
    // Key values of kKeyDown/kKeyUp besides upper-case letters and digits.
    enum Key : int32_t {
        kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kEscape = 27,
        kLeft = 28, kRight = 29, kUp = 30, kDown = 31, kSpace = 32, kBackQuote = 96,
        kF1 = 112, kF12 = 123, kUnknownKey = 65535,
    };
    // Modifier bits.
    enum Modifier : int32_t { kShiftBit = 1, kControlBit = 2, kOptionBit = 4 };

    int32_t mType = 0;
    int32_t mValue = 0;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mModifiers = 0;

    bool operator==(const TEvent&) const = default;
};
static_assert(sizeof(TEvent) == 20, "replay files store the event whole");
