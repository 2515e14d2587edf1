#include "play/GameWindow.h"

#include "play/ScriptManager.h"

GameWindow::GameWindow() {
    setName("gamewindow");
    // The script host is made with the gameplay screen and runs the start-up scripts.
    ScriptManager::instance();
}
