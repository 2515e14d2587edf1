#pragma once
// What the framework asks of the game built on it: the game's screens the
// manager hands out, what it draws above every window, its clock that runs
// on every update, what a switch of
// the display mode and a release of the left button mean to it, whether
// input may be recorded, and a developer overlay over the frame. The game
// installs one (Manager::setGameHooks) before the manager is made; without
// one the framework runs on its own and asks nothing.
#include "zgui/ui/OverlayEffects.h"

#include <memory>

namespace ZGUI {

class Window;

class GameHooks {
public:
    virtual ~GameHooks() = default;

    // The gameplay and logo screens, looked up when loading has finished;
    // null when there are none.
    virtual Window* findGameWindow() = 0;
    virtual Window* findLogoScreens() = 0;
    // What the manager draws above every window, made once as the manager
    // is made (root: its root window); null for nothing.
    virtual std::unique_ptr<OverlayEffects> makeOverlayEffects(Window* root) = 0;
    // Once per update, after the queued transitions have started and before
    // the overlay widgets update.
    virtual void update() = 0;
    // The platform went to full screen or back to a window.
    virtual void fullScreenChanged(bool fullScreen) = 0;
    // The platform reported a release of the left button (before the
    // windows hear of it in the next update).
    virtual void leftButtonReleased() = 0;
    // False while input must not be recorded even when recording is on.
    virtual bool mayRecordInput() = 0;
    // The overlay drawn over the frame outside an 800 x 600 picture: 0 none,
    // 1 dimmed, 2 black.
    virtual int getScreenOverlay() = 0;
};

}  // namespace ZGUI
