/*
 * Checks the list of player profiles and the save files that belong to each name. The list is read
 * from its XML file when Profiles::instance() is first called, so a test writes the file before
 * that call. Tests that need progress and eaten totals as well use startUp(), which loads both for
 * the active profile. Switching, renaming and removing work on three things at once: the list in
 * memory, the loaded data and the files on disk, and the tests look at all of them. File names
 * come from a short hash of the profile name, so two names can clash; "aaab" and "aabA" are the
 * pair used here.
 */
#include "SavedStateFixture.h"

#include "platform/TPlatform.h"

namespace {

using ProfilesTest = SavedStateTest;

// Builds a list file by pasting the names in as they are. Nothing is escaped, so names with
// quotes, ampersands or angle brackets cannot be used here.
std::string listXml(const std::string& active, const std::vector<std::string>& names) {
    std::string xml = "<profiles active=\"" + active + "\">";
    for (const auto& n : names) xml += "<profile name=\"" + n + "\"/>";
    return xml + "</profiles>";
}

// A profile with one won level, saved under its own name.
void giveProgress(const std::string& profile, const std::string& level, int timeMs) {
    // The profile name matters only when no progress is loaded yet. Otherwise the result goes to
    // whichever profile is loaded, so callers make the profile active first. The result stays in
    // memory until something saves it, such as a switch, a rename or shutDown().
    LevelProgress* progress = LevelProgress::instance();
    if (!progress->isInitialized()) progress->init(profile, "");
    progress->setProgressVars(1, level, 1, false, true, timeMs);
}

TEST_F(ProfilesTest, FileNamesCarryTheInstallAndNameHashes) {
    Profiles* profiles = Profiles::instance();
    EXPECT_EQ(profiles->getPathname(), "user:84219p123.xml");
    EXPECT_EQ(profiles->hashProfileName("Player 1"), kPlayer1);
    // Made of 84219, the seven digits 0210365 from the name, and a suffix that tells the two files
    // apart. The leading zero of the hash is kept.
    EXPECT_EQ(profiles->getProgressFilename("Player 1"), "842190210365pr");
    EXPECT_EQ(profiles->getEatenFilename("Player 1"), "842190210365ea");
    EXPECT_EQ(profiles->getMaxProfiles(), 7);
    EXPECT_EQ(profiles->getDefaultName(), "Player 1");
    // Names are case-sensitive, so are their files.
    EXPECT_NE(profiles->hashProfileName("ann"), profiles->hashProfileName("Ann"));
}

TEST_F(ProfilesTest, FirstRunMakesPlayerOneAndSavesItsFilesAtTheEnd) {
    startUp();
    Profiles* profiles = Profiles::instance();
    EXPECT_TRUE(profiles->firstTimePlayingGame);
    EXPECT_EQ(profiles->profileNames, std::vector<std::string>{"Player 1"});
    EXPECT_EQ(profiles->activeProfile, "Player 1");
    EXPECT_TRUE(files().empty()) << "nothing is written before the first save";

    shutDown();
    // The names are expected in alphabetical order: "ea" comes before "pr", and both come before
    // the list file because after 84219 a "0" sorts before a "p".
    EXPECT_EQ(files(), (std::vector<std::string>{eatenFile(kPlayer1), progressFile(kPlayer1), listFile()}));
    EXPECT_EQ(read(listFile()),
              "<profiles\n"
              "    active=\"Player 1\">\n"
              "    <profile\n"
              "        name=\"Player 1\">\n"
              "    </profile>\n"
              "</profiles>\n");

    // The list file written by the shutdown is what makes this start no longer the first.
    startUp();
    EXPECT_FALSE(Profiles::instance()->firstTimePlayingGame);
    EXPECT_EQ(Profiles::instance()->activeProfile, "Player 1");
}

TEST_F(ProfilesTest, ListFileChoosesTheActiveProfile) {
    struct Case {
        const char* what;
        std::string xml;
        std::vector<std::string> names;
        std::string active;
    };
    // The active name is taken only if it is among the children, compared by case. Otherwise the
    // first listed profile becomes active, and with no profiles there is no active one either.
    const Case cases[] = {
        {"active listed", listXml("Bob", {"Ann", "Bob"}), {"Ann", "Bob"}, "Bob"},
        {"active unknown", listXml("Zed", {"Ann", "Bob"}), {"Ann", "Bob"}, "Ann"},
        {"active empty", listXml("", {"Ann", "Bob"}), {"Ann", "Bob"}, "Ann"},
        {"no active attribute", "<profiles><profile name=\"Bob\"/></profiles>", {"Bob"}, "Bob"},
        {"no children", listXml("Bob", {}), {}, ""},
        {"any child name counts", "<profiles active=\"B\"><profile name=\"A\"/><other name=\"B\"/></profiles>",
         {"A", "B"}, "B"},
        {"case matters", listXml("ann", {"Ann"}), {"Ann"}, "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file has to be in place before instance() reads it, and deleteInstance() at the end
        // of the round makes the next case read its own file.
        write(listFile(), c.xml);
        Profiles* profiles = Profiles::instance();
        EXPECT_EQ(profiles->profileNames, c.names);
        EXPECT_EQ(profiles->activeProfile, c.active);
        Profiles::deleteInstance();
    }
}

// A list file read as profiles could have been added: what could not be is
// dropped and said once, and the file as it was is kept as a rescue.
TEST_F(ProfilesTest, ListFileKeepsTheRulesOfAdding) {
    std::vector<std::string> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back("P" + std::to_string(i));
    // Seven is the limit from getMaxProfiles(), so of P1 to P100 the names P1 to P7 stay and 93
    // are dropped.
    const std::vector<std::string> firstSeven(hundred.begin(), hundred.begin() + 7);
    const std::string wide(40, 'W');         // letters the name dialog takes, wider than its input
    const std::string longName(65, 'i');    // narrow, but longer than any name the input holds
    struct Case {
        const char* what;
        std::string xml;
        std::vector<std::string> names;
        std::string active;
        std::string said;  // part of the one line said; empty: nothing said, no rescue
    };
    // Names are taken in file order, and the first holder of a name or hash wins. The active
    // profile gets a place even when it is listed late: P50 takes the seventh place and P7 is
    // dropped, so the count is still 93. An active name that breaks another rule is dropped like
    // any other, and the first kept name becomes active: "aabA" loses to "aaab", and the wide name
    // to "Ann".
    const Case cases[] = {
        {"a good list", listXml("Bob", {"Ann", "Bob"}), {"Ann", "Bob"}, "Bob", ""},
        {"a hundred", listXml("P3", hundred), firstSeven, "P3", "93 profiles beyond seven (\"P8\", \"P9\", \"P10\", ...)"},
        {"a hundred, the active one late", listXml("P50", hundred),
         {"P1", "P2", "P3", "P4", "P5", "P6", "P50"}, "P50", "93 profiles beyond seven"},
        {"duplicates", listXml("Ann", {"Ann", "Bob", "Ann", "Bob"}), {"Ann", "Bob"}, "Ann",
         "2 repeated names (\"Ann\", \"Bob\")"},
        // Spaces count: a name of spaces is a name.
        {"an empty name", listXml("   ", {"", "   ", "Ann"}), {"   ", "Ann"}, "   ", "an empty name"},
        {"no name attribute", "<profiles active=\"A\"><profile/><profile name=\"A\"/></profiles>", {"A"}, "A",
         "an empty name"},
        {"names too long", listXml(wide, {wide, longName, "Ann"}), {"Ann"}, "Ann", "2 names too long"},
        {"names sharing save files", listXml("aabA", {"aaab", "aabA"}), {"aaab"}, "aaab",
         "a name sharing another's save files (\"aabA\")"},
        {"spaces around a name are kept", listXml(" Ann ", {" Ann ", "Ann"}), {" Ann ", "Ann"}, " Ann ", ""},
    };
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory is emptied for each case, so a ".bad" file left by an earlier one cannot
        // be taken for this one's.
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        write(listFile(), c.xml);
        ::testing::internal::CaptureStderr();
        // The list is read inside this call, so the capture of stderr has to be running around it.
        Profiles* profiles = Profiles::instance();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(profiles->profileNames, c.names);
        EXPECT_EQ(profiles->activeProfile, c.active);
        if (c.said.empty()) {
            EXPECT_EQ(said, "");
            EXPECT_FALSE(exists(listFile() + ".bad"));
        } else {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("kept as " + (platform.userDir().path() / (listFile() + ".bad")).string()),
                      std::string::npos) << said;
            // The rescue is the original text byte for byte, including the names that were
            // dropped.
            EXPECT_EQ(read(listFile() + ".bad"), c.xml);
        }
        // Saved, only what was kept.
        ASSERT_TRUE(profiles->writeXML());
        // Deleted so that the next instance() reads the file just written. A second message there
        // would mean the kept names still break a rule.
        Profiles::deleteInstance();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Profiles::instance()->profileNames, c.names);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the saved list keeps the rules";
        Profiles::deleteInstance();
    }
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
}

