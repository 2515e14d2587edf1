// The online profile dialogs in the running game against the tests' score
// server: their layout, the name field's rules, ok and Enter, the replies
// of the create and the rename page with what each stores and where each
// leads, the taken-name label, the errors and the cancels.
#include "OnlineFixture.h"

#include "front/MainMenu.h"
#include "online/HighScoreChangeProfileWindow.h"
#include "online/HighScoreWindow.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextInput.h"
#include "zgui/ui/Transition.h"

#include <algorithm>

namespace {

using P = HighScoreProtocol;

// Drives the two dialogs through the game's own windows: a test opens one, types or clicks, waits
// in awaitReply, then looks at the dialog, the profile record, the saved files and the requests
// the server logged. The three window pointers are looked up in the running game and are not
// deleted here. One game and one server serve a whole test, so a test that loops over cases has to
// put the dialog away and reset the profile itself, and the request log keeps growing from case to
// case.
class OnlineProfileTest : public OnlineTest {
protected:
    void SetUp() override {
        // The base starts the game, and only then can its screens be looked up by name.
        OnlineTest::SetUp();
        toMainMenu();
        create = screenAs<HighScoreProfileWindow>("highscoreprofilewindow");
        rename = screenAs<HighScoreChangeProfileWindow>("highscorechangeprofilewindow");
        table = screenAs<HighScoreWindow>("highscorewindow");
        ASSERT_NE(create, nullptr);
        ASSERT_NE(rename, nullptr);
        ASSERT_NE(table, nullptr);
    }
    // As the start window opens the create dialog.
    void openCreate(const std::string& name) {
        ZGUI::Window* menu = screen("mainmenu");
        menu->setAlwaysActive(false);
        menu->setVisible(false);
        create->setAlwaysActive(true);
        create->initVars(name);
        create->setVisible(true);
        // The dialog takes keys from the update after it was opened, so a key sent without this
        // tick would be lost.
        tick();
    }
    // As the table's change-name button opens the rename dialog.
    void openRename() {
        ZGUI::Window* menu = screen("mainmenu");
        menu->setAlwaysActive(false);
        menu->setVisible(false);
        // The table is shown without initVars, so it sends no requests of its own and the rename
        // is the first one in the server's log.
        table->setAlwaysActive(true);
        table->setVisible(true);
        table->changePlayerNameAction();
        tick();
    }
    static bool showsConnectionError(OnlineProfileDialog* d) {
        // The connection dialog cycles its text while it waits for a reply; visible but standing
        // still means that it shows an error.
        ConnectHighScoreWindow* c = d->getConnectWindow();
        return c->isVisible() && !c->isCycling();
    }
    // Ticks until the dialog has read its reply, left, or shows an error.
    bool awaitReply(OnlineProfileDialog* d) {
        // A failed transfer leaves the request pending and the dialog open, so the error has to
        // end the wait as well. The condition is tested before the first tick: the key or click
        // that sends must already have made the request pending, or the wait ends at once. The
        // result is false only when the fixture's time guard runs out.
        return tickUntil([&] { return !d->isRequestPending() || !d->isVisible() || showsConnectionError(d); });
    }
    std::string field(OnlineProfileDialog* d) { return d->getNameInput()->getText(); }
    LevelProgressProfile* record() { return LevelProgress::instance()->getLevelProgressProfile(); }
    std::string fileOf(const char* kind) {
        // The name is built from the profile active at the time of the call: install hash, profile
        // hash, then the kind. The tests find the online name and id in the "pr" file.
        Profiles* profiles = Profiles::instance();
        return Options::instance()->getInstallHash() + profiles->hashProfileName(profiles->activeProfile) + kind +
               ".xml";
    }
    std::string connectText(OnlineProfileDialog* d) { return d->getConnectWindow()->getProgressText()->getText(); }
    static std::string text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }

    HighScoreProfileWindow* create = nullptr;
    HighScoreChangeProfileWindow* rename = nullptr;
    HighScoreWindow* table = nullptr;
};

