#pragma once
// The player name dialog, named "enternamewindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class EnterNameWindow : public ZGUI::Window {
public:
    EnterNameWindow();
};
