// The shipped levels played: one update and one frame of the gameplay screen
// on the busiest level of the whole game (every level of every catalogue
// entry's journey counted by the entities at its start) and on the busiest
// of each chapter, the goo steered round a square, against the physics step
// the game itself takes inside that update (b2World::Step interposed below)
// and the frame against the same quads drawn by a plain SDL loop
// (BareReplay); and the dinosaur journey "dinofull" from its start, the goo
// standing or steered. Beside them, on "dinofull": the same level without
// its ground (what the ground costs a frame), the level grown or shrunk to
// 100, 300, 1,000 and 3,000 entities at the same density (its scatters
// scaled and written by the level tool), and the first and second start of
// the level in one run of the game, a level of another world played
// between. The first benchmark also gives the peak resident memory of the
// process (peak_rss_mb) after playing the level. The last wins "dinofull"
// with the levels' automatic player: its cost per update beside the
// update's.
//
// The update, the step, the frame and the bare loop are timed in the
// processor time of the benchmark's thread, which the load of a shared
// machine inflates far less than the wall clock; the wall times are given
// beside them.
#include "play/GameWindow.h"
#include "play/TipWindow.h"
#include "state/LevelDefinitionsTable.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/Input.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"

#include "AutoPlayer.h"
#include "BareReplay.h"
#include "BareWorld.h"
#include "PlayBench.h"

#include "platform/TRenderer.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <dlfcn.h>
#include <pugixml.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The processor time the physics steps took, this thread's, summed, and
// how many steps were taken.
double gStepCpu = 0;
int gSteps = 0;

}  // namespace

// The physics step the game takes inside its update, timed in the thread's
// processor time: the library's own b2World::Step (a shared library) taken
// over here, and the real one called through the dynamic linker.
void b2World::Step(float timeStep, int32 velocityIterations, int32 positionIterations) {
    using RealStep = void (*)(b2World*, float, int32, int32);
    static const auto real = reinterpret_cast<RealStep>(dlsym(RTLD_NEXT, "_ZN7b2World4StepEfii"));
    const double c0 = threadCpuMicroseconds();
    real(this, timeStep, velocityIterations, positionIterations);
    gStepCpu += threadCpuMicroseconds() - c0;
    ++gSteps;
}

namespace {

constexpr int kTicksPerRound = 250;
// The dinosaur chapter's whole journey, which starts in the fern meadow; its
// last level, the whole valley, has the same name, and the scaled copies and
// the groundless copy are made from that level's file.
constexpr const char* kDinosaurJourney = "dinofull";
constexpr const char* kNoGround = "benchnoground";
// The level played between the two starts of the dinosaur journey.
constexpr const char* kBetween = "lab1";

double processCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// What one reading of the thread's processor clock costs that thread, in
// microseconds: the mean gap between readings taken back to back. Reading
// it is a system call, costly on some machines (1.7 µs on the 2.0 GHz test
// machine), and the readings the update's timing and the step's take lie
// inside the update: they are taken off again.
double threadClockReadCost() {
    static const double cost = [] {
        constexpr int kReadings = 20000;
        const double first = threadCpuMicroseconds();
        double last = first;
        for (int i = 0; i < kReadings; ++i) last = threadCpuMicroseconds();
        return (last - first) / kReadings;
    }();
    return cost;
}

double wallMicroseconds() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The entities of the level playing, the goo's included.
int entityCount(GameWindow* game) {
    std::vector<std::shared_ptr<Element>> all;
    game->getLevel()->getElementEngine()->getAllEntities(all);
    return int(all.size());
}

// ------------------------------------------------------------ the census

constexpr const char* kChapterNames[] = {"lab", "dino", "egypt", "rome", "japan", "future"};
static_assert(std::size(kChapterNames) == std::size(LevelTable::arcs));

// One level of a catalogue entry's journey.
struct CountedLevel {
    std::string entry;  // the catalogue's name, the multi-level asked for
    std::string level;  // the level's own file
    int place = 0;      // its place in the journey, from 0
    int chapter = 0;
    // The level's own entities as loaded, and the goo that enters it.
    int entities = 0;
    // A multi-level of this level alone, with its journey's settings and its
    // own scale and goal: the level played from its goo start.
    std::string alone;

