#pragma once
// The small modal box an online screen shows while one of its requests is
// under way: a waiting text that cycles through three steps every 0.3 s of
// game time, over a shade that darkens the whole screen, and one button. On
// a failure the owner freezes an error text in it and names the button "ok".
// It sends nothing and knows nothing of the request: it remembers that its
// button was released until the next initVars, and the owner asks. Owns its
// button and text; its owner owns it.
#include "platform/str.h"
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"

#include <memory>

namespace ZGUI {
class TextBox;
class TextButton;
}  // namespace ZGUI

class ConnectHighScoreWindow : public ModalDialog, public ZGUI::Listener {
public:
    ConnectHighScoreWindow();
    ~ConnectHighScoreWindow() override;

    void updateSelf() override;
    void messageActivate() override;
    void buttonReleased(ZGUI::Button* sender) override;

    // The waiting display: "contactingserver1", the button "cancel", the
    // press forgotten.
    void initVars();
    // Shows text as it is and stops the cycling.
    void setProgressLabel(str text);
    void setButtonText(str text);
    bool getButtonPressed() const { return pressed; }

    ZGUI::TextButton* getButton() const { return button.get(); }
    ZGUI::TextBox* getProgressText() const { return progressText.get(); }
    bool isCycling() const { return cycling; }

    // Game seconds between two waiting texts (a change comes once more than
    // this has added up).
    static constexpr double kCycleSeconds = 0.3;
    // The seed of the frame's goo blobs, so every box looks the same.
    static constexpr int kGooSeed = 5137;
    // The shade's alpha at full opacity.
    static constexpr double kShade = 0.75;

private:
    void showProgressText();

    std::unique_ptr<ZGUI::TextButton> button;
    std::unique_ptr<ZGUI::TextBox> progressText;
    bool pressed = false;
    bool cycling = true;
    int progressIndex = 0;
    double progressTime = 0.0;
};
