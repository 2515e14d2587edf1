#pragma once
// The online start window, named "highscorestartwindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class HighScoreStartWindow : public ZGUI::Window {
public:
    HighScoreStartWindow();
};
