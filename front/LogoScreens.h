#pragma once
// The logo pages shown at start, named "logoscreens". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class LogoScreens : public ZGUI::Window {
public:
    LogoScreens();
    // A mouse release ends the current logo page.
    void setMouseReleased() { mouseReleased = true; }
    bool isMouseReleased() const { return mouseReleased; }

private:
    bool mouseReleased = false;
};
