#pragma once
// What a drawing routine needs of a mapping from world units (y down) onto
// screen pixels: points, lengths and the screen rectangle drawn into. Every
// routine that takes one draws in screen pixels when given none. The world's
// camera view (SpriteToScreen) is the mapping the game passes.
namespace ZGUI {

class ScreenMapping {
public:
    virtual ~ScreenMapping() = default;

    virtual double spriteToScreenX(double x) const = 0;
    virtual double spriteToScreenY(double y) const = 0;
    virtual double spriteToScreenWidth(double w) const = 0;
    // The screen rectangle, pixels.
    virtual int getDisplayLeft() const = 0;
    virtual int getDisplayTop() const = 0;
    virtual int getDisplayRight() const = 0;
    virtual int getDisplayBottom() const = 0;

protected:
    ScreenMapping() = default;
    ScreenMapping(const ScreenMapping&) = default;
    ScreenMapping& operator=(const ScreenMapping&) = default;
};

}  // namespace ZGUI
