#pragma once
// The two-player controls dialog, named "twoplayercontrolwindow", over the
// options dialog: for each of the two goos the device that steers it in
// two-player games (mouse, arrow keys or W A S D). A click never leaves both
// goos on one device. Ok stores the choice in the options (the file is
// written later) and gives it at once to the goos of a two-player level in
// play. Owns its widgets; the groups own their buttons.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class GraphicGroupBox;
class Label;
class TextButton;
class ToggleButtonGroup;
}  // namespace ZGUI

class TwoPlayerControlWindow : public ModalDialog, public ZGUI::Listener {
public:
    // Device codes of the goo controller that the dialog offers.
    enum { kMouse = 1, kArrows = 2, kAsdf = 3 };

    TwoPlayerControlWindow();

    // At the end of the slide-in the options dialog stops drawing below.
    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    // The groups show the devices stored in the options.
    void messageBecomeVisible() override;
    void messageBecomeInvisible() override;
    void buttonReleased(ZGUI::Button* button) override;
    // A click changed a group's device: the other goo moves off it.
    void itemSelected(ZGUI::Window* sender, int index) override;

    // The selected devices into the options and to the goos in play.
    void setGoo2Options();

    ZGUI::TextButton* getOkButton() const { return okButton; }
    ZGUI::ToggleButtonGroup* getGoo1Group() const { return goo1Group; }
    ZGUI::ToggleButtonGroup* getGoo2Group() const { return goo2Group; }

private:
    // Builds one goo's frame with its label and device group.
    ZGUI::ToggleButtonGroup* makeGroup(ZGUI::GraphicGroupBox* frame, ZGUI::Label*& label, const str& gooKey,
                                       const str& tipPrefix);
    // The device (1..3) of a group's selection; 0 when none.
    static int selectedDevice(ZGUI::ToggleButtonGroup* group);
    static void selectDevice(ZGUI::ToggleButtonGroup* group, int device);

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* okButton = nullptr;
    ZGUI::GraphicGroupBox* goo1Frame = nullptr;
    ZGUI::GraphicGroupBox* goo2Frame = nullptr;
    ZGUI::Label* goo1Label = nullptr;
    ZGUI::Label* goo2Label = nullptr;
    ZGUI::ToggleButtonGroup* goo1Group = nullptr;
    ZGUI::ToggleButtonGroup* goo2Group = nullptr;
};
