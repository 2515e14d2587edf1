#pragma once
// The delete player dialog, named "deleteplayerwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class DeletePlayerWindow : public ZGUI::Window {
public:
    DeletePlayerWindow();
};