    // "futurepart1b (2nd of futurepart1)" or "lab1".
    std::string describe() const {
        if (place == 0 && entry == level) return level;
        const char* ordinal = place == 0 ? "st" : place == 1 ? "nd" : place == 2 ? "rd" : "th";
        return level + " (" + std::to_string(place + 1) + ordinal + " of " + entry + ")";
    }
    std::string aloneName() const { return "benchalone_" + level; }
};

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string aloneSource(const MultiLevel& journey, const Level& level) {
    std::string xml = R"(<multilevel victorytype=")" + std::to_string(journey.getVictoryType()) +
                      R"(" numspecialentities=")" + std::to_string(journey.getNumSpecialEntities()) + '"';
    if (!journey.getTipScriptFunction().empty())
        xml += R"( tipscriptfunction=")" + journey.getTipScriptFunction() + '"';
    if (!journey.getMusicLevelFunction().empty())
        xml += R"( levelmusicscript=")" + journey.getMusicLevelFunction() + '"';
    xml += R"(><level name=")" + level.getFilename() + R"(" meterperpix=")" + number(level.meterPerPix) +
           R"(" posx=")" + number(level.posOnNext.x) + R"(" posy=")" + number(level.posOnNext.y) +
           R"(" triggerarea=")" + std::to_string(std::lround(level.targetArea)) + R"(" triggerspecial=")" +
           std::to_string(level.targetSpecialCount) + R"("/></multilevel>)";
    return xml;
}

// Every level of every journey the catalogue's one-player entries (main and
// bonus) play, in timed and untimed play (five entries read a casual variant
// untimed), each level once, the first journey naming it kept. The levels
// are loaded as the gameplay screen loads a journey, all of its levels at
// once; none is played, so the entities are those of each level's start.
// Made once a run.
const std::vector<CountedLevel>& shippedLevels(PlayBench& bench) {
    static std::vector<CountedLevel> levels;
    if (!levels.empty()) return levels;
    std::set<std::string> seen;
    const auto countEntry = [&](const LevelTable::Row& row) {
        for (int timeMode : {1, 0}) {
            MultiLevel journey(bench.getGame());
            journey.loadCustomForCasual(row.name, timeMode);
            for (int i = 0; i < journey.getNumLevels(); ++i) {
                const Level* level = journey.getLevel(i);
                if (!level->getLoadProblem().empty() || !level->getElementEngine()) continue;
                if (!seen.insert(level->getFilename()).second) continue;
                std::vector<std::shared_ptr<Element>> all;
                level->getElementEngine()->getAllEntities(all);
                levels.push_back({.entry = row.name,
                                  .level = level->getFilename(),
                                  .place = i,
                                  .chapter = int(row.chapter),
                                  .entities = int(all.size()) + 1,
                                  .alone = aloneSource(journey, *level)});
            }
        }
    };
    for (const LevelTable::Row& row : LevelTable::mainSingleRows) countEntry(row);
    for (const LevelTable::Row& row : LevelTable::bonusSingleRows) countEntry(row);
    return levels;
}

// The counted level with the most entities, of one chapter or (-1) of all;
// null when none is shipped.
const CountedLevel* busiestLevel(PlayBench& bench, int chapter) {
    const CountedLevel* busiest = nullptr;
    for (const CountedLevel& level : shippedLevels(bench))
        if ((chapter < 0 || level.chapter == chapter) && (!busiest || level.entities > busiest->entities))
            busiest = &level;
    return busiest;
}

// The counted level of that file; null when no journey plays it.
const CountedLevel* countedLevel(PlayBench& bench, const std::string& name) {
    for (const CountedLevel& level : shippedLevels(bench))
        if (level.level == name) return &level;
    return nullptr;
}

// ------------------------------------------------------------ level copies

// Multiplies the numeric attributes named of an element by s.
void scaleAttributes(pugi::xml_node node, std::initializer_list<const char*> names, double s) {
    for (const char* name : names)
        if (pugi::xml_attribute a = node.attribute(name)) a.set_value(std::to_string(a.as_double() * s).c_str());
}

// The valley's source with every distance multiplied by s and every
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

// The valley's source without its ground's tiles (the layer stays).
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

