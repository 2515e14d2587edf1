#include "front/TwoPlayerControlWindow.h"

TwoPlayerControlWindow::TwoPlayerControlWindow() { setName("twoplayercontrolwindow"); }
