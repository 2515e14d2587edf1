// The gameplay screen's update: what it collects (the players' input, the
// pause keys, the focus) and hands to its play session with the fixed step,
// and pausing.
#include "play/GameWindow.h"

#include "play/LevelStatus.h"
#include "play/PlayScreenChanges.h"
#include "world/ControllerGreyGoo.h"
#include "zgui/core/Input.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/Manager.h"

#include <algorithm>
#include <iterator>

namespace {

// Space, escape and P in the framework's key table.
constexpr int kPauseKeys[] = {4, 24, 40};

}  // namespace

// clearDelayDraws sits ahead of the early returns, so it also runs while the window is hidden or
// play is frozen.
void GameWindow::updateSelf() {
    ZGUI::Window::updateSelf();
    ZGUI::Shapes::instance()->clearDelayDraws();
    if (!isVisible() || !getLevel() || !getMultiLevel()) return;
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    // The return skips this update's step, so play never advances while the application is
    // inactive, even if the pause has yet to take hold.
    if (!paused && !tipVisible && !manager->isApplicationActive()) {
        setPauseTransition();
        return;
    }
    if (!paused && !tipVisible) {
        const GooInput input = ControllerGreyGoo::readInput(*ZGUI::Input::instance(), manager->getConsolePromptOpen());
        session->update(ZGUI::Timer::instance()->getDeltaT(), input);
        showStep();
        screenChanges->updateEndOfLevel();
    }
    // Outside the step's block, so it also runs while paused or under a tip. Repeating it is
    // harmless: it only sets a flag that LevelStatus keeps until its next clear.
    if (session->getVictoryAchieved()) levelStatus->setCompleteLevel();
}

void GameWindow::setPaused(bool p) {
    paused = p;
    if (p) {
        setAlwaysActive(false);
        SoundEffectSystem::instance()->stopLoopSounds();
        ZGUI::Input::instance()->setUseRelativeMouse(false);
    } else {
        setAlwaysActive(true);
        // Resuming under an open tip leaves relative mouse mode off, as pausing set it, because
        // play is still frozen by the tip.
        if (!tipVisible) ZGUI::Input::instance()->setUseRelativeMouse(true);
    }
}

// A pause key starts the transition whether or not play is already paused, and the event still
// reaches the base window afterwards.
void GameWindow::messageCallback(ZGUI::ZEvent& event) {
    if (event.type == ZGUI::eventKeyDown &&
        std::find(std::begin(kPauseKeys), std::end(kPauseKeys), event.keyIndex) != std::end(kPauseKeys))
        setPauseTransition();
    ZGUI::Window::messageCallback(event);
}

void GameWindow::messageMouseMove(int x, int y, int button, bool moved) {
    ZGUI::Window::messageMouseMove(x, y, button, moved);
}

void GameWindow::messageMouseDrag(int x, int y, int button, bool moved) {
    ZGUI::Window::messageMouseDrag(x, y, button, moved);
}
