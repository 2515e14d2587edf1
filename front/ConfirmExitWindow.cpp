/*
 * Asks whether to quit and acts on the answer through transitions. Yes starts fades on the main
 * menu and on this dialog and sets exitFlag; the program ends only when transitionFinished reports
 * that this dialog's out-transition is over. No also plays an out-transition, but with exitFlag
 * unset its end has no further effect. Both answers need Screens::mainMenu to be set.
 */
#include "front/ConfirmExitWindow.h"

#include "front/MainMenu.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr double kQuitFadeSeconds = 0.5;
constexpr double kLeaveSeconds = 0.3;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kDimFactor = 0.75;

}  // namespace

ConfirmExitWindow::ConfirmExitWindow() : ModalDialog(kDimFactor) {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    setName("confirmexitwindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(280, 120);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);

    yesButton = widgets.make<ZGUI::TextButton>();
    yesButton->setText(strings->getString("yes"));
    yesButton->setAlign(ZGUI::alignLeft, ZGUI::alignBottom);
    // The same offset of 30 serves both buttons, since one is aligned left and the other right: 30
    // + 100 pixels from each side leaves 20 between them in a width of 280.
    yesButton->setPixAlPos(30, 30);
    yesButton->setPixSize(100, 36);
    yesButton->setListener(this);
    addWindow(yesButton);

    noButton = widgets.make<ZGUI::TextButton>();
    noButton->setText(strings->getString("no"));
    noButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    noButton->setPixAlPos(30, 30);
    noButton->setPixSize(100, 36);
    noButton->setListener(this);
    addWindow(noButton);

    questionLabel = widgets.make<ZGUI::Label>();
    questionLabel->setText(strings->getString("confirmexit"));
    questionLabel->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    questionLabel->setPixAlPos(0, 30);
    addWindow(questionLabel);
}

void ConfirmExitWindow::buttonReleased(ZGUI::Button* button) {
    if (button == yesButton)
        yesAction();
    else if (button == noButton)
        noAction();
}

void ConfirmExitWindow::yesAction() {
    MainMenu* mainMenu = Screens::instance()->mainMenu;
    mainMenu->setTransition(ScreenParts::make(ZGUI::transitionOpacityOut, kQuitFadeSeconds));
    // The menu gives up its input as well, so it cannot be used during the half second of fading.
    mainMenu->setAlwaysActive(false);
    // The fade to black over the whole screen; the program ends when it has.
    setTransition(ScreenParts::make(ZGUI::transitionFadeOut, kQuitFadeSeconds));
    // Tells this out-transition apart from the one noAction starts. Nothing in this class sets it
    // back to false.
    exitFlag = true;
    setAlwaysActive(false);
}

void ConfirmExitWindow::noAction() {
    setTransition(
        ScreenParts::make(ZGUI::transitionOpacityOut, kLeaveSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees));
    // The dialog gives up the input before the main menu gets it back, so the two do not hold it
    // together.
    setAlwaysActive(false);
    Screens::instance()->mainMenu->setAlwaysActive(true);
}

void ConfirmExitWindow::transitionFinished(bool wasIn) {
    // wasIn is true when the dialog has just finished appearing, which must not end the program
    // even if exitFlag is set.
    if (!wasIn && exitFlag) ZGUI::Manager::instance()->exit();
}

void ConfirmExitWindow::updateSelf() { ZGUI::FancyWindow::updateSelf(); }

void ConfirmExitWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }
