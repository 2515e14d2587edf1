// The online table screen and its level choice in the running game against
// the tests' score server: the layout, the rank window, the rows read from
// the scores reply, the errors with their codes, paging, the drawing of the
// rows, ok, the level shown first, and the level choice dialog.
#include "OnlineFixture.h"

#include "front/MainMenu.h"
#include "online/HighScoreChangeLevelWindow.h"
#include "online/HighScoreLevels.h"
#include "online/HighScoreWindow.h"
#include "zgui/core/Functions.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/ListBox.h"
#include "zgui/ui/ListBoxItem.h"
#include "zgui/ui/Transition.h"

#include <algorithm>

namespace {

using P = HighScoreProtocol;
using Fault = ScoreServer::Fault;

// Each test starts at the main menu with the online table found in the running game and the online
// profile Ann, id 5. A test sets the server's replies or stores scores there, calls openTable,
// ticks the game with awaitIdle, then checks the table's rows, its state and the request bodies
// the server received. An opened table first asks for the rank, derives a window of ranks from the
// reply and only then asks for the scores of that window. Replies must therefore be set before the
// step that triggers the request, and rank and scores errors show in different request states.
class OnlineTableTest : public OnlineTest {
protected:
    // The base set-up and the walk to the main menu come first, because the table is looked up
    // among the screens of the running game. The assertion ends the set-up before a null table is
    // used to reach the level choice.
    void SetUp() override {
        OnlineTest::SetUp();
        toMainMenu();
        table = screenAs<HighScoreWindow>("highscorewindow");
        ASSERT_NE(table, nullptr);
        levels = table->getChangeLevelWindow();
        setOnlineProfile("Ann", 5);
    }
    // As the start window hands over.
    void openTable() {
        // Several tests call this again on a table that is already open: it starts over with a
        // fresh rank request, also after an error, so one game can run through a whole list of
        // replies.
        ZGUI::Window* menu = screen("mainmenu");
        menu->setAlwaysActive(false);
        menu->setVisible(false);
        table->setAlwaysActive(true);
        table->initVars();
        table->setVisible(true);
    }
    // Ticks until the table has nothing left to wait for. An error counts as finished too, since a
    // failed request leaves the state at awaitRank or awaitScores and idle would not come. A true
    // result therefore does not mean success, and callers check hasError() themselves.
    bool awaitIdle() {
        return tickUntil([&] { return (table->getRequestState() == HighScoreWindow::RequestState::idle && !table->isVisible()) ||
                                      (table->getRequestState() == HighScoreWindow::RequestState::idle && !table->getConnectWindow()->isVisible()) ||
                                      table->hasError(); });
    }
    // The bodies of the requests to a page, in order.
    std::vector<std::string> bodies(const char* page) {
        // Requests of earlier steps in the same test are in the list as well, so callers compare
        // its size with a count taken before, or look at the last entry.
        std::vector<std::string> out;
        for (const auto& r : server.received())
            if (r.page == page) out.push_back(r.body);
        return out;
    }
    // The body the game must send, character for character. The defaults are the level the table
    // shows before any start, so only the ranks need to be given for it.
    static std::string scoresBody(int start, int end, const std::string& level = "lab2",
                                  const std::string& type = "one") {
        return "<request><startrank>" + std::to_string(start) + "</startrank><endrank>" + std::to_string(end) +
               "</endrank><levelname>" + level + "</levelname><leveltype>" + type + "</leveltype></request>";
    }
    // A scores reply of n rows named P1, P2 ... with times 1000, 2000 ...
    static std::string rowsReply(int n) {
        // With n = 0 this is an empty but well-formed list, which the table accepts as no scores.
        std::string reply = "<highscores>";
        for (int i = 1; i <= n; ++i)
            reply += "<score name=\"P" + std::to_string(i) + "\" score=\"" + std::to_string(i * 1000) + "\"/>";
        return reply + "</highscores>";
    }
    std::string connectText() { return table->getConnectWindow()->getProgressText()->getText(); }

