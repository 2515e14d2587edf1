// Runs of the real program through the online start: without a server
// setting the profile check fails at once and "ok" leads back to the main
// menu; with a data folder whose settings name the tests' score server, the
// four requests of a known player arrive in order, and a new player names
// itself, sees its green row, opens the level choice and goes back.
#include "../front/ProgramRun.h"
#include "tools/scoreserver/ScoreServer.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// As in the game-run tests: the main menu takes clicks by this tick.
constexpr int kMenuTick = 240;
// The high-scores button, and the connection dialog's button.
constexpr int kHighScoresX = 400, kHighScoresY = 279;
constexpr int kDialogButtonX = 400, kDialogButtonY = 332;

bool mainMenuShown(const Picture& p) { return near(p.at(150, 470), 121, 222, 130, 20); }

// A user folder whose "Player 1" has the online name Ann and id 5.
void knownPlayer(const TempDir& dir) {
    dir.write("user/84219p123.xml", "<profiles active=\"Player 1\"><profile name=\"Player 1\"/></profiles>");
    dir.write("user/842190210365pr.xml",
              "<levelprogress highscoreprofileid=\"5\" highscorename=\"Ann\"><level name=\"lab2\" "
              "gameversion=\"8\" leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" completed=\"true\" "
              "time=\"35000\" tc=\"361474\"/></levelprogress>");
    dir.write("user/842190210365ea.xml", "<eatenentities/>");
}

std::string toHighScores() {
    std::string events;
    for (int t = 1; t < kMenuTick - 20; t += 2) events += std::to_string(t) + " 7 0 10 10 0\n";
    return events + clickAt(kMenuTick, kHighScoresX, kHighScoresY);
}

std::string shot(const TempDir& dir, int tick, const std::string& name) {
    return " --screenshot " + std::to_string(tick) + ":" + dir.str() + "/" + name + ".png";
}

