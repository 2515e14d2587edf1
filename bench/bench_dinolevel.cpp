// A busy dinosaur level played: one update and one frame of the gameplay
// screen on the shipped level of the dinosaur chapter with the most entities
// (the first level of each multi-level counted), or,
// while none is shipped, on a fixture level: the open test level filled with
// creatures of the dinosaur world from the definitions table (every "_dino"
// variant in turn, on a grid over the whole level, with their controllers,
// looks and sounds); against the physics library stepping a copy of the
// same bodies alone, in the same run. The counters give the update, the frame and the
// bare step per tick and the update's and the whole tick's ratio to the
// bare step, all in processor time of the benchmark's thread (the reported
// time too), so other processes on a shared machine count less.
#include "defs/ElementEntityDefs.h"
#include "play/GameWindow.h"
#include "state/LevelDefinitionsTable.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "zgui/core/Timer.h"

#include "BareWorld.h"
#include "PlayBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFixture = "benchdinos";
constexpr int kCreatures = 240;
constexpr double kSpacing = 100;    // world units between neighbours of the grid
constexpr double kMostWidth = 90;   // a larger prototype is placed at this width
constexpr double kGooRoom = 200;    // no creature starts this near the goo
constexpr int kTicksPerRound = 250;

// The dinosaur world's creatures of the table: its variants with looks.
std::vector<std::shared_ptr<ElementEntity>> dinosaurPrototypes() {
    std::vector<std::shared_ptr<ElementEntity>> out;
    for (const auto& [name, prototype] : ElementEntityDefs::instance()->getDefs())
        if (name.find("_dino") != std::string::npos && !prototype->getVisualReps().empty()) out.push_back(prototype);
    return out;
}

// The level's first layer filled with kCreatures copies, row by row inside
// its edges, the goo's start left clear; then their pictures loaded and
// their looks set up as a level start does.
void fill(GameWindow* game, const std::vector<std::shared_ptr<ElementEntity>>& prototypes) {
    Level* level = game->getLevel();
    ElementEngine* engine = level->getElementEngine();
    const ZGUI::Vector2d goo = game->getGreyGoo(0)->getPos();
    int placed = 0;
    for (double y = level->edgeTop + kSpacing / 2; y < level->edgeBottom && placed < kCreatures; y += kSpacing)
        for (double x = level->edgeLeft + kSpacing / 2; x < level->edgeRight && placed < kCreatures; x += kSpacing) {
            const ZGUI::Vector2d at(x, y);
            if ((at - goo).getR() < kGooRoom) continue;
            std::shared_ptr<ElementEntity> e = prototypes[size_t(placed) % prototypes.size()]->cloneEntity();
            e->setLevel(level);
            e->setPos(at);
            e->setWidth(std::min(e->getWidth(), kMostWidth));
            e->setAreaFromWidth();
            engine->addElement(e, 0);
            ++placed;
        }
    game->loadLevelImages();
    game->initEntityVisualReps();
}

// The entities of the level playing, the goo's included.
int entityCount(GameWindow* game) {
    std::vector<std::shared_ptr<Element>> all;
    game->getLevel()->getElementEngine()->getAllEntities(all);
    return int(all.size());
}

// The shipped level of the dinosaur chapter (the catalogue's main levels for
// one player) whose first level holds the most entities; empty when none
// of them is shipped.
std::string busiestShippedLevel(PlayBench& bench) {
    std::string busiest;
    int most = 0;
    for (const LevelTable::Row& row : LevelTable::mainSingleRows) {
        if (row.chapter != LevelTable::Chapter::Dino) continue;
        GameWindow* game = bench.play(row.name, 0, 1);
        if (game && entityCount(game) > most) {
            most = entityCount(game);
            busiest = row.name;
        }
    }
    return busiest;
}

void BM_DinosaurLevelAgainstBox2D(benchmark::State& state) {
    PlayBench bench;
    const std::string shipped = busiestShippedLevel(bench);
    const std::string level = shipped.empty() ? kFixture : shipped;
    bench.writeMultiLevel(kFixture, R"(<multilevel victorytype="0"><level name="testopen" triggerarea="100000000"/></multilevel>)");
    const std::vector<std::shared_ptr<ElementEntity>> prototypes = dinosaurPrototypes();
    if (shipped.empty() && prototypes.empty()) {
        state.SkipWithError("no dinosaur level is shipped and the table has no dinosaur creatures");
        return;
    }
    const float dt = float(ZGUI::Timer::instance()->getDeltaT());
    double updateTime = 0, frameTime = 0, box2dTime = 0;
    int ticks = 0, entities = 0, ended = 0;
    for (auto _ : state) {
        GameWindow* game = bench.play(level, 0, 1);
        if (!game) {
            state.SkipWithError(("the level " + level + " does not start").c_str());
            return;
        }
        if (shipped.empty()) fill(game, prototypes);
        entities = entityCount(game);
        std::unique_ptr<b2World> bare = bareCopyOf(*game->getLevel()->getElementEngine()->getB2World());
        double roundTime = 0;
        for (int i = 0; i < kTicksPerRound; ++i) {
            // A goo eaten ends the level: its route leaves the screen.
            if (game->getLevelFailed()) {
                ++ended;
                break;
            }
            const double t0 = threadCpuMicroseconds();
            bench.update();
            const double t1 = threadCpuMicroseconds();
            bench.frame();
            const double t2 = threadCpuMicroseconds();
            bare->Step(dt, 8, 3);
            const double t3 = threadCpuMicroseconds();
            updateTime += t1 - t0;
            frameTime += t2 - t1;
            box2dTime += t3 - t2;
            roundTime += t2 - t0;
            ++ticks;
        }
        state.SetIterationTime(roundTime / 1e6);
    }
    const double n = std::max(ticks, 1);
    state.SetLabel(shipped.empty() ? "fixture" : shipped);
    state.counters["entities"] = entities;
    state.counters["update_us"] = updateTime / n;
    state.counters["frame_us"] = frameTime / n;
    state.counters["box2d_us"] = box2dTime / n;
    state.counters["update_over_box2d"] = updateTime / box2dTime;
    state.counters["tick_over_box2d"] = (updateTime + frameTime) / box2dTime;
    state.counters["rounds_ended_early"] = ended;
}
BENCHMARK(BM_DinosaurLevelAgainstBox2D)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
