// Data the developer console loads from another file stem never replaces the
// active profile's own files.
#include "SavedStateFixture.h"

namespace {

class ConsoleLoadTest : public SavedStateTest {
protected:
    std::string file(const std::string& name) const { return read(name); }

    // Starts with Player 1 active and lab2 won in their saved progress.
    void startWithLab2Won() {
        startUp();
        progress = LevelProgress::instance();
        eaten = TotalEntitiesEaten::instance();
        progress->setProgressVars(1, "lab2", 1, false, true, 40'000);
        progress->finish();
        eaten->finish();
    }

    LevelProgress* progress = nullptr;
    TotalEntitiesEaten* eaten = nullptr;
};

TEST_F(ConsoleLoadTest, LoadedProgressAndTotalsAreNotSavedOverTheActiveProfile) {
    startWithLab2Won();
    const std::string ownProgress = file(kHash + kPlayer1 + "pr.xml");
    const std::string ownEaten = file(kHash + kPlayer1 + "ea.xml");
    ASSERT_FALSE(ownProgress.empty());

    // Another stem's files, as a developer would have them.
    progress->init(Profiles::instance()->activeProfile, "");
    progress->setProgressVars(1, "dino1", 1, false, true, 12'000);
    ASSERT_TRUE(progress->save("otherpr"));
    progress->finish();  // the player's own again: saving is fine

    struct Case {
        const char* name;
        std::string stem;
    } cases[] = {{"a stem with files", "other"}, {"a stem without files", "nothing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = file(kHash + kPlayer1 + "pr.xml");
        progress->init("", c.stem);
        eaten->init("", c.stem);
        EXPECT_TRUE(progress->isReadOnly());
        EXPECT_TRUE(eaten->isReadOnly());
        progress->setProgressVars(1, "egypt1", 1, false, true, 9'000);
        EXPECT_FALSE(progress->saveActive());
        EXPECT_FALSE(eaten->saveActive());
        progress->finish();
        eaten->finish();
        EXPECT_EQ(file(kHash + kPlayer1 + "pr.xml"), before);
        EXPECT_EQ(file(kHash + kPlayer1 + "ea.xml"), ownEaten);
    }

    // Reloading the active profile makes its data savable again.
    progress->init(Profiles::instance()->activeProfile, "");
    EXPECT_FALSE(progress->isReadOnly());
    EXPECT_TRUE(progress->saveActive());
}

// A rename after the console's "load" moves the player's own files to the
// new name; the loaded data reaches no file of the player's, then or later.
TEST_F(ConsoleLoadTest, RenamingAfterALoadMovesThePlayersOwnData) {
    struct Case {
        const char* what;
        const char* renamed;  // "Player 1" is active
        const char* newName;
    } cases[] = {{"the active profile", "Player 1", "Ann"}, {"another profile", "Bob", "Rob"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        write(listFile(), "<profiles active=\"Bob\"><profile name=\"Player 1\"/><profile name=\"Bob\"/></profiles>");
        startUp();
        Profiles* profiles = Profiles::instance();
        progress = LevelProgress::instance();
        eaten = TotalEntitiesEaten::instance();
        progress->setProgressVars(1, "lab3", 1, false, true, 50'000);
        profiles->setActiveProfile("Player 1");
        progress->setProgressVars(1, "lab2", 1, false, true, 40'000);
        ASSERT_TRUE(progress->saveActive());
        ASSERT_TRUE(eaten->saveActive());
        const std::string renamedStem = hashOf(c.renamed), newStem = hashOf(c.newName);
        const bool renamedIsPlayer1 = std::string(c.renamed) == "Player 1";
        const std::string ownLevel = renamedIsPlayer1 ? "lab2" : "lab3";
        const std::string player1Stem = renamedIsPlayer1 ? newStem : kPlayer1;
        // A developer's file with a record of its own.
        write("otherpr.xml", "<levelprogress><level name=\"dino1\" leveltype=\"timed\" numplayers=\"1\" "
                             "completed=\"true\" time=\"12000\" tc=\"0\"/></levelprogress>");
        const std::string otherFile = read("otherpr.xml");

        // The console's "load".
        eaten->finish();
        eaten->init("", "other");
        progress->finish();
        progress->init("", "other");
        ASSERT_NE(progress->getLevelProgressItem(1, "dino1", 1, false), nullptr);

        ASSERT_TRUE(profiles->changeProfileName(c.renamed, c.newName));
        EXPECT_EQ(profiles->activeProfile, c.newName);
        const std::string moved = read(progressFile(newStem));
        EXPECT_NE(moved.find(ownLevel), std::string::npos) << moved;
        EXPECT_EQ(moved.find("dino1"), std::string::npos) << moved;
        EXPECT_FALSE(exists(progressFile(renamedStem)));
        EXPECT_FALSE(exists(eatenFile(renamedStem)));
        EXPECT_TRUE(exists(eatenFile(newStem)));
        // What is in memory now is the renamed profile's own record.
        EXPECT_FALSE(progress->isReadOnly());
        EXPECT_FALSE(eaten->isReadOnly());
        EXPECT_NE(progress->getLevelProgressItem(1, ownLevel, 1, false), nullptr);

        shutDown();
        for (const std::string& name : files()) {
            SCOPED_TRACE(name);
            if (name == "otherpr.xml")
                EXPECT_EQ(read(name), otherFile);
            else
                EXPECT_EQ(read(name).find("dino1"), std::string::npos);
        }
        EXPECT_NE(read(progressFile(player1Stem)).find("lab2"), std::string::npos)
            << "Player 1's progress is whole, renamed or not";
    }
}

// A record begun for no one takes its read-only state from that, not from
// whatever was begun before it.
TEST_F(ConsoleLoadTest, ARecordBegunForNoOneIsNeverSavedOverTheProfile) {
    startWithLab2Won();
    const std::string own = read(progressFile(kPlayer1));

    for (const char* before : {"a profile's record", "a loaded record"}) {
        SCOPED_TRACE(before);
        const bool loaded = std::string(before) == "a loaded record";
        progress->init(loaded ? "" : "Player 1", loaded ? "other" : "");
        eaten->init(loaded ? "" : "Player 1", loaded ? "other" : "");
        progress->finish();
        eaten->finish();
        progress->init("", "");
        eaten->init("", "");
        EXPECT_TRUE(progress->isReadOnly());
        EXPECT_TRUE(eaten->isReadOnly());
        EXPECT_FALSE(progress->saveActive());
        EXPECT_FALSE(eaten->saveActive());
        progress->finish();
        eaten->finish();
        EXPECT_EQ(read(progressFile(kPlayer1)), own);
    }
    // Begun for the profile again, it is saved as usual.
    progress->init("Player 1", "");
    EXPECT_FALSE(progress->isReadOnly());
    EXPECT_TRUE(progress->saveActive());
}

}  // namespace
