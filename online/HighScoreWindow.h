#pragma once
// The online table screen, named "highscorewindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class HighScoreWindow : public ZGUI::Window {
public:
    HighScoreWindow();
};
