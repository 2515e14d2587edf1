#pragma once
// The level-lost dialog, named "failurewindow": why the level was lost, and
// two ways on: retry plays the same level again at once, the level-select
// button leaves for the level select. While shown it asks for the black back
// fill. Built once, reused for every loss; owns its widgets.
#include "platform/str.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/OwnedWindows.h"

namespace ZGUI {
class TextBox;
class TextButton;
}  // namespace ZGUI

class FailureWindow : public ZGUI::FancyWindow, public ZGUI::Listener {
public:
    // Why a level was lost (setMessageType).
    enum MessageType {
        messageEaten = 0,
        messageTimeout = 1,
        messageNothingSmaller = 2,
    };

    FailureWindow();

    void updateSelf() override;
    void draw() override;
    void messageCallback(ZGUI::ZEvent& event) override;

    // The text of that reason's key; any other value keeps the message.
    void setMessageType(int type);
    // The text of any string-table key.
    void setMessageCustom(str key);
    // The same level again, unpaused, with the in-game music.
    void retryGame();
    void buttonReleased(ZGUI::Button* button) override;

    ZGUI::TextButton* getRetryButton() const { return retryButton; }
    ZGUI::TextButton* getLevelSelectButton() const { return levelSelectButton; }
    ZGUI::TextBox* getMessageBox() const { return messageBox; }

private:
    void toLevelSelect();

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* retryButton = nullptr;
    ZGUI::TextButton* levelSelectButton = nullptr;
    ZGUI::TextBox* messageBox = nullptr;
};
