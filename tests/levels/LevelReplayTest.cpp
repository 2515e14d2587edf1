// The recorded wins of screenshots/events/win-*.events replayed by the real
// program from this build: headless on the virtual clock over fresh folders,
// each file's events from a new profile's start to its "# won:" tick. The
// victory window must stand shown then, and the progress file must hold the
// level won, timed, for one player ("futurefull" after its end comic and
// the credits, which the options then remember). A replay that no longer
// wins means the level or the game changed under the recording:
// screenshots/record-wins records them again.
#include "../front/ProgramRun.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

struct Replay {
    std::string level;
};

void PrintTo(const Replay& r, std::ostream* os) { *os << r.level; }

std::string eventsFile(const std::string& level) {
    return std::string(NOMLIX_SOURCE_DIR) + "/screenshots/events/win-" + level + ".events";
}

// The value of a "# KEY: VALUE" line of the file's head; empty for none.
std::string headValue(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    const std::string prefix = "# " + key + ": ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

class LevelReplay : public testing::TestWithParam<Replay> {};

TEST_P(LevelReplay, WinsTheLevelInTheRealProgram) {
    const std::string level = GetParam().level;
    std::ifstream in(eventsFile(level));
    ASSERT_TRUE(in) << eventsFile(level) << " is missing: screenshots/record-wins records it";
    const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(headValue(events, "level"), level);
    const int won = std::atoi(headValue(events, "won").c_str());
    ASSERT_GT(won, 0) << "no \"# won:\" line";

    TempDir dir;
    const std::string shot = " --screenshot " + std::to_string(won) + ":" + dir.str() + "/won.png";
    const GameResult run = runGame(dir, events, won, shot);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The teal rim of the victory window's left edge.
    const Picture picture(dir.str() + "/won.png");
    ASSERT_TRUE(picture.exists());
    EXPECT_GT(picture.count(200, 290, 210, 310, 58, 168, 138, 12), 20) << "the victory window shows at tick " << won;

    // The profile's progress file: one for the new profile, "...pr.xml".
    std::string progress;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "user")) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "pr.xml") == 0) progress = dir.read("user/" + name);
    }
    const std::string record = "name=\"" + level + "\"";
    const size_t at = progress.find(record);
    ASSERT_NE(at, std::string::npos) << "no progress of " << level << " saved:\n" << progress;
    const std::string item = progress.substr(at, progress.find("/>", at) - at);
    EXPECT_NE(item.find("leveltype=\"timed\""), std::string::npos) << item;
    EXPECT_NE(item.find("numplayers=\"1\""), std::string::npos) << item;
    EXPECT_NE(item.find("deadly=\"false\""), std::string::npos) << item;
    EXPECT_NE(item.find("completed=\"true\""), std::string::npos) << item;
    // The last level's win ran the credits to their end before the victory
    // window, and the options remember they were played.
    if (level == "futurefull") {
        const std::string options = dir.read("user/options.xml");
        EXPECT_NE(options.find("playedcredits=\"true\""), std::string::npos) << options;
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, LevelReplay,
                         testing::Values(Replay{"lab2"}, Replay{"lab1"}, Replay{"dinopart1"}, Replay{"dinofull"},
                                         Replay{"egyptpart1"}, Replay{"egyptfull"}, Replay{"romepart1"},
                                         Replay{"romefull"}, Replay{"japanpart1"}, Replay{"japanfull"},
                                         Replay{"futurepart1"}, Replay{"futurefull"}),
                         [](const testing::TestParamInfo<Replay>& info) { return info.param.level; });

}  // namespace