    // Both windows belong to the running game; the fixture only points at them and deletes
    // neither.
    HighScoreWindow* table = nullptr;
    HighScoreChangeLevelWindow* levels = nullptr;
};

TEST_F(OnlineTableTest, TheLayout) {
    openTable();
    tick();
    EXPECT_EQ(table->getPixWidth(), 390);
    EXPECT_EQ(table->getPixHeight(), 560);
    // The table is centred on a screen of 800 by 600: (800 - 390) / 2 = 205 and (600 - 560) / 2 =
    // 20.
    const int left = 205, top = 20;
    EXPECT_EQ(table->getLeft(), left);
    EXPECT_EQ(table->getTop(), top);
    EXPECT_EQ(table->getTitle(), ZGUI::StringTable::instance()->getString("highscoretitle"));
    // A second window of the same size and seed must get as many goo graphics as the table. Only
    // their number is compared, not their places.
    ZGUI::FancyWindow same(false, "");
    same.setUseVirtCoordPos(false, false);
    same.setUseVirtCoordDim(false, false);
    same.setPixSize(390, 560);
    same.randomizeGooGraphics(4363);
    EXPECT_EQ(table->getGooGraphics().size(), same.getGooGraphics().size());

    struct Text {
        ZGUI::TextButton* button;
        int width;
        int right;  // from the table's left; -1 centred
        int top;    // from the table's top; -1 from the bottom
    } texts[] = {{table->getOkButton(), 100, 390 - 20, -1},
                 {table->getChangeNameButton(), 150, 390 - 125, -1},
                 {table->getLevelButton(), 350, -1, 60}};
    // The ok button ends at x 205 + 370 = 575 and, being 100 wide, begins at 475. The change name
    // button ends at 205 + 265 = 470, which leaves a gap of 5 between them. Both end at y 560, 20
    // above the table's lower edge.
    for (const Text& t : texts) {
        SCOPED_TRACE(t.button->getText());
        EXPECT_EQ(t.button->getPixWidth(), t.width);
        EXPECT_EQ(t.button->getPixHeight(), 36);
        if (t.right >= 0) EXPECT_EQ(t.button->getRight(), left + t.right);
        else EXPECT_EQ(t.button->getLeft(), left + (390 - 350) / 2);
        if (t.top >= 0) EXPECT_EQ(t.button->getTop(), top + t.top);
        else EXPECT_EQ(t.button->getBottom(), top + 560 - 20);
    }
    EXPECT_EQ(table->getLevelButton()->getText(), HighScoreLevels::instance()->getLevel(0)->displayName);

    struct Arrow {
        ZGUI::GraphicButton* button;
        int top;
    } arrows[] = {{table->getTopButton(), 109}, {table->getUpButton(), 144}, {table->getDownButton(), 451}};
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.top);
        EXPECT_NE(a.button->getCurrentCell(), nullptr) << "its picture is in the data set";
        EXPECT_EQ(a.button->getTop(), top + a.top);
        EXPECT_EQ(a.button->getRight(), left + 390 - 20);
    }
    // Both dialogs lie above every button (the first child is the top one).
    const auto& children = table->getChildren();
    // Gives a window's index among the table's children, where a smaller index means nearer to the
    // front. A window that is not a child gets the number of children, one past the last index.
    const auto at = [&](ZGUI::Window* w) { return std::find(children.begin(), children.end(), w) - children.begin(); };
    EXPECT_LT(at(levels), at(table->getConnectWindow()));
    EXPECT_LT(at(table->getConnectWindow()), at(table->getDownButton()));
    EXPECT_LT(at(table->getConnectWindow()), at(table->getOkButton()));
}

