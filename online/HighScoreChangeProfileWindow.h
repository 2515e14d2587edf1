#pragma once
// The online profile rename dialog, named "highscorechangeprofilewindow": an empty screen.
#include "zgui/ui/Window.h"

class HighScoreChangeProfileWindow : public ZGUI::Window {
public:
    HighScoreChangeProfileWindow();
};
