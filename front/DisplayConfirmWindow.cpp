#include "front/DisplayConfirmWindow.h"

DisplayConfirmWindow::DisplayConfirmWindow() { setName("displayconfirmwindow"); }