TEST_F(OnlineTableTest, TheRankReplyGivesTheWindowOfRanksAsked) {
    // A good rank is put in the eighth row: 100 gives 100 - 7 = 93. Rank 1 would give -6 and is
    // raised to 1, 200000 is held at 100000, and a reply without a number starts at 1. Error 10 is
    // for replies that contain "rank:" but do not read as a whole, such as one with a leading
    // space, a trailing letter or a number too large for 32 bits. Error 11 is for those without
    // that text, and the match minds upper and lower case.
    struct Case {
        const char* reply;
        int start;  // 0: an error
        int code;
    } cases[] = {
        {"rank:1", 1, 0},          {"rank:100", 93, 0},  {"rank:200000", 100000, 0}, {"rank:", 1, 0},
        {"norank", 1, 0},          {" rank:5", 0, 10},   {"rank:5x", 0, 10},         {"norank:", 0, 10},
        {"rank:99999999999", 0, 10}, {"Rank:5", 0, 11}, {"", 0, 11},
    };
    server.setReply(P::kGetLevelScores, "<highscores></highscores>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server.setReply(P::kGetLevelRank, c.reply);
        // Counted before the table opens, so that the one request of a good rank, or none after a
        // bad one, can be told from those of the cases before.
        const size_t before = bodies(P::kGetLevelScores).size();
        openTable();
        ASSERT_TRUE(awaitIdle());
        if (c.start > 0) {
            ASSERT_FALSE(table->hasError()) << connectText();
            EXPECT_EQ(table->getStartRank(), c.start);
            EXPECT_EQ(table->getEndRank(), c.start + 15);
            ASSERT_EQ(bodies(P::kGetLevelScores).size(), before + 1);
            EXPECT_EQ(bodies(P::kGetLevelScores).back(), scoresBody(c.start, c.start + 15));
            // Rows carry their rank even though the scores reply is empty here: ranks come from
            // the window asked for, not from the reply.
            for (int i = 0; i < 15; ++i) EXPECT_EQ(table->getRow(i).rank, c.start + i);
            EXPECT_FALSE(table->getConnectWindow()->isVisible());
        } else {
            EXPECT_TRUE(table->hasError());
            // The state stays at the request that failed, which shows that the scores were not
            // reached.
            EXPECT_EQ(table->getRequestState(), HighScoreWindow::RequestState::awaitRank);
            EXPECT_EQ(connectText(), errorText(c.code));
            EXPECT_EQ(bodies(P::kGetLevelScores).size(), before) << "no rows asked for";
        }
    }
    EXPECT_EQ(bodies(P::kGetLevelRank).front(),
              "<request><profileid>5</profileid><levelname>lab2</levelname><leveltype>one</leveltype></request>");
}

// No reply is set here, so the rank and the rows come from the scores stored on the server, and
// both ends must agree on the order.
TEST_F(OnlineTableTest, ThePlayerIsEighthFromTheTop) {
    // The times rise by 10 from 10010 for P1 to 11200 for P120, so P1 is the fastest and Pn has
    // rank n until Ann is added.
    for (int i = 1; i <= 120; ++i) {
        server.addProfile("P" + std::to_string(i), 100 + i);
        server.setScore("lab2", "one", 100 + i, 10000 + i * 10);
    }
    server.addProfile("Ann", 5);
    // The time is 10995, between P99 with 10990 and P100 with 11000. That makes Ann number 100 and
    // moves P100 and those after it down by one.
    server.setScore("lab2", "one", 5, 10000 + 99 * 10 + 5);  // rank 100
    openTable();
    ASSERT_TRUE(awaitIdle());
    ASSERT_FALSE(table->hasError());
    // The window starts at 100 - 7 = 93, so row 7 holds rank 93 + 7 = 100 and row 0 still holds
    // P93.
    EXPECT_EQ(table->getRow(7).rank, 100);
    EXPECT_EQ(table->getRow(7).name, "Ann");
    EXPECT_EQ(table->getRow(0).name, "P93");
}

TEST_F(OnlineTableTest, TheScoresReplyFillsTheRows) {
    // Rows past the fifteenth are dropped, so 20 scores fill 15. The last case shows that the
    // names of the root and its children do not matter: every child takes a row, even without a
    // name or a readable time, as long as the plain highscores opening tag stands somewhere in the
    // text, here in a comment.
    struct Case {
        std::string reply;
        int filled;
    } cases[] = {{rowsReply(3), 3}, {rowsReply(20), 15}, {rowsReply(0), 0},
                 {"<list><a name=\"X\"/><b name=\"Y\" score=\"abc\"/><c score=\"61234\"/></list><!--<highscores>-->", 3}};
    server.setReply(P::kGetLevelRank, "rank:3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Rows of an earlier reply are cleared.
        server.setReply(P::kGetLevelScores, rowsReply(15));
        openTable();
        ASSERT_TRUE(awaitIdle());
        server.setReply(P::kGetLevelScores, c.reply);
        openTable();
        ASSERT_TRUE(awaitIdle());
        ASSERT_FALSE(table->hasError()) << connectText();
        for (int i = 0; i < 15; ++i) {
            // Rank 3 would start the window at -4, so it starts at 1 and row i has rank 1 + i.
            EXPECT_EQ(table->getRow(i).rank, 1 + i);
            if (i >= c.filled) {
                EXPECT_EQ(table->getRow(i).name, "") << i;
                EXPECT_EQ(table->getRow(i).score, 0) << i;
                // A row the reply left empty shows its rank alone, no time.
                EXPECT_FALSE(table->getRow(i).hasScore) << i;
                EXPECT_EQ(HighScoreWindow::rowTimeText(table->getRow(i)), "") << i;
            }
        }
        if (c.filled == 15) {
            EXPECT_EQ(table->getRow(14).name, "P15");
            EXPECT_EQ(table->getRow(14).score, 15000);
        }
    }
    // Missing names and unreadable times read as none, not the row before's.
    EXPECT_EQ(table->getRow(0).name, "X");
    // These checks read the rows left by the last case of the array, so that case has to stay
    // last.
    EXPECT_EQ(table->getRow(0).score, 0);
    EXPECT_EQ(table->getRow(1).score, 0);
    EXPECT_EQ(HighScoreWindow::rowTimeText(table->getRow(0)), "");
    EXPECT_EQ(HighScoreWindow::rowTimeText(table->getRow(1)), "");
    EXPECT_EQ(table->getRow(2).name, "");
    EXPECT_EQ(table->getRow(2).score, 61234);
    // 61234 thousandths of a second are 1 minute, 1 second and 23 hundredths.
    EXPECT_EQ(HighScoreWindow::rowTimeText(table->getRow(2)), "1:01.23");
}

