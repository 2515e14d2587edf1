#include "play/TipWindow.h"

TipWindow::TipWindow() { setName("tipwindow"); }

void TipWindow::clearTipVars() {
    tipTitle.clear();
    tipText.clear();
    tipImage.clear();
}
