#pragma once
// The player name dialog, named "enternamewindow": the name of a new
// profile, or a new name for the selected one, typed in letters, digits and
// spaces; leading and trailing spaces are left out, and a name of spaces
// only counts as no name. A name already in use, or one whose save files exist or would be
// another profile's, is refused with a message under the input; an accepted
// name is added or renamed one frame later, with the loading text shown, and
// the dialog returns to the change player dialog. Owns its widgets.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class Label;
class TextButton;
class TextInput;
}  // namespace ZGUI

class EnterNameWindow : public ModalDialog, public ZGUI::Listener {
public:
    EnterNameWindow();

    // Shows ok while there is a name; runs a pending rename or addition once
    // the loading text was drawn.
    void updateSelf() override;
    void draw() override;
    void messageActivate() override;
    // Enter with a name acts as ok; every key then reaches the input.
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;
    void textChanged(ZGUI::TextInput* input) override;

    // 1 renames the editing name, 0 adds a profile.
    void setFromButton(int from) { fromButton = from; }
    void setEditingName(str name) { editingName = std::move(name); }
    const str& getEditingName() const { return editingName; }
    // Puts the text in the input, the cursor at its end, and hides the
    // refusal messages.
    void setPlayerName(str name);
    // The input's text as typed.
    str getPlayerName() const;
    // The name the dialog takes: the text as typed, spaces and all (a name
    // of spaces counts). Ok needs one that is not empty.
    str getTypedName() const;

    bool okAvailable() const;
    void okAction();
    void cancelAction();
    void editAction();
    void addAction();
    bool changePlayerName(str oldName, str newName);
    bool addProfile(str name);

    bool isPending() const { return renamePending || addPending; }
    ZGUI::TextButton* getOkButton() const { return okButton; }
    ZGUI::TextButton* getCancelButton() const { return cancelButton; }
    ZGUI::Label* getNameExistsLabel() const { return nameExistsLabel; }
    ZGUI::Label* getNameRefusedLabel() const { return nameRefusedLabel; }

private:
    // Another listed profile (the one being renamed aside) would share the
    // name's save files.
    bool nameSharesFiles(const str& name) const;
    void hideRefusals();
    // Slides out and hands the input back to the change player dialog,
    // which lists the profiles again.
    void returnToChangePlayer(bool selectLast);

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* okButton = nullptr;
    ZGUI::TextButton* cancelButton = nullptr;
    ZGUI::TextInput* nameInput = nullptr;
    ZGUI::Label* promptLabel = nullptr;
    ZGUI::Label* nameExistsLabel = nullptr;
    ZGUI::Label* nameRefusedLabel = nullptr;
    int fromButton = 0;
    str editingName;
    bool renamePending = false;
    bool addPending = false;
    bool loadingShown = false;
};