TEST_F(OnlineTableTest, ScoresRepliesThatAreErrors) {
    // Two different checks show here. Error 14 means that the exact highscores opening tag is
    // absent, which an attribute inside it is enough to cause. Error 13 means that the tag is
    // there but the text does not parse as XML, either because of stray characters or because the
    // element is never closed.
    struct Case {
        const char* reply;
        int code;
    } cases[] = {{"<highscores a=\"1\"><s name=\"X\" score=\"1\"/></highscores>", 14},
                 {"Server error near <highscores> and more: & <", 13},
                 {"<highscores>", 13},
                 {"success", 14}};
    server.setReply(P::kGetLevelRank, "norank");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server.setReply(P::kGetLevelScores, c.reply);
        openTable();
        ASSERT_TRUE(awaitIdle());
        EXPECT_TRUE(table->hasError());
        EXPECT_EQ(table->getRequestState(), HighScoreWindow::RequestState::awaitScores);
        EXPECT_EQ(connectText(), errorText(c.code));
        EXPECT_EQ(table->getConnectWindow()->getButton()->getText(),
                  ZGUI::StringTable::instance()->getString("ok"));
    }
}

TEST_F(OnlineTableTest, FailedTransfersAndTheConnectionDialogsButton) {
    struct Case {
        const char* page;
        int code;
    } cases[] = {{P::kGetLevelRank, 12}, {P::kGetLevelScores, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The rank page needs a usable reply for the second case, because the scores are asked for
        // only after the rank has been answered.
        server.setReply(P::kGetLevelRank, "norank");
        server.setFault(c.page, Fault::Refuse);
        openTable();
        ASSERT_TRUE(awaitIdle());
        EXPECT_TRUE(table->hasError());
        EXPECT_EQ(connectText(), errorText(c.code));
        // The dialog's button leaves the table at once: the checks right after the click find it
        // hidden and the menu back, with no fade to wait for.
        click(table->getConnectWindow()->getButton());
        EXPECT_FALSE(table->isVisible());
        EXPECT_FALSE(table->isAlwaysActive());
        EXPECT_TRUE(isShownAndActive("mainmenu"));
        server.clear(c.page);
    }
    // Cancel while a reply is awaited.
    server.setReply(P::kGetLevelRank, "norank", 200, true);
    openTable();
    ASSERT_TRUE(tickUntil([&] { return server.requestCount() >= 3; }));
    click(table->getConnectWindow()->getButton());
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    // Checked while the server still holds its reply back, so it must be the cancel that ended the
    // connection and not a finished transfer.
    EXPECT_TRUE(server.waitForClientClosed());
    server.release();
}

TEST_F(OnlineTableTest, PagingOnlyWhenIdleAndWithoutError) {
    server.setReply(P::kGetLevelRank, "rank:30");
    server.setReply(P::kGetLevelScores, rowsReply(15));
    openTable();
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(table->getStartRank(), 23);
    // Each page moves by 15 from the start of 23: down to 38, up to 23 and then 8. The next step
    // up would be -7 and stops at 1, and another one stays there.
    struct Step {
        ZGUI::GraphicButton* button;
        int start;
    } steps[] = {{table->getDownButton(), 38}, {table->getUpButton(), 23}, {table->getUpButton(), 8},
                 {table->getUpButton(), 1},    {table->getUpButton(), 1},  {table->getDownButton(), 16},
                 {table->getTopButton(), 1}};
    for (const Step& s : steps) {
        const size_t ranks = bodies(P::kGetLevelRank).size();
        click(s.button);
        ASSERT_TRUE(awaitIdle());
        EXPECT_EQ(table->getStartRank(), s.start);
        EXPECT_EQ(bodies(P::kGetLevelScores).back(), scoresBody(s.start, s.start + 15));
        EXPECT_EQ(bodies(P::kGetLevelRank).size(), ranks) << "the rank is not asked again";
        EXPECT_EQ(table->getRow(0).rank, s.start);
    }
    // 10000010 is past the last start allowed and becomes 10000000. This limit for paging is
    // higher than the 100000 that holds for a window made from a rank reply.
    EXPECT_EQ(HighScoreWindow::pageStart(9999995 + 15), 10000000);
    // 1 - 15 = -14 is raised to 1, as there is no rank before the first.
    EXPECT_EQ(HighScoreWindow::pageStart(1 - 15), 1);

    // While a request runs, nothing.
    server.setReply(P::kGetLevelScores, rowsReply(15), 200, true);
    const size_t before = bodies(P::kGetLevelScores).size();
    table->goDownAction();
    tick();
    // The table is at 1 after the steps above. Its start moves to 16 as soon as the page is asked
    // for, before any reply has come.
    ASSERT_EQ(table->getRequestState(), HighScoreWindow::RequestState::awaitScores);
    // The request reaches the server on its thread while the game ticks:
    // counted once it has arrived, however quick the ticks.
    ASSERT_TRUE(tickUntil([&] { return bodies(P::kGetLevelScores).size() == before + 1; }));
    const size_t asked = before + 1;
    // The actions are called directly instead of clicking, so the table itself must refuse them,
    // whatever dialog lies over its buttons.
    table->goDownAction();
    table->goToTopAction();
    table->goUpAction();
    // A page down let through would have given 31, and a page up or a jump to the top would have
    // given 1.
    EXPECT_EQ(table->getStartRank(), 16);
    server.release();
    ASSERT_TRUE(awaitIdle());
    // Looked at after the held reply has arrived, to show that the refused actions were not kept
    // and sent later.
    EXPECT_EQ(bodies(P::kGetLevelScores).size(), asked);

    // After an error, nothing.
    server.setReply(P::kGetLevelScores, "nothing");
    table->goDownAction();
    ASSERT_TRUE(awaitIdle());
    ASSERT_TRUE(table->hasError());
    // Read after the failure, because the page down that failed has already moved the start.
    const int start = table->getStartRank();
    table->goDownAction();
    table->goToTopAction();
    tick(2);
    EXPECT_EQ(table->getStartRank(), start);
}

TEST_F(OnlineTableTest, StripesAndTheGreenRowsOfThePlayer) {
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores,
                    "<highscores><s name=\"Ann\" score=\"1\"/><s name=\"ann\" score=\"2\"/><s name=\"Ann \" "
                    "score=\"3\"/><s name=\"Ann\" score=\"4\"/></highscores>");
    openTable();
    ASSERT_TRUE(awaitIdle());
    // The mouse rests outside the table, which covers x 205 to 595 and y 20 to 580, so that
    // nothing in it is drawn as hovered.
    moveTo(5, 595);
    tick(2);
    // Green text only in the rows named exactly as the online name.
    int width = 0;
    const std::vector<uint32_t> pixels = platform.pixels(&width);
    // Counts green pixels in the name part of a row. Rows begin 110 below the table's top and are
    // 25 high, so row 3 covers y 205 to 229.
    auto greenIn = [&](int row) {
        int n = 0;
        const int top = 20 + 110 + 25 * row;
        for (int y = top; y < top + 25; ++y)
            for (int x = 205 + 24; x < 205 + 200; ++x) {
                const uint32_t p = pixels[size_t(y * width + x)];
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                // Grey and white have equal channels and so never count. The margin of 40 also
                // leaves out edges that are only slightly tinted.
                if (g > r + 40 && g > b + 40) ++n;
            }
        return n;
    };
    EXPECT_GT(greenIn(0), 0);
    EXPECT_EQ(greenIn(1), 0);
    EXPECT_EQ(greenIn(2), 0);
    EXPECT_GT(greenIn(3), 0);
    EXPECT_EQ(greenIn(4), 0) << "an empty row is not the player's";

    // Stripes: grey for the first row and every second after it.
    const std::vector<TDrawRecord> frame = tickRecorded();
    int grey = 0, white = 0;
    // Finds the stripes by their shape: untextured triangles whose bounds run from x 226 to 529
    // and are 25 high. Everything else in the frame is passed over.
    for (const TDrawRecord& r : frame) {
        if (r.kind != TDrawRecord::kTriangles || r.vertices.empty() || r.texture) continue;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const auto& v : r.vertices) {
            minX = std::min(minX, v.pos.x), minY = std::min(minY, v.pos.y);
            maxX = std::max(maxX, v.pos.x), maxY = std::max(maxY, v.pos.y);
        }
        if (int(minX) != 205 + 21 || int(maxX) != 205 + 324 || int(maxY - minY) != 25) continue;
        // A stripe whose top is at y 155 gives (155 - 130) / 25 = 1, the second row.
        const int row = (int(minY) - 20 - 110) / 25;
        const TColor32 c = r.vertices[0].color;
        EXPECT_NEAR(c.Alpha() / 255.0, 0.3, 0.01) << row;
        if (c.Red() == 204) {
            ++grey;
            EXPECT_EQ(row % 2, 0) << row;
        } else {
            ++white;
            EXPECT_EQ(c.Red(), 255) << row;
            EXPECT_EQ(row % 2, 1) << row;
        }
    }
    // All 15 rows have a stripe although only four hold a score: the even rows 0 to 14 make 8 and
    // the odd ones 7.
    EXPECT_EQ(grey, 8);
    EXPECT_EQ(white, 7);
}

