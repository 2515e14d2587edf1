#pragma once
// The main menu, named "mainmenu". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class MainMenu : public ZGUI::Window {
public:
    MainMenu();
};
