/*
 * Turns the argument list into a TPlatformOptions in one pass from left to right, and holds the
 * help text. A flag sets a bool; the other options take the argument after them, whatever it looks
 * like, through a small lambda that also moves the loop on. The first bad argument ends the pass
 * with a message in error, and out may by then hold part of the options. A repeated option
 * replaces its earlier value, except --screenshot, whose requests add up.
 */
#include "platform/TPlatformOptions.h"

#include <charconv>
#include <cstring>

namespace {

// Accepts only text that is a decimal integer from end to end. from_chars skips no blanks and
// takes no plus sign, and the test against end refuses a tail, so "", " 12", "+12" and "12x" fail,
// as does a number beyond int64_t. A minus sign passes, so callers check the range.
bool parseInt(const char* text, int64_t& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

bool TPlatformOptions::Parse(int argc, const char* const* argv, TPlatformOptions& out, str& error) {
    // Back to the defaults first, so that nothing from an earlier parse survives in out.
    out = TPlatformOptions();
    for (int i = 1; i < argc; ++i) {
        const str arg = argv[i];
        // Holds i by reference: the ++i below uses up the value, so the loop does not read it next
        // as an option.
        auto value = [&](str& dest) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            dest = argv[++i];
            return true;
        };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--virtual-clock") {
            out.virtualClock = true;
        } else if (arg == "--silent") {
            out.silent = true;
        } else if (arg == "--stringtest") {
            out.stringTest = true;
        } else if (arg == "--no-script-limits") {
            out.noScriptLimits = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--ticks") {
            str v;
            if (!value(v)) return false;
            // Zero is accepted; a negative count is refused, so -1, the default for no limit,
            // cannot be given by hand.
            if (!parseInt(v.c_str(), out.ticks) || out.ticks < 0) {
                error = "--ticks needs a whole number of ticks, not '" + v + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            str v;
            if (!value(v)) return false;
            const auto colon = v.find(':');
            int64_t tick = 0;
            // Only the first colon splits, so a file name may contain more: "30:a:b.png" gives
            // tick 30 and file "a:b.png". ":a.png" fails on its empty number, "30:" on its empty
            // name.
            if (colon == str::npos || !parseInt(v.substr(0, colon).c_str(), tick) || tick < 0 ||
                colon + 1 == v.size()) {
                error = "--screenshot needs TICK:FILE.png, not '" + v + "'";
                return false;
            }
            out.screenshots.push_back({uint64_t(tick), v.substr(colon + 1)});
        } else if (arg == "--events") {
            if (!value(out.eventsFile)) return false;
        } else if (arg == "--data") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--user-dir") {
            if (!value(out.userDir)) return false;
        } else if (arg == "--common-dir") {
            if (!value(out.commonDir)) return false;
        } else if (arg == "--desktop-dir") {
            if (!value(out.desktopDir)) return false;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    return true;
}

// Written by hand apart from Parse: an option added there needs its line here too.
str TPlatformOptions::Usage(const char* program) {
    str u = "Usage: ";
    u += program;
    u += " [options]\n"
         "  --headless               no window: software renderer, dummy video\n"
         "  --virtual-clock          the clock advances exactly 16 ms per update tick and the\n"
         "                           calendar clock is fixed, so every run is repeatable\n"
         "  --ticks N                quit after N update ticks\n"
         "  --events FILE            feed events from FILE, one per line:\n"
         "                           TICK CODE VALUE X Y MODIFIERS  (# starts a comment)\n"
         "  --screenshot TICK:FILE   save the frame drawn after update tick TICK as PNG\n"
         "                           (may be repeated; a tick past --ticks, or a file that\n"
         "                           cannot be written, stops the run with status 1)\n"
         "  --data DIR               the data folder (default: data beside the program,\n"
         "                           then the installed share/nomlix/data)\n"
         "  --user-dir DIR           the folder of saved files (default under $XDG_DATA_HOME)\n"
         "  --common-dir DIR         the folder shared by all users\n"
         "  --desktop-dir DIR        where the replay file goes (default: the desktop)\n"
         "  --silent                 never open a sound device\n"
         "  --stringtest             show every text from the string table as x's\n"
         "  --no-script-limits       calls into scripts run without their instruction and\n"
         "                           time limits (memory stays capped; for tests)\n"
         "  --help                   this list\n";
    return u;
}
