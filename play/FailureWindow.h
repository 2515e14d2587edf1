#pragma once
// The failure window, named "failurewindow": an empty screen.
#include "zgui/ui/Window.h"

class FailureWindow : public ZGUI::Window {
public:
    FailureWindow();
};