// A name as long as a reply may be (a megabyte): cut with "..." to what
// fits between its rank and its time, once, so that no frame lays it out.
TEST_F(OnlineTableTest, ALongNameIsCutToItsRow) {
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores, "<highscores><s name=\"" + std::string(1000000, 'W') +
                                            "\" score=\"1000\"/><s name=\"P2\" score=\"2000\"/></highscores>");
    openTable();
    ASSERT_TRUE(awaitIdle());
    const std::string shown = table->getRow(0).shownName;
    EXPECT_EQ(table->getRow(0).name.size(), 1000000u) << "kept whole to compare with the player's";
    // Three dots alone would not do; at least one letter of the name must be left before them.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    ASSERT_NE(font, nullptr);
    // What is left for the rank and the name together: the span from 24 to 319, less the width of
    // a full time and a gap of 8.
    const int nameRoom = 319 - 24 - font->getStringWidth("00:00.00") - 8;
    EXPECT_LE(font->getStringWidth("1. " + shown), nameRoom);
    // The space left over must be less than about two letters W, so a name cut far too early fails
    // as well.
    EXPECT_GT(font->getStringWidth("1. " + shown + "W"), nameRoom - font->getStringWidth("W")) << "cut no shorter";
    EXPECT_EQ(table->getRow(1).shownName, "P2");
    // A frame draws a few glyphs per row, not a million.
    size_t vertices = 0;
    // A million letters with several vertices each would pass this limit many times over.
    for (const TDrawRecord& r : tickRecorded()) vertices += r.vertices.size();
    EXPECT_LT(vertices, 100000u);
}

