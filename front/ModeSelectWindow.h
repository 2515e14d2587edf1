#pragma once
// The mode select, named "modeselectwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class ModeSelectWindow : public ZGUI::Window {
public:
    ModeSelectWindow();
    // Recomputes which modes are locked.
    void calculateButtonLocks();
};
