#pragma once
// A screen whose contents are not built yet: a blank full screen that hands
// straight back, so no button leads to a dead end. A click, Escape or a few
// seconds call goBack() once per showing; the screen says where it goes.
#include "zgui/ui/Window.h"

class PendingScreen : public ZGUI::Window {
public:
    explicit PendingScreen(const str& name);

    void updateSelf() override;
    void messageBecomeVisible() override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageCallback(ZGUI::ZEvent& event) override;

    // The seconds the blank screen waits for the player before it goes back.
    static constexpr double kWaitSeconds = 3.0;

protected:
    // Leaves for the screen it came from; called once per showing.
    virtual void goBack() = 0;

private:
    void leave();

    double timeShown = 0.0;
    bool leaving = false;
};
