// Runs of the real program through the online start: without a server
// setting the profile check fails at once and "ok" leads back to the main
// menu; with a data folder whose settings name the tests' score server, the
// four requests of a known player arrive in order.
#include "../front/ProgramRun.h"
#include "support/ScoreServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST(OnlineRun, TheSettingNamesTheServerAndTheFourRequestsArrive) {
    ScoreServer server;
    ASSERT_TRUE(server.listening());
    server.addProfile("Ann", 5);
    server.addLevel("lab2", "one");
    TempDir dir;
    knownPlayer(dir);
    // The data set, with settings of its own.
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() / "data");
    const fs::path shipped = NOMLIX_DATA_DIR;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path to = dir.path() / "data" / fs::relative(entry.path(), shipped);
        if (entry.is_directory()) fs::create_directories(to);
        else if (entry.path().filename() != "settings.cfg") fs::create_symlink(entry.path(), to);
    }
    dir.write("data/settings.cfg", "encryptionkey = N0mlixK1tKey\nscoreserver = " + server.baseUrl() + "\n");

    const GameResult run =
        runGame(dir, toHighScores(), kMenuTick + 300, shot(dir, kMenuTick + 290, "after"), "--data " + dir.str() + "/data");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> pages;
    for (const auto& r : server.received()) pages.push_back(r.page);
    EXPECT_EQ(pages, (std::vector<std::string>{"validprofilename.htm", "gethighscorelimits.htm",
                                               "getprofilescores.htm", "setprofilescores.htm"}));
    EXPECT_EQ(server.score("lab2", "one", 5), 35000) << "the player's time was uploaded";
    // The table's stand-in gave the main menu back.
    EXPECT_TRUE(mainMenuShown(Picture(dir.str() + "/after.png")));
    EXPECT_TRUE(fs::exists(dir.path() / "user" / "highscorelimits.xml"));
}

}  // namespace
