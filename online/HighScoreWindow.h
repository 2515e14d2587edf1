#pragma once
// The online table screen, named "highscorewindow": it remembers the level
// started last, the one it is to show first. Until the table is built,
// opening it (initVars) gives the main menu back at its first update, so no
// player is stranded.
#include "platform/str.h"
#include "zgui/ui/Window.h"

class HighScoreWindow : public ZGUI::Window {
public:
    HighScoreWindow();

    // Opens the table.
    void initVars() { opened = true; }
    void updateSelf() override;

    // The level being started: its name, player count and deadly flag.
    void setSelectedLevel(str name, int numPlayers, bool deadly);
    const str& getSelectedLevelName() const { return selectedLevelName; }
    int getSelectedNumPlayers() const { return selectedNumPlayers; }
    bool getSelectedDeadly() const { return selectedDeadly; }

private:
    str selectedLevelName;
    int selectedNumPlayers = 1;
    bool selectedDeadly = false;
    bool opened = false;
};
