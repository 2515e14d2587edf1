#pragma once
// The display restart notice, named "displayconfirmwindow": says that
// display changes need a restart, and its ok sends the options dialog back
// to where it came from. No screen opens it: the full-screen switch of the
// options dialog takes effect at once. Owns its widgets.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class TextBox;
class TextButton;
}  // namespace ZGUI

class DisplayConfirmWindow : public ModalDialog, public ZGUI::Listener {
public:
    DisplayConfirmWindow();

    void updateSelf() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    ZGUI::TextButton* getOkButton() const { return okButton; }

private:
    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* okButton = nullptr;
    ZGUI::TextBox* message = nullptr;
};
