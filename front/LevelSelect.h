#pragma once
// The level select with its level map, named "levelselect". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class LevelSelect : public ZGUI::Window {
public:
    LevelSelect();
    // Recomputes which level buttons are open, completed or locked.
    void calculateScreenState();
};
