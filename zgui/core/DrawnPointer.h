#pragma once
// The pointer the game draws in place of the system one, as the input state
// sees it: hidden while the mouse steers in relative mode, shown again after.
namespace ZGUI {

class DrawnPointer {
public:
    virtual ~DrawnPointer() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

}  // namespace ZGUI
