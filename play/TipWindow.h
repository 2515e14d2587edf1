#pragma once
// The tip dialog of the gameplay screen, named "tipwindow": a level's tip
// script gives it a text and a picture (a cell name) and shows it over the
// darkened play; play stays frozen until its continue button slides it away.
// The title a script gives is kept with the tip but never shown. Sized anew
// at every activation: the picture 20 pixels from the left and top edges, the
// 200 pixel wide text box 20 from the right and top, the button 20 from the
// right and bottom. Owns its three widgets; the picture belongs to the
// image-map registry.
#include "platform/str.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/FancyWindow.h"

#include <memory>

namespace ZGUI {
class Graphic;
class TextBox;
class TextButton;
}  // namespace ZGUI

class TipWindow : public ZGUI::FancyWindow, public ZGUI::Listener {
public:
    TipWindow();
    ~TipWindow() override;

    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    // The whole screen dimmed with the dialog's opacity, then the dialog.
    void draw() override;
    // The layout for the stored text and picture; nothing when already active.
    void messageActivate() override;
    // No key of its own: only the continue button dismisses the tip.
    void messageCallback(ZGUI::ZEvent& event) override;

    // Slides the dialog up and out and gives play back: the gameplay screen
    // takes the input, is no longer frozen and steers with relative mouse
    // motion again.
    void resumeGame();
    void buttonReleased(ZGUI::Button* button) override;

    // Each stores its value; what shows changes only at the next activation.
    void setTipTitle(str s) { tipTitle = std::move(s); }
    void setTipText(str s) { tipText = std::move(s); }
    // A cell name; empty for no picture.
    void setTipImage(str s) { tipImage = std::move(s); }
    const str& getTipTitle() const { return tipTitle; }
    const str& getTipText() const { return tipText; }
    const str& getTipImage() const { return tipImage; }
    // The three texts empty and the picture hidden.
    void clearTipVars();
    // Shows the cell named by the tip's picture, or hides the picture when
    // the name is empty or names no registered cell.
    void loadTipImage();

    ZGUI::TextButton* getContinueButton() const { return tipContinueButton.get(); }
    ZGUI::TextBox* getTextBox() const { return tipTextBox.get(); }
    ZGUI::Graphic* getGraphic() const { return tipGraphic.get(); }

private:
    std::unique_ptr<ZGUI::TextButton> tipContinueButton;
    std::unique_ptr<ZGUI::TextBox> tipTextBox;
    std::unique_ptr<ZGUI::Graphic> tipGraphic;
    str tipTitle;
    str tipText;
    str tipImage;
};
