#pragma once
// The online start window, named "highscorestartwindow": the window and the
// step it is told to start at. It runs no online steps.
#include "zgui/ui/Window.h"

class HighScoreStartWindow : public ZGUI::Window {
public:
    HighScoreStartWindow();
    // Resets the window to start at the given step (2: the profile check).
    void initVars(int startStep) { step = startStep; }
    int getStep() const { return step; }

private:
    int step = 0;
};
