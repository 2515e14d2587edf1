// The game's start: from the platform up to the first frame of the logo
// screens, and the cost of one update and frame of the running game with
// nothing to do.
#include "app/Startup.h"
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "text/TextEngine.h"
#include "zgui/ui/Manager.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The game's own configuration and text hooks, as main installs them, on a
// fresh platform with empty saved-file folders.
struct Platform : BenchPlatform {
    Platform()
        : BenchPlatform(Data::kDataSet, [] {
              PlatformInit();
              TextEngine::installPlatformHooks();
          }) {}
};

void BM_StartUpToFirstLogoFrame(benchmark::State& state) {
    for (auto _ : state) {
        Platform platform;
        ZGUIinit();
        ZGUI::Manager::instance()->update();
        ZGUI::Manager::instance()->draw();
        state.PauseTiming();
        ZGUIfini();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstLogoFrame)->Unit(benchmark::kMillisecond);

void BM_EmptyUpdateAndDraw(benchmark::State& state) {
    Platform platform;
    ZGUIinit();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    for (auto _ : state) {
        TPlatform::GetInstance()->AdvanceVirtualClock(16);
        manager->update();
        manager->draw();
    }
    ZGUIfini();
}
BENCHMARK(BM_EmptyUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