TEST_F(OnlineTableTest, NamesAreDrawnAsPlainText) {
    // The opening angle bracket and the backslash each get a backslash before them, while the
    // closing bracket and the ampersand stay as they are. The trailing backslash matters because,
    // left alone, it could take the character after it as escaped.
    EXPECT_EQ(HighScoreWindow::plainText("<b>Ann\\"), "\\<b>Ann\\\\");
    EXPECT_EQ(HighScoreWindow::plainText("Ann & Bo"), "Ann & Bo");
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores,
                    "<highscores><s name=\"&lt;font size=900&gt;\\\" score=\"1\"/></highscores>");
    openTable();
    ASSERT_TRUE(awaitIdle());
    // The row keeps the name as decoded from the XML, without added backslashes. Escaping is for
    // drawing only, as the stored name is what gets compared with the player's.
    EXPECT_EQ(table->getRow(0).name, "<font size=900>\\");
    tick(3);  // drawn without harm
}

TEST_F(OnlineTableTest, OkFadesToTheMainMenu) {
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores, rowsReply(2));
    openTable();
    ASSERT_TRUE(awaitIdle());
    click(table->getOkButton());
    // Control passes to the menu at the click, while the table is still fading. Only after
    // settle() is the table hidden, so the two are checked apart.
    EXPECT_FALSE(table->isAlwaysActive());
    EXPECT_TRUE(screen("mainmenu")->isAlwaysActive());
    const ZGUI::Transition* out = table->getTransition();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getType(), ZGUI::transitionFadeOut);
    EXPECT_DOUBLE_EQ(out->getTotalTime(), 0.3);
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(table->isVisible());
}

