#pragma once
// The change player dialog, named "changeplayerwindow": the list of at most
// seven profiles, from which ok makes the selected one active and returns to
// the main menu, with buttons that open the name dialog (rename, new player)
// and the delete confirmation. Work on profile files waits one frame so the
// loading text is on the screen while it runs. Owns its widgets; the list
// owns its entries.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

#include <memory>

namespace ZGUI {
class TextButton;
class Transition;
class ToggleButtonGroup;
}  // namespace ZGUI
class PlayerNameButton;

class ChangePlayerWindow : public ModalDialog, public ZGUI::Listener {
public:
    ChangePlayerWindow();

    // Runs the pending profile switch once the loading text was drawn.
    void updateSelf() override;
    void draw() override;
    void messageActivate() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    // Rebuilds the list from the profiles, keeping the selected position
    // (or the last entry when the list got shorter).
    void loadPlayerButtons();
    void setSelectedToActive();
    void setSelectedToEnd();
    void addButton(str name);
    // Shows and hides the buttons by the number of entries.
    void checkPlayerListSize();

    // The selected entry's name; empty when none.
    str getSelectedName() const;
    bool isSwitchPending() const { return switchPending; }
    ZGUI::ToggleButtonGroup* getPlayerList() const { return playerList; }
    PlayerNameButton* getEntry(int index) const;
    ZGUI::TextButton* getEditNameButton() const { return editNameButton; }
    ZGUI::TextButton* getDeletePlayerButton() const { return deletePlayerButton; }
    ZGUI::TextButton* getNewPlayerButton() const { return newPlayerButton; }
    ZGUI::TextButton* getOkButton() const { return okButton; }

private:
    // Hands the input to the name dialog or the delete confirmation, which
    // slide in over this dialog: first this dialog gives up the input and the
    // other is raised, then it is set up, then shown.
    void raiseDialog(ZGUI::Window* dialog);
    void showDialog(ZGUI::Window* dialog, std::unique_ptr<ZGUI::Transition> in);
    void switchProfile();

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* editNameButton = nullptr;
    ZGUI::TextButton* deletePlayerButton = nullptr;
    ZGUI::TextButton* newPlayerButton = nullptr;
    ZGUI::TextButton* okButton = nullptr;
    bool switchPending = false;
    bool loadingShown = false;
    ZGUI::ToggleButtonGroup* playerList = nullptr;
};
