// The entity definitions: building the whole prototype table at start-up
// (the rows, the intersections file, the catalogue and the categories), the
// intersections file's part of it alone, and what a level pays per placed
// creature, a clone of a variant prototype, in the same run.
#include "BenchPlatform.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "defs/EntityIntersections.h"
#include "world/ElementEntity.h"
#include "world/EntityAICategories.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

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
    size_t rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ElementEntityDefs::instance());
        state.PauseTiming();
        rows = ElementEntityDefs::instance()->getDefs().size();
        deleteTable();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    SoundEffectSystem::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::StringTable::deleteInstance();
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

// The names of the prototypes the intersections file measures: the first
// phase's, which hold their own values (a copy takes its base's).
std::vector<str> measuredNames() {
    std::vector<str> names;
    for (const auto& [name, e] : ElementEntityDefs::instance()->getDefs())
        if (!e->getUseOthersInterVars()) names.push_back(name);
    deleteTable();
    return names;
}

// "entityintersections.xml" as start-up reads it: the file parsed and every
// entry applied to its prototype (sizes, coverage, shadow, shapes made). Each
// round applies it to fresh prototypes of the measured names, made untimed,
// so shapes are never appended to those of an earlier round.
void BM_ReadIntersections(benchmark::State& state) {
    BenchPlatform platform;
    makeRegistries();
    const std::vector<str> names = measuredNames();
    const str path = ZGUI::Pathnames::instance()->getEditableAssets() + "entityintersections.xml";
    int64_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::map<str, std::shared_ptr<ElementEntity>> prototypes;
        for (const str& name : names) prototypes[name] = std::make_shared<ElementEntity>();
        state.ResumeTiming();
        ZGUI::XmlDocument doc;
        doc.loadFile(path);
        ZGUI::XmlElement root = doc.getRoot();
        entries = 0;
        EntityIntersections::read(root, [&](const str& name) {
            ++entries;
            auto it = prototypes.find(name);
            return it == prototypes.end() ? nullptr : it->second;
        });
        state.PauseTiming();
        prototypes.clear();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
    state.counters["prototypes"] = double(names.size());
    SoundEffectSystem::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::StringTable::deleteInstance();
}
BENCHMARK(BM_ReadIntersections)->Unit(benchmark::kMillisecond);

// The file parsed alone, nothing applied.
void BM_ParseIntersections(benchmark::State& state) {
    BenchPlatform platform;
    const str path = ZGUI::Pathnames::instance()->getEditableAssets() + "entityintersections.xml";
    for (auto _ : state) {
        ZGUI::XmlDocument doc;
        doc.loadFile(path);
        benchmark::DoNotOptimize(doc.isLoadOkay());
    }
}
BENCHMARK(BM_ParseIntersections)->Unit(benchmark::kMillisecond);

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
