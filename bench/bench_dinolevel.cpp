// A busy dinosaur level played: one update and one frame of the gameplay
// screen on the shipped level of the dinosaur chapter with the most entities
// (the first level of each multi-level counted), against the physics step the
// game itself takes inside that update (the library's own profile of its
// last b2World::Step, bodies moving as the controllers steer them). Beside it:
// the same level without its ground (what the ground costs a frame), the
// level grown or shrunk to 100, 300, 1,000 and 3,000 entities at the same
// density (its scatters scaled and written by the level tool), and the first
// and second start of the level in one run of the game, a level of another
// world played between. The first benchmark also gives the peak resident
// memory of the process (peak_rss_mb) after playing the level. The last wins
// the level with the levels' automatic player: its cost per update beside
// the update's.
//
// Times are wall-clock times (the library's profile is one), so the ratio
// compares like with like; the processor times of the benchmark's thread are
// given beside them, as the load of a shared machine inflates the wall times.
#include "play/GameWindow.h"
#include "play/TipWindow.h"
#include "state/LevelDefinitionsTable.h"
#include "world/ElementEngine.h"
#include "world/Level.h"
#include "zgui/core/Input.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"

#include "AutoPlayer.h"
#include "BareWorld.h"
#include "PlayBench.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <pugixml.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTicksPerRound = 250;
// The level the scaled copies and the groundless copy are made from.
constexpr const char* kBusiest = "dinofull";
constexpr const char* kNoGround = "benchnoground";
// The level played between the two starts of the busiest one.
constexpr const char* kBetween = "lab1";

double wallMicroseconds() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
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

// ------------------------------------------------------------ level copies

// Multiplies the numeric attributes named of an element by s.
void scaleAttributes(pugi::xml_node node, std::initializer_list<const char*> names, double s) {
    for (const char* name : names)
        if (pugi::xml_attribute a = node.attribute(name)) a.set_value(std::to_string(a.as_double() * s).c_str());
}

