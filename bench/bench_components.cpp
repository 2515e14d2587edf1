// The anti-stuck tracker's cost: the player's goo wedged at a gap between two
// static bodies while the player steers into it, with a full trail of 6,000
// records that keeps it near where it is (a wedged goo jiggles in place), so
// every update walks the whole trail through the zone tests and finds
// nothing; beside the same goo's update without a tracker, in the same run.
// Each round is the world's collision pass (a step of no time: the contacts
// only), then the goo's update as the entity does it for its components
// today: its position from the body, then tracker, pinned down, yum-yum and
// tint, then its controller choice. A third case keeps finding the way it
// was pushed back from (the walls press on the narrower body too), so each
// update rebuilds the body.
#include "BenchPlatform.h"

#include "world/ElementEntity.h"
#include "world/EntityColourModifier.h"
#include "world/EntityPinnedDown.h"
#include "world/EntityTracker.h"
#include "world/EntityYumYumSound.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

namespace {

enum class Trail { none, jiggling, pushedBack };

// A goo 40 wide at the origin between static circles of radius 10 left and
// right of it, 25 units away: each presses 5 units into it, and 1 into the
// body built 0.8 times as wide.
struct WedgedGoo {
    explicit WedgedGoo(Trail trail) {
        goo = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        goo->getShapeDefs()->addShape(circle);
        goo->setNaturalDiameter(50);
        goo->setWidth(40);
        goo->setb2world(world, goo);
        goo->calcOtherVars();
        if (trail != Trail::none) goo->createEntityTracker();
        goo->createEntityPinnedDown();
        goo->createEntityYumYumSound();
        goo->createEntityColourModifier();
        goo->createB2Body();
        goo->setActualArea(goo->widthToArea(40));
        for (const double x : {-25.0, 25.0}) {
            b2BodyDef def;
            def.position = ZGUI::PhysicsUnits::spriteToBox2dVec2({x, 0});
            b2CircleShape shape;
            shape.m_radius = float(ZGUI::PhysicsUnits::spriteToBox2d(10.0));
            world->CreateBody(&def)->CreateFixture(&shape, 1.0f);
        }
        if (EntityTracker* t = goo->getEntityTracker()) {
            if (trail == Trail::jiggling)
                for (int i = 0; i < EntityTracker::kMaxPositions; ++i) t->updatePos({0.0, i % 2 ? 4.0 : 0.0}, 40);
            else
                for (double y = -60; y <= 0; y += 5) t->updatePos({0.0, y}, 40);
            t->setAttemptedTravelDirection({0, -1});
        }
    }
    void update() {
        world->Step(0.0f, 8, 3);
        goo->setPos(ZGUI::PhysicsUnits::box2dToSprite(goo->getB2Body()->GetPosition()));
        const WorldTick tick{ZGUI::Timer::kFixedStep, nullptr};
        if (EntityTracker* t = goo->getEntityTracker()) t->update(goo.get(), tick);
        goo->getEntityPinnedDown()->update(goo.get(), tick.dt);
        goo->getEntityYumYumSound()->update(goo.get(), tick);
        EntityColourModifier* tint = goo->getEntityColourModifier();
        tint->update(goo.get(), tick.dt);
        ZGUI::Colour c = goo->getColour();
        c.setColour(float(tint->getR()), float(tint->getG()), float(tint->getB()), c.a);
        goo->setColour(c);
        goo->update(tick);
    }

    std::shared_ptr<b2World> world = std::make_shared<b2World>(b2Vec2(0, 0));
    std::shared_ptr<ElementEntity> goo;
};

void run(benchmark::State& state, Trail trail) {
    BenchPlatform platform(BenchPlatform::Data::kEmpty);
    {
        WedgedGoo wedged(trail);
        for (auto _ : state) wedged.update();
        if (trail == Trail::pushedBack && !wedged.goo->getEntityTracker()->getTempAreaActive())
            state.SkipWithError("the goo was not squeezing");
    }
    ZGUI::Timer::deleteInstance();
    ZGUI::Random::deleteInstance();
}

void BM_WedgedGooUpdateWithoutTracker(benchmark::State& state) { run(state, Trail::none); }
void BM_WedgedGooUpdateFullTrail(benchmark::State& state) { run(state, Trail::jiggling); }
void BM_WedgedGooUpdateSqueezing(benchmark::State& state) { run(state, Trail::pushedBack); }

BENCHMARK(BM_WedgedGooUpdateWithoutTracker);
BENCHMARK(BM_WedgedGooUpdateFullTrail);
BENCHMARK(BM_WedgedGooUpdateSqueezing);

}  // namespace

BENCHMARK_MAIN();
