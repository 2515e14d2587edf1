#pragma once
// The victory window, named "victorywindow": an empty screen.
#include "zgui/ui/Window.h"

class VictoryWindow : public ZGUI::Window {
public:
    VictoryWindow();
};
