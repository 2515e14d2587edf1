#pragma once
// The online table screen, named "highscorewindow": an empty screen.
#include "zgui/ui/Window.h"

class HighScoreWindow : public ZGUI::Window {
public:
    HighScoreWindow();
};
