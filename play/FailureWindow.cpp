#include "play/FailureWindow.h"

FailureWindow::FailureWindow() { setName("failurewindow"); }
