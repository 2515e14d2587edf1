#include "online/OnlineScreens.h"

#include "front/MainMenu.h"
#include "front/Screens.h"
#include "zgui/ui/Window.h"

namespace OnlineScreens {

void leaveForMainMenu(ZGUI::Window* from) {
    from->setAlwaysActive(false);
    from->setVisible(false);
    MainMenu* mainMenu = Screens::instance()->mainMenu;
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    mainMenu->setVisible(true);
}

}  // namespace OnlineScreens
