// Runs of the real program, headless on the virtual clock: what a player
// sees first, what is saved when the window is closed, and the developer
// console switching on the replay recording.
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct GameResult {
    int exitCode = -1;
    std::string stderrText;
};

GameResult runGame(const TempDir& dir, const std::string& events, int ticks, const std::string& shots) {
    dir.write("events.txt", events);
    const std::string cmd = std::string(NOMLIX_GAME_EXECUTABLE) +
                            " --headless --virtual-clock --silent --user-dir " + dir.str() + "/user --desktop-dir " +
                            dir.str() + "/desktop --common-dir " + dir.str() + "/common --events " + dir.str() +
                            "/events.txt --ticks " + std::to_string(ticks) + " " + shots + " 2>" + dir.str() + "/err.txt";
    const int status = std::system(cmd.c_str());
    GameResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.stderrText = dir.read("err.txt");
    return r;
}

// A screenshot read once, probed by pixel.
class Picture {
public:
    explicit Picture(const std::string& png) {
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    uint32_t at(int x, int y) const {
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
        return static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }

private:
    SDL_Surface* surface = nullptr;
};

bool near(uint32_t p, int r, int g, int b, int tolerance = 6) {
    return std::abs(int((p >> 16) & 0xff) - r) <= tolerance && std::abs(int((p >> 8) & 0xff) - g) <= tolerance &&
           std::abs(int(p & 0xff) - b) <= tolerance;
}

// Typed text as character events at one tick.
std::string typed(int tick, const std::string& text) {
    std::string lines;
    for (char c : text) lines += std::to_string(tick) + " 13 " + std::to_string(int(c)) + " 0 0 0\n";
    return lines;
}

TEST(GameRun, TheLoadingScreenShowsItsBarAndCaption) {
    TempDir dir;
    const GameResult run = runGame(dir, "", 3, "--screenshot 1:" + dir.str() + "/loading.png");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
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

TEST(GameRun, ClosingTheWindowSavesTheStateAndTheNextStartKeepsIt) {
    TempDir dir;
    GameResult run = runGame(dir, "30 3 0 0 0 0\n", 200, "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* file : {"options.xml", "84219p123.xml", "842190210365pr.xml", "842190210365ea.xml"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(dir.exists(std::string("user/") + file));
    }
    const std::string list = dir.read("user/84219p123.xml");
    run = runGame(dir, "30 3 0 0 0 0\n", 200, "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(dir.read("user/84219p123.xml"), list);
}

TEST(GameRun, TheDeveloperConsoleSwitchesOnTheReplayFile) {
    TempDir dir;
    // Typed once loading has finished (its steps take ticks, more as the
    // data set's always-needed pictures grow), while the logo screens show.
    std::string events = typed(120, "quimbar");
    events += "121 11 96 0 0 0\n121 12 96 0 0 0\n";  // back-quote opens the console
    events += typed(122, "setReplaySaving(true)");
    events += "122 11 13 0 0 0\n122 12 13 0 0 0\n";  // enter runs the line
    events += "125 8 0 120 130 0\n126 8 0 125 131 0\n";
    events += "140 3 0 0 0 0\n";
    const GameResult run = runGame(dir, events, 200, "--screenshot 130:" + dir.str() + "/console.png");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    // The console covers the top 300 pixels in a dark blue; probed beside
    // the title page, which shows on black behind it.
    const Picture shot(dir.str() + "/console.png");
    EXPECT_TRUE(near(shot.at(770, 250), 0, 0, 18, 3));
    EXPECT_TRUE(near(shot.at(770, 350), 0, 0, 0, 3));

    // Recording was switched on; while the logo screens show, nothing is
    // recorded, so the file holds no more than its header here.
    const std::string replay = dir.read("desktop/nomlixreplay");
    ASSERT_GE(replay.size(), 8u);
    EXPECT_EQ(replay.substr(0, 4), std::string(4, '\0'));
}

}  // namespace
