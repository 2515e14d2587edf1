// The online start sequence in the running game against the tests' score
// server: the profile check, the limits once per run, the profile scores,
// the upload and the hand-overs; its errors, "cancel" and "ok".
#include "OnlineFixture.h"

#include "front/MainMenu.h"
#include "online/HighScoreWindow.h"
#include "state/Profiles.h"
#include "zgui/ui/TextInput.h"

namespace {

using P = HighScoreProtocol;
using Fault = ScoreServer::Fault;

// Each test opens the start window, drives it with ticks and then judges it from both sides: by
// what the dialog and the following screens show, and by which requests the score server received
// and in what order.
class StartSequenceTest : public OnlineTest {
protected:
    // From the main menu, as a player comes: no logo page still runs.
    void SetUp() override {
        OnlineTest::SetUp();
        toMainMenu();
    }
    // A server that knows Ann (id 5) with a worse lab2 time and lists lab3;
    // a profile with Ann online, lab2 faster and lab3 completed.
    void knownPlayer() {
        server.addProfile("Ann", 5);
        // The stored 50000 loses to the local 40000 set below, so lab2 becomes an update in the
        // upload. lab3 and lab4 have no score here and become inserts.
        server.setScore("lab2", "one", 5, 50000);
        server.addLevel("lab3", "one");
        server.addLevel("lab4", "one");
        // Set above the local 20000 on purpose: once the limits are applied, lab4 counts as 45000,
        // which shows in the upload.
        server.addLimit("lab4", "one", 8, 45000);
        setOnlineProfile("Ann", 5);
        LevelProgress::instance()->setProgressVars(1, "lab2", 1, false, true, 40000);
        LevelProgress::instance()->setProgressVars(1, "lab3", 1, false, true, 30000);
        LevelProgress::instance()->setProgressVars(1, "lab4", 1, false, true, 20000);
        // A version that differs from the 8 sent for lab2 and lab3, so the upload proves that it
        // carries the one stored with the level.
        LevelProgress::instance()->getLevelProgressItem(1, "lab4", 1, false)->gameVersion = 7;
    }
    // Waits pair this with showsError(), so a sequence that fails ends the wait at once and the
    // next assertion can print the dialog's text.
    bool tableOpened() { return screen("highscorewindow")->isVisible(); }
    // The pages the start window asked for, without the table's.
    std::vector<std::string> startPages() {
        std::vector<std::string> names;
        // rfind with position 0 is a prefix test. The table starts asking for its own pages as
        // soon as it opens, so how many of them have arrived depends on timing, and they would
        // make an exact list unstable.
        for (const std::string& page : pages())
            if (page.rfind("getlevel", 0) != 0) names.push_back(page);
        return names;
    }
    // The second half matters because the start window has to be gone as well, not just the menu
    // back.
    bool atMainMenu() { return isShownAndActive("mainmenu") && !start->isVisible(); }
};

// Follows one player through two openings in the same run. The first has to send all four
// requests; the second shows what is remembered in between, namely the limits already fetched and
// the scores already uploaded.
TEST_F(StartSequenceTest, AKnownPlayerGoesThroughEveryStepToTheTable) {
    knownPlayer();
    open();
    tick();
    EXPECT_TRUE(dialog->isVisible()) << "the wait shows at once";
    EXPECT_EQ(buttonText(), ZGUI::StringTable::instance()->getString("cancel"));
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    ASSERT_FALSE(showsError()) << dialogText();
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(screen("highscorewindow")->isAlwaysActive());

    // A copy, so requests the table sends later do not change it. The indexes 0 to 3 below rest on
    // the assertion about the four pages, which stops the test if one is absent.
    const auto got = server.received();
    ASSERT_EQ(startPages(), (std::vector<std::string>{"validprofilename.htm", "gethighscorelimits.htm",
                                                 "getprofilescores.htm", "setprofilescores.htm"}));
    for (const auto& r : got) {
        EXPECT_EQ(r.requestLine, "POST /" + r.page + " HTTP/1.1");
        EXPECT_EQ(r.header("Content-Type"), std::vector<std::string>{"application/x-www-form-urlencoded"});
    }
    EXPECT_EQ(got[0].body, "<request><profilename>Ann</profilename><profileid>5</profileid></request>");
    EXPECT_EQ(got[1].body, "<request><profilename>Ann</profilename><profileid>5</profileid></request>");
    // The scores are asked for by id alone, while the two requests before carry the name too.
    EXPECT_EQ(got[2].body, "<request><profileid>5</profileid></request>");
    // The limit raised lab4 before the scores were asked for.
    EXPECT_EQ(got[3].body,
              "<updatescores><profile profileid=\"5\"><update>"
              "<levelscore levelname=\"lab2\" leveltype=\"one\" gameversion=\"8\" score=\"40000\" />"
              "</update><insert>"
              "<levelscore levelname=\"lab3\" leveltype=\"one\" gameversion=\"8\" score=\"30000\" />"
              "<levelscore levelname=\"lab4\" leveltype=\"one\" gameversion=\"7\" score=\"45000\" />"
              "</insert></profile></updatescores>");
    // The upload is checked at its destination too: 50000 has given way to 40000.
    EXPECT_EQ(server.score("lab2", "one", 5), 40000);
    // The second opening below depends on this flag staying false for the rest of the run.
    EXPECT_FALSE(HighScoreLimits::instance()->shouldFetchNewLimits());

    // The table shows its rows, and its ok leads back to the menu.
    auto* table = screenAs<HighScoreWindow>("highscorewindow");
    // The table loads its rows by requests of its own, so the test waits until these have ended,
    // well or badly, before pressing ok.
    ASSERT_TRUE(tickUntil([&] { return table->getRequestState() == HighScoreWindow::RequestState::idle || table->hasError(); }));
    ASSERT_FALSE(table->hasError());
    table->okAction();
    settle();
    EXPECT_TRUE(atMainMenu());
    EXPECT_FALSE(table->isVisible());

    // The second opening of the run skips the limits.
    open();
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    ASSERT_FALSE(showsError()) << dialogText();
    // The server's list keeps growing over both openings: the first four pages are those already
    // checked, and the last three belong to the second opening, with no limits page among them.
    EXPECT_EQ(startPages(), (std::vector<std::string>{"validprofilename.htm", "gethighscorelimits.htm",
                                                 "getprofilescores.htm", "setprofilescores.htm",
                                                 "validprofilename.htm", "getprofilescores.htm",
                                                 "setprofilescores.htm"}));
    // Each match overwrites the one before, which leaves the body of the second opening's upload.
    std::string lastUpload;
    for (const auto& r : server.received())
        if (r.page == "setprofilescores.htm") lastUpload = r.body;
    // The server now holds 40000, 30000 and 45000, the same as the local values, so there is
    // nothing to update or insert. The upload is still sent, with both elements empty.
    EXPECT_EQ(lastUpload,
              "<updatescores><profile profileid=\"5\"><update></update><insert></insert></profile></updatescores>");
}

// Goes in through the menu's real button instead of open(), and checks that the fetched limits
// reach the disk when the run ends.
TEST_F(StartSequenceTest, TheMainMenuOpensItAndTheRunWritesTheLimitsFile) {
    knownPlayer();
    toMainMenu();
    click(screenAs<MainMenu>("mainmenu")->getHighScoresButton());
    // Step 2 is where the sequence stands before the check is posted, so 3 or more means the
    // request is out. The bound is loose because a quick reply may already have moved it on.
    EXPECT_GE(start->getStep(), 3) << "the check was posted in the first update";
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    ASSERT_FALSE(showsError()) << dialogText();
    // The file is looked at only after the shutdown, because the end of the run is what has to
    // have written it.
    ZGUIfini();
    EXPECT_NE(saved("highscorelimits.xml").find("levelname=\"lab4\""), std::string::npos);
}

// The counterpart of the test before: the same shutdown without an opening. exists() is asked
// rather than instance(), so that the check does not itself reach for the limits object.
TEST_F(StartSequenceTest, ARunWithoutTheOnlineScreensLeavesTheLimitsFileAlone) {
    toMainMenu();
    ZGUIfini();
    EXPECT_FALSE(savedExists("highscorelimits.xml"));
    EXPECT_FALSE(HighScoreLimits::exists());
}

// Without an online name there is nothing to check with the server, so the sequence stops at step
// 2 and hands over to the create dialog. A local name is offered as the first entry, except
// "Player 1", which gives an empty field.
TEST_F(StartSequenceTest, WithoutAnOnlineNameTheCreateDialogOpensWithoutARequest) {
    struct Case {
        const char* local;
        const char* shown;
    } cases[] = {{"Player 1", ""}, {"Bea Two", "Bea Two"}};
    auto* create = screenAs<HighScoreProfileWindow>("highscoreprofilewindow");
    for (const Case& c : cases) {
        Profiles* profiles = Profiles::instance();
        // The name may already be in the list, so it is added only when absent and then made
        // active in either case.
        if (!profiles->profileExists(c.local)) profiles->addProfile(c.local);
        profiles->setActiveProfile(c.local);
        open();
        tick();
        EXPECT_TRUE(create->isVisible()) << c.local;
        EXPECT_TRUE(create->isAlwaysActive()) << c.local;
        EXPECT_EQ(create->getNameInput()->getText(), c.shown) << c.local;
        EXPECT_FALSE(start->isVisible()) << c.local;
        EXPECT_EQ(start->getStep(), 2) << c.local;
        // Its cancel leads back to the menu.
        create->cancelAction();
        settle();
        EXPECT_TRUE(atMainMenu()) << c.local;
    }
    // Counted once after the loop, so it covers both names.
    EXPECT_EQ(server.requestCount(), 0u);
}

// The name matches but the id is 9 here and 10 on the server, so both have to agree for a profile
// to be valid. Unlike a player without an online name, this one gets an empty field although the
// local name is "Bea".
TEST_F(StartSequenceTest, AnInvalidProfileOpensTheCreateDialogEmpty) {
    Profiles::instance()->addProfile("Bea");
    Profiles::instance()->setActiveProfile("Bea");
    setOnlineProfile("Bea", 9);
    server.addProfile("Bea", 10);  // another id
    auto* create = screenAs<HighScoreProfileWindow>("highscoreprofilewindow");
    open();
    ASSERT_TRUE(tickUntil([&] { return create->isVisible() || showsError(); }));
    EXPECT_EQ(create->getNameInput()->getText(), "");
    EXPECT_FALSE(start->hasPendingRequest());
    // The sequence ends with the check: neither limits nor scores are asked for on behalf of a
    // profile the server does not accept.
    EXPECT_EQ(pages(), std::vector<std::string>{"validprofilename.htm"});
}

// Step 6 is the request for the profile scores, so the profile check and the limits are both
// passed over.
TEST_F(StartSequenceTest, ResumedAtTheScoresItAsksNothingElse) {
    knownPlayer();
    open(6);
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    ASSERT_FALSE(showsError()) << dialogText();
    EXPECT_EQ(startPages(), (std::vector<std::string>{"getprofilescores.htm", "setprofilescores.htm"}));
    EXPECT_TRUE(HighScoreLimits::instance()->shouldFetchNewLimits()) << "the next opening fetches them";
}

// One run goes through all the rows, so each has to leave the window and the server fit for the
// next. knownPlayer() is set up once and serves them all.
TEST_F(StartSequenceTest, EachErrorShowsItsCodeAndOkLeadsBack) {
    // Rows that share a page tell kinds of failure apart. For the profile check, 22 is a reply
    // that arrived but is not the exact word, be it a leading blank or "Valid" with a capital, and
    // 23 is a refused connection.
    struct Case {
        int code;
        const char* page;
        std::function<void(ScoreServer&)> spoil;
        // Picks the entry point in the loop: 1 or 2 opens at step 2 and passes the profile check
        // first, 3 or 4 opens at step 6 with the profile scores.
        size_t requests;  // that reach the server
    } cases[] = {
        {22, P::kValidProfileName, [](ScoreServer& s) { s.setFault(P::kValidProfileName, Fault::LeadingBlank); }, 1},
        {22, P::kValidProfileName, [](ScoreServer& s) { s.setReply(P::kValidProfileName, "Valid"); }, 1},
        {23, P::kValidProfileName, [](ScoreServer& s) { s.setFault(P::kValidProfileName, Fault::Refuse); }, 1},
        {101, P::kGetLimits, [](ScoreServer& s) { s.setReply(P::kGetLimits, "<limits/>"); }, 2},
        {100, P::kGetLimits, [](ScoreServer& s) { s.setFault(P::kGetLimits, Fault::MarkerInText); }, 2},
        {102, P::kGetLimits, [](ScoreServer& s) { s.setFault(P::kGetLimits, Fault::Oversize); }, 2},
        {25, P::kGetProfileScores, [](ScoreServer& s) { s.setReply(P::kGetProfileScores, "<scores/>"); }, 3},
        {24, P::kGetProfileScores, [](ScoreServer& s) { s.setFault(P::kGetProfileScores, Fault::MarkerInText); }, 3},
        {26, P::kGetProfileScores, [](ScoreServer& s) { s.setFault(P::kGetProfileScores, Fault::Refuse); }, 3},
        {27, P::kSetProfileScores, [](ScoreServer& s) { s.setFault(P::kSetProfileScores, Fault::TrailingLineBreak); }, 4},
        {28, P::kSetProfileScores, [](ScoreServer& s) { s.setFault(P::kSetProfileScores, Fault::Refuse); }, 4},
    };
    knownPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const size_t before = server.requestCount();
        c.spoil(server);
        // Each case starts where its page is next.
        open(c.requests >= 3 ? 6 : 2);
        const bool limitsNext = HighScoreLimits::instance()->shouldFetchNewLimits();
        ASSERT_TRUE(tickUntil([&] { return showsError() || tableOpened(); }));
        ASSERT_TRUE(showsError());
        EXPECT_EQ(dialogText(), errorText(c.code));
        // The same button reads "cancel" while a request runs and has to change its label once
        // there is nothing left to cancel.
        EXPECT_EQ(buttonText(), ZGUI::StringTable::instance()->getString("ok"));
        EXPECT_FALSE(dialog->isCycling());
        EXPECT_EQ(server.received().back().page, c.page) << "nothing after the failed page";
        if (std::string(c.page) == P::kGetLimits) {
            // A failed fetch must not count as the run's one fetch. The three limits rows in a row
            // depend on it, since each needs the page to be requested again.
            EXPECT_TRUE(HighScoreLimits::instance()->shouldFetchNewLimits());
        }
        (void)limitsNext;
        (void)before;
        // The text stays while nothing is pressed.
        tick(30);
        EXPECT_EQ(dialogText(), errorText(c.code));
        click(dialog->getButton());
        EXPECT_TRUE(atMainMenu());
        EXPECT_FALSE(start->hasPendingRequest());
        // Takes this row's fault away; otherwise a spoiled profile check would stop the later rows
        // before they reach their own page.
        server.clear(c.page);
    }
    // The next opening is clean.
    open();
    tick();
    // Neither the last error's text nor its step may survive into a new opening.
    EXPECT_FALSE(showsError());
    EXPECT_GE(start->getStep(), 3);
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    EXPECT_FALSE(showsError()) << dialogText();
}

