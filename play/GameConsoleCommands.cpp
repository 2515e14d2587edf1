/*
 * Both reload commands go through one routine, each passing the one source it has, and the eaten
 * totals are dealt with before the level progress.
 */
#include "play/GameConsoleCommands.h"

#include "play/ScriptManager.h"
#include "state/LevelProgress.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"

TScript* GameConsoleCommands::makeScriptThread() { return ScriptManager::instance()->getScriptThread(); }

void GameConsoleCommands::reloadActiveProfile() { reinit(Profiles::instance()->activeProfile, ""); }

void GameConsoleCommands::loadFileStem(const str& stem) { reinit("", stem); }

void GameConsoleCommands::reinit(const str& profile, const str& stem) {
    TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
    // Finishing has to come before init: it may save the data still held, which loading the new
    // source then replaces.
    if (eaten->isInitialized()) eaten->finish();
    eaten->init(profile, stem);
    LevelProgress* progress = LevelProgress::instance();
    if (progress->isInitialized()) progress->finish();
    progress->init(profile, stem);
}
