#include "front/ConfirmExitWindow.h"

ConfirmExitWindow::ConfirmExitWindow() { setName("confirmexitwindow"); }
