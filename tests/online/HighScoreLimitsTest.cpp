// The online time limits: their file, and how they raise too-fast best
// times of older results.
#include "state/saved/SavedStateFixture.h"

#include "state/HighScoreLimits.h"
#include "platform/TPlatform.h"
#include "state/SavedFile.h"

#include <climits>

namespace {

// Takes limits from addLimit to their file and back through a new instance, then runs them over
// saved results. HighScoreLimits and LevelProgress are both shared instances: runLimiter takes its
// limits from the one and changes best times in the other in place, so the tests keep pointers to
// the items and read them again afterwards. Limits stay until resetLimits or deleteInstance, which
// is why the loops clear them between cases. A changed file is read once the old instance is
// deleted and instance() is called again.
const std::string kFile = "highscorelimits.xml";

class HighScoreLimitsTest : public SavedStateTest {
protected:
    void SetUp() override { startUp(); }
    // The limits go first, while the saved-state fixture they were used in is still up.
    void TearDown() override {
        HighScoreLimits::deleteInstance();
        SavedStateTest::TearDown();
    }
    // A timed result of the active profile.
    LevelProgressItem* result(const char* name, int version, int timeMs, int players = 1, bool deadly = false) {
        // The leading 1 selects the timed results; the variant test passes 0 for an untimed one.
        // The same key then fetches the item just stored.
        LevelProgress::instance()->setProgressVars(1, name, players, deadly, true, timeMs);
        LevelProgressItem* item = LevelProgress::instance()->getLevelProgressItem(1, name, players, deadly);
        // Set by hand so that a test can make a result older than a limit's beforeGameVersion.
        item->gameVersion = version;
        return item;
    }
};

TEST_F(HighScoreLimitsTest, TheFileLayout) {
    HighScoreLimits* limits = HighScoreLimits::instance();
    EXPECT_TRUE(limits->getLimits().empty()) << "a missing file gives none";
    limits->addLimit("lab2", 1, false, 8, 45000);
    // Edge values for the round trip: an ampersand that must be escaped in XML, a negative version
    // and the largest int.
    limits->addLimit("a&b", 2, true, -1, INT_MAX);
    HighScoreLimits::deleteInstance();
    EXPECT_EQ(read(kFile),
              "<highscorelimits>\n"
              "    <highscorelimit\n"
              "        levelname=\"lab2\"\n"
              "        numplayers=\"1\"\n"
              "        deadly=\"false\"\n"
              "        beforegameversion=\"8\"\n"
              "        limittimems=\"45000\">\n"
              "    </highscorelimit>\n"
              "    <highscorelimit\n"
              "        levelname=\"a&amp;b\"\n"
              "        numplayers=\"2\"\n"
              "        deadly=\"true\"\n"
              "        beforegameversion=\"-1\"\n"
              "        limittimems=\"2147483647\">\n"
              "    </highscorelimit>\n"
              "</highscorelimits>\n");

    // And back, in order, not fetched in the new run.
    limits = HighScoreLimits::instance();
    // That limits were fetched is not kept in the file, so a new instance asks for them again even
    // though it has loaded two.
    EXPECT_TRUE(limits->shouldFetchNewLimits());
    ASSERT_EQ(limits->getLimits().size(), 2u);
    EXPECT_EQ(limits->getLimits()[1].levelName, "a&b");
    EXPECT_EQ(limits->getLimits()[1].numPlayers, 2);
    EXPECT_TRUE(limits->getLimits()[1].deadly);
    EXPECT_EQ(limits->getLimits()[1].beforeGameVersion, -1);
    EXPECT_EQ(limits->getLimits()[1].limitTimeMs, INT_MAX);
}

TEST_F(HighScoreLimitsTest, FilesReadLeniently) {
    struct Case {
        const char* what;
        std::string text;
        size_t count;
        // True where the file as a whole can't be used: its text must then be found unchanged
        // under the same name with .bad added.
        bool keptAside;
        int players;  // of the first limit
    } cases[] = {
        {"a child without attributes", "<highscorelimits><highscorelimit/></highscorelimits>", 1, false, 1},
        {"players brought to 1 or 2", "<highscorelimits><highscorelimit numplayers=\"7\"/></highscorelimits>", 1,
         false, 2},
        {"players below", "<highscorelimits><highscorelimit numplayers=\"-3\"/></highscorelimits>", 1, false, 1},
        {"other children skipped",
         "<highscorelimits><x/><highscorelimit levelname=\"a\"/><highscorelimit/></highscorelimits>", 2, false, 1},
        {"the wrong root", "<limits><highscorelimit/></limits>", 0, true, 1},
        {"not XML", "<<<", 0, true, 1},
    };
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be written before instance() is called, since that call does the loading.
        write(kFile, c.text);
        ::testing::internal::CaptureStderr();
        HighScoreLimits* limits = HighScoreLimits::instance();
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(limits->getLimits().size(), c.count);
        // With no limits there is no first element to look at.
        if (c.count) {
            EXPECT_EQ(limits->getLimits()[0].numPlayers, c.players);
        }
        EXPECT_EQ(exists(kFile + ".bad"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(read(kFile + ".bad"), c.text);
            EXPECT_NE(said.find(kFile), std::string::npos) << said;
            // One newline means one message line for each unusable file, not a line per problem.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        // Without this the next case would get the limits already loaded instead of its own text.
        // The .bad file goes too, or the last case could pass on the copy left by the one before.
        HighScoreLimits::deleteInstance();
        remove(kFile + ".bad");
    }
}

TEST_F(HighScoreLimitsTest, TheLimiterRaisesOnlyOlderFasterResults) {
    struct Case {
        const char* what;
        int version, timeMs;
        int before, limitMs;
        // A time is raised when the version is below before and the time is below the limit: 7 < 8
        // and 30000 < 45000 gives 45000, while version 8 keeps its 30000. noTimeMs is compared
        // like any other time, so 7000000 leaves it alone and 7200001 replaces it.
        int expected;
    } cases[] = {
        {"older and faster", 7, 30000, 8, 45000, 45000},
        {"the same version", 8, 30000, 8, 45000, 30000},
        {"equal to the limit", 7, 45000, 8, 45000, 45000},
        {"slower", 7, 50000, 8, 45000, 50000},
        {"no time, a lower limit", 7, LevelProgressItem::noTimeMs, 8, 7000000, LevelProgressItem::noTimeMs},
        {"no time, a higher limit", 7, LevelProgressItem::noTimeMs, 8, 7200001, 7200001},
    };
    for (const Case& c : cases) {
        LevelProgressItem* item = result("lab2", c.version, c.timeMs);
        // Each row uses the same level, so the time is written directly; the start value then does
        // not depend on how setProgressVars treats a time left by the row before.
        item->bestTimeMs = c.timeMs;
        HighScoreLimits* limits = HighScoreLimits::instance();
        // Without the reset the limits of earlier rows would still apply, and the 45000 of the
        // first would spoil later expectations.
        limits->resetLimits();
        limits->addLimit("lab2", 1, false, c.before, c.limitMs);
        limits->runLimiter();
        EXPECT_EQ(item->bestTimeMs, c.expected) << c.what;
        // Raising the time must leave the version alone, so the result still counts as old when
        // limits are applied again.
        EXPECT_EQ(item->gameVersion, c.version) << c.what;
        EXPECT_TRUE(item->completed) << c.what;
    }
}

TEST_F(HighScoreLimitsTest, TheLimiterMatchesTheVariantAndAppliesInOrder) {
    // The results share name, version and time and differ in players, deadly or timed, so a limit
    // that reaches the wrong one shows in its time.
    LevelProgressItem* one = result("lab3", 5, 1000);
    LevelProgressItem* deadly = result("lab3", 5, 1000, 1, true);
    LevelProgressItem* two = result("lab3", 5, 1000, 2);
    // The leading 0 makes this the untimed counterpart of the first result. It matches the first
    // two limits in everything else and would become 3000 if they reached it.
    LevelProgress::instance()->setProgressVars(0, "lab3", 1, false, true, 1000);
    LevelProgressItem* untimed = LevelProgress::instance()->getLevelProgressItem(0, "lab3", 1, false);
    untimed->gameVersion = 5;
    HighScoreLimits* limits = HighScoreLimits::instance();
    limits->addLimit("lab3", 1, false, 8, 3000);
    // The first limit lifts 1000 to 3000; 3000 is not below 2000, so this one changes nothing. In
    // the opposite order the time would go to 2000 and then 3000, with the same end.
    limits->addLimit("lab3", 1, false, 8, 2000);
    limits->addLimit("lab3", 2, false, 8, 5000);
    limits->addLimit("", 1, false, 8, 9000);
    limits->runLimiter();
    EXPECT_EQ(one->bestTimeMs, 3000) << "the larger of two wins";
    // No limit was added for the deadly variant, and the ones for the ordinary level must not
    // reach it.
    EXPECT_EQ(deadly->bestTimeMs, 1000);
    EXPECT_EQ(two->bestTimeMs, 5000);
    EXPECT_EQ(untimed->bestTimeMs, 1000) << "untimed results have no limit";
}

TEST_F(HighScoreLimitsTest, FetchedOncePerRun) {
    HighScoreLimits* limits = HighScoreLimits::instance();
    EXPECT_TRUE(limits->shouldFetchNewLimits());
    // This call ends the fetching for the run, not the arrival of limits: the list is still empty
    // here.
    limits->doneFetching();
    EXPECT_FALSE(limits->shouldFetchNewLimits()) << "even with no limits";
    limits->resetLimits();
    // resetLimits empties the list without asking for another fetch; a new instance would ask
    // again.
    EXPECT_FALSE(limits->shouldFetchNewLimits());
}

}  // namespace
