#include "play/TipWindow.h"

TipWindow::TipWindow() {
    setName("tipwindow");
    setMouseMoveToTop(false);
}

void TipWindow::clearTipVars() {
    tipTitle.clear();
    tipText.clear();
    tipImage.clear();
}
