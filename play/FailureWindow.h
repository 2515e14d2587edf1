#pragma once
// The failure window, named "failurewindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class FailureWindow : public ZGUI::Window {
public:
    FailureWindow();
};
