#pragma once
// The quit confirmation, named "confirmexitwindow": asked over the main
// menu, which stays visible and dimmed behind it. Yes fades everything out
// and, when the dialog's fade has ended, ends the program (the shut-down
// saves the options and the profile); no slides the dialog away and gives
// the main menu its input back. Owns its widgets.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class Label;
class TextButton;
}  // namespace ZGUI

class ConfirmExitWindow : public ModalDialog, public ZGUI::Listener {
public:
    ConfirmExitWindow();

    // The end of the out-transition after yes ends the program.
    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    void yesAction();
    void noAction();

    bool isExiting() const { return exitFlag; }
    ZGUI::TextButton* getYesButton() const { return yesButton; }
    ZGUI::TextButton* getNoButton() const { return noButton; }

private:
    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* yesButton = nullptr;
    ZGUI::TextButton* noButton = nullptr;
    ZGUI::Label* questionLabel = nullptr;
    bool exitFlag = false;
};
