#pragma once
// The game's one platform window: the kit calls Draw for every redraw (the
// game, or the loading screen while the game is built) and offers it every
// window message, which it swallows.
#include "platform/TWindow.h"

namespace ZGUI {

class ZGame : public TModalWindow {
public:
    ZGame() = default;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "ZGame"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

    void Draw() override;
    bool OnMessage(TMessage*) override { return true; }

    // One tick of the update task: the game's update once loading has
    // finished, and always a redraw request.
    void UpdateGame();

    // Fills a screen rectangle with one colour (channels clamped to 0..1,
    // truncated to bytes) with alpha blending and no texture.
    static void drawFillRect(double x1, double y1, double x2, double y2, double r, double g, double b, double a);
};

// Makes a new ZGame; its address is the window type's class id.
TWindow* ZGameDynamicCreate();

}  // namespace ZGUI
