#include "PlayBench.h"

#include "app/Startup.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "play/GameWindow.h"
#include "zgui/ui/Manager.h"

#include <fstream>

PlayBench::PlayBench() {
    ZGUIinit();
    manager = ZGUI::Manager::instance();
    ZGUI::Window* menu = manager->getChild("mainmenu");
    for (int i = 0; i < 400 && !menu->isVisible(); ++i) {
        TEvent release{TEvent::kMouseUp, 0, 400, 300, 0};
        manager->handleEvent(release);
        tick();
    }
    // The menu's fade-in.
    for (int i = 0; i < 60; ++i) tick();
    game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
}

PlayBench::~PlayBench() { ZGUIfini(); }

void PlayBench::writeMultiLevel(const std::string& name, const std::string& xml) const {
    std::ofstream(platform.levelsFolder() / "multilevels" / (name + ".xml")) << xml;
}

GameWindow* PlayBench::play(const std::string& name, int timeMode, int numPlayers) {
    if (!game) return nullptr;
    for (ZGUI::Window* screen : manager->getRoot()->getChildren()) {
        screen->setVisible(false);
        screen->setAlwaysActive(false);
    }
    if (!game->loadLevel(name, timeMode, numPlayers, false)) return nullptr;
    game->setTransition(nullptr);
    game->setVisible(true);
    game->setPaused(false);
    return game;
}

void PlayBench::update() {
    TPlatform::GetInstance()->AdvanceVirtualClock(16);
    manager->update();
}

void PlayBench::frame() { manager->draw(); }
