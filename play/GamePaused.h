#pragma once
// The pause dialog, named "gamepaused". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class GamePaused : public ZGUI::Window {
public:
    GamePaused();
};