TEST_F(OnlineTableTest, TheLevelShownFirstIsTheOneStartedLast) {
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores, rowsReply(1));
    HighScoreLevels* list = HighScoreLevels::instance();
    EXPECT_EQ(table->getSelectedLevel(), 0) << "before any start";
    // The level's name, number of players and deadly flag together pick one entry of the list; the
    // request below names this one as lab4 with the type one_deadly.
    table->setSelectedLevel("lab4", 1, true);
    const int deadlyLab4 = list->findLevelIndex("lab4", 1, true);
    EXPECT_EQ(table->getSelectedLevel(), deadlyLab4);
    // A start outside the list keeps the level.
    table->setSelectedLevel("nosuchlevel", 1, false);
    EXPECT_EQ(table->getSelectedLevel(), deadlyLab4);
    // The name of the last start is recorded even when the list has no such level, so it can
    // differ from the level shown.
    EXPECT_EQ(table->getLastStartedLevelName(), "nosuchlevel");
    openTable();
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(bodies(P::kGetLevelRank).back(),
              "<request><profileid>5</profileid><levelname>lab4</levelname><leveltype>one_deadly</leveltype></request>");
    EXPECT_EQ(table->getLevelButton()->getText(), list->getLevel(deadlyLab4)->displayName);

    // A level chosen here stays until the next start.
    click(table->getLevelButton());
    levels->getListBox()->setSelected(5);
    click(levels->getOkButton());
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(table->getSelectedLevel(), 5);
    // Preparing the table again must not bring back the level started last; only a new start
    // replaces the choice made here.
    table->initVars();
    EXPECT_EQ(table->getSelectedLevel(), 5);
    table->setSelectedLevel("lab2", 2, false);
    EXPECT_EQ(table->getSelectedLevel(), list->findLevelIndex("lab2", 2, false));
}

TEST_F(OnlineTableTest, TheLevelChoiceLayoutAndList) {
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores, rowsReply(1));
    openTable();
    ASSERT_TRUE(awaitIdle());
    click(table->getLevelButton());
    ASSERT_TRUE(levels->isVisible());
    EXPECT_EQ(levels->getName(), "highscorechangelevelwindow");
    EXPECT_EQ(levels->getTitle(), ZGUI::StringTable::instance()->getString("changeleveltitle"));
    EXPECT_EQ(levels->getPixWidth(), 310);
    EXPECT_EQ(levels->getPixHeight(), 440);
    // Centred like the table: half of 310 by 440 taken from the screen's middle at 400, 300.
    const int left = 400 - 155, top = 300 - 220;
    EXPECT_EQ(levels->getLeft(), left);
    EXPECT_EQ(levels->getTop(), top);
    ZGUI::FancyWindow same(false, "");
    same.setUseVirtCoordPos(false, false);
    same.setUseVirtCoordDim(false, false);
    same.setPixSize(310, 440);
    same.randomizeGooGraphics(4508);
    EXPECT_EQ(levels->getGooGraphics().size(), same.getGooGraphics().size());
    EXPECT_EQ(levels->getOkButton()->getRight(), left + 310 - 125);
    EXPECT_EQ(levels->getCancelButton()->getRight(), left + 310 - 20);
    EXPECT_EQ(levels->getOkButton()->getBottom(), top + 440 - 20);
    EXPECT_EQ(levels->getOkButton()->getPixWidth(), 100);
    ZGUI::ListBox* list = levels->getListBox();
    EXPECT_EQ(list->getPixWidth(), 269);
    EXPECT_EQ(list->getPixHeight(), 299);
    EXPECT_EQ(list->getLeft(), left + 20 + 1);
    EXPECT_EQ(list->getTop(), top + 60 + 1);

    HighScoreLevels* entries = HighScoreLevels::instance();
    ASSERT_EQ(entries->getNumLevels(), 192);
    for (int i = 0; i < 192; ++i) {
        ASSERT_NE(list->getItem(i), nullptr) << i;
        EXPECT_EQ(list->getItem(i)->getText(0), entries->getLevel(i)->displayName) << i;
    }
    // Nothing follows the last level, so the list holds exactly one item for each entry and in the
    // same order.
    EXPECT_EQ(list->getItem(192), nullptr);

    // It takes every press: the table's buttons behind it do nothing.
    EXPECT_TRUE(levels->contains(0, 0));
    EXPECT_TRUE(levels->contains(799, 599));
    const int start = table->getStartRank();
    // The click goes to the place of the table's down button. Had it got through, the start would
    // have moved from 1 to 16.
    click(table->getDownButton());
    EXPECT_EQ(table->getStartRank(), start);
    EXPECT_TRUE(levels->isVisible());
}