// The reply is judged by its body and not by the HTTP status, so a valid answer carries the
// sequence all the way to the table.
TEST_F(StartSequenceTest, AGoodBodyUnderStatus500IsAccepted) {
    knownPlayer();
    server.setFault(P::kValidProfileName, Fault::Status500);
    open();
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    EXPECT_FALSE(showsError()) << dialogText();
}

// A request that cannot go out fails in the update that posts it: with no
// server set (as the game ships) the dialog says so and how to set one;
// with an address the game may not use it shows the failure's code.
TEST_F(StartSequenceTest, ARequestRefusedAtOnceShowsWhyInThePostingUpdate) {
    // A setting of blanks alone counts as no server, just like an empty one. Where named is true,
    // the dialog has to show the connection error with a code instead.
    const struct {
        const char* setting;
        bool named;
    } cases[] = {{"", false}, {"   ", false}, {"http://example.org", true}};
    // Without an online name the create dialog would open before a request is tried.
    setOnlineProfile("Ann", 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("scoreserver = \"") + c.setting + "\"");
        TPlatform::GetInstance()->SetConfig(HighScoreProtocol::kServerSetting, c.setting);
        open();
        tick();
        EXPECT_TRUE(showsError());
        // Only the beginning of the text is compared, up to "(Code:", so the test does not depend
        // on the number.
        if (c.named)
            EXPECT_EQ(dialogText().rfind(ZGUI::StringTable::instance()->getString("connectionerror") + " (Code:", 0), 0u)
                << dialogText();
        else
            EXPECT_EQ(dialogText(), ZGUI::StringTable::instance()->getString("noscoreserver"));
        EXPECT_EQ(server.requestCount(), 0u);
        click(dialog->getButton());
        EXPECT_TRUE(atMainMenu());
    }
}

