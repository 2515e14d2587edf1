#include "front/ChangePlayerWindow.h"

ChangePlayerWindow::ChangePlayerWindow() { setName("changeplayerwindow"); }
