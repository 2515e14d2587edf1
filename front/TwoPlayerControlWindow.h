#pragma once
// The two-player controls dialog, named "twoplayercontrolwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class TwoPlayerControlWindow : public ZGUI::Window {
public:
    TwoPlayerControlWindow();
};
