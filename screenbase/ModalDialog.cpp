/*
 * Answers both hit tests by one rule, whatever the point, and draws the dimming before the dialog
 * so that it lies underneath.
 */
#include "screenbase/ModalDialog.h"

#include "screenbase/ScreenParts.h"

ModalDialog::ModalDialog(double dimFactor_) : ZGUI::FancyWindow(false, ""), dimFactor(dimFactor_) {}

bool ModalDialog::contains(double, double) { return claimsEveryPoint(); }

bool ModalDialog::contains(int, int) { return claimsEveryPoint(); }

bool ModalDialog::claimsEveryPoint() { return isAlwaysActive() || !dontCheckContains(); }

void ModalDialog::draw() {
    if (dimFactor > 0.0) ScreenParts::dimScreen(dimFactor, getOpacity());
    ZGUI::FancyWindow::draw();
}
