#pragma once
// The comic window, named "comicwindow": 800 x 600 pixels, centred, showing
// the front page of the gameplay screen's comic pages with its hover tags,
// and a "next" button in the bottom-right corner that turns the pages.
// After the last page it leaves for the screen its next window names: the
// gameplay screen, the victory window or the credits. A player who presses the page twice
// instead of the button sees a red arrow pulse beside it. Owns its button;
// the comic manager is the gameplay screen's and the arrow's cell the
// image-map registry's. Without a manager it shows only its button, which
// leaves at once.
#include "screenbase/Screens.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <memory>

class ComicManager;

namespace ZGUI {
class ImageMapCellPair;
class TextButton;
}  // namespace ZGUI

class ComicWindow : public ZGUI::Window, public ZGUI::Listener {
public:
    ComicWindow();
    ~ComicWindow() override;

    void updateSelf() override;
    void draw() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageActivate() override;
    void messageBecomeInvisible() override;
    // Keys do nothing here: only the button turns the pages.
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    // The gameplay screen, the victory window or the credits.
    void setNextWindow(ScreenId next) { nextWindow = next; }
    ScreenId getNextWindow() const { return nextWindow; }
    void setComicManager(ComicManager* manager) { comicManager = manager; }
    ComicManager* getComicManager() const { return comicManager; }

    // The next page, or the exit after the last one.
    void continueComic();
    // Leaves for the screen the next window names; any other screen does
    // nothing.
    void exitComicWindow();
    // Play resumes at once under this window fading away.
    void goToGameWindow();
    // The victory window slides in after this window has faded out; the
    // front-end music comes back and the level's music goes.
    void goToVictory();
    // The credits fade in after this window has faded out.
    void goToCredits();

    ZGUI::TextButton* getNextButton() const { return nextButton.get(); }
    int getPressCount() const { return pressCount; }
    double getArrowOpacity() const { return arrowOpacity; }

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kButtonWidth = 110;
    static constexpr int kButtonInset = 5;
    static constexpr const char* kArrowCell = "tutorial_arrow";

private:
    void reportPointer(int x, int y);

    std::unique_ptr<ZGUI::TextButton> nextButton;
    ComicManager* comicManager = nullptr;
    ScreenId nextWindow = ScreenId::gameWindow;
    int pressCount = 0;
    bool arrowFadingIn = true;
    double arrowOpacity = 0.0;
    ZGUI::ImageMapCellPair* tutorialArrow = nullptr;
};
