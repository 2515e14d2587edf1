// The game's start: from the platform up to the first frame of the logo
// screens, and the cost of one update and frame of the running game with
// nothing to do.
#include "app/Startup.h"
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "text/TextEngine.h"
#include "zgui/ui/Manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// A started headless platform over the built data set, with an empty
// per-user folder for each start.
struct Platform {
    Platform() {
        PlatformInit();
        TextEngine::installPlatformHooks();
        const std::string tmp = (std::filesystem::temp_directory_path() / "nomlix-bench").string();
        std::filesystem::remove_all(tmp);
        TPlatformOptions o;
        o.headless = o.virtualClock = o.silent = true;
        o.dataDir = NOMLIX_DATA_DIR;
        o.userDir = tmp + "/user";
        o.commonDir = tmp + "/common";
        o.desktopDir = tmp + "/desktop";
        std::string error;
        TPlatform::GetInstance()->Start(o, error);
    }
    ~Platform() {
        TWindowManager::DeleteInstance();
        TPlatform::GetInstance()->Shutdown();
        TPlatform::DeleteInstance();
    }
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