// The source of kBusiest with every distance multiplied by s and every
// scatter's count by s squared, so its entities keep their density.
std::string scaledSource(const std::string& source, double s) {
    pugi::xml_document doc;
    doc.load_string(source.c_str());
    pugi::xml_node level = doc.child("level");
    scaleAttributes(level, {"edgeleft", "edgetop", "edgeright", "edgebottom"}, s);
    for (pugi::xml_node layer : level.child("elementengine").children("layer"))
        for (pugi::xml_node e : layer.children()) {
            const std::string kind = e.name();
            if (kind == "scatter" || kind == "tile") {
                scaleAttributes(e, {"left", "top", "right", "bottom"}, s);
                if (kind == "scatter") {
                    const int count = e.attribute("count").as_int();
                    e.attribute("count").set_value(std::clamp(int(std::lround(count * s * s)), 1, 1000));
                }
            } else if (kind == "wall" || kind == "decoration" || kind == "entity") {
                scaleAttributes(e, {"posx", "posy", "width", "height"}, s);
            } else if (kind == "goostart") {
                scaleAttributes(e, {"x", "y"}, s);
            }
        }
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

// The source of kBusiest without its ground's tiles (the layer stays).
std::string groundlessSource(const std::string& source) {
    pugi::xml_document doc;
    doc.load_string(source.c_str());
    for (pugi::xml_node layer : doc.child("level").child("elementengine").children("layer"))
        while (pugi::xml_node tile = layer.child("tile")) layer.remove_child(tile);
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

std::string scaledName(int entities) { return "benchdinos" + std::to_string(entities); }

// The copies of kBusiest the benchmarks play (the groundless one and one per
// entity count), written by the level tool into the bench's data root with a
// multi-level each; false when the tool fails.
bool writeLevelCopies(PlayBench& bench, const std::vector<int>& entityCounts, int busiestEntities) {
    std::ifstream in(fs::path(NOMLIX_SOURCE_DIR) / "data" / "levels" / (std::string(kBusiest) + ".xml"));
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (source.empty()) return false;
    const fs::path sources = bench.levelsFolder().parent_path().parent_path() / "benchsources";
    fs::create_directories(sources);
    const auto write = [&](const std::string& name, const std::string& xml) {
        std::ofstream(sources / (name + ".xml")) << xml;
        bench.writeMultiLevel(name, R"(<multilevel victorytype="0"><level name=")" + name +
                                        R"(" meterperpix="0.05" triggerarea="100000000"/></multilevel>)");
    };
    write(kNoGround, groundlessSource(source));
    for (int n : entityCounts) write(scaledName(n), scaledSource(source, std::sqrt(double(n) / busiestEntities)));
    const std::string cmd = std::string(NOMLIX_LEVELTOOL) + " --sources " + sources.string() + " --data " +
                            bench.levelsFolder().parent_path().string() + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// ------------------------------------------------------------ one round

struct Times {
    double update = 0, step = 0, frame = 0, updateCpu = 0, frameCpu = 0;
    int ticks = 0, ended = 0, tipsLeft = 0;

    void report(benchmark::State& state) const {
        const double n = std::max(ticks, 1);
        state.counters["update_us"] = update / n;
        state.counters["step_us"] = step / n;
        state.counters["update_over_step"] = update / step;
        state.counters["frame_us"] = frame / n;
        state.counters["update_cpu_us"] = updateCpu / n;
        state.counters["frame_cpu_us"] = frameCpu / n;
        state.counters["rounds_ended_early"] = ended;
        state.counters["tips_left_open"] = tipsLeft;
    }
};

// The tip a level's script shows at its start (which holds play still)
// closed by its continue button, as a player closes it: the pointer freed as
// leaving play frees it, moved to the button, pressed and released.
void closeTip(PlayBench& bench, GameWindow* game) {
    if (!game->isTipVisible()) return;
    ZGUI::Input::instance()->setUseRelativeMouse(false);
    bench.tick();  // the dialog placed
    ZGUI::Window* button = game->getTipWindow()->getContinueButton();
    const int x = (button->getLeft() + button->getRight()) / 2, y = (button->getTop() + button->getBottom()) / 2;
    for (TEvent::Code type : {TEvent::kMouseMove, TEvent::kMouseDown, TEvent::kMouseUp}) {
        TEvent e{type, 0, x, y, 0};
        bench.getManager()->handleEvent(e);
        bench.tick();
    }
}

// kTicksPerRound updates and frames of the level from its start (its tip
// closed first, untimed), or fewer when a goo is eaten (its route leaves the
// screen). Returns the round's wall time.
double playRound(PlayBench& bench, GameWindow* game, Times& times) {
    closeTip(bench, game);
    if (game->isTipVisible()) ++times.tipsLeft;
    const b2World* world = game->getLevel()->getElementEngine()->getB2World().get();
    double roundTime = 0;
    for (int i = 0; i < kTicksPerRound; ++i) {
        if (game->getLevelFailed()) {
            ++times.ended;
            break;
        }
        const double c0 = threadCpuMicroseconds(), t0 = wallMicroseconds();
        bench.update();
        const double c1 = threadCpuMicroseconds(), t1 = wallMicroseconds();
        bench.frame();
        const double c2 = threadCpuMicroseconds(), t2 = wallMicroseconds();
        times.update += t1 - t0;
        times.step += world->GetProfile().step * 1000.0;
        times.frame += t2 - t1;
        times.updateCpu += c1 - c0;
        times.frameCpu += c2 - c1;
        roundTime += t2 - t0;
        ++times.ticks;
    }
    return roundTime;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// ------------------------------------------------------------ benchmarks

void BM_DinosaurLevelAgainstItsStep(benchmark::State& state) {
    PlayBench bench;
    const std::string level = busiestShippedLevel(bench);
    if (level.empty()) {
        state.SkipWithError("no level of the dinosaur chapter is shipped");
        return;
    }
    Times times;
    int entities = 0;
    for (auto _ : state) {
        GameWindow* game = bench.play(level, 0, 1);
        entities = entityCount(game);
        state.SetIterationTime(playRound(bench, game, times) / 1e6);
    }
    state.SetLabel(level);
    state.counters["entities"] = entities;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    times.report(state);
}
BENCHMARK(BM_DinosaurLevelAgainstItsStep)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The busiest level's frame without the ground's tiles: frame_us here against
// frame_us above is what the ground costs.
void BM_DinosaurLevelWithoutGround(benchmark::State& state) {
    PlayBench bench;
    if (!writeLevelCopies(bench, {}, 1)) {
        state.SkipWithError("the level tool did not write the groundless copy");
        return;
    }
    Times times;
    for (auto _ : state) {
        GameWindow* game = bench.play(kNoGround, 0, 1);
        if (!game) {
            state.SkipWithError("the groundless copy does not start");
            return;
        }
        state.SetIterationTime(playRound(bench, game, times) / 1e6);
    }
    times.report(state);
}
BENCHMARK(BM_DinosaurLevelWithoutGround)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The busiest level scaled to about state.range(0) entities at its own density.
void BM_DinosaurLevelScaled(benchmark::State& state) {
    PlayBench bench;
    GameWindow* busiest = bench.play(kBusiest, 0, 1);
    if (!busiest) {
        state.SkipWithError("the busiest level does not start");
        return;
    }
    const int wanted = int(state.range(0));
    if (!writeLevelCopies(bench, {wanted}, entityCount(busiest))) {
        state.SkipWithError("the level tool did not write the scaled copy");
        return;
    }
    Times times;
    int entities = 0;
    for (auto _ : state) {
        GameWindow* game = bench.play(scaledName(wanted), 0, 1);
        if (!game) {
            state.SkipWithError("the scaled copy does not start");
            return;
        }
        entities = entityCount(game);
        state.SetIterationTime(playRound(bench, game, times) / 1e6);
    }
    state.counters["entities"] = entities;
    times.report(state);
}
BENCHMARK(BM_DinosaurLevelScaled)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The first start of the busiest level in a run of the game, then a second
// start of it after a level of the laboratory was played between (whose
// start let the dinosaur world's pictures go).
void BM_DinosaurLevelFirstAndSecondStart(benchmark::State& state) {
    double first = 0, second = 0;
    int rounds = 0;
    for (auto _ : state) {
        PlayBench bench;
        const double t0 = wallMicroseconds();
        bench.play(kBusiest, 0, 1);
        const double t1 = wallMicroseconds();
        for (int i = 0; i < 10; ++i) bench.tick();
        bench.play(kBetween, 0, 1);
        for (int i = 0; i < 10; ++i) bench.tick();
        const double t2 = wallMicroseconds();
        bench.play(kBusiest, 0, 1);
        const double t3 = wallMicroseconds();
        first += t1 - t0;
        second += t3 - t2;
        ++rounds;
        state.SetIterationTime((t1 - t0 + t3 - t2) / 1e6);
    }
    state.counters["first_ms"] = first / rounds / 1000.0;
    state.counters["second_ms"] = second / rounds / 1000.0;
    state.counters["second_over_first"] = second / first;
}
BENCHMARK(BM_DinosaurLevelFirstAndSecondStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// The busiest level won from its start, timed, by the automatic player of
// the levels' tests (tests/levels/AutoPlayer): per update, what the player
// costs (reading the world, choosing each goo's meal, steering by the keys:
// all it does between two updates) beside the update alone and the frame,
// over a whole win.
void BM_DinosaurLevelWonByTheAutomaticPlayer(benchmark::State& state) {
    PlayBench bench;
    ZGUI::Manager* manager = bench.getManager();
    double player = 0, update = 0, frame = 0, playerCpu = 0, updateCpu = 0, gameTime = 0;
    int updates = 0, won = 0;
    for (auto _ : state) {
        GameWindow* game = bench.play(kBusiest, 1, 1);
        if (!game) {
            state.SkipWithError("the busiest level does not load");
            return;
        }
        double round = 0, t = wallMicroseconds(), c = threadCpuMicroseconds();
        const auto send = [&](const TEvent& e) {
            TEvent copy = e;
            manager->handleEvent(copy);
        };
        const auto step = [&] {
            const double t0 = wallMicroseconds(), c0 = threadCpuMicroseconds();
            bench.update();
            const double t1 = wallMicroseconds(), c1 = threadCpuMicroseconds();
            bench.frame();
            const double t2 = wallMicroseconds();
            player += t0 - t;
            playerCpu += c0 - c;
            update += t1 - t0;
            updateCpu += c1 - c0;
            frame += t2 - t1;
            round += t2 - t;
            ++updates;
            t = wallMicroseconds();
            c = threadCpuMicroseconds();
        };
        // The tip's continue button clicked: the pointer to it, a press and a release.
        const auto continueTip = [&] {
            ZGUI::Window* button = game->getTipWindow()->getContinueButton();
            const int x = (button->getLeft() + button->getRight()) / 2,
                      y = (button->getTop() + button->getBottom()) / 2;
            for (TEvent::Code type : {TEvent::kMouseMove, TEvent::kMouseDown, TEvent::kMouseUp}) {
                send({type, 0, x, y, 0});
                step();
            }
        };
        AutoPlayer autoPlayer(*game, send, step, continueTip);
        const AutoPlayer::Result result = autoPlayer.play(game->getTimeLimit());
        won += result.won ? 1 : 0;
        gameTime += result.time;
        state.SetIterationTime(round / 1e6);
    }
    const double n = std::max(updates, 1);
    state.SetLabel(kBusiest);
    state.counters["player_us"] = player / n;
    state.counters["update_us"] = update / n;
    state.counters["frame_us"] = frame / n;
    state.counters["player_cpu_us"] = playerCpu / n;
    state.counters["update_cpu_us"] = updateCpu / n;
    state.counters["player_over_update"] = player / update;
    state.counters["updates"] = n / double(state.iterations());
    state.counters["game_s"] = gameTime / double(state.iterations());
    state.counters["won"] = won;
}
BENCHMARK(BM_DinosaurLevelWonByTheAutomaticPlayer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
