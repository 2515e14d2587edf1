#include "front/ModeSelectWindow.h"

ModeSelectWindow::ModeSelectWindow() { setName("modeselectwindow"); }

void ModeSelectWindow::calculateButtonLocks() {}
