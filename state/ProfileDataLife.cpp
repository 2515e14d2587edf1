#include "state/ProfileDataLife.h"

#include "state/Profiles.h"

void ProfileDataLife::init(const str& profileName, const str& fileStem) {
    steps.startRecord();
    // Only a record begun for a profile may be saved over the active
    // profile's file: one read from another stem, or begun for no one,
    // would replace the player's own.
    readOnly = profileName.empty();
    if (!profileName.empty())
        steps.readProfile(profileName);
    else if (!fileStem.empty())
        steps.load(fileStem + steps.consoleSuffix);
    initialized = true;
}

void ProfileDataLife::finish() {
    if (!initialized) return;
    saveActive();
    steps.freeRecord();
    initialized = false;
}

bool ProfileDataLife::saveActive() const {
    Profiles* profiles = Profiles::instance();
    if (!initialized || readOnly || !profiles->hasActiveProfile()) return false;
    return steps.save(steps.stemOf(profiles->activeProfile));
}

void ProfileDataLife::revertToSaved() {
    Profiles* profiles = Profiles::instance();
    if (!initialized || readOnly || !profiles->hasActiveProfile()) return;
    steps.startRecord();
    steps.readProfile(profiles->activeProfile);
}
