// A bug report's run of the real game: headless on the virtual clock, the
// same events give the same frames, byte for byte.
#include "support/TempDir.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The frames taken: a logo page fading in after a click, the main menu, and
// the options dialog its button opens.
const std::vector<int> kShotTicks = {128, 165, 199};
constexpr int kTicks = 200;

// Clicks and key presses, as TICK CODE VALUE X Y MODIFIERS: two clicks move
// past the logo pages (once loading has finished), keys are pressed on the
// main menu and a click on its "Options" button.
const char* const kEvents =
    "122 8 0 400 300 0\n"
    "125 5 0 400 300 0\n126 7 0 400 300 0\n"
    "130 5 0 400 300 0\n131 7 0 400 300 0\n"
    "140 11 32 0 0 0\n141 12 32 0 0 0\n"
    "150 8 0 300 350 0\n"
    "170 8 0 400 347 0\n171 5 0 400 347 0\n172 7 0 400 347 0\n"
    "185 11 79 0 0 0\n186 13 111 0 0 0\n187 12 79 0 0 0\n";

int runGame(const TempDir& dir, const std::string& name) {
    const std::string run = dir.str() + "/" + name;
    std::string cmd = std::string(NOMLIX_GAME_EXECUTABLE) + " --headless --virtual-clock --silent --user-dir " + run +
                      "/user --common-dir " + run + "/common --desktop-dir " + run + "/desktop --events " +
                      dir.str() + "/events.txt --ticks " + std::to_string(kTicks);
    for (int tick : kShotTicks)
        cmd += " --screenshot " + std::to_string(tick) + ":" + run + "-" + std::to_string(tick) + ".png";
    cmd += " >/dev/null 2>" + run + "-err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RepeatableRun, TheSameEventsGiveByteIdenticalScreenshots) {
    TempDir dir;
    dir.write("events.txt", kEvents);
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(runGame(dir, name), 0) << dir.read(std::string(name) + "-err.txt");
    }
    std::string previous;
    for (int tick : kShotTicks) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        const std::string shot = "-" + std::to_string(tick) + ".png";
        const std::string first = dir.read("first" + shot);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == dir.read("second" + shot));
        EXPECT_NE(first, previous) << "the game moved on between the frames";
        previous = first;
    }
}

}  // namespace
