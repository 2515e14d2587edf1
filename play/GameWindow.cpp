#include "play/GameWindow.h"

#include "play/ScriptManager.h"
#include "world/ElementEntity.h"

GameWindow::GameWindow() {
    setName("gamewindow");
    // The script host is made with the gameplay screen and runs the start-up scripts.
    ScriptManager::instance();
}

std::shared_ptr<ElementEntity> GameWindow::getGreyGoo(int index) const {
    if (index < 0 || index >= int(greyGoos.size())) return nullptr;
    return greyGoos[size_t(index)];
}
