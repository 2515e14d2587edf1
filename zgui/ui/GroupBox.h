#pragma once
// A framed rectangle whose children live in an inner content window, inset
// one pixel on every side. The frame is a one-pixel outline; the inside is
// filled only when the fill colour has alpha. Owns its content window.
#include "zgui/ui/OwnedWindows.h"
#include "zgui/ui/Window.h"

namespace ZGUI {

class GroupBox : public Window {
public:
    GroupBox();

    // Into the content window, not the group box itself.
    void addWindow(Window* child) override;
    Window* getContentWindow() const { return contentWindow; }

    void updateSelf() override;
    void draw() override;

protected:
    Window* contentWindow = nullptr;
    float edgeColourR = 0.3f, edgeColourG = 0.4f, edgeColourB = 0.5f, edgeColourA = 1.0f;
    float fillColourR = 1.0f, fillColourG = 1.0f, fillColourB = 1.0f, fillColourA = 0.0f;

private:
    OwnedWindows parts;
};

}  // namespace ZGUI