TEST(OnlineRun, WithoutAServerTheCheckFailsAndOkLeadsBack) {
    TempDir dir;
    knownPlayer(dir);
    const std::string events = toHighScores() + clickAt(kMenuTick + 30, kDialogButtonX, kDialogButtonY);
    const GameResult run = runGame(dir, events, kMenuTick + 60,
                                   shot(dir, kMenuTick + 20, "error") + shot(dir, kMenuTick + 55, "back"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Picture error(dir.str() + "/error.png");
    ASSERT_TRUE(error.exists());
    EXPECT_FALSE(mainMenuShown(error));
    // Black around the dialog, the frame's teal rim down its left edge, and
    // its filling, which is not black.
    EXPECT_TRUE(near(error.at(100, 100), 0, 0, 0, 2));
    EXPECT_GT(error.count(222, 260, 232, 340, 58, 168, 138, 50), 5) << "the dialog's frame";
    EXPECT_FALSE(near(error.at(300, 360), 0, 0, 0, 20)) << "the dialog's filling";
    EXPECT_TRUE(mainMenuShown(Picture(dir.str() + "/back.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/user/highscorelimits.xml.bad"));
}

// The shipped data set linked into dir/data, with settings naming server.
void dataFolderFor(const TempDir& dir, const ScoreServer& server) {
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() / "data");
    const fs::path shipped = NOMLIX_DATA_DIR;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path to = dir.path() / "data" / fs::relative(entry.path(), shipped);
        if (entry.is_directory()) fs::create_directories(to);
        else if (entry.path().filename() != "settings.cfg") fs::create_symlink(entry.path(), to);
    }
    dir.write("data/settings.cfg", "encryptionkey = N0mlixK1tKey\nscoreserver = " + server.baseUrl() + "\n");
}

TEST(OnlineRun, TheSettingNamesTheServerAndTheFourRequestsArrive) {
    ScoreServer server;
    ASSERT_TRUE(server.listening());
    server.addProfile("Ann", 5);
    server.addLevel("lab2", "one");
    TempDir dir;
    knownPlayer(dir);
    dataFolderFor(dir, server);
    namespace fs = std::filesystem;

    const GameResult run =
        runGame(dir, toHighScores(), kMenuTick + 300, shot(dir, kMenuTick + 290, "after"), "--data " + dir.str() + "/data");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> pages;
    for (const auto& r : server.received()) pages.push_back(r.page);
    EXPECT_EQ(pages, (std::vector<std::string>{"validprofilename.htm", "gethighscorelimits.htm",
                                               "getprofilescores.htm", "setprofilescores.htm", "getlevelrank.htm",
                                               "getlevelscores.htm"}));
    EXPECT_EQ(server.score("lab2", "one", 5), 35000) << "the player's time was uploaded";
    // The table is shown.
    EXPECT_FALSE(mainMenuShown(Picture(dir.str() + "/after.png")));
    EXPECT_TRUE(fs::exists(dir.path() / "user" / "highscorelimits.xml"));
}

// The table's rows are 25 pixels high from y 130; the player's row has
// dark green text.
int greenPixelsInRow(const Picture& p, int row) {
    const int top = 130 + 25 * row;
    int n = 0;
    for (int x = 229; x < 420; ++x)
        for (int y = top; y < top + 25; ++y) {
            const uint32_t c = p.at(x, y);
            const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
            n += g > r + 40 && g > b + 40 ? 1 : 0;
        }
    return n;
}

TEST(OnlineRun, ANewPlayerNamesItselfAndSeesItsRow) {
    ScoreServer server;
    ASSERT_TRUE(server.listening());
    server.addProfile("Bo", 50);
    server.setScore("lab2", "one", 50, 35000);
    server.addLevel("lab3", "one");
    TempDir dir;
    // Player 1 without an online profile, with timed best times.
    dir.write("user/84219p123.xml", "<profiles active=\"Player 1\"><profile name=\"Player 1\"/></profiles>");
    dir.write("user/842190210365pr.xml",
              "<levelprogress><level name=\"lab2\" gameversion=\"8\" leveltype=\"timed\" numplayers=\"1\" "
              "deadly=\"false\" completed=\"true\" time=\"40000\" tc=\"387903\"/><level name=\"lab3\" "
              "gameversion=\"8\" leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" completed=\"true\" "
              "time=\"30000\" tc=\"335046\"/></levelprogress>");
    dir.write("user/842190210365ea.xml", "<eatenentities/>");
    dataFolderFor(dir, server);

    // Wide margins for the replies, which come in real time while the
    // virtual clock runs as fast as it can.
    const int m = kMenuTick;
    std::string events = toHighScores();
    events += typed(m + 20, "Cid") + keyPress(m + 22, 13);
    events += clickAt(m + 200, 400, 98);    // the level button
    events += clickAt(m + 250, 405, 482);   // the level choice's ok
    events += clickAt(m + 400, 525, 542);   // the table's ok
    const std::string shots = shot(dir, m + 10, "create") + shot(dir, m + 190, "table") +
                              shot(dir, m + 230, "choice") + shot(dir, m + 470, "back");
    const GameResult run = runGame(dir, events, m + 480, shots, "--data " + dir.str() + "/data");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const int id = server.profileId("Cid");
    ASSERT_GT(id, 0) << "the online profile was made";
    std::vector<std::string> pages, bodies;
    for (const auto& r : server.received()) {
        pages.push_back(r.page);
        bodies.push_back(r.body);
    }
    ASSERT_EQ(pages, (std::vector<std::string>{"createprofilename.htm", "getprofilescores.htm", "setprofilescores.htm",
                                               "getlevelrank.htm", "getlevelscores.htm", "getlevelrank.htm",
                                               "getlevelscores.htm"}));
    const std::string rank = "<request><profileid>" + std::to_string(id) +
                             "</profileid><levelname>lab2</levelname><leveltype>one</leveltype></request>";
    const std::string scores =
        "<request><startrank>1</startrank><endrank>16</endrank><levelname>lab2</levelname><leveltype>one</leveltype>"
        "</request>";
    EXPECT_EQ(bodies[0], "<request><profilename>Cid</profilename></request>");
    EXPECT_EQ(bodies[1], "<request><profileid>" + std::to_string(id) + "</profileid></request>");
    EXPECT_EQ(bodies[3], rank);
    EXPECT_EQ(bodies[4], scores);
    EXPECT_EQ(bodies[5], rank) << "ok in the level choice asks again";
    EXPECT_EQ(bodies[6], scores);
    EXPECT_EQ(server.score("lab2", "one", id), 40000);
    EXPECT_EQ(server.score("lab3", "one", id), 30000);
    // Saved with the profile.
    EXPECT_NE(dir.read("user/842190210365pr.xml").find("highscorename=\"Cid\""), std::string::npos);

    const Picture create(dir.str() + "/create.png");
    ASSERT_TRUE(create.exists());
    EXPECT_FALSE(mainMenuShown(create));
    const Picture table(dir.str() + "/table.png");
    EXPECT_EQ(greenPixelsInRow(table, 0), 0) << "Bo";
    EXPECT_GT(greenPixelsInRow(table, 1), 10) << "the player's row";
    EXPECT_EQ(greenPixelsInRow(table, 2), 0);
    EXPECT_FALSE(mainMenuShown(Picture(dir.str() + "/choice.png")));
    EXPECT_TRUE(mainMenuShown(Picture(dir.str() + "/back.png")));
}

}  // namespace
