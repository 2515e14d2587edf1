#include "play/GameWindow.h"

#include "play/Cheats.h"
#include "play/ScriptManager.h"
#include "world/ElementEntity.h"
#include "zgui/core/Input.h"
#include "zgui/media/SoundEffectSystem.h"

GameWindow::GameWindow() {
    setName("gamewindow");
    // The script host is made with the gameplay screen and runs the start-up scripts.
    ScriptManager::instance();
    WorldHost::setCurrent(this);
}

GameWindow::~GameWindow() {
    if (WorldHost::current() == this) WorldHost::setCurrent(nullptr);
}

bool GameWindow::loadLevel(str name, int mode, int players, bool isDeadly) {
    multiLevelFilename = std::move(name);
    timeMode = mode;
    numPlayers = players;
    deadly = isDeadly;
    return false;
}

std::shared_ptr<ElementEntity> GameWindow::getGreyGoo(int index) {
    if (index < 0 || index >= int(greyGoos.size())) return nullptr;
    return greyGoos[size_t(index)];
}

int GameWindow::getGooIndex(ElementEntity* entity) {
    for (size_t i = 0; i < greyGoos.size(); ++i)
        if (greyGoos[i].get() == entity) return int(i);
    return -1;
}

ZGUI::Vector2d GameWindow::getClosestGooPos(ZGUI::Vector2d point) {
    ZGUI::Vector2d best = point;
    double bestDistance = -1.0;
    for (const auto& goo : greyGoos) {
        if (!goo || !goo->getAlive()) continue;
        const double d = (goo->getPos() - point).getRSquared();
        if (bestDistance < 0.0 || d < bestDistance) {
            bestDistance = d;
            best = goo->getPos();
        }
    }
    return best;
}

bool GameWindow::getShowCollisionInfo() { return Cheats::instance()->getShowCollisionInfo(); }
bool GameWindow::getShowGrid() { return Cheats::instance()->getShowGrid(); }
bool GameWindow::getShowPaths() { return Cheats::instance()->getShowPaths(); }

void GameWindow::setPaused(bool p) {
    paused = p;
    if (p) {
        setAlwaysActive(false);
        SoundEffectSystem::instance()->stopLoopSounds();
        ZGUI::Input::instance()->setUseRelativeMouse(false);
    } else {
        setAlwaysActive(true);
        if (!tipVisible) ZGUI::Input::instance()->setUseRelativeMouse(true);
    }
}
