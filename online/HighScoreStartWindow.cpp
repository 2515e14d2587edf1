#include "online/HighScoreStartWindow.h"

#include "front/MainMenu.h"
#include "front/Screens.h"
#include "zgui/ui/Manager.h"

HighScoreStartWindow::HighScoreStartWindow() : PendingScreen("highscorestartwindow") {}

void HighScoreStartWindow::goBack() {
    setAlwaysActive(false);
    setVisible(false);
    MainMenu* mainMenu = Screens::instance()->mainMenu;
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    mainMenu->setVisible(true);
}
