#pragma once
// The delete confirmation, named "deleteplayerwindow": asks whether the
// selected profile and its saved progress are to go. Yes deletes it one
// frame later, with the loading text shown; both answers return to the
// change player dialog. Owns its widgets.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class Label;
class TextButton;
}  // namespace ZGUI

class DeletePlayerWindow : public ModalDialog, public ZGUI::Listener {
public:
    DeletePlayerWindow();

    // Runs the pending deletion once the loading text was drawn.
    void updateSelf() override;
    void draw() override;
    void buttonReleased(ZGUI::Button* button) override;

    // The profile to delete; names it in the question and on yes.
    void setPlayerName(str name);
    const str& getPlayerName() const { return playerName; }
    void removeProfile(str name);

    ZGUI::TextButton* getYesButton() const { return yesButton; }
    ZGUI::TextButton* getNoButton() const { return noButton; }
    ZGUI::Label* getQuestionLabel() const { return questionLabel; }

private:
    // Slides out and hands the input back to the change player dialog.
    void leave();

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* yesButton = nullptr;
    ZGUI::TextButton* noButton = nullptr;
    ZGUI::Label* questionLabel = nullptr;
    str playerName;
    bool deletePending = false;
    bool loadingShown = false;
};
