#include "online/HighScoreStartWindow.h"

#include "zgui/ui/Manager.h"

HighScoreStartWindow::HighScoreStartWindow() : PendingScreen("highscorestartwindow") {}

void HighScoreStartWindow::goBack() {
    setAlwaysActive(false);
    setVisible(false);
    ZGUI::Window* mainMenu = ZGUI::Manager::instance()->getChild("mainmenu");
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    mainMenu->setVisible(true);
}