// The copies of the valley the benchmarks play (the groundless one and one
// per entity count), written by the level tool into the bench's data root with a
// multi-level each; false when the tool fails.
bool writeLevelCopies(PlayBench& bench, const std::vector<int>& entityCounts, int valleyEntities) {
    std::ifstream in(fs::path(NOMLIX_SOURCE_DIR) / "data" / "levels" / (std::string(kDinosaurJourney) + ".xml"));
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
    for (int n : entityCounts) write(scaledName(n), scaledSource(source, std::sqrt(double(n) / valleyEntities)));
    const std::string cmd = std::string(NOMLIX_LEVELTOOL) + " --sources " + sources.string() + " --data " +
                            bench.levelsFolder().parent_path().string() + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// ------------------------------------------------------------ one round

struct Times {
    // Processor times of the thread (the update's and the step's without
    // the clock readings that time them); the wall times beside them.
    double update = 0, step = 0, frame = 0, updateWall = 0, frameWall = 0;
    // What one reading of the thread's processor clock costs.
    double clockRead = 0;
    // The frame's processor time over every thread of the process (an
    // OpenGL renderer's own threads included).
    double frameProcess = 0;
    // The frames the bare loop drew again (every kBareEvery ticks): the
    // kit's processor time on those ticks and the loop's.
    double sampledFrame = 0, bare = 0;
    int sampled = 0, bareSkipped = 0;
    // The renderer's copies from kept copies and by partial stretches, and
    // the spans it blended itself, over the timed frames.
    TRenderer::CopyCounts copies;
    // The way the goo went, in the level's units, and the rounds.
    double gooPath = 0;
    // The physics bodies after each update, summed: all, and the moving
    // ones (dynamic and awake), which are what the step integrates.
    double bodies = 0, movingBodies = 0;
    int ticks = 0, ended = 0, tipsLeft = 0, rounds = 0;

    void report(benchmark::State& state) const {
        const double n = std::max(ticks, 1);
        state.counters["update_us"] = update / n;
        state.counters["step_us"] = step / n;
        state.counters["update_over_step"] = update / step;
        state.counters["clock_read_us"] = clockRead;
        state.counters["frame_us"] = frame / n;
        if (sampled > 0) {
            state.counters["bare_us"] = bare / sampled;
            state.counters["frame_over_bare"] = sampledFrame / bare;
            state.counters["bare_skipped_per_frame"] = double(bareSkipped) / sampled;
        }
        state.counters["kept_copies_per_frame"] = double(copies.kept) / n;
        state.counters["partial_copies_per_frame"] = double(copies.partial) / n;
        state.counters["spans_per_frame"] = double(copies.spans) / n;
        state.counters["update_wall_us"] = updateWall / n;
        state.counters["frame_wall_us"] = frameWall / n;
        state.counters["frame_process_cpu_us"] = frameProcess / n;
        state.counters["software_renderer"] = TRenderer::GetInstance()->IsSoftware() ? 1 : 0;
        state.counters["rounds_ended_early"] = ended;
        state.counters["tips_left_open"] = tipsLeft;
        state.counters["goo_path_per_round"] = gooPath / std::max(rounds, 1);
        state.counters["bodies"] = bodies / n;
        state.counters["moving_bodies"] = movingBodies / n;
    }
};

// Every this many ticks the frame is drawn again, recorded, and replayed by
// the bare loop.
constexpr int kBareEvery = 5;

// The frame of this tick drawn again with the renderer recording, and the
// records replayed by the bare loop, timed.
void replayBare(PlayBench& bench, BareReplay& bare, Times& times, double frameCpu) {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->StartRecording();
    bench.frame();
    const std::vector<TDrawRecord> records = renderer->StopRecording();
    bare.prepare(records);
    const int skippedBefore = bare.skipped();
    const double c0 = threadCpuMicroseconds();
    bare.draw(records);
    times.bare += threadCpuMicroseconds() - c0;
    times.bareSkipped += bare.skipped() - skippedBefore;
    times.sampledFrame += frameCpu;
    ++times.sampled;
}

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

// How the goo is moved through a round.
enum class Goo { kStanding, kSteered };

// The arrow key held while the goo is steered: a quarter of a square turn
// after turn (right, down, left, up), kSideTicks each, so the goo keeps
// moving and comes back near its start.
constexpr int kSideTicks = 50;
constexpr int kSquareKeys[] = {TEvent::kRight, TEvent::kDown, TEvent::kLeft, TEvent::kUp};

void sendKey(PlayBench& bench, TEvent::Code type, int key) {
    TEvent e{type, key, 0, 0, 0};
    bench.getManager()->handleEvent(e);
}

// kTicksPerRound updates and frames of the level from its start (its tip
// closed first, untimed), or fewer when a goo is eaten (its route leaves the
// screen). The keys steering the goo are sent untimed before an update.
// Returns the round's wall time.
double playRound(PlayBench& bench, GameWindow* game, Times& times, Goo goo = Goo::kStanding,
                 BareReplay* bare = nullptr) {
    closeTip(bench, game);
    if (game->isTipVisible()) ++times.tipsLeft;
    const b2World* world = game->getLevel()->getElementEngine()->getB2World().get();
    double roundTime = 0;
    int held = 0;
    ++times.rounds;
    const double read = threadClockReadCost();
    times.clockRead = read;
    for (int i = 0; i < kTicksPerRound; ++i) {
        if (game->getLevelFailed()) {
            ++times.ended;
            break;
        }
        const std::shared_ptr<ElementEntity> theGoo = game->getGreyGoo(0);
        const ZGUI::Vector2d from = theGoo ? theGoo->getPos() : ZGUI::Vector2d();
        if (goo == Goo::kSteered && i % kSideTicks == 0) {
            if (held) sendKey(bench, TEvent::kKeyUp, held);
            held = kSquareKeys[(i / kSideTicks) % std::size(kSquareKeys)];
            sendKey(bench, TEvent::kKeyDown, held);
        }
        const double steps = gStepCpu;
        const int stepsBefore = gSteps;
        const double c0 = threadCpuMicroseconds(), t0 = wallMicroseconds();
        bench.update();
        const TRenderer::CopyCounts copies = TRenderer::GetInstance()->GetCopyCounts();
        const double c1 = threadCpuMicroseconds(), t1 = wallMicroseconds();
        // The bodies counted between the update and the frame, untimed:
        // counted after the frame they would wait warm in the caches for
        // the next step, which in the game follows a frame and nothing else.
        for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            ++times.bodies;
            if (body->GetType() == b2_dynamicBody && body->IsAwake()) ++times.movingBodies;
        }
        const double f0 = threadCpuMicroseconds(), w0 = wallMicroseconds(), p1 = processCpuMicroseconds();
        bench.frame();
        const double c2 = threadCpuMicroseconds(), t2 = wallMicroseconds(), p2 = processCpuMicroseconds();
        times.frameProcess += p2 - p1;
        const TRenderer::CopyCounts after = TRenderer::GetInstance()->GetCopyCounts();
        times.copies.kept += after.kept - copies.kept;
        times.copies.partial += after.partial - copies.partial;
        times.copies.spans += after.spans - copies.spans;
        // The update's timing holds one reading of the clock and, for each
        // step, the step timing's two; the step's timing holds one.
        const int stepped = gSteps - stepsBefore;
        times.update += c1 - c0 - read * (1 + 2 * stepped);
        times.step += gStepCpu - steps - read * stepped;
        times.frame += c2 - f0;
        times.updateWall += t1 - t0;
        times.frameWall += t2 - w0;
        roundTime += t2 - t0;
        ++times.ticks;
        if (bare && i % kBareEvery == 0) replayBare(bench, *bare, times, c2 - f0);
        if (theGoo) times.gooPath += (theGoo->getPos() - from).getR();
    }
    if (held) sendKey(bench, TEvent::kKeyUp, held);
    return roundTime;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// ------------------------------------------------------------ benchmarks

// A counted level played alone from its goo start, steered, kTicksPerRound
// ticks a round.
void playCountedLevel(benchmark::State& state, PlayBench& bench, const CountedLevel& level) {
    bench.writeMultiLevel(level.aloneName(), level.alone);
    Times times;
    BareReplay bare;
    int entities = 0;
    for (auto _ : state) {
        GameWindow* game = bench.play(level.aloneName(), 0, 1);
        if (!game) {
            state.SkipWithError(("\"" + level.level + "\" does not start alone").c_str());
            return;
        }
        entities = entityCount(game);
        state.SetIterationTime(playRound(bench, game, times, Goo::kSteered, &bare) / 1e6);
    }
    state.SetLabel(std::string(kChapterNames[level.chapter]) + ": " + level.describe());
    // The census's count and the count at the start of play: the same but
    // for a level whose start adds or removes entities.
    state.counters["entities"] = entities;
    state.counters["entities_counted"] = level.entities;
    state.counters["levels_counted"] = double(shippedLevels(bench).size());
    times.report(state);
}

// The busiest level of the whole game, every level of every journey counted.
void BM_BusiestLevelAgainstItsStep(benchmark::State& state) {
    PlayBench bench;
    const CountedLevel* level = busiestLevel(bench, -1);
    if (!level) {
        state.SkipWithError("no level is shipped");
        return;
    }
    playCountedLevel(state, bench, *level);
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_BusiestLevelAgainstItsStep)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The busiest level of the chapter state.range(0) (LevelTable::Chapter: 0 the
// laboratory .. 5 the future).
void BM_BusiestLevelOfChapter(benchmark::State& state) {
    PlayBench bench;
    const CountedLevel* level = busiestLevel(bench, int(state.range(0)));
    if (!level) {
        state.SkipWithError("no level of the chapter is shipped");
        return;
    }
    playCountedLevel(state, bench, *level);
}
BENCHMARK(BM_BusiestLevelOfChapter)->DenseRange(0, 5)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The dinosaur journey "dinofull" from its start (its first level, the fern
// meadow), the goo standing (0) as in the rounds of earlier revisions, or
// steered (1) as on the busiest levels.
void BM_DinosaurJourneyAgainstItsStep(benchmark::State& state) {
    PlayBench bench;
    const Goo goo = state.range(0) ? Goo::kSteered : Goo::kStanding;
    Times times;
    int entities = 0;
    for (auto _ : state) {
        GameWindow* game = bench.play(kDinosaurJourney, 0, 1);
        if (!game) {
            state.SkipWithError("the dinosaur journey does not start");
            return;
        }
        entities = entityCount(game);
        state.SetIterationTime(playRound(bench, game, times, goo) / 1e6);
    }
    state.SetLabel(std::string(kDinosaurJourney) + (goo == Goo::kSteered ? ", steered" : ", standing"));
    state.counters["entities"] = entities;
    times.report(state);
}
BENCHMARK(BM_DinosaurJourneyAgainstItsStep)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The dinosaur valley (the journey's last level, "dinofull") played alone
// from its goo start, the goo standing, with its ground (0) and written again
// without its ground's tiles (1): frame_us of the second against the first is
// what the ground costs a frame.
void BM_DinosaurLevelWithoutGround(benchmark::State& state) {
    PlayBench bench;
    const bool groundless = state.range(0) != 0;
    const CountedLevel* valley = countedLevel(bench, kDinosaurJourney);
    if (!valley) {
        state.SkipWithError("no journey plays the dinosaur valley");
        return;
    }
    if (groundless && !writeLevelCopies(bench, {}, 1)) {
        state.SkipWithError("the level tool did not write the groundless copy");
        return;
    }
    bench.writeMultiLevel(valley->aloneName(), valley->alone);
    const std::string name = groundless ? kNoGround : valley->aloneName();
    Times times;
    for (auto _ : state) {
        GameWindow* game = bench.play(name, 0, 1);
        if (!game) {
            state.SkipWithError(("\"" + name + "\" does not start").c_str());
            return;
        }
        state.SetIterationTime(playRound(bench, game, times) / 1e6);
    }
    state.SetLabel(groundless ? "the valley without its ground" : "the valley");
    times.report(state);
}
BENCHMARK(BM_DinosaurLevelWithoutGround)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The valley scaled to about state.range(0) entities at its own density.
void BM_DinosaurLevelScaled(benchmark::State& state) {
    PlayBench bench;
    const CountedLevel* valley = countedLevel(bench, kDinosaurJourney);
    if (!valley) {
        state.SkipWithError("no journey plays the dinosaur valley");
        return;
    }
    const int wanted = int(state.range(0));
    if (!writeLevelCopies(bench, {wanted}, valley->entities)) {
        state.SkipWithError("the level tool did not write the scaled copy");
        return;
    }
    Times times;
    BareReplay bare;
    int entities = 0;
    for (auto _ : state) {
        GameWindow* game = bench.play(scaledName(wanted), 0, 1);
        if (!game) {
            state.SkipWithError("the scaled copy does not start");
            return;
        }
        entities = entityCount(game);
        state.SetIterationTime(playRound(bench, game, times, Goo::kStanding, &bare) / 1e6);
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

// The first start of the dinosaur journey in a run of the game, then a second
// start of it after a level of the laboratory was played between (whose
// start let the dinosaur world's pictures go).
void BM_DinosaurLevelFirstAndSecondStart(benchmark::State& state) {
    double first = 0, second = 0;
    int rounds = 0;
    for (auto _ : state) {
        PlayBench bench;
        const double t0 = wallMicroseconds();
        bench.play(kDinosaurJourney, 0, 1);
        const double t1 = wallMicroseconds();
        for (int i = 0; i < 10; ++i) bench.tick();
        bench.play(kBetween, 0, 1);
        for (int i = 0; i < 10; ++i) bench.tick();
        const double t2 = wallMicroseconds();
        bench.play(kDinosaurJourney, 0, 1);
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

// The dinosaur journey won from its start, timed, by the automatic player of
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
        GameWindow* game = bench.play(kDinosaurJourney, 1, 1);
        if (!game) {
            state.SkipWithError("the dinosaur journey does not load");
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
    state.SetLabel(kDinosaurJourney);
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
