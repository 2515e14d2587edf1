#pragma once
// What a game draws above every window, in screen pixels (its particles):
// the manager makes it once through the game's hooks (GameHooks), updates it
// once per tick (by the tick's seconds) after the tooltip and draws it right
// after the windows, before the tooltip and the pointer. Owned by the
// manager.
namespace ZGUI {

class OverlayEffects {
public:
    virtual ~OverlayEffects() = default;
    virtual void update(double dt) = 0;
    virtual void draw() = 0;
};

}  // namespace ZGUI
