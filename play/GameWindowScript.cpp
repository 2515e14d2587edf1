// The gameplay screen's script runners: the multi-level's script functions
// run at the level start, before play and after a win.
#include "play/GameWindow.h"

void GameWindow::runMultiLevelTipScript() {}
void GameWindow::runMultiLevelComicStart() {}
void GameWindow::runMultiLevelComicEnd() {}
void GameWindow::runMultiLevelMusicAdd() {}
