#include "online/HighScoreChangeProfileWindow.h"

HighScoreChangeProfileWindow::HighScoreChangeProfileWindow() { setName("highscorechangeprofilewindow"); }
