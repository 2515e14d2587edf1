/*
 * Brings three ways out, the timer in updateSelf, a mouse release and the Escape key, together in
 * leave(), which calls goBack() once until the next showing clears the flag.
 */
#include "front/PendingScreen.h"

#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"

namespace {

// The input's index of the Escape key.
constexpr int kEscapeKey = 24;

}  // namespace

PendingScreen::PendingScreen(const str& name) {
    setName(name);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(800, 600);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setFillOutside(true);
    setAlwaysActive(false);
}

// Each showing waits afresh.
void PendingScreen::messageBecomeVisible() {
    timeShown = 0.0;
    leaving = false;
    ZGUI::Window::messageBecomeVisible();
}

// The wait counts from the moment the screen stands, after its fade-in.
void PendingScreen::updateSelf() {
    ZGUI::Window::updateSelf();
    if (!isVisible() || getTransition() || leaving) return;
    timeShown += ZGUI::Timer::instance()->getDeltaT();
    if (timeShown >= kWaitSeconds) leave();
}

void PendingScreen::messageMouseReleased(int x, int y, int button) {
    ZGUI::Window::messageMouseReleased(x, y, button);
    // A click during a transition is dropped, not kept for later; Escape follows the same rule.
    if (isVisible() && !getTransition()) leave();
}

void PendingScreen::messageCallback(ZGUI::ZEvent& event) {
    if (event.type == ZGUI::eventKeyDown && event.keyIndex == kEscapeKey && isVisible() && !getTransition()) leave();
    ZGUI::Window::messageCallback(event);
}

void PendingScreen::leave() {
    if (leaving) return;
    // Raised before goBack(), so a further click, key or update that arrives while the screen
    // fades out cannot call it again.
    leaving = true;
    goBack();
}
