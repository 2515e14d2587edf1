/*
 * Drives the game's UpdateGame from the platform task's Animate, with a delay of 16.
 */
#include "zgui/ui/TUpdateGameTask.h"

#include "zgui/ui/ZGame.h"

namespace ZGUI {

TUpdateGameTask::TUpdateGameTask(ZGame* g) : game(g), delay(16) { SetDelay(16, true, false, true); }

bool TUpdateGameTask::Animate() {
    game->UpdateGame();
    return true;
}

}  // namespace ZGUI
