#include "online/HighScoreStartWindow.h"

HighScoreStartWindow::HighScoreStartWindow() { setName("highscorestartwindow"); }
