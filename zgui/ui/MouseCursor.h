#pragma once
// The software mouse pointer the game draws in place of the system one. So
// far only its visibility: relative mouse mode hides it.
namespace ZGUI {

class MouseCursor {
public:
    void hide();
    void show();
    bool isHidden() const;

private:
    bool hidden = false;
};

}  // namespace ZGUI
