// The level behaviours' cost in a level update: 200 path followers (half of
// type 1, half of type 2, each searching a 5,000-unit path every update) and
// 10 emitters holding their 10 copies each, against the same level without
// the followers' controllers and without the emitters (the same bodies, the
// copies as plain entities), updated side by side in the same run. The ratio
// is what the behaviours add to the update.
#include "BareWorld.h"
#include "BenchPlatform.h"

#include "world/ControllerPathFollow.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementPath.h"
#include "world/EntityEmitter.h"
#include "world/Level.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Timer.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Path.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kFollowers = 200;
constexpr int kEmitters = 10;
constexpr int kCopiesEach = 10;
constexpr double kWidth = 30;
constexpr double kSideOffset = 20;  // world units off the path
constexpr int kStepsPerRound = 100;

// A closed rectangle 1500 x 1000: 5,000 units round.
std::shared_ptr<ElementPath> rectangle() {
    const char* xml = "<path name=\"round\"><path><point x=\"0\" y=\"0\"/><point x=\"1500\" y=\"0\"/>"
                      "<point x=\"1500\" y=\"1000\"/><point x=\"0\" y=\"1000\"/><point x=\"0\" y=\"0\"/></path></path>";
    ZGUI::XmlDocument doc;
    doc.loadString(xml);
    ZGUI::XmlElement root = doc.getRoot();
    auto path = std::make_shared<ElementPath>();
    path->readXML(root);
    return path;
}

std::shared_ptr<ElementEntity> roundEntity(ZGUI::Vector2d at) {
    static const auto circle = [] {
        auto c = std::make_shared<ShapeDefCircle>();
        c->setRadius(0.5);
        return c;
    }();
    auto e = std::make_shared<ElementEntity>();
    e->getShapeDefs()->addShape(circle);
    e->setNaturalDiameter(50);
    e->setWidth(kWidth);
    e->setPos(at);
    e->setAreaFromWidth();
    return e;
}

struct Played {
    Level level;
    std::vector<std::shared_ptr<ElementEntity>> held;
    ElementEngine& engine() { return *level.getElementEngine(); }
};

std::unique_ptr<Played> levelOfOneLayer() {
    auto p = std::make_unique<Played>();
    p->level.setElementEngine(new ElementEngine);
    ZGUI::XmlDocument doc;
    doc.loadString("<elementengine><layer/></elementengine>");
    ZGUI::XmlElement root = doc.getRoot();
    p->engine().readXML(root, &p->level);
    return p;
}

// The followers beside the path, alternately inside and outside it.
std::vector<ZGUI::Vector2d> followerPlaces(const ElementPath& path) {
    std::vector<ZGUI::Vector2d> out;
    for (int i = 0; i < kFollowers; ++i) {
        const double f = (i + 0.5) / kFollowers;
        ZGUI::Vector2d side;
        side.setPolar(i % 2 ? kSideOffset : -kSideOffset, path.getPath()->getDirectionAtPos(f) - 90);
        out.push_back(path.getPath()->getPos(f) + side);
    }
    return out;
}

// The level with its behaviours; the places of the copies are handed back.
std::unique_ptr<Played> withBehaviours(const std::shared_ptr<ElementPath>& path, std::vector<ZGUI::Vector2d>& copies) {
    auto p = levelOfOneLayer();
    int i = 0;
    for (const ZGUI::Vector2d& at : followerPlaces(*path)) {
        auto e = roundEntity(at);
        e->setLevel(&p->level);
        auto c = std::make_shared<ControllerPathFollow>();
        c->setPriority(1);
        c->setPath(path);
        c->setLoop(true);
        c->setType(1 + i++ % 2);
        e->addController(c);
        p->engine().addElement(e, 0);
        p->held.push_back(e);
    }
    for (int k = 0; k < kEmitters; ++k) {
        auto owner = roundEntity(ZGUI::Vector2d(200 + 120 * k, 500));
        owner->setLevel(&p->level);
        auto emitter = std::make_shared<EntityEmitter>();
        emitter->setEntity(owner.get());
        emitter->emitWidth = emitter->emitHeight = 100;
        emitter->maxEntities = kCopiesEach;
        owner->setEntityEmitter(emitter);
        p->engine().addElement(owner, 0);
        for (int n = 0; n < kCopiesEach; ++n) emitter->emit(nullptr);
        for (const auto& copy : emitter->getSpawned()) copies.push_back(copy->getPos());
        p->held.push_back(owner);
    }
    return p;
}

// The same bodies: followers without controllers, copies as plain entities.
std::unique_ptr<Played> withoutBehaviours(const std::shared_ptr<ElementPath>& path,
                                          const std::vector<ZGUI::Vector2d>& copies) {
    auto p = levelOfOneLayer();
    std::vector<ZGUI::Vector2d> places = followerPlaces(*path);
    places.insert(places.end(), copies.begin(), copies.end());
    for (const ZGUI::Vector2d& at : places) {
        auto e = roundEntity(at);
        e->setLevel(&p->level);
        p->engine().addElement(e, 0);
        p->held.push_back(e);
    }
    return p;
}

void BM_BehavioursInALevelUpdate(benchmark::State& state) {
    BenchPlatform platform(BenchPlatform::Data::kEmpty);
    double withTime = 0, withoutTime = 0;
    for (auto _ : state) {
        const std::shared_ptr<ElementPath> path = rectangle();
        std::vector<ZGUI::Vector2d> copies;
        std::unique_ptr<Played> with = withBehaviours(path, copies);
        std::unique_ptr<Played> without = withoutBehaviours(path, copies);
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < kStepsPerRound; ++i) {
            auto t0 = Clock::now();
            with->engine().update(WorldTick{ZGUI::Timer::kFixedStep, nullptr}, nullptr);
            auto t1 = Clock::now();
            without->engine().update(WorldTick{ZGUI::Timer::kFixedStep, nullptr}, nullptr);
            auto t2 = Clock::now();
            withTime += microseconds(t1 - t0);
            withoutTime += microseconds(t2 - t1);
        }
    }
    const double updates = double(state.iterations()) * kStepsPerRound;
    state.counters["with_us"] = withTime / updates;
    state.counters["without_us"] = withoutTime / updates;
    state.counters["with_over_without"] = withTime / withoutTime;
}
BENCHMARK(BM_BehavioursInALevelUpdate)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
