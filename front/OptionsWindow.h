#pragma once
// The options dialog, named "optionswindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class OptionsWindow : public ZGUI::Window {
public:
    OptionsWindow();
    // Ticks the full-screen box exactly when the game is not windowed.
    void setFullScreenCheckBox();
};
