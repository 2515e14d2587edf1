// What the profile-scores and limits replies do to the active profile: the
// upload built from the first, the limits and gold times applied from the
// second.
#include "state/saved/SavedStateFixture.h"

#include "online/HighScoreProtocol.h"
#include "state/HighScoreLimits.h"
#include "state/SavedFile.h"

namespace {

using P = HighScoreProtocol;

// Builds on the saved-state fixture and adds what these tests share: storing a result, turning a
// reply into an upload body, and spelling out an expected row.
class ReplyEffectsTest : public SavedStateTest {
protected:
    void SetUp() override { startUp(); }
    void TearDown() override {
        // The observer goes first. The limits test installs one that refers to its own local
        // vector, which no longer exists at this point, and deleting the limits can save them,
        // which would call it.
        SavedFile::setObserver(nullptr);
        HighScoreLimits::deleteInstance();
        SavedStateTest::TearDown();
    }
    // Stores a result the way the game does and hands back the live item, so a test can change it
    // further or see later what a reply did to it. The pointer belongs to LevelProgress and is
    // used here without a null check, so the lookup must find what was just stored.
    LevelProgressItem* result(int mode, const char* name, int players, bool deadly, bool completed, int timeMs,
                              int version = 8) {
        LevelProgress::instance()->setProgressVars(mode, name, players, deadly, completed, timeMs);
        LevelProgressItem* item = LevelProgress::instance()->getLevelProgressItem(mode, name, players, deadly);
        // setProgressVars takes no version, so it is set afterwards to give the tests a known
        // number, whichever version was stored.
        item->gameVersion = version;
        return item;
    }
    // Runs the whole path of the first reply: text to ProfileScores, those compared with the
    // stored progress into an Upload, and that into the body. The default id 12 is the one in the
    // expected texts.
    static std::string upload(const std::string& reply, int id = 12) {
        P::ProfileScores scores;
        EXPECT_EQ(P::readProfileScores(reply, scores), P::XmlResult::Read) << reply;
        return P::uploadBody(P::buildUpload(scores, id, *LevelProgress::instance()));
    }
    // Must match the row format of uploadBody to the byte, including the space before the closing
    // slash.
    static std::string row(const std::string& name, const std::string& type, int version, int ms) {
        return "<levelscore levelname=\"" + name + "\" leveltype=\"" + type + "\" gameversion=\"" +
               std::to_string(version) + "\" score=\"" + std::to_string(ms) + "\" />";
    }
};

TEST_F(ReplyEffectsTest, TheUploadCarriesOnlyBetterOrMissingCompletedTimedResults) {
    // Version 7 differs from the helper's default 8, so the update row proves that the version
    // comes from the stored item.
    result(1, "lab2", 1, false, true, 40000, 7);
    result(1, "lab3", 1, false, true, 40000);
    result(1, "lab4", 2, true, true, 50000);
    // These two each miss one condition for being sent: lab5 was not completed, and lab6 is stored
    // under mode 0 instead of 1. The insert case asks for both and expects neither.
    result(1, "lab5", 1, false, false, 10000);
    result(0, "lab6", 1, false, true, 10000);
    // Completed, but without a time: dropped, or raised past the marker.
    result(1, "lab7", 1, false, true, LevelProgressItem::noTimeMs);
    // Written straight into the item, to get a value just above the marker. A test for equality
    // with noTimeMs would let this one through.
    result(1, "lab8", 1, false, true, 40000)->bestTimeMs = LevelProgressItem::noTimeMs + 1;
    struct Case {
        const char* what;
        // Update rows need a strictly lower time: 40000 against the server's 40001 is sent, 40000
        // against 40000 is not. Insert rows have no score to beat, so being stored, completed and
        // timed is enough; lab9 has no result and is skipped. Type texts go back as received:
        // "deadly_two" finds the deadly two-player result but is not rewritten.
        std::string reply;
        std::string expected;
    } cases[] = {
        {"no sections", "<highscores></highscores>",
         "<updatescores><profile profileid=\"12\"></profile></updatescores>"},
        {"an empty update", "<highscores><hashighscores/></highscores>",
         "<updatescores><profile profileid=\"12\"><update></update></profile></updatescores>"},
        {"one millisecond lower: a row, its stored version kept",
         "<highscores><hashighscores><s levelname=\"lab2\" leveltype=\"one\" score=\"40001\"/></hashighscores>"
         "</highscores>",
         "<updatescores><profile profileid=\"12\"><update>" + row("lab2", "one", 7, 40000) +
             "</update></profile></updatescores>"},
        {"equal: none",
         "<highscores><hashighscores><s levelname=\"lab3\" leveltype=\"one\" score=\"40000\"/></hashighscores>"
         "</highscores>",
         "<updatescores><profile profileid=\"12\"><update></update></profile></updatescores>"},
        {"no readable score: none",
         "<highscores><hashighscores><s levelname=\"lab3\" leveltype=\"one\" score=\"x\"/>"
         "<s levelname=\"lab3\" leveltype=\"one\"/></hashighscores></highscores>",
         "<updatescores><profile profileid=\"12\"><update></update></profile></updatescores>"},
        {"inserts: completed timed results only, the server's names as sent",
         "<highscores><nohighscores><s levelname=\"lab4\" leveltype=\"deadly_two\"/>"
         "<s levelname=\"lab5\" leveltype=\"one\"/><s levelname=\"lab6\" leveltype=\"one\"/>"
         "<s levelname=\"lab9\" leveltype=\"one\"/><s levelname=\"lab3\" leveltype=\"xone\"/></nohighscores>"
         "</highscores>",
         "<updatescores><profile profileid=\"12\"><insert>" + row("lab4", "deadly_two", 8, 50000) +
             row("lab3", "xone", 8, 40000) + "</insert></profile></updatescores>"},
        {"no time is never sent as a score",
         "<highscores><hashighscores><s levelname=\"lab7\" leveltype=\"one\" score=\"2147483647\"/>"
         "<s levelname=\"lab8\" leveltype=\"one\" score=\"2147483647\"/></hashighscores>"
         "<nohighscores><s levelname=\"lab7\" leveltype=\"one\"/><s levelname=\"lab8\" leveltype=\"one\"/>"
         "</nohighscores></highscores>",
         "<updatescores><profile profileid=\"12\"><update></update><insert></insert></profile></updatescores>"},
    };
    // The stored results are set up once for all rows, which works because building an upload is
    // expected to leave them as they are.
    for (const Case& c : cases) EXPECT_EQ(upload(c.reply), c.expected) << c.what;
}

// The upload and the limits read a type text each in their own way; they
// agree on the four texts the server uses.
TEST_F(ReplyEffectsTest, TheTwoReadingsOfATypeText) {
    // The last row shows the difference: "onetwo" means two players to the upload but one to the
    // limits. Merging the two functions would change one of these readings.
    struct Case {
        const char* type;
        int uploadPlayers;
        bool uploadDeadly;
        int limitPlayers;
        bool limitDeadly;
    } cases[] = {
        {"one", 1, false, 1, false},           {"two", 2, false, 2, false},
        {"one_deadly", 1, true, 1, true},      {"two_deadly", 2, true, 2, true},
        {"", 1, false, 2, false},              {"onetwo", 2, false, 1, false},
    };
    for (const Case& c : cases) {
        // Both start values are wrong for the first row, so the function must set both. The second
        // reading starts from what the first one left, and for "onetwo" has to turn 2 back into 1.
        int players = 0;
        bool deadly = true;
        P::uploadTypeToInGame(c.type, players, deadly);
        EXPECT_EQ(players, c.uploadPlayers) << c.type;
        EXPECT_EQ(deadly, c.uploadDeadly) << c.type;
        LevelProgress::HSTypeToInGame(c.type, players, deadly);
        EXPECT_EQ(players, c.limitPlayers) << c.type;
        EXPECT_EQ(deadly, c.limitDeadly) << c.type;
    }
}

// One reply covers each outcome: a limit that raises a best time, a limit without a stored result,
// a gold time that is set, one for a level outside the catalogue and one without a stored result.
TEST_F(ReplyEffectsTest, ApplyingTheLimitsReplaceRunAndSetGold) {
    // Version 7 is below the limit's beforeversion 8 and 30000 beats its 45000, so this time has
    // to be raised to 45000.
    LevelProgressItem* old = result(1, "lab2", 1, false, true, 30000, 7);
    LevelProgressItem* gold = result(1, "lab2", 2, false, true, 999999);
    LevelProgressItem* unknown = result(1, "nolevel", 1, false, true, 5000);
    HighScoreLimits* limits = HighScoreLimits::instance();
    // Would survive if applyLimits added to the list instead of replacing it.
    limits->addLimit("stale", 1, false, 99, 99);
    std::vector<str> saved;
    // Reads are reported as well, so only calls with the written flag are recorded. The vector is
    // captured by reference and must outlive every save made while the observer is set.
    SavedFile::setObserver([&](const str& path, bool written) {
        if (written) saved.push_back(path);
    });

    P::Limits reply;
    ASSERT_EQ(P::readLimits("<highscorelimits>"
                            "<highscorelimit levelname=\"lab2\" leveltype=\"one\" beforeversion=\"8\" "
                            "limitbesttime=\"45000\"/>"
                            "<settogoldtime levelname=\"lab2\" leveltype=\"two\"/>"
                            "<highscorelimit levelname=\"lab3\" leveltype=\"two_deadly\" beforeversion=\"3\" "
                            "limitbesttime=\"1\"/>"
                            "<settogoldtime levelname=\"nolevel\" leveltype=\"one\"/>"
                            "<settogoldtime levelname=\"lab9\" leveltype=\"one\"/>"
                            "</highscorelimits>",
                            reply),
              P::XmlResult::Read);
    P::applyLimits(reply, *limits, *LevelProgress::instance(), *LevelDefinitions::instance());

    ASSERT_EQ(limits->getLimits().size(), 2u) << "the old ones dropped";
    EXPECT_EQ(limits->getLimits()[0].levelName, "lab2");
    EXPECT_EQ(limits->getLimits()[1].levelName, "lab3");
    EXPECT_EQ(limits->getLimits()[1].numPlayers, 2);
    EXPECT_TRUE(limits->getLimits()[1].deadly);
    EXPECT_FALSE(limits->shouldFetchNewLimits());
    EXPECT_EQ(old->bestTimeMs, 45000) << "applied at once";
    // The expected gold time is taken from the level catalogue, so a change to the level's medal
    // times doesn't break the test.
    int goldMs = 0, silverMs = 0, bronzeMs = 0;
    LevelDefinitions::instance()->getMedalTimes("lab2", 2, false, goldMs, silverMs, bronzeMs);
    // Guards the next check: without a real gold time the comparison would prove nothing.
    ASSERT_GT(goldMs, 0);
    EXPECT_EQ(gold->bestTimeMs, goldMs);
    EXPECT_EQ(unknown->bestTimeMs, 5000) << "no catalogue level, no gold time";
    // Setting a gold time changes an existing result and must not create one for a level that was
    // not played.
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(1, "lab9", 1, false), nullptr);
    EXPECT_TRUE(saved.empty()) << "nothing is saved here";

    // A root without limits clears them and still counts as fetched.
    ASSERT_EQ(P::readLimits("<highscorelimits></highscorelimits>", reply), P::XmlResult::Read);
    // Deleting the instance leaves the old pointer dangling, so it has to be fetched again. The
    // new instance loads the two saved limits, which shows that the empty list further down comes
    // from applyLimits. The reply object is reused as well, so readLimits must have cleared its
    // earlier entries.
    HighScoreLimits::deleteInstance();
    limits = HighScoreLimits::instance();
    ASSERT_FALSE(limits->getLimits().empty()) << "saved at the end of the last";
    P::applyLimits(reply, *limits, *LevelProgress::instance(), *LevelDefinitions::instance());
    EXPECT_TRUE(limits->getLimits().empty());
    EXPECT_FALSE(limits->shouldFetchNewLimits());
}

}  // namespace