TEST_F(OnlineTableTest, TheLevelChoiceOpensAtTheTablesLevelCancelKeepsItOkRestarts) {
    server.setReply(P::kGetLevelRank, "norank");
    server.setReply(P::kGetLevelScores, rowsReply(1));
    const int lab2Two = HighScoreLevels::instance()->findLevelIndex("lab2", 2, false);
    table->setSelectedLevel("lab2", 2, false);
    openTable();
    ASSERT_TRUE(awaitIdle());
    ZGUI::ListBox* list = levels->getListBox();

    click(table->getLevelButton());
    EXPECT_EQ(levels->getSelectedLevelIndex(), lab2Two);
    tick();
    // Scrolled into view.
    const int row = list->getRowHeight();
    // The row height is a divisor further down, so zero has to end the test here.
    ASSERT_GT(row, 0);
    EXPECT_LE(list->getContentY(), row * lab2Two);
    // Together with the check above, this puts the whole row inside the 299 visible pixels, give
    // or take 2. With rows 20 high and index 30, for example, the row covers 600 to 620 and the
    // content may start anywhere from 319 to 600.
    EXPECT_GE(list->getContentY() + 299, row * (lab2Two + 1) - 2);

    // Moving the selection alone changes nothing outside.
    const size_t asked = server.requestCount();
    // The index of the row at the list's upper edge. The click selects it and the arrow key then
    // moves one further.
    const int firstShown = list->getContentY() / row;
    clickAt(list->getLeft() + 40, list->getTop() + row / 2);
    key(TEvent::kDown);
    EXPECT_EQ(levels->getSelectedLevelIndex(), firstShown + 1) << "by mouse, then by the arrow key";
    EXPECT_EQ(table->getSelectedLevel(), lab2Two);
    EXPECT_EQ(server.requestCount(), asked);

    click(levels->getCancelButton());
    EXPECT_FALSE(levels->isVisible());
    EXPECT_EQ(table->getSelectedLevel(), lab2Two);
    EXPECT_EQ(server.requestCount(), asked);

    // Ok with the same level asks for the rank again.
    click(table->getLevelButton());
    // The dialog opens at the table's level again, not at the row that was selected when it was
    // cancelled.
    EXPECT_EQ(levels->getSelectedLevelIndex(), lab2Two);
    EXPECT_FALSE(levels->getOkClicked());
    click(levels->getOkButton());
    EXPECT_FALSE(levels->isVisible());
    ASSERT_TRUE(awaitIdle());
    // One request from opening the table and one from ok; the cancel in between sent none.
    EXPECT_EQ(bodies(P::kGetLevelRank).size(), 2u);
    EXPECT_EQ(table->getSelectedLevel(), lab2Two);

    // Nothing ever selected: ok keeps the table's level.
    levels->getListBox()->setMustBeSelected(false);
    levels->getListBox()->setSelected(-1);
    // Opens the dialog with no level chosen. The -1 must not reach the table when ok is released,
    // as it is no index into the list.
    levels->initVars(-1);
    levels->setVisible(true);
    levels->buttonReleased(levels->getOkButton());
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(table->getSelectedLevel(), lab2Two);
}

}  // namespace
