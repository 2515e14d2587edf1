#pragma once
// What the tests of the entity's life share: a host with a particle pool, a
// level and goos that records the calls the world makes with their
// arguments, and entities with circle bodies in a physics world without
// gravity, stepped at the fixed step.
#include "support/TestPlatform.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/ParticleEngine.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/Manager.h"

#include "WorldFixture.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

class LifeHost : public RecordingHost {
public:
    ParticleEngine* getParticleEngine() override { return particles.get(); }
    void gooAteEntity(int index, std::shared_ptr<ElementEntity>) override {
        calls.push_back("gooAteEntity " + std::to_string(index));
    }
    void addSinglePlayerGrowth(double area) override {
        calls.push_back("addSinglePlayerGrowth " + std::to_string(int(area)));
        tracker += area;
    }
    void addGooEatWarning(ElementEntity*) override { ++eatWarnings; }
    double getGameTime() override { return gameTime; }
    ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d p) override { return hasClosestGoo ? closestGoo : p; }
    MultiLevel* getMultiLevel() override { return multiLevel; }
    void shoot(str name, Level*, int layer, int priority, ZGUI::Vector2d pos, double angle, double width,
               double speed) override {
        shots.push_back({name, layer, priority, pos, angle, width, speed});
    }

    struct Shot {
        str name;
        int layer, priority;
        ZGUI::Vector2d pos;
        double angle, width, speed;
    };
    std::unique_ptr<ParticleEngine> particles;
    MultiLevel* multiLevel = nullptr;
    double gameTime = 0.0;
    bool hasClosestGoo = false;
    ZGUI::Vector2d closestGoo;
    int eatWarnings = 0;
    std::vector<Shot> shots;
};

class LifeTest : public ::testing::Test {
protected:
    // The singletons the entities' life touches go with the test.
    ~LifeTest() override {
        entities.clear();
        host.particles.reset();
        SoundEffectSystem::deleteInstance();
        ZGUI::Shapes::deleteInstance();
        ZGUI::Random::deleteInstance();
        ZGUI::AnimationDefs::deleteInstance();
        ZGUI::ImageMaps::deleteInstance();
        ZGUI::Manager::deleteInstance();
        ZGUI::Timer::deleteInstance();
    }
    static double dt() { return ZGUI::Timer::instance()->getDeltaT(); }
    // The tick each update is handed: the step above, with this test's host.
    WorldTick tick() { return WorldTick{dt(), &host}; }

    // An entity of the width (natural diameter 50, a circle filling it) at
    // the position, with a body in the world and the level.
    template <class E = ElementEntity>
    std::shared_ptr<E> bodied(double x, double y, double width = 50.0, bool staticBody = false) {
        auto e = std::make_shared<E>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        e->setNaturalDiameter(50);
        e->setStaticBody(staticBody);
        e->setWidth(width);
        e->setPos(ZGUI::Vector2d(x, y));
        e->setAreaFromWidth();
        e->setLevel(&level);
        e->setb2world(world, e);
        e->createB2Body();
        entities.push_back(e);
        return e;
    }
    // The same without a body.
    std::shared_ptr<ElementEntity> bare(double area) {
        auto e = std::make_shared<ElementEntity>();
        e->setActualArea(area);
        e->setLevel(&level);
        entities.push_back(e);
        return e;
    }
    // A physics step, then each entity's update, n times.
    void run(int n, const std::vector<std::shared_ptr<ElementEntity>>& list) {
        for (int i = 0; i < n; ++i) {
            world->Step(float(dt()), 8, 3);
            for (const auto& e : list) {
                e->clearAppliedForce();
                if (!e->getRemoveFromEngine()) e->update(tick());
            }
        }
    }
    static void setVel(ElementEntity& e, ZGUI::Vector2d v) {
        e.getB2Body()->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(v));
    }

    TestPlatform platform;
    LifeHost host;
    Level level;
    std::shared_ptr<b2World> world = std::make_shared<b2World>(b2Vec2(0, 0));
    std::vector<std::shared_ptr<ElementEntity>> entities;
};
