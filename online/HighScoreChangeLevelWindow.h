#pragma once
// The level choice of the online table, named "highscorechangelevelwindow":
// a child dialog of the table screen listing the display names of every
// level with an online table, in list order, so that an item's index is an
// index into HighScoreLevels. It acts on nothing itself: ok and cancel only
// set flags, which the table reads while the dialog is shown; it shows and
// hides the dialog. While shown it takes every press and dims the table.
// Owns its widgets.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class GroupBox;
class ListBox;
class TextButton;
}  // namespace ZGUI

class HighScoreChangeLevelWindow : public ModalDialog, public ZGUI::Listener {
public:
    HighScoreChangeLevelWindow();

    void updateSelf() override;
    void draw() override;
    void messageActivate() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* sender) override;

    // Both flags cleared; the item at index selected and scrolled into view
    // (an index outside the list keeps the selection).
    void initVars(int index);
    bool getOkClicked() const { return okClicked; }
    bool getCancelClicked() const { return cancelClicked; }
    // The selected item; -1 when none ever was.
    int getSelectedLevelIndex() const;

    ZGUI::TextButton* getOkButton() const { return okButton; }
    ZGUI::TextButton* getCancelButton() const { return cancelButton; }
    ZGUI::ListBox* getListBox() const { return listBox; }

    static constexpr int kGooSeed = 4508;

private:
    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* okButton = nullptr;
    ZGUI::TextButton* cancelButton = nullptr;
    ZGUI::GroupBox* groupBox = nullptr;
    ZGUI::ListBox* listBox = nullptr;
    bool okClicked = false;
    bool cancelClicked = false;
};