TEST_F(ProfilesTest, ForceActivePrefersPlayerOne) {
    // No file was written and startUp() was not called, so the list is empty, and forcing an
    // active profile finds nothing to choose.
    Profiles* profiles = Profiles::instance();
    profiles->forceActiveProfile();
    EXPECT_FALSE(profiles->hasActiveProfile());
    profiles->profileNames = {"Ann", "Player 1"};
    profiles->forceActiveProfile();
    EXPECT_EQ(profiles->activeProfile, "Player 1");
    // The active name is still "Player 1", which is no longer listed. It is replaced by the first
    // name, since the preferred one is missing.
    profiles->profileNames = {"Ann", "Bob"};
    profiles->forceActiveProfile();
    EXPECT_EQ(profiles->activeProfile, "Ann");
}

TEST_F(ProfilesTest, AddRefusesAFullListDuplicatesAndSharedFiles) {
    Profiles* profiles = Profiles::instance();
    // Six names leave one place free, so the refusals that follow come from the name itself and
    // not from a full list. "Eve" then takes the seventh place, and "Fay" is refused for lack of
    // room.
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"}) EXPECT_TRUE(profiles->addProfile(name));
    EXPECT_FALSE(profiles->addProfile("A1"));
    EXPECT_FALSE(profiles->addProfile(""));
    EXPECT_FALSE(profiles->addProfile(std::string(40, 'W'))) << "wider than the name dialog's input";
    EXPECT_FALSE(profiles->changeProfileName("A1", ""));
    EXPECT_TRUE(profiles->addProfile("Eve"));
    EXPECT_EQ(profiles->profileNames.back(), "Eve");
    EXPECT_FALSE(profiles->addProfile("Fay"));
    EXPECT_EQ(profiles->profileNames.size(), 7u);
    EXPECT_FALSE(profiles->hasActiveProfile()) << "adding activates nothing";
    EXPECT_FALSE(exists(listFile())) << "adding saves nothing";

    // Emptied directly to make room for the next names.
    profiles->profileNames.clear();
    EXPECT_TRUE(profiles->addProfile("Ann"));
    EXPECT_TRUE(profiles->addProfile("ann"));
    // Names are compared exactly, spaces and all.
    EXPECT_TRUE(profiles->addProfile(" Ann "));
    EXPECT_TRUE(profiles->addProfile("   "));
    EXPECT_FALSE(profiles->addProfile("   "));
    // Two names with one 7-digit hash would share their save files.
    ASSERT_EQ(profiles->hashProfileName("aaab"), profiles->hashProfileName("aabA"));
    EXPECT_TRUE(profiles->addProfile("aaab"));
    // Five of the seven places are taken here, so it is the shared hash that refuses this name.
    EXPECT_FALSE(profiles->addProfile("aabA"));
    EXPECT_TRUE(profiles->profileExists("aaab"));
    EXPECT_FALSE(profiles->profileExists("aabA"));
    EXPECT_FALSE(profiles->profileExists("ANN"));
}

