#pragma once
// The credits, named "creditswindow": an empty screen.
#include "zgui/ui/Window.h"

class CreditsWindow : public ZGUI::Window {
public:
    CreditsWindow();
};
