/*
 * Switches the given window off first, then looks the main menu up by its screen id and switches
 * that on.
 */
#include "online/OnlineScreens.h"

#include "screenbase/Screens.h"
#include "zgui/ui/Window.h"

namespace OnlineScreens {

void leaveForMainMenu(ZGUI::Window* from) {
    from->setAlwaysActive(false);
    from->setVisible(false);
    ZGUI::Window* mainMenu = Screens::instance()->window(ScreenId::mainMenu);
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    mainMenu->setVisible(true);
}

}  // namespace OnlineScreens
