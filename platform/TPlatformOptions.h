#pragma once
// The kit's command-line options. The game has none of its own: main hands its
// arguments to the kit, which reads these and ignores nothing silently (an
// unknown option is an error).
#include "platform/str.h"

#include <cstdint>
#include <vector>

struct TScreenshotRequest {
    uint64_t tick = 0;  // saved from the frame drawn after this update tick
    str file;
};

struct TPlatformOptions {
    bool headless = false;      // dummy video, software renderer, no window
    // Headless: the size of the screen the run pretends to have (0: the
    // picture's size). Full screen fills it; a window is the picture's size
    // or a whole multiple of it, as on a real screen.
    int screenWidth = 0, screenHeight = 0;
    bool virtualClock = false;  // Timer() advances 16 ms per update tick; calendar clock fixed
    int64_t ticks = -1;         // quit after this many update ticks (-1: run until closed)
    str eventsFile;             // events fed in by tick
    std::vector<TScreenshotRequest> screenshots;
    str dataDir, userDir, commonDir, desktopDir;  // empty: the defaults
    bool silent = false;        // never open a sound device (tests)
    bool stringTest = false;    // sets the configuration key "stringtest"
    bool noScriptLimits = false;  // calls into Lua run without instruction and time limits (tests)
    bool help = false;

    // Reads argv[1..]; false with a message in error for a bad command line.
    static bool Parse(int argc, const char* const* argv, TPlatformOptions& out, str& error);
    static str Usage(const char* program);
};
