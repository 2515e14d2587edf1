/*
 * Drives the started game by hand, one fixed tick at a time, so that benchmarks reach the same
 * state whatever the machine's speed.
 */
#include "GameStart.h"

#include "app/Startup.h"
#include "front/MainMenu.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "screenbase/Screens.h"
#include "zgui/ui/Manager.h"

void tickGame(ZGUI::Manager* manager) {
    TPlatform::GetInstance()->AdvanceVirtualClock(16);
    manager->update();
    manager->draw();
}

ZGUI::Manager* startToMainMenu() {
    ZGUIinit();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    ZGUI::Window* menu = Screens::instance()->mainMenu;
    // Stops at the first tick that shows the menu; the cap of 400 ticks, 6.4 seconds of virtual
    // time, keeps the wait finite.
    for (int i = 0; i < 400 && !menu->isVisible(); ++i) {
        TEvent release{TEvent::kMouseUp, 0, 400, 300, 0};
        manager->handleEvent(release);
        tickGame(manager);
    }
    // 60 ticks of 16 ms make 960 ms of virtual time.
    for (int i = 0; i < 60; ++i) tickGame(manager);
    return manager;
}

void hideEveryScreen(ZGUI::Manager* manager) {
    for (ZGUI::Window* screen : manager->getRoot()->getChildren()) {
        screen->setVisible(false);
        screen->setAlwaysActive(false);
    }
}
