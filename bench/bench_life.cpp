// The creatures' life: one ElementEngine::update of a level with 500
// creatures, each with an attacker (after smaller ones), an evader (from
// bigger ones) and an avoider looking ahead, so every update runs their
// decisions, searches, look-ahead rays and steering on top of the physics
// step; against the physics library stepping the same 500 bodies alone, in
// the same run. The ratio is what the creatures' behaviour costs on top of
// the physics. Both are timed in processor time of the benchmark's thread,
// so other processes on a shared machine count less.
#include "BareWorld.h"
#include "BenchPlatform.h"
#include "tests/support/QuietHost.h"

#include "world/ControllerAttack.h"
#include "world/ControllerAvoid.h"
#include "world/ControllerEvade.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/WorldHost.h"
#include "zgui/core/Timer.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/ui/Manager.h"

#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kCreatures = 500;
constexpr double kSpacing = 60;  // world units between neighbours of the grid
constexpr int kStepsPerRound = 100;

// A level with no goo, no particles and no developer views; its game time
// follows the updates so the avoiders' stuck clocks run.
class BenchHost : public QuietHost {
public:
    BenchHost() { WorldHost::setCurrent(this); }
};

std::vector<BareBody> starts() {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
    std::uniform_real_distribution<double> width(15.0, 40.0);
    std::vector<BareBody> out;
    const int side = 23;  // 23 x 23 > 500
    for (int i = 0; i < kCreatures; ++i)
        out.push_back({ZGUI::Vector2d((i % side - side / 2) * kSpacing, (i / side - side / 2) * kSpacing),
                       width(random), b2Vec2(speed(random), speed(random))});
    return out;
}

// The level's one layer filled with the creatures.
void fill(Level& level, const std::vector<BareBody>& s, std::vector<std::shared_ptr<ElementEntity>>& held,
          BenchHost& host) {
    auto* engine = new ElementEngine(nullptr, &host);
    level.setElementEngine(engine);
    ZGUI::XmlDocument doc;
    doc.loadString("<elementengine><layer/></elementengine>");
    ZGUI::XmlElement root = doc.getRoot();
    engine->readXML(root, &level);
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setRadius(0.5);
    for (const BareBody& start : s) {
        auto e = std::make_shared<ElementEntity>();
        e->getShapeDefs()->addShape(circle);
        e->setWidth(start.width);
        e->setAreaFromWidth();
        e->calcOtherVars();
        e->setPos(start.pos);
        auto attack = std::make_shared<ControllerAttack>();
        attack->addAffectEntityAll(Condition::otherSmaller);  // smaller ones
        auto evade = std::make_shared<ControllerEvade>();
        evade->addAffectEntityAll(Condition::otherBigger);  // bigger ones
        auto avoid = std::make_shared<ControllerAvoid>();
        avoid->addAffectEntityAll(Condition::always);
        e->addController(attack);
        e->addController(evade);
        e->addController(avoid);
        e->setLevel(&level);
        engine->addElement(e, 0);
        e->getB2Body()->SetLinearVelocity(start.velocity);
        held.push_back(e);
    }
}

// One round: both worlds made afresh, then stepped kStepsPerRound times side
// by side.
void BM_CreaturesUpdateAgainstBox2D(benchmark::State& state) {
    BenchPlatform platform(BenchPlatform::Data::kEmpty);
    BenchHost host;
    const std::vector<BareBody> s = starts();
    const double dt = ZGUI::Timer::instance()->getDeltaT();
    double engineTime = 0, box2dTime = 0;
    for (auto _ : state) {
        Level level;
        host.level = &level;
        host.gameTime = 0;
        std::vector<std::shared_ptr<ElementEntity>> held;
        fill(level, s, held, host);
        std::unique_ptr<b2World> bare = bareWorldWith(s);
        for (int i = 0; i < kStepsPerRound; ++i) {
            const double t0 = threadCpuMicroseconds();
            level.getElementEngine()->update(WorldTick{dt, &host}, nullptr);
            const double t1 = threadCpuMicroseconds();
            bare->Step(float(dt), 8, 3);
            const double t2 = threadCpuMicroseconds();
            engineTime += t1 - t0;
            box2dTime += t2 - t1;
            host.gameTime += dt;
        }
        held.clear();
        level.setElementEngine(nullptr);
        host.level = nullptr;
    }
    const double updates = double(state.iterations()) * kStepsPerRound;
    state.counters["creatures_us"] = engineTime / updates;
    state.counters["box2d_us"] = box2dTime / updates;
    state.counters["creatures_over_box2d"] = engineTime / box2dTime;
}
BENCHMARK(BM_CreaturesUpdateAgainstBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
