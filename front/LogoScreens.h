#pragma once
// The logo pages shown once after loading, named "logoscreens": the game's
// title page (which starts the front-end music), then the logo pictures of
// the graphics sub-folders "distributorlogo1/" to "distributorlogo3/", each
// fading in, standing and fading out over a black screen; a mouse release
// skips the page shown and a missing picture ends its page at once. After
// the last page the main menu fades in. Owns its pages. The first frame of
// the title page says so in a debug line, with the update tick, the platform
// clock and the loading steps taken: where runs of the program and the
// start-up benchmark find the end of loading.
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <memory>
#include <vector>

class LogoScreen;

class LogoScreens : public ZGUI::Window, public ZGUI::Listener {
public:
    LogoScreens();
    ~LogoScreens() override;

    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    void drawBetweenWindowAndTransition() override;
    void draw() override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageBecomeVisible() override;
    void messageBecomeInvisible() override;

    // A mouse release ends the current page at the next update; releases
    // between two updates count once.
    void setMouseReleased() { mouseReleased = true; }
    bool isMouseReleased() const { return mouseReleased; }
    // Hands over to the main menu: a short out-transition here, then the
    // main menu's 0.5 s fade-in.
    void transitionToMainMenu();

    int getCurrentPageIndex() const { return currentPage; }
    int getNumPages() const { return int(pages.size()); }
    LogoScreen* getPage(int index) const;

private:
    // Ends the current page: the next one starts, or after the last the
    // change to the main menu starts unless one already runs. False when
    // nothing happened.
    bool moveOn();

    std::vector<std::unique_ptr<LogoScreen>> pages;
    bool mouseReleased = false;
    int currentPage = 0;
    bool firstFrameReported = false;
};
