// The recorded wins of screenshots/events/win-*.events replayed by the real
// program from this build: headless on the virtual clock over fresh folders,
// each file's events from a new profile's start to its "# won:" tick. The
// replay must follow the recording's path: at each tick of its "# path:"
// line the frame shows the screen the recorder stood on there (the main
// menu, the mode select, the map, a comic page, a tip, play, the credits),
// and at the "won" tick the victory window. Then the progress file must hold
// the level won, timed, for one player ("futurefull" after its end comic and
// the credits, which the options then remember), in its plain or deadly
// variant: "futurefull-deadly" is the deadly one, started from the bonus
// levels' map, whose end comic leads straight to the victory window and
// leaves the credits unplayed. A replay that leaves its
// path or no longer wins means the level or the game changed under the
// recording: screenshots/record-wins records them again.
#include "../front/ProgramRun.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string eventsFile(const std::string& level) {
    return std::string(NOMLIX_SOURCE_DIR) + "/screenshots/events/win-" + level + ".events";
}

std::string readEvents(const std::string& level) {
    std::ifstream in(eventsFile(level));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The value of a "# KEY: VALUE" line of the file's head; empty for none.
std::string headValue(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    const std::string prefix = "# " + key + ": ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

// The teal of the dialog frames' rims.
bool teal(const Picture& p, int x1, int y1, int x2, int y2, int least) {
    return p.count(x1, y1, x2, y2, 58, 168, 138, 12) > least;
}

// The screens on a recorded path, each known in a frame by colours that
// only it puts there.
struct Screen {
    const char* key;     // on the "# path:" line
    const char* phrase;  // in a failure's message
    bool (*shows)(const Picture&);
};
const Screen kScreens[] = {
    // The sky's blue along the top.
    {"menu", "the main menu", [](const Picture& p) { return p.count(0, 0, 200, 40, 94, 197, 242, 12) > 4000; }},
    // The frame's top-left knob over black.
    {"modes", "the mode select",
     [](const Picture& p) { return teal(p, 166, 131, 175, 140, 5) && p.count(20, 100, 140, 500, 0, 0, 0, 2) > 47000; }},
    // The teal background at the top, whole (not fading).
    {"map", "the level map", [](const Picture& p) { return p.count(390, 95, 410, 105, 151, 209, 187, 6) > 180; }},
    // The light band across the top of a page where its captions stand.
    {"comic", "a comic page", [](const Picture& p) { return p.count(24, 30, 30, 90, 255, 248, 224, 6) > 20; }},
    // The left rim of the tip, 380 pixels wide and centred.
    {"tip", "a tip", [](const Picture& p) { return teal(p, 208, 240, 216, 360, 20); }},
    // The light panels of the growth bar at the top left and of the clock at
    // the top right, at full brightness. The growth bar's is counted across
    // its whole width: in a deadly level the warning signs of the dangers
    // beyond the edges stand over its left end.
    {"play", "play",
     [](const Picture& p) {
         return p.count(14, 14, 225, 70, 224, 223, 214, 16) > 1200 && p.count(702, 14, 712, 36, 224, 223, 214, 16) > 100;
     }},
    // White lines on black, no frame.
    {"credits", "the credits",
     [](const Picture& p) {
         return p.count(0, 0, 800, 600, 255, 255, 255, 10) > 200 && p.count(0, 0, 10, 600, 0, 0, 0, 2) > 5500 &&
                p.count(0, 0, 800, 600, 58, 168, 138, 12) < 20;
     }},
    // The left rim of the victory window.
    {"victory", "the victory window", [](const Picture& p) { return teal(p, 200, 290, 210, 310, 20); }},
};

const Screen* screenOf(const std::string& key) {
    for (const Screen& s : kScreens)
        if (key == s.key) return &s;
    return nullptr;
}

struct PathStep {
    int tick = 0;
    std::string screen;
};

// Far beyond any recorded win (the longest is some 44,000 ticks).
constexpr long kMostTicks = 10'000'000;

// The steps of the file's "# path:" line, their ticks rising; empty with
// *error saying why when the line is missing or a step is not TICK:SCREEN
// of a known screen.
std::vector<PathStep> readPath(const std::string& events, std::string* error) {
    std::vector<PathStep> path;
    std::istringstream in(headValue(events, "path"));
    for (std::string token; in >> token;) {
        const size_t colon = token.find(':');
        char* end = nullptr;
        const long tick = colon == std::string::npos ? 0 : std::strtol(token.c_str(), &end, 10);
        if (colon == std::string::npos || end != token.c_str() + colon || tick <= 0 || tick > kMostTicks ||
            !screenOf(token.substr(colon + 1))) {
            *error = "the path's step \"" + token + "\" is not TICK:SCREEN of a known screen";
            return {};
        }
        if (!path.empty() && tick <= path.back().tick) {
            *error = "the path's step \"" + token + "\" does not come after the one before";
            return {};
        }
        path.push_back({int(tick), token.substr(colon + 1)});
    }
    if (path.empty()) *error = "no \"# path:\" line";
    return path;
}

// Empty when the frame of a step shows its screen, known by its probe
// alone; else where the replay left its path and what the frame shows.
std::string offPath(const PathStep& step, const Picture& frame) {
    std::string shows;
    int known = 0;
    bool expected = false;
    for (const Screen& s : kScreens) {
        if (!s.shows(frame)) continue;
        shows += (known++ ? " and " : "") + std::string(s.phrase);
        expected = expected || step.screen == s.key;
    }
    if (expected && known == 1) return {};
    if (!frame.exists()) shows = "no frame: the program had ended";
    else if (!known) shows = "a screen none of the probes knows";
    return "left its path at tick " + std::to_string(step.tick) + ": expected " + screenOf(step.screen)->phrase +
           ", the frame shows " + shows;
}

std::string frameFile(const TempDir& dir, const PathStep& step) {
    return dir.str() + "/" + std::to_string(step.tick) + ".png";
}

// The events replayed over a fresh folder in one run of the program, to
// the path's last tick, with a frame at each step.
GameResult replay(const TempDir& dir, const std::string& events, const std::vector<PathStep>& path) {
    std::string shots;
    for (const PathStep& step : path)
        shots += " --screenshot " + std::to_string(step.tick) + ":" + frameFile(dir, step);
    return runGame(dir, events, path.back().tick, shots);
}

// The first step whose frame leaves the path, said; empty when none does.
std::string firstOffPath(const TempDir& dir, const std::vector<PathStep>& path) {
    for (const PathStep& step : path)
        if (std::string off = offPath(step, Picture(frameFile(dir, step))); !off.empty()) return off;
    return {};
}

struct Replay {
    std::string level;  // the recording's name: the level's, "-deadly" after it for that variant
    std::string name;   // the level's
    bool deadly = false;
};

// A recording's name read as the recorder reads it.
Replay recorded(const std::string& level) {
    const std::string deadly = "-deadly";
    const bool isDeadly = level.size() > deadly.size() && level.ends_with(deadly);
    return {level, isDeadly ? level.substr(0, level.size() - deadly.size()) : level, isDeadly};
}

void PrintTo(const Replay& r, std::ostream* os) { *os << r.level; }

class LevelReplay : public testing::TestWithParam<Replay> {};

TEST_P(LevelReplay, FollowsItsPathToTheWinInTheRealProgram) {
    const std::string level = GetParam().level;
    const std::string events = readEvents(level);
    ASSERT_FALSE(events.empty()) << eventsFile(level) << " is missing: screenshots/record-wins records it";
    ASSERT_EQ(headValue(events, "level"), level);
    const int won = std::atoi(headValue(events, "won").c_str());
    ASSERT_GT(won, 0) << "no \"# won:\" line";
    std::string error;
    const std::vector<PathStep> path = readPath(events, &error);
    ASSERT_FALSE(path.empty()) << error;
    // Its way ends at the victory window, standing shown at the won tick.
    ASSERT_EQ(path.back().tick, won);
    ASSERT_EQ(path.back().screen, "victory");

    TempDir dir;
    const GameResult run = replay(dir, events, path);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string off = firstOffPath(dir, path);
    ASSERT_TRUE(off.empty()) << level << " " << off;

    // The profile's progress file: one for the new profile, "...pr.xml",
    // with the one level it won.
    std::string progress;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "user")) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "pr.xml") == 0) progress = dir.read("user/" + name);
    }
    const std::string record = "name=\"" + GetParam().name + "\"";
    const size_t at = progress.find(record);
    ASSERT_NE(at, std::string::npos) << "no progress of " << level << " saved:\n" << progress;
    ASSERT_EQ(progress.find(record, at + 1), std::string::npos) << "two progress items of " << level << ":\n" << progress;
    const std::string item = progress.substr(at, progress.find(">", at) - at);
    EXPECT_NE(item.find("leveltype=\"timed\""), std::string::npos) << item;
    EXPECT_NE(item.find("numplayers=\"1\""), std::string::npos) << item;
    EXPECT_NE(item.find(GetParam().deadly ? "deadly=\"true\"" : "deadly=\"false\""), std::string::npos) << item;
    EXPECT_NE(item.find("completed=\"true\""), std::string::npos) << item;
    // The last level's win ran the credits to their end before the victory
    // window, and the options remember they were played; its deadly
    // variant's win showed no credits and leaves them unplayed.
    if (GetParam().name == "futurefull") {
        const std::string options = dir.read("user/options.xml");
        EXPECT_EQ(options.find("playedcredits=\"true\"") != std::string::npos, !GetParam().deadly) << options;
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, LevelReplay,
                         testing::Values(recorded("lab2"), recorded("lab1"), recorded("dinopart1"),
                                         recorded("dinofull"), recorded("egyptpart1"), recorded("egyptfull"),
                                         recorded("romepart1"), recorded("romefull"), recorded("japanpart1"),
                                         recorded("japanfull"), recorded("futurepart1"), recorded("futurefull"),
                                         recorded("futurefull-deadly")),
                         [](const testing::TestParamInfo<Replay>& replay) {
                             return replay.param.name + (replay.param.deadly ? "_deadly" : "");
                         });