TEST_F(ProfilesTest, SwitchingSavesTheOldProfileAndLoadsTheNew) {
    write(listFile(), listXml("Ann", {"Ann", "Bob"}));
    // Kept to show at the end that two switches left the list file untouched.
    const std::string list = read(listFile());
    startUp();
    Profiles* profiles = Profiles::instance();
    // Goes into memory only. The switch below has to save it under Ann before Bob's data replaces
    // it.
    giveProgress("Ann", "lab2", 40'000);
    profiles->setActiveProfile("Bob");
    EXPECT_EQ(profiles->activeProfile, "Bob");
    EXPECT_TRUE(exists(progressFile(hashOf("Ann"))));
    EXPECT_TRUE(exists(eatenFile(hashOf("Ann"))));
    EXPECT_TRUE(LevelProgress::instance()->isInitialized());
    EXPECT_TRUE(TotalEntitiesEaten::instance()->isInitialized());
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(1, "lab2", 1, false), nullptr);

    // Ann's result can only come back from her file, because the record in memory was Bob's until
    // now.
    profiles->setActiveProfile("Ann");
    const LevelProgressItem* item = LevelProgress::instance()->getLevelProgressItem(1, "lab2", 1, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->bestTimeMs, 40'000);

    // Switching to the active profile changes nothing, not even the files.
    remove(progressFile(hashOf("Ann")));
    // If this call saved or reloaded anything, the file removed just before would be back.
    profiles->setActiveProfile("Ann");
    EXPECT_FALSE(exists(progressFile(hashOf("Ann"))));
    EXPECT_EQ(read(listFile()), list) << "the screen that switched writes the list";
}

TEST_F(ProfilesTest, RenamingAnInactiveProfileMovesItsFilesAndActivatesIt) {
    write(listFile(), listXml("Ann", {"Ann", "Bob", "Cy"}));
    startUp();
    Profiles* profiles = Profiles::instance();
    // Bob has to be active while his result is recorded. Switching back to Ann then writes his
    // files, which the rename needs to have something to move.
    profiles->setActiveProfile("Bob");
    giveProgress("Bob", "lab3", 60'000);
    profiles->setActiveProfile("Ann");
    // Not saved before the rename, so Ann's file can hold lab2 only if the rename saves her first.
    giveProgress("Ann", "lab2", 40'000);
    ASSERT_TRUE(exists(progressFile(hashOf("Bob"))));

    EXPECT_TRUE(profiles->changeProfileName("Bob", "Rob"));
    EXPECT_EQ(profiles->activeProfile, "Rob");
    // The new name takes the place of the old one in the list instead of going to the end.
    EXPECT_EQ(profiles->profileNames, (std::vector<std::string>{"Ann", "Rob", "Cy"}));
    EXPECT_FALSE(exists(progressFile(hashOf("Bob"))));
    EXPECT_FALSE(exists(eatenFile(hashOf("Bob"))));
    EXPECT_TRUE(exists(progressFile(hashOf("Rob"))));
    EXPECT_TRUE(exists(eatenFile(hashOf("Rob"))));
    EXPECT_NE(read(listFile()).find("name=\"Rob\""), std::string::npos);
    // Bob's progress is in memory under the new name, Ann's was saved.
    EXPECT_NE(LevelProgress::instance()->getLevelProgressItem(1, "lab3", 1, false), nullptr);
    EXPECT_NE(read(progressFile(hashOf("Ann"))).find("lab2"), std::string::npos);
}

TEST_F(ProfilesTest, RenamingTheActiveProfileKeepsItsData) {
    startUp();
    Profiles* profiles = Profiles::instance();
    giveProgress("Player 1", "lab2", 40'000);

    // Reports success although nothing is done. Even the unsaved lab2 result stays unwritten.
    EXPECT_TRUE(profiles->changeProfileName("Player 1", "Player 1"));
    EXPECT_TRUE(files().empty()) << "renaming to the same name does nothing";

    EXPECT_TRUE(profiles->changeProfileName("Player 1", "Ann"));
    EXPECT_EQ(profiles->activeProfile, "Ann");
    EXPECT_EQ(profiles->profileNames, std::vector<std::string>{"Ann"});
    // The result was never saved under the old name, so it came to the new file from memory.
    EXPECT_NE(read(progressFile(hashOf("Ann"))).find("lab2"), std::string::npos);
    EXPECT_TRUE(exists(eatenFile(hashOf("Ann"))));
    EXPECT_FALSE(exists(progressFile(kPlayer1)));
    EXPECT_FALSE(exists(eatenFile(kPlayer1)));
}

TEST_F(ProfilesTest, RenamingIsRefusedWhenItWouldLoseOrShareFiles) {
    write(listFile(), listXml("Ann", {"Ann", "Bob", "aaab"}));
    startUp();
    Profiles* profiles = Profiles::instance();
    giveProgress("Ann", "lab2", 40'000);
    // Saved now so that the snapshot below already holds Ann's progress file, and any file that a
    // refused rename adds or removes shows up as a difference.
    LevelProgress::instance()->saveActive();
    const auto before = files();

    struct Case {
        const char* from;
        const char* to;
    };
    // In order: the new name is taken, the old name is not listed, the new name is empty, and
    // twice the new name would share the files of "aaab", once for the active profile and once for
    // an inactive one.
    for (const Case& c : {Case{"Ann", "Bob"}, Case{"Zed", "Rob"}, Case{"Ann", ""}, Case{"Ann", "aabA"},
                          Case{"Bob", "aabA"}}) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_FALSE(profiles->changeProfileName(c.from, c.to));
        EXPECT_EQ(profiles->activeProfile, "Ann");
        EXPECT_EQ(profiles->profileNames, (std::vector<std::string>{"Ann", "Bob", "aaab"}));
        EXPECT_EQ(files(), before);
    }
    // Renaming a profile to a name that shares its own files is allowed, and
    // must not delete the files just written.
    EXPECT_TRUE(profiles->changeProfileName("aaab", "aabA"));
    // A renamed profile becomes active, here as well, although it was not before. Old and new file
    // names are the same, so the usual deletion of the old files would take the new ones with it.
    EXPECT_EQ(profiles->activeProfile, "aabA");
    EXPECT_TRUE(exists(progressFile(hashOf("aabA"))));
    EXPECT_TRUE(exists(eatenFile(hashOf("aabA"))));
}

// The old files of a rename go only when both new files and the list that
// names the new profile were written: with any of them missing, the old
// files are all that finds the player's data again.
TEST_F(ProfilesTest, ARenameKeepsTheOldFilesUnlessEveryNewFileWasWritten) {
    // Which one of the three writes of a rename is made to fail.
    enum Blocked { Nothing, Eaten, Progress, List };
    struct Case {
        const char* what;
        Blocked blocked;
    } cases[] = {{"every file written", Nothing},
                 {"the new eaten totals fail", Eaten},
                 {"the new progress fails", Progress},
                 {"the profile list fails", List}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty directory, so neither blocked files nor saved ones carry
        // over from the last.
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        startUp();
        Profiles* profiles = Profiles::instance();
        giveProgress("Player 1", "lab2", 40'000);
        // All three files are written under the old name first. Without them there would be
        // nothing for the rename to keep or delete.
        ASSERT_TRUE(LevelProgress::instance()->saveActive());
        ASSERT_TRUE(TotalEntitiesEaten::instance()->saveActive());
        ASSERT_TRUE(profiles->writeXML());
        const std::string oldProgress = read(progressFile(kPlayer1)), oldEaten = read(eatenFile(kPlayer1));
        const std::string ann = hashOf("Ann");
        // Blocked only after the setup has been saved. The list file keeps its name through a
        // rename, so blocking it earlier would make writeXML() above fail.
        if (c.blocked == Eaten) blockFile(eatenFile(ann));
        if (c.blocked == Progress) blockFile(progressFile(ann));
        if (c.blocked == List) blockFile(listFile());

        // The rename reports success even when a write fails. The result speaks for the list in
        // memory, not for the files.
        EXPECT_TRUE(profiles->changeProfileName("Player 1", "Ann")) << "renamed in memory";
        EXPECT_EQ(profiles->activeProfile, "Ann");
        if (c.blocked == Nothing) {
            EXPECT_FALSE(exists(progressFile(kPlayer1)));
            EXPECT_FALSE(exists(eatenFile(kPlayer1)));
        } else {
            // The contents are compared, not just the presence of the files, so an old file that
            // was emptied or rewritten would be noticed too. This also covers the case where both
            // new files were written and only the list failed.
            EXPECT_EQ(read(progressFile(kPlayer1)), oldProgress);
            EXPECT_EQ(read(eatenFile(kPlayer1)), oldEaten);
        }
        // One failed write does not stop the others: the progress is written even if the eaten
        // totals or the list could not be.
        if (c.blocked != Progress) {
            EXPECT_NE(read(progressFile(ann)).find("lab2"), std::string::npos);
        }
        if (c.blocked != Eaten) {
            EXPECT_TRUE(exists(eatenFile(ann)));
        }
        // The next round has to read its own directory, so nothing loaded in this one may stay in
        // memory.
        resetSingletons();
    }
}

TEST_F(ProfilesTest, RemovingDeletesTheFilesOfThatProfileOnly) {
    write(listFile(), listXml("Ann", {"Ann", "Bob"}));
    startUp();
    Profiles* profiles = Profiles::instance();
    // Switching there and back is what creates the files: leaving Ann writes hers, and leaving Bob
    // writes his.
    profiles->setActiveProfile("Bob");
    profiles->setActiveProfile("Ann");
    ASSERT_TRUE(exists(progressFile(hashOf("Bob"))));

    profiles->removeProfile("Bob");
    EXPECT_EQ(profiles->activeProfile, "Ann");
    EXPECT_EQ(profiles->profileNames, std::vector<std::string>{"Ann"});
    EXPECT_FALSE(exists(progressFile(hashOf("Bob"))));
    EXPECT_FALSE(exists(eatenFile(hashOf("Bob"))));
    EXPECT_EQ(read(listFile()), "<profiles\n    active=\"Ann\">\n    <profile\n        name=\"Ann\">\n    </profile>\n"
                                "</profiles>\n");

    // Removing the active profile also drops its loaded data. Neither the removal nor the
    // unloading may write Ann's files again, so the list file, now without names, is all that
    // remains.
    profiles->removeProfile("Ann");
    EXPECT_FALSE(profiles->hasActiveProfile());
    EXPECT_TRUE(profiles->profileNames.empty());
    EXPECT_FALSE(LevelProgress::instance()->isInitialized());
    EXPECT_FALSE(TotalEntitiesEaten::instance()->isInitialized());
    EXPECT_EQ(files(), std::vector<std::string>{listFile()});

    profiles->removeProfile("Nobody");  // nothing to delete, nothing breaks
    EXPECT_EQ(files(), std::vector<std::string>{listFile()});
}

TEST_F(ProfilesTest, RemovingKeepsFilesAnotherListedProfileShares) {
    // Only a hand-edited list can hold two names with one hash.
    write(listFile(), listXml("aaab", {"aaab", "aabA"}));
    // Reading the list drops "aabA", as ListFileKeepsTheRulesOfAdding shows, so only "aaab" is
    // listed and active from here on.
    startUp();
    giveProgress("aaab", "lab2", 40'000);
    LevelProgress::instance()->saveActive();
    // The name is not in the list, but its hash leads to the files of "aaab". They must stay,
    // because a listed profile still uses them.
    Profiles::instance()->removeProfile("aabA");
    EXPECT_TRUE(exists(progressFile(hashOf("aaab"))));
}

TEST_F(ProfilesTest, FilesExistOnlyInPairs) {
    // Without startUp() nothing has been saved, so the directory holds just what is written here.
    Profiles* profiles = Profiles::instance();
    EXPECT_FALSE(profiles->profileNameFilesExist("Player 1"));
    write(progressFile(kPlayer1), "<levelprogress/>");
    EXPECT_FALSE(profiles->profileNameFilesExist("Player 1"));
    // The second file completes the pair. Empty root elements are enough, as only the presence of
    // both files counts.
    write(eatenFile(kPlayer1), "<eatenentities/>");
    EXPECT_TRUE(profiles->profileNameFilesExist("Player 1"));
    EXPECT_FALSE(profiles->profileNameFilesExist("Player 2"));
}

}  // namespace
