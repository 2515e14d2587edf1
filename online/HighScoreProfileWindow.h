#pragma once
// The online profile dialog, named "highscoreprofilewindow". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class HighScoreProfileWindow : public ZGUI::Window {
public:
    HighScoreProfileWindow();
};
