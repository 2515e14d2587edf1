#pragma once
// The victory window, named "victorywindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class VictoryWindow : public ZGUI::Window {
public:
    VictoryWindow();
};
