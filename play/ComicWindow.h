#pragma once
// The comic window, named "comicwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class ComicWindow : public ZGUI::Window {
public:
    ComicWindow();
};
