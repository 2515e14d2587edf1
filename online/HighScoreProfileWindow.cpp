#include "online/HighScoreProfileWindow.h"

HighScoreProfileWindow::HighScoreProfileWindow() { setName("highscoreprofilewindow"); }