// Holds back the reply of one page per round, so the sequence comes to rest in each of its four
// waits in turn and is cancelled there.
TEST_F(StartSequenceTest, CancelInAnyWaitDropsTheRequest) {
    knownPlayer();
    HighScoreLimits::instance();
    const char* held[] = {P::kValidProfileName, P::kGetLimits, P::kGetProfileScores, P::kSetProfileScores};
    for (const char* page : held) {
        SCOPED_TRACE(page);
        server.setReply(page, "never seen", 200, true);
        const size_t before = server.requestCount();
        open();
        // The count is compared first for a reason: in the first round the list may still be
        // empty, and back() on an empty vector is undefined.
        ASSERT_TRUE(tickUntil([&] { return server.requestCount() > before && server.received().back().page == page; }));
        tick();
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_TRUE(start->hasPendingRequest());
        click(dialog->getButton());
        EXPECT_TRUE(atMainMenu());
        EXPECT_FALSE(start->hasPendingRequest());
        // Seen from the server's end: dropping the request has to close the connection too, not
        // merely ignore its answer.
        EXPECT_TRUE(server.waitForClientClosed()) << "the transfer was stopped";
        server.clear(page);
        // Back to the state of a first opening for the next page.
        HighScoreLimits::deleteInstance();
    }
    // Opening again starts at the profile check.
    const size_t before = server.requestCount();
    open();
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    EXPECT_FALSE(showsError()) << dialogText();
    // before counts the requests of the rounds above, so as an index it points at the first
    // request of this opening.
    EXPECT_EQ(server.received()[before].page, P::kValidProfileName);
}

