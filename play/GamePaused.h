#pragma once
// The pause dialog, named "gamepaused": an empty screen.
#include "zgui/ui/Window.h"

class GamePaused : public ZGUI::Window {
public:
    GamePaused();
};
