#include "online/HighScoreWindow.h"

HighScoreWindow::HighScoreWindow() { setName("highscorewindow"); }

void HighScoreWindow::setSelectedLevel(str name, int numPlayers, bool deadly) {
    selectedLevelName = std::move(name);
    selectedNumPlayers = numPlayers;
    selectedDeadly = deadly;
}
