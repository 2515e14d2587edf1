#pragma once
// The game's console commands: the console's lines run on threads of the
// script host's state, and its "reload" and "load" reload the eaten totals
// and level progress (each finished first when it holds data, which saves
// it unless it was loaded from another file stem). The script host installs
// one on the manager's console and owns it.
#include "zgui/ui/ConsoleCommands.h"

class GameConsoleCommands : public ZGUI::ConsoleCommands {
public:
    TScript* makeScriptThread() override;
    void reloadActiveProfile() override;
    void loadFileStem(const str& stem) override;

private:
    // Eaten totals, then level progress, from the profile or the file stem.
    static void reinit(const str& profile, const str& stem);
};
