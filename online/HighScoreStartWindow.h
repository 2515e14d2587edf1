#pragma once
// The online start window, named "highscorestartwindow": the window and the
// step it is told to start at. Until the online steps are built it runs none:
// it is a blank screen that gives the main menu back at once, as a cancel
// does, on a click, Escape or after a few seconds.
#include "front/PendingScreen.h"

class HighScoreStartWindow : public PendingScreen {
public:
    HighScoreStartWindow();
    // Resets the window to start at the given step (2: the profile check).
    void initVars(int startStep) { step = startStep; }
    int getStep() const { return step; }

protected:
    void goBack() override;

private:
    int step = 0;
};
