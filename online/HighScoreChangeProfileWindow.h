#pragma once
// The online profile rename dialog, named "highscorechangeprofilewindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class HighScoreChangeProfileWindow : public ZGUI::Window {
public:
    HighScoreChangeProfileWindow();
};
