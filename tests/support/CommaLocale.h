#pragma once
// A locale whose decimal point is a comma (and whose thousands separator is a
// dot), built with localedef into a temporary folder: for tests that show
// numbers are written and read the C way whatever locale the player runs
// under, on machines that have no such locale installed.
#include "support/TempDir.h"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>

class CommaLocale {
public:
    CommaLocale() = default;
    ~CommaLocale() { leave(); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Builds the locale and puts it in force for the whole process; false,
    // with nothing changed, when it cannot be built (no localedef).
    bool enter() {
        const std::string source = (dir.path() / "commas").string();
        std::ofstream(source) << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
                                 "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
                                 "grouping 3;3\nEND LC_NUMERIC\n"
                                 "LC_COLLATE\ncopy \"POSIX\"\nEND LC_COLLATE\n"
                                 "LC_MONETARY\ncopy \"POSIX\"\nEND LC_MONETARY\n"
                                 "LC_TIME\ncopy \"POSIX\"\nEND LC_TIME\n"
                                 "LC_MESSAGES\ncopy \"POSIX\"\nEND LC_MESSAGES\n";
        const std::string command = "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" +
                                    (dir.path() / "xx_XX").string() + "' >/dev/null 2>&1";
        // localedef warns about the categories left out; whether it built
        // the locale is what setlocale finds below.
        const int status = std::system(command.c_str());
        (void)status;
        previous = std::setlocale(LC_ALL, nullptr);
        setenv("LOCPATH", dir.str().c_str(), 1);
        if (std::setlocale(LC_ALL, "xx_XX")) return entered = true;
        unsetenv("LOCPATH");
        return false;
    }

    // The locale in force before enter() again; nothing when not entered.
    void leave() {
        if (!entered) return;
        std::setlocale(LC_ALL, previous.c_str());
        unsetenv("LOCPATH");
        entered = false;
    }

private:
    TempDir dir;
    std::string previous;
    bool entered = false;
};
