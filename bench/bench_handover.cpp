// The hand-over between two levels of a multi-level and the helper arrows'
// searches, in the started game over the built data set:
// - one hand-over from the open test level at 100 m/px into the same level at
//   50, carrying N extra rocks (each with one transfer level left) besides
//   the level's own entities;
// - on the dinosaur meadow "dinopart1", one world step of its engine alone,
//   and one helper arrow's update that searches (as the arrow does at every
//   seventh update), the share the arrows add to a step.
#include "play/GameWindow.h"
#include "play/HelperArrow.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/SpriteCamera.h"
#include "world/WorldTick.h"
#include "zgui/core/Timer.h"

#include "PlayBench.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A copy of the level's first rock1, for the extra travellers.
std::shared_ptr<ElementEntity> firstRock(Level* level) {
    std::vector<std::shared_ptr<Element>> all;
    level->getElementEngine()->getAllEntities(all);
    for (const auto& e : all)
        if (auto entity = std::dynamic_pointer_cast<ElementEntity>(e); entity && entity->getName() == "rock1")
            return entity;
    return nullptr;
}

// Argument: the extra rocks carried.
void BM_HandOver(benchmark::State& state) {
    const int extra = int(state.range(0));
    PlayBench bench;
    bench.writeMultiLevel("benchhandover", R"(<multilevel victorytype="0">)"
                                           R"(<level name="testopen" meterperpix="100" triggerarea="100000"/>)"
                                           R"(<level name="testopen" meterperpix="50" triggerarea="100000000"/>)"
                                           R"(</multilevel>)");
    int carried = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameWindow* game = bench.play("benchhandover", 1, 1);
        Level* first = game ? game->getLevel() : nullptr;
        std::shared_ptr<ElementEntity> rock = first ? firstRock(first) : nullptr;
        if (!rock) {
            state.SkipWithError("the open test level or its rock is missing");
            return;
        }
        for (int i = 0; i < extra; ++i) {
            auto copy = rock->cloneEntity();
            copy->setTransferLevels(1);
            copy->setPos({-900.0 + 36.0 * (i % 50), -700.0 + 140.0 * (i / 50)});
            copy->setLevel(first);
            first->getElementEngine()->addElement(copy, 0);
        }
        bench.tick();
        state.ResumeTiming();
        game->nextInMultiLevel();
        state.PauseTiming();
        std::vector<std::shared_ptr<Element>> all;
        game->getLevel()->getElementEngine()->getAllEntities(all);
        carried = int(all.size());
        state.ResumeTiming();
    }
    state.counters["entities after"] = carried;
}
BENCHMARK(BM_HandOver)->ArgName("extra")->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(20);

// Argument: 0 the world step alone, 1 one arrow's searching update.
void BM_ArrowSearchBesideWorldStep(benchmark::State& state) {
    const bool search = state.range(0) != 0;
    PlayBench bench;
    GameWindow* game = bench.play("dinopart1", 1, 1);
    if (!game || !game->getHelperArrow(0)) {
        state.SkipWithError("the dinosaur meadow cannot be played");
        return;
    }
    bench.tick();
    HelperArrow* arrow = game->getHelperArrow(0);
    std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
    ElementEngine* engine = game->getLevel()->getElementEngine();
    int found = 0;
    for (auto _ : state) {
        if (search) {
            // Its clock back past the period: this update searches.
            arrow->initGreyGoo(goo);
            arrow->update(ZGUI::Timer::kFixedStep);
            found += arrow->getFoundTarget() ? 1 : 0;
        } else {
            engine->update(WorldTick{ZGUI::Timer::kFixedStep, game->getSession()}, game->getSpriteCamera());
        }
    }
    if (search) state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArrowSearchBesideWorldStep)->ArgName("search")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
