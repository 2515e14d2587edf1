#pragma once
// A started test platform with an empty per-user folder, and the saved-state
// singletons reset after every test.
#include "support/SavedStateSingletons.h"
#include "support/TestPlatform.h"

#include "defs/EatenEntityDefs.h"
#include "play/Cheats.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/ProfileStart.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/Pathnames.h"
#include "zgui/media/Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The default install hash and the name hash of "Player 1".
inline const std::string kHash = "84219";
inline const std::string kPlayer1 = "0210365";

class SavedStateTest : public ::testing::Test {
protected:
    void TearDown() override { resetSingletons(); }

    // The fonts too: the profiles measure names with them.
    static void resetSingletons() {
        deleteSavedStateSingletons();
        ZGUI::Fonts::deleteInstance();
    }

    // The game's start: the profile list, a default profile on a first run,
    // and the active profile's totals and progress.
    static void startUp() { startActiveProfile(); }

    // The game's end: totals, progress and list saved, everything deleted.
    static void shutDown() {
        TotalEntitiesEaten::instance()->finish();
        LevelProgress::instance()->finish();
        Profiles::instance()->writeXML();
        resetSingletons();
    }

    static std::string progressFile(const std::string& nameHash) { return kHash + nameHash + "pr.xml"; }
    static std::string eatenFile(const std::string& nameHash) { return kHash + nameHash + "ea.xml"; }
    static std::string listFile() { return kHash + "p123.xml"; }
    static std::string hashOf(const std::string& name) { return Profiles::instance()->hashProfileName(name); }

    std::string read(const std::string& name) const { return platform.userDir().read(name); }
    void write(const std::string& name, const std::string& text) const { platform.userDir().write(name, text); }
    bool exists(const std::string& name) const { return platform.userDir().exists(name); }
    void remove(const std::string& name) const { std::filesystem::remove(platform.userDir().path() / name); }
    // The names in the per-user folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(platform.userDir().path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Makes saving to a file fail: a folder stands where the file would go.
    void blockFile(const std::string& name) const {
        remove(name);
        platform.userDir().write(name + "/blocker", "x");
    }

    TestPlatform platform;
};