TEST_F(StartSequenceTest, AHangEndsInTheTimeOutAndCancelWorksMeanwhile) {
    setOnlineProfile("Ann", 5);
    server.setFault(P::kValidProfileName, Fault::Hang);
    open();
    ASSERT_TRUE(tickUntil([&] { return server.requestCount() > 0; }));
    // A few updates without an answer are still a normal wait and not an error.
    tick(5);
    EXPECT_FALSE(showsError());
    click(dialog->getButton());
    EXPECT_TRUE(atMainMenu());
    EXPECT_TRUE(server.waitForClientClosed());

    // Lowered for the test: the transfer's own time-out.
    HighScoreProtocol::setTimeouts(2000, 300);
    open();
    ASSERT_TRUE(tickUntil([&] { return showsError(); }));
    // A time-out gives the same code as a refused connection at this step.
    EXPECT_EQ(dialogText(), errorText(23));
}

TEST_F(StartSequenceTest, ClicksBehindTheDialogReachNothingButItsButton) {
    knownPlayer();
    // The held reply keeps the dialog up for as long as the clicks take. It is a good one, so the
    // sequence can finish after release().
    server.setReply(P::kValidProfileName, "valid", 200, true);
    open();
    ASSERT_TRUE(tickUntil([&] { return server.requestCount() > 0; }));
    auto* menu = screenAs<MainMenu>("mainmenu");
    // Where the menu's buttons are, and elsewhere on the shade.
    clickAt(400, 209);
    clickAt(10, 10);
    EXPECT_TRUE(start->isVisible());
    // Neither click may count as a press of the dialog's button, which would cancel the sequence.
    EXPECT_FALSE(dialog->getButtonPressed());
    EXPECT_FALSE(menu->isVisible());
    server.release();
    ASSERT_TRUE(tickUntil([&] { return tableOpened() || showsError(); }));
    EXPECT_FALSE(showsError()) << dialogText();
}

}  // namespace
