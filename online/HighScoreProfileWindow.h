#pragma once
// The online profile dialog, named "highscoreprofilewindow": an empty screen.
#include "zgui/ui/Window.h"

class HighScoreProfileWindow : public ZGUI::Window {
public:
    HighScoreProfileWindow();
};
