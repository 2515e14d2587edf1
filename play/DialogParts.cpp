/*
 * Gives in-game dialogs one common set-up and text lookup, and restarts the current level from the
 * settings the game screen already holds.
 */
#include "play/DialogParts.h"

#include "play/GameWindow.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/FancyWindow.h"

namespace DialogParts {

void setUp(ZGUI::FancyWindow& dialog, const char* name, const char* titleKey, int width, int height, int gooSeed) {
    dialog.setTitle(text(titleKey));
    dialog.setName(name);
    dialog.setAlwaysActive(false);
    dialog.setMouseMoveToTop(false);
    dialog.setUseVirtCoordPos(false, false);
    dialog.setUseVirtCoordDim(false, false);
    dialog.setPixSize(width, height);
    dialog.setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    // The blobs are placed by the size: scattered after it is set.
    dialog.randomizeGooGraphics(gooSeed);
}

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

// The load arguments are read back from the game itself, so the caller needs no record of them.
// The pause is lifted last, once the level has been loaded.
void restartLevel(GameWindow& game) {
    game.setAlwaysActive(true);
    game.loadLevel(game.getMultiLevelFilename(), game.getTimeMode(), game.getNumPlayers(), game.getDeadly());
    game.setPaused(false);
}

}  // namespace DialogParts
