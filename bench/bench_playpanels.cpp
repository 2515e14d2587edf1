// The play panels' share of a tick: one update and frame of the started game
// playing a timed fixture level (the open test level under a catalogued
// name, its target out of reach), with the level status, the timer and the
// eaten display (a creature turning on its card, a new meal every 2 s)
// shown; against the same with the three panels hidden.
#include "defs/ElementEntityDefs.h"
#include "play/EatenDisplay.h"
#include "play/GameWindow.h"
#include "play/LevelStatus.h"
#include "play/TimerDisplay.h"
#include "world/ElementEntity.h"
#include "zgui/media/ImageMaps.h"

#include "PlayBench.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTicksPerMeal = 125;  // 2 s

// A catalogued name, so a timed start has a time limit and shows the timer.
constexpr const char* kLevel = "romerat1";

// Argument: 1 with the panels, 0 without.
void BM_PlayUpdateAndFrame(benchmark::State& state) {
    const bool panels = state.range(0) != 0;
    PlayBench bench;
    bench.writeMultiLevel(kLevel, R"(<multilevel victorytype="0"><level name="testopen" triggerarea="100000000"/></multilevel>)");
    std::shared_ptr<ElementEntity> meal = ElementEntityDefs::instance()->getDef("tyrannosaurus_dino2");
    if (meal) meal = meal->cloneEntity();
    // The level started, and the meal's pictures loaded beside the level's,
    // as a creature of the level's own would have them.
    auto start = [&] {
        GameWindow* started = bench.play(kLevel, 1, 1);
        if (meal) meal->setNeededImages();
        ZGUI::ImageMaps::instance()->loadUnloadNeeded();
        return started;
    };
    GameWindow* game = start();
    if (!game || !meal || !game->getHasTimeLimit()) {
        state.SkipWithError("the timed fixture level or the meal's prototype is missing");
        return;
    }
    ZGUI::Window* shown[] = {game->getLevelStatus(), game->getTimerDisplay(), game->getEatenDisplay()};
    int sinceStart = 0, restarts = 0;
    bool allShown = true;
    for (auto _ : state) {
        // Started again before the time runs out or the level ends.
        if (game->getLevelTime() > game->getTimeLimit() - 5 || game->getLevelFailed() || game->getVictoryAchieved()) {
            state.PauseTiming();
            start();
            sinceStart = 0;
            ++restarts;
            state.ResumeTiming();
        }
        if (panels && sinceStart % kTicksPerMeal == 0) game->getEatenDisplay()->setEatenEntity(meal);
        if (!panels)
            for (ZGUI::Window* w : shown) w->setVisible(false);
        bench.tick();
        // Past the eaten display's slide-in, every panel shows.
        if (panels && ++sinceStart > 30)
            for (ZGUI::Window* w : shown) allShown = allShown && w->isVisible();
    }
    if (panels && !allShown) state.SkipWithError("a panel was hidden during the run");
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_PlayUpdateAndFrame)->ArgName("panels")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
