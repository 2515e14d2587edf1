#include "front/EnterNameWindow.h"

EnterNameWindow::EnterNameWindow() { setName("enternamewindow"); }
