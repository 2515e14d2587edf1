#include "front/CreditsWindow.h"

CreditsWindow::CreditsWindow() { setName("creditswindow"); }
