#include "front/OptionsWindow.h"

OptionsWindow::OptionsWindow() { setName("optionswindow"); }

void OptionsWindow::setFullScreenCheckBox() {}
