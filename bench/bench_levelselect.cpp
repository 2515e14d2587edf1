// The level map: rebuilding it for the largest list (what the mode select,
// the victory window and the all-levels switch cost the update they run in),
// and one update and frame of the map shown with the pointer on a level.
#include "app/Startup.h"
#include "front/LevelSelect.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "screenbase/Screens.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Profiles.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/Manager.h"

#include "GameBenchPlatform.h"

#include <benchmark/benchmark.h>

namespace {

// The game started, with the level select set to the bonus levels for two
// players (49, the largest list) on a profile with half of the two-player
// main levels won in timed mode, so every rule of the open test runs.
LevelSelect* startOnTheLargestList() {
    ZGUIinit();
    LevelProgress* progress = LevelProgress::instance();
    const auto& main2 = LevelDefinitions::instance()->mainTwoLevels;
    for (size_t i = 0; i < main2.size() / 2; ++i)
        progress->setProgressVars(1, main2[i]->name, 2, false, true, main2[i]->silverSeconds * 1000);
    LevelSelect* levels = Screens::instance()->levelSelect;
    levels->setTimeMode(1);
    levels->setNumPlayers(2);
    levels->setLevelType(1);
    return levels;
}

void BM_CalculateScreenStateLargestList(benchmark::State& state) {
    GameBenchPlatform platform;
    LevelSelect* levels = startOnTheLargestList();
    for (auto _ : state) levels->calculateScreenState();
    state.counters["levels"] = double(levels->getLevels().size());
    ZGUIfini();
}
BENCHMARK(BM_CalculateScreenStateLargestList)->Unit(benchmark::kMicrosecond);

// The map alone on the screen, timed mode, the pointer on a level so the
// panel shows its times: one update and one frame.
void BM_MapUpdateAndFrame(benchmark::State& state) {
    GameBenchPlatform platform;
    LevelSelect* levels = startOnTheLargestList();
    levels->setLevelType(0);
    levels->calculateScreenState();
    levels->setNextLevelToLastAvailable();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    for (ZGUI::Window* w : manager->getRoot()->getChildren()) w->setVisible(false);
    levels->setVisible(true);
    levels->setAlwaysActive(true);
    manager->update();  // places the buttons
    ZGUI::Window* first = levels->getLevels().front()->getButton();
    TEvent move{TEvent::kMouseMove, 0, (first->getLeft() + first->getRight()) / 2,
                (first->getTop() + first->getBottom()) / 2, 0};
    manager->handleEvent(move);
    for (auto _ : state) {
        TPlatform::GetInstance()->AdvanceVirtualClock(16);
        manager->update();
        manager->draw();
    }
    ZGUIfini();
}
BENCHMARK(BM_MapUpdateAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
