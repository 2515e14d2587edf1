#pragma once
// The comic window, named "comicwindow": an empty screen.
#include "zgui/ui/Window.h"

class ComicWindow : public ZGUI::Window {
public:
    ComicWindow();
};