// Both dialogs share one base type, so one loop checks them and the case table holds just what
// differs. The coordinates are screen pixels.
TEST_F(OnlineProfileTest, TheLayoutOfBothDialogs) {
    struct Case {
        OnlineProfileDialog* dialog;
        const char* name;
        int height;
        const char* prompt;
        int seed;
        bool gooAbove;
    } cases[] = {{create, "highscoreprofilewindow", 190, "enterprofilelabel", 4132, false},
                 {rename, "highscorechangeprofilewindow", 180, "changeprofilelabel", 7653, true}};
    // The rename dialog fills its field from the profile record, so the profile needs an online
    // name first.
    setOnlineProfile("Ann", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineProfileDialog* d = c.dialog;
        if (d == create) openCreate("Zed");
        else openRename();
        tick();
        EXPECT_EQ(d->getName(), c.name);
        EXPECT_EQ(d->getPixWidth(), 500);
        EXPECT_EQ(d->getPixHeight(), c.height);
        // Centred on (400, 300): the left edge is 150 for both, the top 300 - 95 = 205 for the
        // create dialog and 300 - 90 = 210 for the rename dialog.
        const int left = 400 - 250, top = 300 - c.height / 2;
        EXPECT_EQ(d->getLeft(), left);
        EXPECT_EQ(d->getTop(), top);
        // ok and cancel, 120 x 30, 125 from the sides, 20 above the bottom.
        ZGUI::TextButton* ok = d->getOkButton();
        ZGUI::TextButton* cancel = d->getCancelButton();
        EXPECT_EQ(ok->getPixWidth(), 120);
        // A text button is 36 pixels high whatever it is given.
        EXPECT_EQ(cancel->getPixWidth(), 120);
        EXPECT_EQ(ok->getLeft(), left + 125);
        // The bottom edge is checked since the buttons are higher than the 30 they are given: 205
        // + 190 - 20 = 375 for create, 210 + 180 - 20 = 370 for rename.
        EXPECT_EQ(ok->getBottom(), top + c.height - 20);
        EXPECT_EQ(cancel->getRight(), left + 500 - 125);
        EXPECT_EQ(cancel->getBottom(), top + c.height - 20);
        EXPECT_EQ(ok->getText(), text("ok"));
        EXPECT_EQ(cancel->getText(), text("cancel"));
        // The prompt 460 x 80 at the top, the field 250 x 30 and the label
        // on one line 90 below the top.
        EXPECT_EQ(d->getPrompt()->getPixWidth(), 460);
        EXPECT_EQ(d->getPrompt()->getPixHeight(), 80);
        EXPECT_EQ(d->getPrompt()->getTop(), top + 5);
        EXPECT_EQ(d->getPrompt()->getText(), text(c.prompt));
        ZGUI::TextInput* input = d->getNameInput();
        EXPECT_EQ(input->getPixWidth(), 250);
        EXPECT_EQ(input->getLeft(), left + 125);
        EXPECT_EQ(input->getTop(), top + 90);
        EXPECT_TRUE(input->isAlwaysActive());
        EXPECT_EQ(d->getAlreadyUsedLabel()->getText(), text("alreadyusedprofilelabel"));
        EXPECT_FALSE(d->getAlreadyUsedLabel()->isVisible());
        EXPECT_FALSE(d->getConnectWindow()->isVisible());

        // The goo blobs as the seed gives them, beneath every child or above
        // them all, the connection dialog included (the first child is the
        // top one).
        ZGUI::FancyWindow same(false, "");
        // Virtual coordinates are off so that the size below counts in real pixels, as the
        // dialog's own size was read. The window only provides the number of blobs to expect for
        // the seed; their places are not compared.
        same.setUseVirtCoordPos(false, false);
        same.setUseVirtCoordDim(false, false);
        same.setPixSize(500, c.height);
        same.randomizeGooGraphics(c.seed);
        const auto blobs = d->getGooGraphics();
        ASSERT_EQ(blobs.size(), same.getGooGraphics().size());
        ASSERT_FALSE(blobs.empty());
        const auto& children = d->getChildren();
        // Gives the position in the child list, where a smaller number lies nearer the top. A
        // window that is not a child gives the size of the list.
        const auto at = [&](ZGUI::Window* w) { return std::find(children.begin(), children.end(), w) - children.begin(); };
        for (ZGUI::Window* w : std::vector<ZGUI::Window*>{ok, cancel, d->getPrompt(), input, d->getAlreadyUsedLabel(),
                                                          d->getConnectWindow()})
            for (size_t i = 0; i < blobs.size(); ++i) {
                // Every blob is compared with every widget, so a single blob in between fails. In
                // the rename dialog all blobs come before the widgets in the list, in the create
                // dialog all come after them.
                if (c.gooAbove) EXPECT_LT(at(blobs[i]), at(w)) << i;
                else EXPECT_GT(at(blobs[i]), at(w)) << i;
            }
        // The connection dialog lies above the widgets.
        EXPECT_LT(at(d->getConnectWindow()), at(ok));
        EXPECT_LT(at(d->getConnectWindow()), at(input));
        // Put away before the next case, as both dialogs live in the same game.
        d->setAlwaysActive(false);
        d->setVisible(false);
    }
}

