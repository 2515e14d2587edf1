#pragma once
// The online start window, named "highscorestartwindow". So far the window
// and the step it is told to start at; the online steps come with the
// online screens.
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
