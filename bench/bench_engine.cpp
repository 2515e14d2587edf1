// The level world's update: one ElementEngine::update of a level with 500
// moving entities (the physics step, the contacts found in it, the sweep
// and the entities' own updates) against the physics library stepping the
// same 500 bodies alone, in the same run. The ratio is what the engine's
// binding and bookkeeping cost on top of the physics.
#include "BareWorld.h"
#include "BenchPlatform.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Timer.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/ui/Manager.h"

#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kEntities = 500;
constexpr double kSpacing = 60;  // world units between neighbours of the grid
constexpr double kWidth = 30;
constexpr int kStepsPerRound = 100;

std::vector<BareBody> starts() {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
    std::vector<BareBody> out;
    const int side = 23;  // 23 x 23 > 500
    for (int i = 0; i < kEntities; ++i)
        out.push_back({ZGUI::Vector2d((i % side - side / 2) * kSpacing, (i / side - side / 2) * kSpacing), kWidth,
                       b2Vec2(speed(random), speed(random))});
    return out;
}

// A level of one layer whose entities are plain round moving bodies.
std::unique_ptr<ElementEngine> engineWith(const std::vector<BareBody>& s, std::vector<std::shared_ptr<ElementEntity>>& held) {
    auto engine = std::make_unique<ElementEngine>();
    ZGUI::XmlDocument doc;
    doc.loadString("<elementengine><layer/></elementengine>");
    ZGUI::XmlElement root = doc.getRoot();
    engine->readXML(root, nullptr);
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setRadius(0.5);
    for (const BareBody& start : s) {
        auto e = std::make_shared<ElementEntity>();
        e->getShapeDefs()->addShape(circle);
        e->setWidth(kWidth);
        e->calcOtherVars();
        e->setPos(start.pos);
        engine->addElement(e, 0);
        e->getB2Body()->SetLinearVelocity(start.velocity);
        held.push_back(e);
    }
    return engine;
}

// One round: both worlds made afresh, then stepped kStepsPerRound times side
// by side.
void BM_EngineUpdateAgainstBox2D(benchmark::State& state) {
    BenchPlatform platform(BenchPlatform::Data::kEmpty);
    const std::vector<BareBody> s = starts();
    const double dt = ZGUI::Timer::instance()->getDeltaT();
    double engineTime = 0, box2dTime = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<ElementEntity>> held;
        std::unique_ptr<ElementEngine> engine = engineWith(s, held);
        std::unique_ptr<b2World> bare = bareWorldWith(s);
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < kStepsPerRound; ++i) {
            auto t0 = Clock::now();
            engine->update(WorldTick{dt, nullptr}, nullptr);
            auto t1 = Clock::now();
            bare->Step(float(dt), 8, 3);
            auto t2 = Clock::now();
            engineTime += microseconds(t1 - t0);
            box2dTime += microseconds(t2 - t1);
        }
        held.clear();
    }
    const double updates = double(state.iterations()) * kStepsPerRound;
    state.counters["engine_us"] = engineTime / updates;
    state.counters["box2d_us"] = box2dTime / updates;
    state.counters["engine_over_box2d"] = engineTime / box2dTime;
}
BENCHMARK(BM_EngineUpdateAgainstBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
