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
#include "state/ProfileStart.h"
#include "tests/support/SavedStateSingletons.h"

#include <filesystem>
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

// Start-up's reading of the saved state, then shut-down's saving.
void startAndSave() {
    fillSmallEatenCatalogue();
    Options::instance();
    startActiveProfile();
    if (NOMLIX_SAVED_FILE == 6) {
        HighScoreLimits::instance()->runLimiter();
        HighScoreLimits::deleteInstance();
    }
    saveSavedState();
    // The fonts stay loaded: the same every run.
    deleteSavedStateSingletons();
}

std::map<std::string, std::string> savedFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(FuzzPlatform::get().userDir())) {
        const std::string name = entry.path().filename().string();
        files[name] = FuzzPlatform::get().readUser(name);
    }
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
