#include "online/OnlineScreens.h"

#include "zgui/ui/Manager.h"
#include "zgui/ui/Window.h"

namespace OnlineScreens {

void leaveForMainMenu(ZGUI::Window* from) {
    from->setAlwaysActive(false);
    from->setVisible(false);
    ZGUI::Window* mainMenu = ZGUI::Manager::instance()->getChild("mainmenu");
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    mainMenu->setVisible(true);
}

}  // namespace OnlineScreens
