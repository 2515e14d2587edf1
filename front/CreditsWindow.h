#pragma once
// The credits, named "creditswindow": after the final level, the 54 credit
// lines ("credits1" .. "credits54") rise as one centred white block from
// below the screen at 50 pixels per second of game time; when the block has
// passed the top, the credits count as played and hand over to the victory
// window. Once played in an earlier showing, a skip button leaves at once.
// The gameplay screen and the comic window bring it in; it only hands over.
// 800 x 600 pixels, centred. Owns its skip button and its laid-out text.
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <memory>

class TTextGraphic;

namespace ZGUI {
class TextButton;
}  // namespace ZGUI

class CreditsWindow : public ZGUI::Window, public ZGUI::Listener {
public:
    CreditsWindow();
    ~CreditsWindow() override;

    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    void draw() override;
    // Starts a showing: from one screen height below the top, the skip button
    // shown only once the credits have been played to the end.
    void messageActivate() override;
    void messageBecomeInvisible() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    // Fades out (1 s) toward the victory window, which slides up and fades
    // in (0.5 s); the front-end loop takes over from the in-game song.
    void setTransitionOut();

    // The credit lines joined, each ending in a line break.
    static str creditsText();
    static constexpr int kNumLines = 54;
    static constexpr double kRiseSpeed = 50.0;  // pixels per second of game time

    ZGUI::TextButton* getSkipButton() const { return skipButton.get(); }
    TTextGraphic* getText() const { return text; }
    // Pixels from the window's top edge to the top of the text.
    double getScrollPosition() const { return scrollPosition; }
    bool isLeaving() const { return leaving; }

private:
    std::unique_ptr<ZGUI::TextButton> skipButton;
    bool leaving = false;
    TTextGraphic* text = nullptr;
    double scrollPosition = 0.0;
};
