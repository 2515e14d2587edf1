#pragma once
// The mode select, named "modeselectwindow": the dialog between the main
// menu and the level select. Four modes (timed or relaxed play of the main
// levels or of the bonus levels) set the level select's time mode, player
// count and level type; the bonus modes stay locked (a padlock over their
// buttons) until the last main level is won in timed mode for the same
// number of players, or the all-levels switch is on. A box beside the
// buttons describes the mode under the pointer. Owns its widgets; the lock
// picture belongs to the picture registry.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class GraphicGroupBox;
class ImageMapCellPair;
class TextBox;
class TextButton;
}  // namespace ZGUI

class ModeSelectWindow : public ModalDialog, public ZGUI::Listener {
public:
    ModeSelectWindow();

    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    // The padlocks over the locked bonus buttons.
    void drawBetweenWindowAndTransition() override;
    // Computes the locks and empties the description.
    void messageActivate() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    // 1 or 2; set before the dialog is made active.
    void setNumPlayers(int players) { numPlayers = players; }
    int getNumPlayers() const { return numPlayers; }
    // Enables the bonus buttons exactly when the bonus modes are open.
    void calculateButtonLocks();

    void setTimedDescription();
    void setUntimedDescription();
    void setTimedBonusDescription();
    void setUntimedBonusDescription();

    void goToLevelSelect();
    void goToMainMenu();

    ZGUI::TextButton* getTimedButton() const { return timedButton; }
    ZGUI::TextButton* getUntimedButton() const { return untimedButton; }
    ZGUI::TextButton* getTimedBonusButton() const { return timedBonusButton; }
    ZGUI::TextButton* getUntimedBonusButton() const { return untimedBonusButton; }
    ZGUI::TextButton* getBackButton() const { return backButton; }
    ZGUI::TextBox* getDescription() const { return description; }

private:
    void drawLock(ZGUI::TextButton* button);
    // The text of the key, or nothing for an empty key.
    void showDescription(const str& key);

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* timedButton = nullptr;
    ZGUI::TextButton* untimedButton = nullptr;
    ZGUI::TextButton* timedBonusButton = nullptr;
    ZGUI::TextButton* untimedBonusButton = nullptr;
    ZGUI::TextButton* backButton = nullptr;
    ZGUI::GraphicGroupBox* descriptionFrame = nullptr;
    ZGUI::TextBox* description = nullptr;
    ZGUI::ImageMapCellPair* lockPicture = nullptr;
    int numPlayers = 1;
};
