// One saved file of the per-user folder, chosen at build time by
// NOMLIX_SAVED_FILE: 1 "options.xml", 2 the profile list, 3 the active
// profile's progress, 4 its eaten totals, 5 "install.txt", 6 the online time
// limits (read, applied to the progress and saved as the online flow and the
// shut-down do). The input is put
// there, the game starts its saved state as at start-up and saves it all as
// at shut-down; a second start and save from what was written must write the
// very same files (what the game saves, it reads back as it was).
#include "FuzzPlatform.h"

#include "state/HighScoreLimits.h"
#include "state/Options.h"
#include "tests/support/SavedStateSingletons.h"

#include <map>
#include <string>

#ifndef NOMLIX_SAVED_FILE
#error "NOMLIX_SAVED_FILE names the saved file (1..6)"
#endif

namespace {

// The default install hash and "Player 1"'s name hash.
const char* fileName() {
    switch (NOMLIX_SAVED_FILE) {
        case 1: return "options.xml";
        case 2: return "84219p123.xml";
        case 3: return "842190210365pr.xml";
        case 4: return "842190210365ea.xml";
        case 5: return "install.txt";
        default: return "highscorelimits.xml";
    }
}

// Start-up's reading of the saved file, then shut-down's saving of it: only
// the saved state that reads or writes this file (and what names it: the
// options give the install hash, the profile list the active profile).
void startAndSave() {
    switch (NOMLIX_SAVED_FILE) {
        case 1:
        case 5:
            Options::instance()->writeXML();
            break;
        case 2:
            Profiles::instance()->writeXML();
            break;
        default: {
            Profiles* profiles = Profiles::instance();
            if (!profiles->hasActiveProfile()) {
                profiles->createDefaultProfile();
                profiles->forceActiveProfile();
            }
            if (NOMLIX_SAVED_FILE == 4) {
                fillSmallEatenCatalogue();
                TotalEntitiesEaten::instance()->init(profiles->activeProfile, "");
                TotalEntitiesEaten::instance()->finish();
                break;
            }
            LevelProgress::instance()->init(profiles->activeProfile, "");
            if (NOMLIX_SAVED_FILE == 6) {
                HighScoreLimits::instance()->runLimiter();
                HighScoreLimits::deleteInstance();
            }
            LevelProgress::instance()->finish();
        }
    }
    // The fonts stay loaded: the same every run.
    deleteSavedStateSingletons();
}

std::map<std::string, std::string> savedFiles() {
    std::map<std::string, std::string> files;
    for (const std::string& name : FuzzPlatform::get().userFiles()) files[name] = FuzzPlatform::get().readUser(name);
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzPlatform& platform = FuzzPlatform::get();
    platform.clearUser();
    platform.writeUser(fileName(), asText(data, size));
    startAndSave();
    const auto first = savedFiles();
    startAndSave();
    if (savedFiles() != first) __builtin_trap();
    return 0;
}