TEST_F(OnlineProfileTest, OkNeedsANameAndEnterWithoutOneDoesNothing) {
    openCreate("");
    EXPECT_FALSE(create->getOkButton()->isVisible());
    key(TEvent::kEnter);
    // One more update, so that a request wrongly started by Enter would have shown itself before
    // the checks.
    tick();
    EXPECT_FALSE(create->isRequestPending());
    EXPECT_FALSE(create->getConnectWindow()->isVisible());
    EXPECT_EQ(server.requestCount(), 0u);
    type("A");
    EXPECT_TRUE(create->getOkButton()->isVisible()) << "at the next update";
}

TEST_F(OnlineProfileTest, TheFieldTakesTwelveLettersDigitsOrSpaces) {
    openCreate("");
    type("Ab 1-_!<&\\.x");
    // "Ab 1" and the "x" are kept, five characters; the seven signs between them are dropped one
    // by one without ending the input.
    EXPECT_EQ(field(create), "Ab 1x");
    type("23456789012345");
    // Fourteen digits are typed onto five characters: the first seven, "2345678", fill the field
    // to twelve and the rest are ignored.
    EXPECT_EQ(field(create), "Ab 1x2345678") << "no 13th character";

    // A name longer than the limit is cut, the cursor at its end.
    openCreate("Fifteen Letter");
    // "Fifteen Letter" has 14 characters, so the last two go.
    EXPECT_EQ(field(create), "Fifteen Lett");
    EXPECT_EQ(create->getNameInput()->getCursor(), 12);
}

