#pragma once
// The change player dialog, named "changeplayerwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class ChangePlayerWindow : public ZGUI::Window {
public:
    ChangePlayerWindow();
};
