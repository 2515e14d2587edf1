#pragma once
// The quit confirmation, named "confirmexitwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class ConfirmExitWindow : public ZGUI::Window {
public:
    ConfirmExitWindow();
};
