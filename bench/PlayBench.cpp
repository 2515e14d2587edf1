/*
 * Plays a level inside the started game for a benchmark. Construction brings the game to its main
 * menu, fixtures are then written, and play must succeed before updates and frames measure the
 * level.
 */
#include "PlayBench.h"

#include "GameStart.h"

#include "app/Startup.h"
#include "front/MainMenu.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "play/GameWindow.h"
#include "screenbase/Screens.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <fstream>

PlayBench::PlayBench() {
    manager = startToMainMenu();
    game = Screens::instance()->gameWindow;
}

// The platform member is destroyed after this body, so the game ends while its platform still
// runs.
PlayBench::~PlayBench() { ZGUIfini(); }

void PlayBench::writeMultiLevel(const std::string& name, const std::string& xml) const {
    // The name must differ from every built multi-level's, since opening a link writes to its
    // target. The temporary stream closes with the statement, so the file is complete on return.
    std::ofstream(platform.levelsFolder() / "multilevels" / (name + ".xml")) << xml;
}

GameWindow* PlayBench::play(const std::string& name, int timeMode, int numPlayers) {
    if (!game) return nullptr;
    hideEveryScreen(manager);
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

void PlayBench::frame() {
    // As the platform's window manager draws a frame: cleared, drawn, shown.
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->BeginFrame();
    manager->draw();
    renderer->Present();
}
