/*
 * Checks how LevelProgress records level results, saves them as XML and reads them back. Each test
 * starts with a fresh record in the fixture, feeds results through setProgressVars or writes a
 * file by hand, and then looks at the items, the file text or the counts. An item is found by its
 * mode, name, player count and deadly flag together, where mode 1 is written as "timed" and 0 as
 * "untimed". Times are in milliseconds and stop at 7'200'000, two hours. The record is a singleton
 * with an init and finish cycle, so pointers taken from it must be fetched again after a finish.
 */
#include "SavedStateFixture.h"

#include "platform/TXmlNode.h"

#include <climits>

namespace {

// Fixture for tests that need the game state running. It adds a shortcut to the one LevelProgress
// and a round trip through a file.
class LevelProgressTest : public SavedStateTest {
protected:
    void SetUp() override {
        // The state must be started first, because the tests expect an initialised record with an
        // active profile from their first line on.
        startUp();
        progress = LevelProgress::instance();
    }
    // Saves the record and starts again from the file, as the console's
    // "load" does: init with no profile name reads the stem + "pr".
    void reload() {
        // Save comes before finish, since finish drops the record. The file is named "stempr" here
        // because init appends "pr" to "stem" itself. A failing ASSERT leaves only this helper,
        // not the test that called it, so the checks after a failed reload still run.
        ASSERT_TRUE(progress->save("stempr"));
        progress->finish();
        progress->init("", "stem");
    }
    // Gives null when no item has exactly these four keys. The defaults stand for the plain
    // one-player variant.
    const LevelProgressItem* item(int mode, const char* name, int players = 1, bool deadly = false) const {
        return progress->getLevelProgressItem(mode, name, players, deadly);
    }
    // Belongs to the singleton, not to the fixture. The pointer stays usable after finish(), which
    // empties the object without deleting it.
    LevelProgress* progress = nullptr;
};

TEST_F(LevelProgressTest, AResultKeepsTheBestTime) {
    progress->setProgressVars(1, "lab2", 1, false, true, 40'000);
    // This pointer is kept through the later results: they update the same item in place, so its
    // changes are read here without another lookup.
    const LevelProgressItem* lab2 = item(1, "lab2");
    ASSERT_NE(lab2, nullptr);
    EXPECT_EQ(lab2->gameVersion, 8);
    EXPECT_TRUE(lab2->completed);
    EXPECT_EQ(lab2->bestTimeMs, 40'000);

    // An older version's time: a slower result keeps it and its version,
    // a faster one replaces both.
    progress->getLevelProgressItem(1, "lab2", 1, false)->gameVersion = 5;
    progress->setProgressVars(1, "lab2", 1, false, true, 41'000);
    EXPECT_EQ(lab2->bestTimeMs, 40'000);
    EXPECT_EQ(lab2->gameVersion, 5);
    // An equal time is not a better one. Only a strictly lower time, as 39'999 below, takes over
    // the time and stamps the current version 8.
    progress->setProgressVars(1, "lab2", 1, false, true, 40'000);
    EXPECT_EQ(lab2->gameVersion, 5);
    progress->setProgressVars(1, "lab2", 1, false, true, 39'999);
    EXPECT_EQ(lab2->bestTimeMs, 39'999);
    EXPECT_EQ(lab2->gameVersion, 8);
    EXPECT_EQ(progress->getLevelProgressProfile()->items.size(), 1u);
}

TEST_F(LevelProgressTest, VariantsAreSeparateItems) {
    progress->setProgressVars(1, "lab4", 1, false, true, 60'000);
    progress->setProgressVars(0, "lab4", 1, false, true, 80'000);
    progress->setProgressVars(1, "lab4", 1, true, true, 70'000);
    progress->setProgressVars(1, "lab4", 2, false, true, 90'000);
    EXPECT_EQ(progress->getLevelProgressProfile()->items.size(), 4u);
    EXPECT_EQ(item(0, "lab4")->bestTimeMs, 80'000);
    EXPECT_EQ(item(1, "lab4", 1, true)->bestTimeMs, 70'000);
    EXPECT_EQ(item(1, "lab4", 2)->bestTimeMs, 90'000);
    // Level names are matched by case, and a lookup that finds nothing returns null.
    EXPECT_EQ(item(1, "Lab4"), nullptr);

    // Both outputs start at values the call must overwrite, so a getProgressVars that left them
    // alone for an unknown level would fail here.
    bool completed = true;
    int best = -1;
    progress->getProgressVars(1, "lab1", 1, false, completed, best);
    EXPECT_FALSE(completed);
    EXPECT_EQ(best, 0) << "a level never won reports 0, not the no-time value";
    progress->getProgressVars(1, "lab4", 1, true, completed, best);
    EXPECT_TRUE(completed);
    EXPECT_EQ(best, 70'000);
}

TEST_F(LevelProgressTest, MedalCountsCountTimedBestTimes) {
    struct Result {
        // The first four fields are the key of an item. They differ in every row, so the eight
        // rows make eight items.
        int mode;
        const char* name;
        int players;
        bool deadly;
        bool completed;
        int timeMs;
    };
    // lab2 one player: 35/38/45 s; lab3: 65/70/85 s; lab4 deadly bonus: 65/68/75 s;
    // lab2 two players: 25/28/33 s.
    const Result results[] = {
        {1, "lab2", 1, false, true, 35'000},     // gold
        {1, "lab3", 1, false, true, 70'004},     // silver
        {1, "lab4", 1, true, true, 75'000},      // bronze, a bonus level
        {1, "lab1", 1, false, true, 500'000},    // no medal
        {0, "dinopart1", 1, false, true, 1'000}, // untimed: counts nothing
        {1, "nosuchlevel", 1, false, true, 4},   // unknown level: only a time under 5 ms is gold
        {1, "lab2", 2, false, true, 28'000},     // two players: silver
        {1, "lab3", 2, false, false, 1'000},     // not completed, but gold by its time
    };
    for (const Result& r : results) progress->setProgressVars(r.mode, r.name, r.players, r.deadly, r.completed, r.timeMs);

    // Recording a result leaves the medal counters alone. They stay as they were until
    // calcLevelCompletionStats walks the items.
    EXPECT_EQ(progress->getNumSingleGoldTimed(), 0) << "counted only by calcLevelCompletionStats";
    progress->calcLevelCompletionStats();
    EXPECT_EQ(progress->getNumSingleTimedCompleted(), 5);
    // Each medal count includes the better medals. Gold is lab2 at 35'000 and nosuchlevel at 4,
    // silver adds lab3 at 70'004, and bronze adds lab4 at 75'000, which gives 2, 3 and 4. The
    // limits allow a few milliseconds over, so 70'004 still passes the 70 s limit.
    EXPECT_EQ(progress->getNumSingleGoldTimed(), 2);
    EXPECT_EQ(progress->getNumSingleSilverTimed(), 3);
    EXPECT_EQ(progress->getNumSingleBronzeTimed(), 4);
    // The two counts look at different fields: lab3 for two players is not completed and is
    // missing here, yet its 1'000 ms earns the gold counted below.
    EXPECT_EQ(progress->getNumTwoTimedCompleted(), 1);
    EXPECT_EQ(progress->getNumTwoGoldTimed(), 1);
    EXPECT_EQ(progress->getNumTwoSilverTimed(), 2);
    EXPECT_EQ(progress->getNumTwoBronzeTimed(), 2);

    // Taking away the time costs lab2 its medal, but its completed flag stays, so the number of
    // completed levels is still 5.
    progress->getLevelProgressItem(1, "lab2", 1, false)->bestTimeMs = LevelProgressItem::noTimeMs;
    progress->calcLevelCompletionStats();
    EXPECT_EQ(progress->getNumSingleGoldTimed(), 1) << "recounted from scratch";
    EXPECT_EQ(progress->getNumSingleTimedCompleted(), 5);
}

// Whether won levels count is the progress's own flag, which the developer
// switches set when they are made (they always let levels count).
TEST_F(LevelProgressTest, WonLevelsAreRecordedOnlyWhileTheyCount) {
    // While the flag is off a won level is dropped altogether: no item is made, not even one
    // without a time.
    progress->setLevelsCount(false);
    progress->setProgressVars(1, "lab2", 1, false, true, 40'000);
    EXPECT_EQ(item(1, "lab2"), nullptr);
    progress->setLevelsCount(true);
    progress->setProgressVars(1, "lab2", 1, false, true, 40'000);
    EXPECT_NE(item(1, "lab2"), nullptr);

    // The switches set the flag when they are constructed, so the old instance has to go first.
    // The flag is then turned off, and the call to Cheats::instance() below turns it back on.
    Cheats::deleteInstance();
    progress->setLevelsCount(false);
    EXPECT_TRUE(Cheats::instance()->allowLevelToCount());
    EXPECT_TRUE(progress->getLevelsCount()) << "set by the switches";
}

TEST_F(LevelProgressTest, MainGameEndsWithFuturefull) {
    EXPECT_FALSE(progress->getCompletedMainGame(1, 1));
    // Three wins that each miss the one-player timed game by one key: the first is deadly, the
    // second untimed, the third for two players. The last two complete their own variant, and the
    // deadly one completes nothing asked for here.
    progress->setProgressVars(1, "futurefull", 1, true, true, 1'000'000);
    progress->setProgressVars(0, "futurefull", 1, false, true, 1'000'000);
    progress->setProgressVars(1, "futurefull", 2, false, true, 1'000'000);
    EXPECT_FALSE(progress->getCompletedMainGame(1, 1));
    EXPECT_TRUE(progress->getCompletedMainGame(0, 1));
    EXPECT_TRUE(progress->getCompletedMainGame(1, 2));
    progress->setProgressVars(1, "futurefull", 1, false, true, 1'000'000);
    EXPECT_TRUE(progress->getCompletedMainGame(1, 1));
}

TEST_F(LevelProgressTest, FileLayout) {
    LevelProgressProfile* record = progress->getLevelProgressProfile();
    record->highScoreProfileId = 1234;
    record->highScoreName = "Ann & <Bob>";
    progress->setProgressVars(1, "lab2", 1, false, true, 35'000);
    // A result that is not completed still makes an item. Its time is one past the limit and comes
    // out in the file as 7200000, with a tc that belongs to the written time, not to the one
    // passed in.
    progress->setProgressVars(0, "lab4", 2, true, false, 7'200'001);
    ASSERT_TRUE(progress->saveActive());
    EXPECT_EQ(read(progressFile(kPlayer1)),
              "<levelprogress\n"
              "    highscoreprofileid=\"1234\"\n"
              "    highscorename=\"Ann &amp; &lt;Bob&gt;\">\n"
              "    <level\n"
              "        name=\"lab2\"\n"
              "        gameversion=\"8\"\n"
              "        leveltype=\"timed\"\n"
              "        numplayers=\"1\"\n"
              "        deadly=\"false\"\n"
              "        completed=\"true\"\n"
              "        time=\"35000\"\n"
              "        tc=\"361474\">\n"
              "    </level>\n"
              "    <level\n"
              "        name=\"lab4\"\n"
              "        gameversion=\"8\"\n"
              "        leveltype=\"untimed\"\n"
              "        numplayers=\"2\"\n"
              "        deadly=\"true\"\n"
              "        completed=\"false\"\n"
              "        time=\"7200000\"\n"
              "        tc=\"38233617\">\n"
              "    </level>\n"
              "</levelprogress>\n");
}

TEST_F(LevelProgressTest, SavedAndReadBack) {
    LevelProgressProfile* record = progress->getLevelProgressProfile();
    record->highScoreProfileId = 77;
    record->highScoreName = "Ann";
    progress->setProgressVars(1, "lab2", 1, false, true, 35'000);
    progress->setProgressVars(1, "lab4", 1, true, true, 66'000);
    progress->setProgressVars(0, "lab2", 2, false, true, 12'345);
    progress->setProgressVars(2, "lab3", 1, false, true, 50'000);  // an unknown time mode
    reload();

    // Fetched again because finish() inside reload() dropped the old record, and the pointer from
    // before must not be used.
    record = progress->getLevelProgressProfile();
    EXPECT_EQ(record->highScoreProfileId, 77);
    EXPECT_EQ(record->highScoreName, "Ann");
    ASSERT_EQ(record->items.size(), 4u);
    EXPECT_EQ(item(1, "lab2")->bestTimeMs, 35'000);
    EXPECT_TRUE(item(1, "lab4", 1, true)->completed);
    EXPECT_EQ(item(0, "lab2", 2)->bestTimeMs, 12'345);
    // Written with an empty level type, read back untimed.
    EXPECT_EQ(item(0, "lab3")->bestTimeMs, 50'000);
    EXPECT_EQ(item(2, "lab3"), nullptr);
}

TEST_F(LevelProgressTest, CheckValueGuardsTheBestTime) {
    struct Case {
        const char* what;
        const char* attributes;  // of the one level element
        int bestTime;
        bool completed;
    };
    // A time is kept when tc equals intCheck of the time and the level name, and otherwise becomes
    // 7'200'000. The name counts through its first letter alone, so lab3 passes with lab2's value
    // while dinoegg1 does not. The completed flag is not guarded and survives a rejected time. A
    // matching tc does not help a time that is negative, past two hours or not a number.
    const Case cases[] = {
        {"matching", "name=\"lab2\" completed=\"true\" time=\"35000\" tc=\"361474\"", 35'000, true},
        {"edited time", "name=\"lab2\" completed=\"true\" time=\"30000\" tc=\"361474\"", 7'200'000, true},
        {"no tc", "name=\"lab2\" completed=\"true\" time=\"35000\"", 7'200'000, true},
        {"empty tc", "name=\"lab2\" completed=\"true\" time=\"35000\" tc=\"\"", 7'200'000, true},
        {"same first letter", "name=\"lab3\" completed=\"true\" time=\"35000\" tc=\"361474\"", 35'000, true},
        {"other first letter", "name=\"dinoegg1\" completed=\"true\" time=\"35000\" tc=\"361474\"", 7'200'000, true},
        {"no time, no tc", "name=\"lab2\" completed=\"false\"", 7'200'000, false},
        // Even with the check value of 0, which is what its leading number
        // would be.
        {"text for a time", "name=\"lab2\" completed=\"true\" time=\"abc\" tc=\"176474\"", 7'200'000, true},
        {"a number with a tail", "name=\"lab2\" completed=\"true\" time=\"35000ms\" tc=\"361474\"", 35'000, true},
        {"a guarded negative time", "name=\"lab2\" completed=\"true\" time=\"-5\" tc=\"176448\"", 7'200'000, true},
        {"a guarded time past two hours", "name=\"lab2\" completed=\"true\" time=\"7200001\" tc=\"38233622\"",
         7'200'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("case.xml", std::string("<levelprogress><level leveltype=\"timed\" ") + c.attributes +
                              "/></levelprogress>");
        ASSERT_TRUE(progress->load("case"));
        // One item each time shows that load replaces the items of the case before instead of
        // adding to them.
        ASSERT_EQ(progress->getLevelProgressProfile()->items.size(), 1u);
        const LevelProgressItem* loaded = progress->getLevelProgressProfile()->items[0];
        EXPECT_EQ(loaded->bestTimeMs, c.bestTime);
        EXPECT_EQ(loaded->completed, c.completed);
    }
    // A dropped time is written back with a check value that matches it.
    write("case.xml", "<levelprogress><level name=\"lab2\" leveltype=\"timed\" time=\"1\"/></levelprogress>");
    ASSERT_TRUE(progress->load("case"));
    // The file has a time of 1 and no tc, so load has already put 7'200'000 in its place. Saving
    // then computes tc from that value, and the next read accepts it.
    reload();
    EXPECT_EQ(item(1, "lab2")->bestTimeMs, 7'200'000);
    EXPECT_NE(read("stempr.xml").find("tc=\"" + std::to_string(LevelProgress::intCheck(7'200'000, "lab2")) + "\""),
              std::string::npos);
}

TEST_F(LevelProgressTest, CheckValueIsFixed) {
    // Saved files carry these values: they may never change.
    struct Case {
        int time;
        const char* name;
        int check;
    };
    // The first byte of the name is simply added: INT_MIN gives -306'607'011 without a name and 97
    // more with "a", whose code is 97. In the same way a time of 0 gives 176'366, and 176'474 for
    // a name starting with "l" (108).
    const Case cases[] = {
        {0, "", 176'366},
        {-1, "", 176'361},
        {35'000, "lab2", 361'474},
        {7'200'000, "lab1", 38'233'617},
        {60'000, "\xc3\xa9t\xc3\xa9", 493'704},  // the first byte counts as 0..255
        {INT_MAX, "z", -306'606'894},            // wraps around, never undefined
        {INT_MIN, "a", -306'606'914},
        {INT_MIN, "", -306'607'011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(LevelProgress::intCheck(c.time, c.name), c.check);
    }
}

TEST_F(LevelProgressTest, LenientReading) {
    write("case.xml",
          "<levelprogress highscoreprofileid=\"\" highscorename=\"Zed\">"
          "<level name=\"lab2\" gameversion=\"x\" leveltype=\"TIMED\" numplayers=\"2\" deadly=\"yes\" completed=\"1\"/>"
          "<note name=\"lab3\"/>"
          "<level name=\"lab2\" leveltype=\"timed\" deadly=\"true\"/>"
          "<level name=\"lab2\" leveltype=\"timed\" deadly=\"true\" completed=\"true\"/>"
          "</levelprogress>");
    ASSERT_TRUE(progress->load("case"));
    const LevelProgressProfile* record = progress->getLevelProgressProfile();
    EXPECT_EQ(record->highScoreProfileId, -1);
    EXPECT_EQ(record->highScoreName, "Zed");
    ASSERT_EQ(record->items.size(), 3u) << "other elements are skipped, equal keys kept";
    const LevelProgressItem* first = record->items[0];
    // Values that cannot be read fall back instead of failing the load: a version of "x" becomes
    // 0, and an empty profile id becomes -1. Flags are true only when spelled "true", so "yes" and
    // "1" are false.
    EXPECT_EQ(first->gameVersion, 0);
    EXPECT_EQ(first->timeMode, 0) << "only \"timed\" is timed";
    EXPECT_EQ(first->numPlayers, 2);
    EXPECT_FALSE(first->deadly);
    EXPECT_FALSE(first->completed);
    // Lookups find the first of two equal keys; both are written again.
    EXPECT_EQ(item(1, "lab2", 1, true), record->items[1]);
    // The second of the two equal items is completed, so a false here shows that the lookup
    // stopped at the first and did not merge them.
    EXPECT_FALSE(item(1, "lab2", 1, true)->completed);
    reload();
    EXPECT_EQ(progress->getLevelProgressProfile()->items.size(), 3u);
}

TEST_F(LevelProgressTest, OnlineLevelTypes) {
    struct Case {
        const char* type;
        int players;
        bool deadly;
    };
    // The type is searched for parts, with case respected. With "one" anywhere in it the level is
    // for one player, as in "someone", and without it for two, so the empty string and "ONE" both
    // give 2. With "deadly" anywhere in it the level is deadly.
    const Case cases[] = {{"one", 1, false},        {"two", 2, false}, {"one_deadly", 1, true},
                          {"two_deadly", 2, true},  {"", 2, false},    {"xdeadlyx", 2, true},
                          {"someone", 1, false},    {"ONE", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Start values that are wrong for every case, so an output that was never set is noticed.
        int players = 0;
        bool deadly = !c.deadly;
        LevelProgress::HSTypeToInGame(c.type, players, deadly);
        EXPECT_EQ(players, c.players);
        EXPECT_EQ(deadly, c.deadly);
    }
}

TEST_F(LevelProgressTest, LifeCycle) {
    progress->setProgressVars(1, "lab2", 1, false, true, 35'000);
    progress->finish();
    EXPECT_FALSE(progress->isInitialized());
    EXPECT_EQ(progress->getLevelProgressProfile(), nullptr);
    EXPECT_TRUE(exists(progressFile(kPlayer1))) << "finishing saves";
    // Uninitialised, everything answers safely.
    progress->setProgressVars(1, "lab3", 1, false, true, 35'000);
    progress->calcLevelCompletionStats();
    EXPECT_EQ(progress->getNumSingleGoldTimed(), 0);
    EXPECT_EQ(progress->getLevelProgressItem(1, "lab2", 1, false), nullptr);
    EXPECT_FALSE(progress->saveActive());
    // A second finish in a row must do nothing.
    progress->finish();

    // Loaded again for the profile, whether or not the eaten totals file is there.
    remove(eatenFile(kPlayer1));
    progress->init("Player 1", "");
    EXPECT_TRUE(progress->isInitialized());
    ASSERT_NE(item(1, "lab2"), nullptr);

    // Without an active profile nothing is saved.
    progress->finish();
    // Removed after finish(), because finish() saves and would write the file again. The init
    // below therefore finds nothing to load.
    remove(progressFile(kPlayer1));
    Profiles::instance()->activeProfile.clear();
    progress->init("Player 1", "");
    EXPECT_EQ(item(1, "lab2"), nullptr);
    progress->setProgressVars(1, "lab2", 1, false, true, 35'000);
    // There is a result to save, but the file is named after the active profile, and that is empty
    // now.
    progress->finish();
    EXPECT_FALSE(exists(progressFile(kPlayer1)));
}

}  // namespace
