// The entity definitions: building the whole prototype table at start-up
// (the rows, the intersections file, the catalogue and the categories), and
// what a level pays per placed creature, a clone of a variant prototype, in
// the same run.
#include "BenchPlatform.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"
#include "world/EntityAICategories.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

#include <benchmark/benchmark.h>

namespace {

void deleteTable() {
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
}

// The registries (pictures, animations, sounds, texts) are made once, before
// the first build, as start-up makes them before the table.
void makeRegistries() {
    ZGUI::ImageMaps::instance();
    ZGUI::AnimationDefs::instance();
    SoundEffectSystem::instance();
    ZGUI::StringTable::instance();
}

void BM_BuildTable(benchmark::State& state) {
    BenchPlatform platform;
    makeRegistries();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ElementEntityDefs::instance());
        state.PauseTiming();
        deleteTable();
        state.ResumeTiming();
    }
    SoundEffectSystem::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::StringTable::deleteInstance();
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

void BM_CloneVariant(benchmark::State& state) {
    BenchPlatform platform;
    makeRegistries();
    std::shared_ptr<ElementEntity> prototype = ElementEntityDefs::instance()->getDef("tyrannosaurus_dino2");
    for (auto _ : state) benchmark::DoNotOptimize(prototype->cloneEntity());
    prototype.reset();
    deleteTable();
    SoundEffectSystem::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::StringTable::deleteInstance();
}
BENCHMARK(BM_CloneVariant)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
