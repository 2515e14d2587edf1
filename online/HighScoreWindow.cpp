#include "online/HighScoreWindow.h"

#include "online/OnlineScreens.h"

HighScoreWindow::HighScoreWindow() { setName("highscorewindow"); }

void HighScoreWindow::setSelectedLevel(str name, int numPlayers, bool deadly) {
    selectedLevelName = std::move(name);
    selectedNumPlayers = numPlayers;
    selectedDeadly = deadly;
}

void HighScoreWindow::updateSelf() {
    ZGUI::Window::updateSelf();
    if (!opened || !isVisible()) return;
    opened = false;
    OnlineScreens::leaveForMainMenu(this);
}
