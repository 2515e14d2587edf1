#pragma once
// The pause dialog, named "gamepaused": dims the whole screen, takes every
// mouse press while it is shown, and offers resume, restart, options, the
// level select and the main menu; escape, P and space also resume. Built
// once, reused for every pause; owns its widgets.
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class TextButton;
}  // namespace ZGUI

class GamePaused : public ModalDialog, public ZGUI::Listener {
public:
    GamePaused();

    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    void messageCallback(ZGUI::ZEvent& event) override;

    // Back to play where it stopped.
    void resumeGame();
    // The level again from its start; the music goes on.
    void retryGame();
    void buttonReleased(ZGUI::Button* button) override;

    // 1 timed, 0 untimed: the level paused, told at each opening.
    void setTimeMode(int mode) { timeMode = mode; }
    int getTimeMode() const { return timeMode; }

    ZGUI::TextButton* getResumeButton() const { return resumeButton; }
    ZGUI::TextButton* getRestartButton() const { return restartButton; }
    ZGUI::TextButton* getOptionsButton() const { return optionsButton; }
    ZGUI::TextButton* getLevelSelectButton() const { return levelSelectButton; }
    ZGUI::TextButton* getMainMenuButton() const { return mainMenuButton; }

private:
    // The dialog slides and fades up, play goes on.
    void leaveToPlay();
    void openOptions();
    // Leaves play for the level select, whose unlocks are computed again, or
    // the main menu: the music changes from the jukebox to the front-end
    // loop; nothing is saved or freed.
    void leavePlay(bool toLevelSelect);

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* resumeButton = nullptr;
    ZGUI::TextButton* restartButton = nullptr;
    ZGUI::TextButton* optionsButton = nullptr;
    ZGUI::TextButton* levelSelectButton = nullptr;
    ZGUI::TextButton* mainMenuButton = nullptr;
    int timeMode = 0;
};
