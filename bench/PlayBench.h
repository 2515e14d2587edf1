#pragma once
// The whole game started in process for a play benchmark: the game's own
// platform set-up over the built data set linked into a data root of the
// benchmark's own, whose level folder also holds the fixture multi-levels
// the benchmark writes; past the logo pages to the main menu, then a level
// started as the level select starts one and stepped tick by tick on the
// virtual clock. ZGUIfini ends it when the object goes.
#include "GameBenchPlatform.h"

#include <filesystem>
#include <string>

class GameWindow;

namespace ZGUI {
class Manager;
}  // namespace ZGUI

class PlayBench {
public:
    PlayBench();
    ~PlayBench();
    PlayBench(const PlayBench&) = delete;
    PlayBench& operator=(const PlayBench&) = delete;

    // Writes levels/multilevels/NAME.xml of the data root.
    void writeMultiLevel(const std::string& name, const std::string& xml) const;
    // The menu hidden, the level loaded, the gameplay screen shown, taking
    // the input and not paused; null when the level cannot be played.
    GameWindow* play(const std::string& name, int timeMode, int numPlayers);
    // The manager's update after one 16 ms tick of the clock, and a frame
    // as the platform draws one (cleared, drawn by the manager, shown).
    // The update stays a call of its own even in a unity build, where the
    // profiles (README.md) count the updates alone by its name.
    [[gnu::noinline]] void update();
    void frame();
    void tick() {
        update();
        frame();
    }

    // The data root's "levels" folder.
    std::filesystem::path levelsFolder() const { return platform.levelsFolder(); }
    ZGUI::Manager* getManager() const { return manager; }
    GameWindow* getGame() const { return game; }

private:
    GameBenchPlatform platform{GameBenchPlatform::Data::kLinkedDataSet};
    ZGUI::Manager* manager = nullptr;
    GameWindow* game = nullptr;
};
