#include "online/HighScoreWindow.h"

HighScoreWindow::HighScoreWindow() { setName("highscorewindow"); }
