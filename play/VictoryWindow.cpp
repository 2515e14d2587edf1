#include "play/VictoryWindow.h"

VictoryWindow::VictoryWindow() { setName("victorywindow"); }
