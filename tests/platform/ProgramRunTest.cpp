// Runs of real programs: the kit's demo and the game itself, headless.
#include "support/TempDir.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

int run(const std::string& command) {
    // std::system returns a wait status, not an exit code, so it has to be unpacked. An ordinary
    // exit gives 0 to 255; -1 stands for any other end and cannot be mistaken for an exit code.
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string headless(const std::string& program, const TempDir& dir, bool silent = true) {
    // All the folders a run may write to lie inside the test's own directory, so runs do not share
    // state with each other or with the user's files. The paths go to the shell without quotes, so
    // they must not contain spaces.
    return program + " --headless --virtual-clock" + (silent ? " --silent" : "") + " --user-dir " + dir.str() +
           "/user --desktop-dir " + dir.str() + "/desktop --common-dir " + dir.str() + "/common";
}

TEST(ProgramRun, SameEventsGiveByteIdenticalScreenshots) {
    TempDir dir;
    // Both presses of the first file come before the screenshot at tick 30, so its square stands
    // at 300, 200; the other file puts it at 400, 400. The demo seeds its colours from the
    // calendar clock, so equal pictures also need that clock to read the same in two separate
    // processes.
    dir.write("events.txt", "3 5 0 100 120 0\n4 7 0 100 120 0\n20 5 0 300 200 0\n");
    dir.write("other.txt", "3 5 0 400 400 0\n");
    const std::string base = headless(NOMLIX_KIT_DEMO, dir) + " --ticks 40";
    for (const char* name : {"a", "b"})
        ASSERT_EQ(run(base + " --events " + dir.str() + "/events.txt --screenshot 30:" + dir.str() + "/" + name + ".png"), 0);
    ASSERT_EQ(run(base + " --events " + dir.str() + "/other.txt --screenshot 30:" + dir.str() + "/c.png"), 0);
    const std::string a = dir.read("a.png"), b = dir.read("b.png"), c = dir.read("c.png");
    // Two empty reads would be equal as well, so the comparison means something only after this.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "other events draw another picture";
}

TEST(ProgramRun, GameRunsHeadlessForItsTicksAndExitsCleanly) {
    TempDir dir;
    EXPECT_EQ(run(headless(NOMLIX_EXECUTABLE, dir) + " --ticks 30 --screenshot 10:" + dir.str() + "/shot.png"), 0);
    EXPECT_TRUE(dir.exists("shot.png"));
}

TEST(ProgramRun, ASoundDeviceThatFailsToOpenMeansSilence) {
    // Without --silent the kit asks for a device; with no driver OpenAL has
    // none to give. The game runs on, timing its sounds on its own clock, and
    // draws what a silent run draws.
    TempDir device, silent;
    // The picture is taken near the end, at tick 135 of 140, which gives the two runs time to
    // drift apart if their sound timing differs.
    const std::string args = " --ticks 140 --screenshot 135:";
    const std::string noDriver = "env ALSOFT_DRIVERS=nosuchdriver ";
    ASSERT_EQ(run(noDriver + headless(NOMLIX_EXECUTABLE, device, false) + args + device.str() + "/shot.png"), 0);
    ASSERT_EQ(run(headless(NOMLIX_EXECUTABLE, silent) + args + silent.str() + "/shot.png"), 0);
    const std::string shot = device.read("shot.png");
    ASSERT_FALSE(shot.empty());
    // The comparison is made inside EXPECT_TRUE, so a mismatch does not print two binary files
    // into the log.
    EXPECT_TRUE(shot == silent.read("shot.png"));
}

TEST(ProgramRun, BadCommandLineAndHelp) {
    EXPECT_EQ(run(std::string(NOMLIX_EXECUTABLE) + " --help"), 0);
    EXPECT_NE(run(std::string(NOMLIX_EXECUTABLE) + " --no-such-option"), 0);
}

// Test options that cannot be honoured stop the run at start with a message
// and status 1: no run that looks fine without its events or screenshots,
// and no wait on a FIFO or read of a device without end.
TEST(ProgramRun, TestOptionsThatCannotBeHonouredAreRefusedAtStart) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    const std::string d = dir.str();
    // The last two cases are about ticks, not paths: tick 9 is never reached in a run of 5, and a
    // run of 0 ticks has no frame even for tick 0.
    const struct {
        std::string args;
        const char* said;
    } cases[] = {
        {"--ticks 5 --events " + d + "/folder", "is not a regular file"},
        {"--ticks 5 --events " + d + "/fifo", "is not a regular file"},
        {"--ticks 5 --events /dev/zero", "is not a regular file"},
        {"--ticks 5 --events " + d + "/missing.txt", "does not exist"},
        {"--ticks 5 --screenshot 3:" + d + "/nosuchfolder/shot.png", "does not exist or is not writable"},
        {"--ticks 5 --screenshot 3:" + d + "/folder", "is not a writable file"},
        {"--ticks 5 --screenshot 9:" + d + "/late.png", "the run ends after tick 5"},
        {"--ticks 0 --screenshot 0:" + d + "/none.png", "draws no frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Does not use run(), as the error output is needed. The redirection empties err.txt each
        // time, so the text belongs to this case alone.
        const int status = std::system((headless(NOMLIX_KIT_DEMO, dir) + " " + c.args + " >/dev/null 2>" + d + "/err.txt").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string said = dir.read("err.txt");
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    EXPECT_FALSE(dir.exists("late.png"));
    // The edge of the rule: tick 5 of 5 is still allowed.
    EXPECT_EQ(run(headless(NOMLIX_KIT_DEMO, dir) + " --ticks 5 --screenshot 5:" + d + "/last.png"), 0);
    EXPECT_TRUE(dir.exists("last.png")) << "the last tick's frame is drawn";
}

TEST(ProgramRun, WithoutADisplayTheGameSaysSoInsteadOfCrashing) {
    TempDir dir;
    const std::string out = dir.str() + "/err.txt";
    // Built without headless(), since the game has to try to open a real window. Both variables
    // are removed so that the test also works from a desktop session, and the tick limit ends the
    // run if a display is found all the same.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(NOMLIX_EXECUTABLE) + " --silent --user-dir " +
                            dir.str() + " --ticks 5 2>" + out;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the game must exit, not crash";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(dir.read("err.txt").find("--headless"), std::string::npos);
}

}  // namespace
