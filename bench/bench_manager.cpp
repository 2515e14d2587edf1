// The game's start: from the platform up to the first frame of the logo
// screens, in process and as a launch of the real program on the real clock
// against the loading steps' specified pumping; the cost of one update and
// frame of the running game with nothing to do; and the turn after a long
// frame, which catches up at most four updates.
#include "app/Startup.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "text/TextEngine.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Window.h"

#include "GameBenchPlatform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The game's own configuration and text hooks, as main installs them, on a
// fresh platform with empty saved-file folders.
using Platform = GameBenchPlatform;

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

// Counts the manager's updates from inside the window tree.
class UpdateCounter : public ZGUI::Window {
public:
    void updateSelf() override {
        ++updates;
        ZGUI::Window::updateSelf();
    }
    int updates = 0;
};

// The running game turned as the event loop turns it (an idle event: the
// update ticks due, then a frame) on the virtual clock, in rounds of ten
// turns: ten normal ones 16 ms apart, or a frame that took 50 ms followed by
// nine normal ones. The turn after the long frame owes three or four ticks
// (50 ms of game time) and runs them; the next turns are back to one each.
void turns(benchmark::State& state, uint32_t firstFrameMs) {
    Platform platform;
    ZGUIinit();
    auto* counter = new UpdateCounter;
    ZGUI::Manager::instance()->getRoot()->addWindow(counter);
    TPlatform* p = TPlatform::GetInstance();
    TWindowManager* windows = TWindowManager::GetInstance();
    TEvent idle{TEvent::kIdle, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) windows->HandleEvent(idle);
    int firstUpdates = 0, mostFirst = 0, laterUpdates = 0, mostLater = 0;
    for (auto _ : state) {
        // The idle event itself moves the virtual clock on by 16 ms.
        p->AdvanceVirtualClock(firstFrameMs - 16);
        int before = counter->updates;
        windows->HandleEvent(idle);
        firstUpdates += counter->updates - before;
        mostFirst = std::max(mostFirst, counter->updates - before);
        for (int i = 0; i < 9; ++i) {
            before = counter->updates;
            windows->HandleEvent(idle);
            laterUpdates += counter->updates - before;
            mostLater = std::max(mostLater, counter->updates - before);
        }
    }
    const double rounds = double(state.iterations());
    state.counters["first_turn_updates"] = firstUpdates / rounds;
    state.counters["first_turn_most"] = mostFirst;
    state.counters["later_turn_updates"] = laterUpdates / rounds / 9;
    state.counters["later_turn_most"] = mostLater;
    ZGUI::Manager::instance()->getRoot()->removeWindow(counter);
    delete counter;
    ZGUIfini();
}
void BM_TenNormalTurns(benchmark::State& state) { turns(state, 16); }
BENCHMARK(BM_TenNormalTurns)->Unit(benchmark::kMillisecond);
void BM_A50msFrameThenNineNormalTurns(benchmark::State& state) { turns(state, 50); }
BENCHMARK(BM_A50msFrameThenNineNormalTurns)->Unit(benchmark::kMillisecond);

// Launch of the real program (headless, silent, on the real clock) to the
// game's debug line of the first title frame, timed from outside; the line
// gives the loading steps, whose specified pumping is 0.2 s for the first
// and 0.02 s for each later one. Reported: the launch time and its ratio to
// that pumping.
void BM_LaunchToFirstLogoFrame(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nomlix-bench-launch-" + std::to_string(getpid()));
    const std::string marker = "first title frame after update tick ";
    double total = 0, pumping = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        const std::vector<std::string> args = {NOMLIX_GAME_EXECUTABLE, "--headless", "--silent",
                                               "--user-dir", (folder / "user").string(),
                                               "--common-dir", (folder / "common").string(),
                                               "--desktop-dir", (folder / "desktop").string()};
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string err;
        size_t at = std::string::npos;
        char buffer[4096];
        while (spawned == 0 && (at = err.find(marker)) == std::string::npos) {
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            err.append(buffer, size_t(got));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (spawned == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        close(out[0]);
        const size_t steps = at == std::string::npos ? std::string::npos : err.find("after ", at + marker.size());
        if (steps == std::string::npos) {
            state.SkipWithError(("no first title frame: " + err).c_str());
            break;
        }
        pumping = 0.2 + 0.02 * (std::atoi(err.c_str() + steps + 6) - 1);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    std::filesystem::remove_all(folder);
    if (state.iterations() > 0 && pumping > 0) {
        state.counters["pumping_s"] = pumping;
        state.counters["launch_over_pumping"] = total / double(state.iterations()) / pumping;
    }
}
BENCHMARK(BM_LaunchToFirstLogoFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