// A reply counts as success when it is "profileid:" followed by nothing but digits up to its end.
// No digits at all give id 0, while a sign, a trailing space, a character in front or a number one
// above the largest 32-bit int make the whole reply an error. The newline after "alreadyexists"
// also makes it an error. The id column is read only for the stored cases.
TEST_F(OnlineProfileTest, TheCreateRepliesAndWhatTheyStore) {
    struct Case {
        const char* reply;
        bool stored;
        int id;
    } cases[] = {
        {"profileid:4711", true, 4711},
        {"profileid:", true, 0},
        {"profileid:-5", false, 0},
        {"profileid:12 ", false, 0},
        {"xprofileid:12", false, 0},
        {"profileid:2147483648", false, 0},
        {"alreadyexists\n", false, 0},
        {"success", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Emptied for each case, so that a value found later was stored by this case and not left
        // by an earlier one.
        setOnlineProfile("", -1);
        server.setReply(P::kCreateProfileName, c.reply);
        openCreate("Zed");
        key(TEvent::kEnter);
        ASSERT_TRUE(awaitReply(create));
        if (c.stored) {
            EXPECT_EQ(record()->highScoreProfileId, c.id);
            EXPECT_EQ(record()->highScoreName, "Zed");
            EXPECT_FALSE(create->isVisible());
            EXPECT_FALSE(create->isAlwaysActive());
            // The start window resumed at the scores (and may be through
            // its steps in the same update).
            ASSERT_TRUE(tickUntil([&] { return table->isVisible() || start->isShowingError(); }));
            EXPECT_FALSE(start->isShowingError());
            std::vector<std::string> after;
            bool created = false;
            for (const auto& r : server.received()) {
                // The log holds the requests of the earlier cases too. Starting over at each
                // create request leaves the ones that followed the last create.
                if (r.page == P::kCreateProfileName) created = true, after.clear();
                else if (created) after.push_back(r.page);
            }
            // At least two, not exactly two: the table may already have sent its own requests by
            // now. The check does not end the test, so the test below guards the indexing.
            EXPECT_GE(after.size(), 2u);
            if (after.size() >= 2) {
                EXPECT_EQ(after[0], P::kGetProfileScores);
                EXPECT_EQ(after[1], P::kSetProfileScores);
            }
            // For the reply without digits this looks for an id of "0" in the file.
            EXPECT_NE(saved(fileOf("pr")).find("highscoreprofileid=\"" + std::to_string(c.id) + "\""),
                      std::string::npos);
            EXPECT_NE(saved(fileOf("pr")).find("highscorename=\"Zed\""), std::string::npos);
            EXPECT_TRUE(savedExists(fileOf("ea")));
            // Left visible, the table would end the next stored case's wait at once.
            table->setAlwaysActive(false);
            table->setVisible(false);
        } else {
            // An error leaves the record as it was and keeps the create dialog open beneath the
            // message; the start window must not resume.
            EXPECT_EQ(record()->highScoreProfileId, -1);
            EXPECT_EQ(record()->highScoreName, "");
            EXPECT_TRUE(create->isVisible());
            EXPECT_TRUE(showsConnectionError(create));
            EXPECT_EQ(connectText(create), text("connectionerror"));
            EXPECT_EQ(create->getConnectWindow()->getButton()->getText(), text("ok"));
            EXPECT_FALSE(start->isVisible());
        }
    }
    // The oldest request in the log, the one sent by the first case.
    EXPECT_EQ(server.received().front().body, "<request><profilename>Zed</profilename></request>");
}

TEST_F(OnlineProfileTest, ATakenNameShowsTheLabelUntilTheNextCharacter) {
    server.addProfile("Ann", 3);
    for (OnlineProfileDialog* d : std::vector<OnlineProfileDialog*>{create, rename}) {
        SCOPED_TRACE(d->getName());
        setOnlineProfile("Bob", 4);
        server.addProfile("Bob", 4);
        if (d == create) openCreate("Ann");
        else {
            openRename();
            // The field opens with the current name, and typing would add to it, so the text is
            // replaced.
            d->getNameInput()->setText("Ann");
        }
        key(TEvent::kEnter);
        ASSERT_TRUE(awaitReply(d));
        // A taken name is an answer, not a failure: the connection dialog closes and the field can
        // be used again.
        EXPECT_TRUE(d->getAlreadyUsedLabel()->isVisible());
        EXPECT_FALSE(d->getConnectWindow()->isVisible());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(record()->highScoreName, "Bob");
        // One character both hides the label and goes into the field behind "Ann".
        type("e");
        EXPECT_FALSE(d->getAlreadyUsedLabel()->isVisible());
        EXPECT_EQ(field(d), "Anne");
        d->setAlwaysActive(false);
        d->setVisible(false);
    }
}

TEST_F(OnlineProfileTest, AfterAnUnexpectedReplyEnterSendsAgainAfterAFailedTransferNothing) {
    // A reply that makes no sense still ends the request, so Enter may send again although the
    // error is showing. A failed transfer leaves the request pending, which blocks Enter and
    // cancel alike.
    server.setReply(P::kCreateProfileName, "maybe");
    openCreate("Zed");
    key(TEvent::kEnter);
    ASSERT_TRUE(awaitReply(create));
    ASSERT_TRUE(showsConnectionError(create));
    // Without the fixed reply the server answers from its own profiles, so the second try really
    // creates "Zed".
    server.clear(P::kCreateProfileName);
    key(TEvent::kEnter);
    EXPECT_TRUE(create->getConnectWindow()->isCycling()) << "waiting again";
    ASSERT_TRUE(awaitReply(create));
    // Entry 0 is the try answered with "maybe", entry 1 the repeat.
    EXPECT_EQ(server.received()[1].page, P::kCreateProfileName);
    EXPECT_EQ(record()->highScoreName, "Zed");
    EXPECT_EQ(record()->highScoreProfileId, server.profileId("Zed"));

    // A failed transfer: nothing but the connection dialog's button acts.
    ASSERT_TRUE(tickUntil([&] { return table->isVisible() || start->isShowingError(); }));
    // The success above led on to the table; it is put away and the profile emptied so that the
    // second half starts afresh.
    table->setAlwaysActive(false);
    table->setVisible(false);
    setOnlineProfile("", -1);
    server.setFault(P::kCreateProfileName, ScoreServer::Fault::Refuse);
    openCreate("Yan");
    key(TEvent::kEnter);
    ASSERT_TRUE(awaitReply(create));
    ASSERT_TRUE(showsConnectionError(create));
    auto creates = [&] {
        size_t n = 0;
        for (const auto& r : server.received()) n += r.page == P::kCreateProfileName ? 1 : 0;
        return n;
    };
    // Compared with the count from before, so it does not matter whether the refused transfer
    // itself is in the log.
    const size_t sent = creates();
    key(TEvent::kEnter);
    tick(3);
    EXPECT_EQ(creates(), sent);
    EXPECT_TRUE(showsConnectionError(create));
    create->cancelAction();
    EXPECT_TRUE(create->isAlwaysActive()) << "cancel does nothing while the request is pending";
    click(create->getConnectWindow()->getButton());
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(create->isVisible());
    EXPECT_EQ(record()->highScoreName, "");
}

TEST_F(OnlineProfileTest, TheConnectionDialogsCancelDropsTheRequestAndStoresNothing) {
    // The last argument holds the reply back until release, which keeps the request under way
    // while the test clicks.
    server.setReply(P::kCreateProfileName, "profileid:8", 200, true);
    openCreate("Zed");
    key(TEvent::kEnter);
    // The request has to have reached the server before the click, or there would be no transfer
    // to drop.
    ASSERT_TRUE(tickUntil([&] { return server.requestCount() > 0; }));
    click(create->getConnectWindow()->getButton());
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(create->isVisible());
    EXPECT_FALSE(create->isAlwaysActive());
    EXPECT_TRUE(server.waitForClientClosed()) << "the transfer was dropped";
    // Let go only after the cancel: if the request were still alive, the ticks below would store
    // id 8.
    server.release();
    tick(5);
    EXPECT_EQ(record()->highScoreProfileId, -1);
    EXPECT_EQ(record()->highScoreName, "");
}

TEST_F(OnlineProfileTest, OnSuccessTheNameSentIsStoredNotTheOneTypedMeanwhile) {
    server.setReply(P::kCreateProfileName, "profileid:8", 200, true);
    openCreate("Zed");
    key(TEvent::kEnter);
    ASSERT_TRUE(tickUntil([&] { return server.requestCount() > 0; }));
    // Typed while the reply is held back. The field becomes "Zedek", but the request went out with
    // "Zed", and that is the name to be stored with id 8.
    type("ek");
    EXPECT_EQ(field(create), "Zedek") << "the field stays usable";
    server.release();
    ASSERT_TRUE(awaitReply(create));
    EXPECT_EQ(record()->highScoreName, "Zed");
    EXPECT_EQ(record()->highScoreProfileId, 8);
}

TEST_F(OnlineProfileTest, TheCreateCancelSlidesOutAndFadesTheMainMenuIn) {
    openCreate("Zed");
    click(create->getCancelButton());
    EXPECT_FALSE(create->isAlwaysActive());
    // Read straight after the click, while the transition is still running; settle then lets it
    // finish.
    const ZGUI::Transition* out = create->getTransition();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getType(), ZGUI::transitionSlideTo);
    EXPECT_EQ(out->getType2(), ZGUI::transitionFadeOut);
    EXPECT_DOUBLE_EQ(out->getAngle(), 90.0);
    EXPECT_DOUBLE_EQ(out->getTotalTime(), 0.3);
    EXPECT_TRUE(screen("mainmenu")->isAlwaysActive()) << "at once";
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(create->isVisible());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(OnlineProfileTest, TheRenameStoresSavesAndReopensTheTable) {
    server.addProfile("Ann", 5);
    setOnlineProfile("Ann", 5);
    openRename();
    EXPECT_EQ(field(rename), "Ann");
    EXPECT_FALSE(table->isVisible());
    // Added behind the "Ann" already in the field.
    type("ie");
    key(TEvent::kEnter);
    ASSERT_TRUE(awaitReply(rename));
    EXPECT_EQ(record()->highScoreName, "Annie");
    EXPECT_EQ(record()->highScoreProfileId, 5);
    EXPECT_EQ(server.profileId("Annie"), 5);
    EXPECT_NE(saved(fileOf("pr")).find("highscorename=\"Annie\""), std::string::npos);
    EXPECT_FALSE(rename->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(table->isAlwaysActive());
    // The wait ended in the update that read the reply, so the table has just begun to ask again
    // and is not yet idle.
    EXPECT_NE(table->getRequestState(), HighScoreWindow::RequestState::idle) << "restarted";
    // The profile is named by its id; the old name is not sent.
    EXPECT_EQ(server.received().front().body,
              "<request><profileid>5</profileid><newprofilename>Annie</newprofilename></request>");
}

TEST_F(OnlineProfileTest, TheRenameRepliesBesideSuccess) {
    // Success is matched exactly: a trailing newline or a capital letter already makes it an
    // error, as does an empty reply.
    for (const char* reply : {"success\n", "Success", "failure", ""}) {
        SCOPED_TRACE(reply);
        setOnlineProfile("Ann", 5);
        server.setReply(P::kChangeProfileName, reply);
        openRename();
        type("e");
        key(TEvent::kEnter);
        ASSERT_TRUE(awaitReply(rename));
        EXPECT_TRUE(showsConnectionError(rename));
        EXPECT_EQ(connectText(rename), text("connectionerror"));
        EXPECT_EQ(record()->highScoreName, "Ann");
        // An error leaves the dialog open, so it is put away by hand before the next reply is
        // tried.
        rename->setAlwaysActive(false);
        rename->setVisible(false);
    }
}

TEST_F(OnlineProfileTest, TheRenameCancelShowsTheTableAsItWas) {
    setOnlineProfile("Ann", 5);
    // Fixed replies let the table load one known row without any profile or score on the server.
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores, "<highscores><s name=\"Ann\" score=\"1000\"/></highscores>");
    ZGUI::Window* menu = screen("mainmenu");
    menu->setAlwaysActive(false);
    menu->setVisible(false);
    table->setAlwaysActive(true);
    // Unlike openRename, this does load the table, as the test needs rows that can be seen to
    // survive the cancel.
    table->initVars();
    table->setVisible(true);
    ASSERT_TRUE(tickUntil([&] { return table->getRequestState() == HighScoreWindow::RequestState::idle || table->hasError(); }));
    // Taken once the table is idle, so any later request raises the count.
    const size_t asked = server.requestCount();
    click(table->getChangeNameButton());
    EXPECT_TRUE(rename->isVisible());
    EXPECT_FALSE(table->isVisible());
    click(rename->getCancelButton());
    EXPECT_FALSE(rename->isVisible());
    EXPECT_FALSE(rename->isAlwaysActive());
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(table->isAlwaysActive());
    // A few updates in which a reload would have left the idle state or sent a request.
    tick(3);
    EXPECT_EQ(table->getRequestState(), HighScoreWindow::RequestState::idle) << "not reloaded";
    EXPECT_EQ(server.requestCount(), asked);
    EXPECT_EQ(table->getRow(0).name, "Ann");
}

}  // namespace
