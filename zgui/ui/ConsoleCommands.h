#pragma once
// What the developer console asks of the game: a script thread to run the
// typed lines on, and the two reloads of saved state its script functions
// "reload" and "load" request. The game installs one on the console
// (ConsolePrompt::setCommands); without one lines do not run and the
// requests only reload the string table.
#include "platform/str.h"

class TScript;

namespace ZGUI {

class ConsoleCommands {
public:
    virtual ~ConsoleCommands() = default;

    // A new script thread; the console owns it. Null when there is none.
    virtual TScript* makeScriptThread() = 0;
    // The active profile's eaten totals and level progress, saved and read
    // again from its own files.
    virtual void reloadActiveProfile() = 0;
    // The eaten totals and level progress read from the files of another
    // file stem (letters and digits), not saved over the active profile's.
    virtual void loadFileStem(const str& stem) = 0;
};

}  // namespace ZGUI
