#pragma once
// Runs of the real program for the front-end tests: headless, silent, on the
// virtual clock, with its own folders, an events file and screenshots; and
// the screenshots read back for pixel probes.
#include "support/TempDir.h"
#include "support/BuildPaths.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

struct GameResult {
    int exitCode = -1;
    std::string stderrText;
};

// extra: further options (a data folder of the test's own).
inline GameResult runGame(const TempDir& dir, const std::string& events, int ticks, const std::string& shots,
                          const std::string& extra = "") {
    dir.write("events.txt", events);
    const std::string cmd = std::string(NOMLIX_GAME_EXECUTABLE) + " --headless --virtual-clock --silent --user-dir " +
                            dir.str() + "/user --desktop-dir " + dir.str() + "/desktop --common-dir " + dir.str() +
                            "/common --events " + dir.str() + "/events.txt --ticks " + std::to_string(ticks) + " " +
                            shots + " " + extra + " 2>" + dir.str() + "/err.txt";
    const int status = std::system(cmd.c_str());
    GameResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.stderrText = dir.read("err.txt");
    return r;
}

// A screenshot read once, probed by pixel; black everywhere when it does
// not exist.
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
    bool exists() const { return surface != nullptr; }
    uint32_t at(int x, int y) const {
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
        return static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    // Pixels of a rectangle within a tolerance of a colour.
    int count(int x1, int y1, int x2, int y2, int r, int g, int b, int tolerance) const;

private:
    SDL_Surface* surface = nullptr;
};

inline bool near(uint32_t p, int r, int g, int b, int tolerance = 6) {
    return std::abs(int((p >> 16) & 0xff) - r) <= tolerance && std::abs(int((p >> 8) & 0xff) - g) <= tolerance &&
           std::abs(int(p & 0xff) - b) <= tolerance;
}

inline int Picture::count(int x1, int y1, int x2, int y2, int r, int g, int b, int tolerance) const {
    int n = 0;
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y) n += near(at(x, y), r, g, b, tolerance) ? 1 : 0;
    return n;
}

// Event lines: a click (move, press, release on three ticks), typed
// characters, a key with its control character, the window's close button.
inline std::string clickAt(int tick, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    return std::to_string(tick) + " 8 0" + at + std::to_string(tick + 1) + " 5 0" + at + std::to_string(tick + 2) +
           " 7 0" + at;
}
inline std::string typed(int tick, const std::string& text) {
    std::string lines;
    for (char c : text) lines += std::to_string(tick) + " 13 " + std::to_string(int(c)) + " 0 0 0\n";
    return lines;
}
inline std::string keyPress(int tick, int code) {
    const std::string t = std::to_string(tick), c = std::to_string(code);
    return t + " 11 " + c + " 0 0 0\n" + t + " 13 " + c + " 0 0 0\n" + t + " 12 " + c + " 0 0 0\n";
}
inline std::string closeWindow(int tick) { return std::to_string(tick) + " 3 0 0 0 0\n"; }