TEST(ReplayPath, ReadsTheHeadsPathLine) {
    const struct {
        const char* head;
        std::vector<int> ticks;  // none: refused
        const char* error;
    } cases[] = {
        {"# path: 5:menu 9:modes  12:victory\n1 7 0 0 0 0\n", {5, 9, 12}, ""},
        {"# won: 12\n1 7 0 0 0 0\n", {}, "no \"# path:\" line"},
        {"# path:\n", {}, "no \"# path:\" line"},
        {"# path: 5:menu 9:lobby\n", {}, "\"9:lobby\" is not TICK:SCREEN"},
        {"# path: 5:menu 9\n", {}, "\"9\" is not TICK:SCREEN"},
        {"# path: 5x:menu\n", {}, "\"5x:menu\" is not TICK:SCREEN"},
        {"# path: 0:menu\n", {}, "\"0:menu\" is not TICK:SCREEN"},
        {"# path: 99999999999:menu\n", {}, "\"99999999999:menu\" is not TICK:SCREEN"},
        {"# path: 9:menu 9:modes\n", {}, "\"9:modes\" does not come after"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        std::string error;
        const std::vector<PathStep> path = readPath(c.head, &error);
        std::vector<int> ticks;
        for (const PathStep& step : path) ticks.push_back(step.tick);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The first level's recorded path passes every screen but the credits:
// each of its frames is known by its own screen's probe alone, and checked
// as any other screen it is named in the message by what it shows.
TEST(ReplayPath, EachFrameOfTheFirstLevelsWayIsKnownAsItsScreenAlone) {
    const std::string events = readEvents("lab2");
    std::string error;
    const std::vector<PathStep> path = readPath(events, &error);
    ASSERT_FALSE(path.empty()) << error;
    TempDir dir;
    const GameResult run = replay(dir, events, path);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const PathStep& step : path) {
        SCOPED_TRACE(std::to_string(step.tick) + ":" + step.screen);
        const Picture frame(frameFile(dir, step));
        EXPECT_EQ(offPath(step, frame), "");
        for (const Screen& other : kScreens) {
            if (other.key == step.screen) continue;
            EXPECT_EQ(offPath({step.tick, other.key}, frame),
                      "left its path at tick " + std::to_string(step.tick) + ": expected " + other.phrase +
                          ", the frame shows " + screenOf(step.screen)->phrase);
        }
    }
    EXPECT_EQ(offPath(path.front(), Picture(dir.str() + "/none.png")),
              "left its path at tick " + std::to_string(path.front().tick) +
                  ": expected the main menu, the frame shows no frame: the program had ended");
}

// The first level's recording with its click on "timed" sent 100 ticks
// late: the map is not there when the path says it stands settled.
TEST(ReplayPath, AReplayWhoseClickComesLateLeavesItsPathAtTheMap) {
    const std::string events = readEvents("lab2");
    std::string error;
    const std::vector<PathStep> path = readPath(events, &error);
    ASSERT_FALSE(path.empty()) << error;
    ASSERT_GE(path.size(), 3u);
    ASSERT_EQ(path[1].screen, "modes");
    ASSERT_EQ(path[2].screen, "map");
    // The click is the three events after the mode select stands.
    std::istringstream in(events);
    std::string late;
    for (std::string line; std::getline(in, line);) {
        const int tick = std::atoi(line.c_str());
        if (line[0] != '#' && tick > path[1].tick && tick <= path[1].tick + 3)
            line = std::to_string(tick + 100) + line.substr(line.find(' '));
        late += line + "\n";
    }
    TempDir dir;
    const GameResult run = replay(dir, late, path);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(firstOffPath(dir, path), "left its path at tick " + std::to_string(path[2].tick) +
                                           ": expected the level map, the frame shows the mode select");
}

}  // namespace
