/*
 * Shows a notice that display changes need a restart, with ok as its one button. Pressing ok
 * slides the notice out and tells the options dialog to leave too, so a single press closes both.
 */
#include "front/DisplayConfirmWindow.h"

#include "front/OptionsWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr double kLeaveSeconds = 0.5;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kDimFactor = 0.5;

}  // namespace

DisplayConfirmWindow::DisplayConfirmWindow() : ModalDialog(kDimFactor) {
    setName("displayconfirmwindow");
    setPixSize(250, 150);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);

    okButton = widgets.make<ZGUI::TextButton>();
    okButton->setText(ZGUI::StringTable::instance()->getString("ok"));
    okButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    okButton->setPixAlPos(20, 20);
    okButton->setPixSize(100, 36);
    okButton->setListener(this);
    addWindow(okButton);

    message = widgets.make<ZGUI::TextBox>(ZGUI::alignLeft, ZGUI::alignTop);
    message->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    // The text box spans 20 to 80 pixels from the top and the button starts at 150 - 20 - 36 = 94,
    // so a longer message needs a taller dialog.
    message->setPixAlPos(0, 20);
    message->setPixSize(200, 60);
    // An alpha of 0 makes the box's background transparent, so the dialog shows behind the text.
    message->setBackColour(1, 1, 1, 0);
    message->setText("Display changes will not take effect until you restart the game.");
    addWindow(message);
}

void DisplayConfirmWindow::buttonReleased(ZGUI::Button* button) {
    if (button != okButton) return;
    setTransition(
        ScreenParts::make(ZGUI::transitionOpacityOut, kLeaveSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees));
    // Gives up the input before the options dialog starts its own exit, which is skipped if that
    // dialog does not exist.
    setAlwaysActive(false);
    // The options dialog leaves with the notice; nothing is saved here.
    if (OptionsWindow* options = Screens::instance()->optionsWindow) options->transitionOptionsToPrevious();
}

void DisplayConfirmWindow::updateSelf() { ZGUI::FancyWindow::updateSelf(); }

void DisplayConfirmWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }
