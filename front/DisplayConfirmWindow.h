#pragma once
// The display restart notice, named "displayconfirmwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class DisplayConfirmWindow : public ZGUI::Window {
public:
    DisplayConfirmWindow();
};
