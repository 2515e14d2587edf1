#pragma once
// One queued left-button change: type 0 down, 1 up, at a point in screen pixels.
namespace ZGUI {

class MouseMessage {
public:
    MouseMessage(int type, int x, int y);

    int type = 0;
    int x = 0;
    int y = 0;
};

}  // namespace ZGUI
