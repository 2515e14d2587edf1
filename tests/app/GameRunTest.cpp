// Runs of the real program, headless on the virtual clock: what a player
// sees first, what is saved when the window is closed, the developer
// console switching on the replay recording, and a data folder without the
// game's data.
#include "../front/ProgramRun.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// By this tick the main menu takes clicks when every logo page is skipped
// as soon as it shows: with today's data set it stands whole from about
// tick 110 (loading, the logo screens' own fade-in, the menu's). The margin
// is for a data set whose loading takes longer; the run checks the menu is
// there.
constexpr int kMenuTick = 240;

// Releases of the mouse button every other tick up to the tick: each skips
// the logo page then showing, and the main menu takes none of them.
std::string skipLogoPagesUntil(int tick) {
    std::string events;
    for (int t = 1; t < tick; t += 2) events += std::to_string(t) + " 7 0 10 10 0\n";
    return events;
}

// The first run turns high detail on in the options dialog; closing the
// window saves it with everything else. The second start must read it back:
// a start from defaults would write high detail off at its quit.
TEST(GameRun, ClosingTheWindowSavesTheStateAndTheNextStartKeepsIt) {
    TempDir dir;
    std::string events = skipLogoPagesUntil(kMenuTick - 20);
    events += clickAt(kMenuTick, 400, 349);       // options
    events += clickAt(kMenuTick + 50, 285, 155);  // high detail
    events += clickAt(kMenuTick + 60, 475, 467);  // ok
    events += closeWindow(kMenuTick + 110);
    GameResult run = runGame(dir, events, kMenuTick + 130,
                             "--screenshot " + std::to_string(kMenuTick - 1) + ":" + dir.str() + "/menu.png");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_TRUE(near(Picture(dir.str() + "/menu.png").at(150, 470), 121, 222, 130, 20))
        << "the main menu shows by tick " << kMenuTick;
    for (const char* file : {"options.xml", "84219p123.xml", "842190210365pr.xml", "842190210365ea.xml"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(dir.exists(std::string("user/") + file));
    }
    const std::string options = dir.read("user/options.xml");
    ASSERT_NE(options.find("highdetail=\"true\""), std::string::npos) << options;
    const std::string list = dir.read("user/84219p123.xml");

    run = runGame(dir, closeWindow(30), 200, "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(dir.read("user/options.xml"), options);
    EXPECT_EQ(dir.read("user/84219p123.xml"), list);
}

// One run: the loading screen's first step, then the developer console
// switching on the replay recording.
TEST(GameRun, TheLoadingScreenShowsItsBarAndTheDeveloperConsoleSwitchesOnTheReplayFile) {
    TempDir dir;
    // Typed once loading has finished (its steps take ticks, more as the
    // data set's always-needed pictures grow), while the logo screens show.
    std::string events = typed(150, "quimbar");
    events += "151 11 96 0 0 0\n151 12 96 0 0 0\n";  // back-quote opens the console
    events += typed(152, "setReplaySaving(true)");
    events += "152 11 13 0 0 0\n152 12 13 0 0 0\n";  // enter runs the line
    events += "155 8 0 120 130 0\n156 8 0 125 131 0\n";
    events += "170 3 0 0 0 0\n";
    const GameResult run = runGame(dir, events, 230,
                                   "--screenshot 1:" + dir.str() + "/loading.png --screenshot 160:" + dir.str() +
                                       "/console.png");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    {
        SCOPED_TRACE("the loading screen");
        const Picture shot(dir.str() + "/loading.png");
        // One step of 17: the light bar fills the first 44 of 748 pixels.
        EXPECT_TRUE(near(shot.at(30, 570), 216, 216, 255));
        EXPECT_TRUE(near(shot.at(68, 570), 216, 216, 255));
        EXPECT_TRUE(near(shot.at(72, 570), 114, 127, 140)) << "the frame shows beyond the filled part";
        EXPECT_TRUE(near(shot.at(774, 561), 114, 127, 140));
        EXPECT_TRUE(near(shot.at(400, 300), 0, 0, 0)) << "the rest is black";
        // The caption, in the frame's colour, somewhere in its line above the bar.
        int lit = 0;
        for (int x = 100; x < 700; ++x)
            for (int y = 525; y < 555; ++y) lit += near(shot.at(x, y), 114, 127, 140, 20) ? 1 : 0;
        EXPECT_GT(lit, 300);
    }

    // The console covers the top 300 pixels in a dark blue; probed beside
    // the title page, which shows on black behind it.
    const Picture shot(dir.str() + "/console.png");
    EXPECT_TRUE(near(shot.at(770, 250), 0, 0, 18, 3));
    EXPECT_TRUE(near(shot.at(770, 350), 0, 0, 0, 3));

    // Recording was switched on; while the logo screens show, nothing is
    // recorded: the file is its header alone, with an event count of 0.
    const std::string replay = dir.read("desktop/nomlixreplay");
    EXPECT_EQ(replay, std::string(8, '\0'));
}

TEST(GameRun, AnEmptyDataFolderStopsTheStartWithOneLineNamingIt) {
    TempDir dir;
    dir.write("data/readme.txt", "not the game's data");
    const std::string cmd = std::string(NOMLIX_GAME_EXECUTABLE) + " --headless --virtual-clock --silent --ticks 50 --data " +
                            dir.str() + "/data --user-dir " + dir.str() + "/user 2>" + dir.str() + "/err.txt";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = dir.read("err.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    for (const char* said : {"data folder", "/data'", "strings.xml", "imagemaps.xml", "ar.mvec", "sh.mvec", "--data"})
        EXPECT_NE(err.find(said), std::string::npos) << said << " in: " << err;
    EXPECT_NE(err.find(dir.str()), std::string::npos) << err;
    EXPECT_FALSE(dir.exists("user/options.xml")) << "nothing was saved";
}

}  // namespace
