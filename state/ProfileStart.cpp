/*
 * Keeps the active profile and its two records in step: a profile is made active before the
 * records are initialised from its name.
 */
#include "state/ProfileStart.h"

#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"

void startActiveProfile() {
    Profiles* profiles = Profiles::instance();
    if (profiles->hasActiveProfile()) {
        profiles->setFirstTimePlayingGame(false);
    } else {
        // Adding the default profile only lists its name, so it must be activated separately
        // before the records below take activeProfile.
        profiles->setFirstTimePlayingGame(true);
        profiles->createDefaultProfile();
        profiles->forceActiveProfile();
    }
    TotalEntitiesEaten::instance()->init(profiles->activeProfile, "");
    LevelProgress::instance()->init(profiles->activeProfile, "");
}

void saveSavedState() {
    Options::instance()->writeXML();
    TotalEntitiesEaten::instance()->finish();
    LevelProgress::instance()->finish();
    Profiles::instance()->writeXML();
}

bool saveProfileData() {
    TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
    LevelProgress* progress = LevelProgress::instance();
    const bool eatenSaved = eaten->saveActive();
    // Both saves run before their results are combined, so a failed first one does not skip the
    // second.
    const bool progressSaved = progress->saveActive();
    if (!eatenSaved && eaten->isInitialized()) eaten->revertToSaved();
    if (!progressSaved && progress->isInitialized()) progress->revertToSaved();
    return eatenSaved && progressSaved;
}
