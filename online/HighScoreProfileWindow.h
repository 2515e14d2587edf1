#pragma once
// The online profile create dialog, named "highscoreprofilewindow". Until
// the dialog is built it only takes the name it is opened with and, at its
// first update, gives the main menu back, so no player is stranded.
#include "platform/str.h"
#include "zgui/ui/Window.h"

class HighScoreProfileWindow : public ZGUI::Window {
public:
    HighScoreProfileWindow();

    // Opens the dialog with the name its field is to show.
    void initVars(str name);
    const str& getInitialName() const { return initialName; }

    void updateSelf() override;

private:
    str initialName;
};
