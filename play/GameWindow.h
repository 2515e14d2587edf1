#pragma once
// The gameplay screen, named "gamewindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class GameWindow : public ZGUI::Window {
public:
    GameWindow();
};
