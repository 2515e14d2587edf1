#pragma once
// The framework's input event, made from a platform event and handed to the
// windows, the console and the application hook: key, character, wheel and
// other-button events. Positions are the platform event's, in screen pixels.
struct TEvent;

namespace ZGUI {

// Framework event types; -1 for platform events that carry none.
enum ZEventType {
    eventMouseMove = 1,
    eventLeftMouseUp = 2,
    eventLeftMouseDown = 3,
    eventChar = 4,
    eventKeyDown = 5,
    eventKeyUp = 6,
    eventScrollUp = 8,
    eventScrollDown = 9,
    eventScrollLeft = 10,
    eventScrollRight = 11,
};

class ZEvent {
public:
    explicit ZEvent(const TEvent& event);

    int type = -1;     // a ZEventType, or -1
    int x = 0;
    int y = 0;
    int code = 0;      // key code, character or button sub-code
    int keyIndex = -1; // the ZGUI::Input key index, -1 when none
    bool shift = false;
    bool control = false;
    bool option = false;
};

}  // namespace ZGUI
