#include "PlayBench.h"

#include "app/Startup.h"
#include "front/MainMenu.h"
#include "front/Screens.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "play/GameWindow.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <fstream>

PlayBench::PlayBench() {
    ZGUIinit();
    manager = ZGUI::Manager::instance();
    ZGUI::Window* menu = Screens::instance()->mainMenu;
    for (int i = 0; i < 400 && !menu->isVisible(); ++i) {
        TEvent release{TEvent::kMouseUp, 0, 400, 300, 0};
        manager->handleEvent(release);
        tick();
    }
    // The menu's fade-in.
    for (int i = 0; i < 60; ++i) tick();
    game = Screens::instance()->gameWindow;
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
