#include "online/HighScoreProfileWindow.h"

#include "online/OnlineScreens.h"

#include <utility>

HighScoreProfileWindow::HighScoreProfileWindow() { setName("highscoreprofilewindow"); }

void HighScoreProfileWindow::initVars(str name) { initialName = std::move(name); }

void HighScoreProfileWindow::updateSelf() {
    ZGUI::Window::updateSelf();
    if (isVisible()) OnlineScreens::leaveForMainMenu(this);
}
