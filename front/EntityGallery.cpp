#include "front/EntityGallery.h"

#include "front/MainMenu.h"
#include "front/ScreenParts.h"
#include "front/Screens.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr double kChangeSeconds = 0.25;

}  // namespace

EntityGallery::EntityGallery() : PendingScreen("entitygallery") {}

void EntityGallery::goBack() {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    MainMenu* mainMenu = Screens::instance()->mainMenu;
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    manager->moveChildToTopMes(this);
    ScreenParts::changeScreen(this, ScreenParts::make(ZGUI::transitionFadeOut, kChangeSeconds),
                              ScreenParts::make(ZGUI::transitionFadeIn, kChangeSeconds), mainMenu);
}
