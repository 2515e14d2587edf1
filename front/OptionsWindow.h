#pragma once
// The options dialog, named "optionswindow": music and sound-effect volume,
// the goo's mouse speed, high detail, full screen, and the way to the
// two-player controls. High detail, the music slider and full screen act at
// once; ok stores the rest in the options, writes "options.xml" and returns
// to whichever screen opened the dialog (the main menu or the pause dialog).
// There is no cancel. Owns its widgets.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class CheckBox;
class GraphicGroupBox;
class Label;
class Slider;
class TextButton;
}  // namespace ZGUI

class OptionsWindow : public ModalDialog, public ZGUI::Listener {
public:
    // Where ok returns to.
    enum { kToPauseDialog = 0, kToMainMenu = 1 };

    OptionsWindow();

    void updateSelf() override;
    // Nothing while the two-player controls dialog covers this one.
    void draw() override;
    void messageActivate() override;
    void messageDeactivate() override;
    // The boxes take the options' high detail and display mode.
    void messageBecomeVisible() override;
    void messageBecomeInvisible() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;
    void sliderValueChanged(ZGUI::Slider* slider) override;
    void itemSelected(ZGUI::Window* sender, int index) override;

    void setFromWindow(int target) { fromWindow = target; }
    int getFromWindow() const { return fromWindow; }
    // Ticks the full-screen box exactly when the game is not windowed.
    void setFullScreenCheckBox();
    void setCoveredInfront(bool covered) { coveredInfront = covered; }
    bool isCoveredInfront() const { return coveredInfront; }
    void transitionOptionsToPrevious();
    // The widgets' values into the options, the file written, the volumes applied.
    void saveOptions();

    // The version shown at the bottom, "1.0.8.0".
    static str versionText();

    ZGUI::TextButton* getOkButton() const { return okButton; }
    ZGUI::TextButton* getTwoPlayerControlButton() const { return twoPlayerControlButton; }
    ZGUI::CheckBox* getHighDetailBox() const { return highDetailBox; }
    ZGUI::CheckBox* getFullScreenBox() const { return fullScreenBox; }
    ZGUI::Slider* getGooSpeedSlider() const { return gooSpeedSlider; }
    ZGUI::Slider* getSoundEffectSlider() const { return soundEffectSlider; }
    ZGUI::Slider* getMusicSlider() const { return musicSlider; }

private:
    ZGUI::OwnedWindows widgets;
    ZGUI::GraphicGroupBox* controlFrame = nullptr;
    ZGUI::GraphicGroupBox* soundFrame = nullptr;
    ZGUI::TextButton* okButton = nullptr;
    ZGUI::TextButton* twoPlayerControlButton = nullptr;
    ZGUI::CheckBox* highDetailBox = nullptr;
    ZGUI::CheckBox* fullScreenBox = nullptr;
    ZGUI::Slider* gooSpeedSlider = nullptr;
    ZGUI::Slider* soundEffectSlider = nullptr;
    ZGUI::Slider* musicSlider = nullptr;
    ZGUI::Label* gooSpeedLabel = nullptr;
    ZGUI::Label* soundEffectLabel = nullptr;
    ZGUI::Label* musicLabel = nullptr;
    ZGUI::Label* versionLabel = nullptr;
    int fromWindow = kToMainMenu;
    bool coveredInfront = false;
};
