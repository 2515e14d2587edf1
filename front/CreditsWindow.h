#pragma once
// The credits, named "creditswindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class CreditsWindow : public ZGUI::Window {
public:
    CreditsWindow();
};
