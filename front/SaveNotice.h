#pragma once
// The notice that tells the player a save failed: a dialog over every screen
// with the folder and the reason, and an ok button that closes it. Failures
// that come while it shows join it rather than open another. It is no
// screen: the start-up adds it to the root window above the screens and
// hands it, each update, the failures SavedFile kept (show). Owns its
// widgets.
#include "screenbase/ModalDialog.h"
#include "state/SavedFile.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

#include <vector>

namespace ZGUI {
class TextBox;
class TextButton;
}  // namespace ZGUI

class SaveNotice : public ModalDialog, public ZGUI::Listener {
public:
    SaveNotice();

    // Shows the failures with those already shown, each folder and each
    // reason once; nothing for none.
    void show(const std::vector<SavedFile::Failure>& failures);
    void buttonReleased(ZGUI::Button* button) override;

    // The text shown; empty while hidden.
    str getText();
    ZGUI::TextButton* getOkButton() const { return okButton; }

private:
    ZGUI::OwnedWindows widgets;
    ZGUI::TextBox* textBox = nullptr;
    ZGUI::TextButton* okButton = nullptr;
    std::vector<str> folders;
    std::vector<str> reasons;
};
