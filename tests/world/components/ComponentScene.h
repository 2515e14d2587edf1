#pragma once
// What the component tests share: a physics world of no gravity where a test
// places round entities, walls and plain static bodies; a collision pass that
// makes their contacts without moving anything; and a host that can aim the
// goo's pupils.
#include "support/TestPlatform.h"
#include "world/ElementEntity.h"
#include "world/ElementWall.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefConPoly.h"
#include "world/ShapeDefs.h"
#include "world/WorldFixture.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Shapes.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A recording host that also answers where each goo's pupils look.
class EyeHost : public RecordingHost {
public:
    bool getEyeBallTarget(ElementEntity* goo, ZGUI::Vector2d& target) override {
        if (!eyeTarget || goo != eyeGoo) return false;
        target = *eyeTarget;
        return true;
    }
    ElementEntity* eyeGoo = nullptr;
    std::optional<ZGUI::Vector2d> eyeTarget;
};

// A started platform, and the singletons the components touch cleared when
// the test ends.
class ComponentTest : public ::testing::Test {
protected:
    ~ComponentTest() override {
        ZGUI::Shapes::deleteInstance();
        ZGUI::Timer::deleteInstance();
        ZGUI::Random::deleteInstance();
    }
    TestPlatform platform;
};

// A world of no gravity; every test case builds its own.
class ComponentScene {
public:

    // An entity of the given width with one circle filling it (its radius
    // half the width), its body built at pos.
    template <class E = ElementEntity>
    std::shared_ptr<E> entity(ZGUI::Vector2d pos, double width, bool staticBody = false) {
        auto e = std::make_shared<E>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        e->setNaturalDiameter(50);
        e->setStaticBody(staticBody);
        e->setWidth(width);
        e->setPos(pos);
        e->setb2world(world, e);
        e->calcOtherVars();
        e->createB2Body();
        return e;
    }

    // A round wall of the given width at pos.
    std::shared_ptr<ElementWall> wall(ZGUI::Vector2d pos, double width) {
        auto w = std::make_shared<ElementWall>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        w->getShapeDefs()->addShape(circle);
        w->setPos(pos);
        w->setWidth(width);
        w->setHeight(width);
        w->setb2world(world, w);
        w->createB2Body();
        return w;
    }

    // A static circle (world units) that belongs to nothing.
    b2Body* staticCircle(ZGUI::Vector2d pos, double radius) {
        b2BodyDef def;
        def.position = ZGUI::PhysicsUnits::spriteToBox2dVec2(pos);
        b2Body* body = world->CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = float(ZGUI::PhysicsUnits::spriteToBox2d(radius));
        body->CreateFixture(&shape, 1.0f);
        return body;
    }

    // An axis-aligned box between two corners (world units), static or not.
    b2Body* box(ZGUI::Vector2d from, ZGUI::Vector2d to, bool dynamic = false) {
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = ZGUI::PhysicsUnits::spriteToBox2dVec2((from + to) / 2.0);
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape shape;
        const ZGUI::Vector2d half = ZGUI::PhysicsUnits::spriteToBox2d((to - from) / 2.0);
        shape.SetAsBox(float(half.x), float(half.y));
        body->CreateFixture(&shape, 1.0f);
        return body;
    }

    // The contacts and their manifolds as a step of no time makes them:
    // nothing moves.
    void collide() { world->Step(0.0f, 8, 3); }

    // The position an entity's update takes from its body.
    static void takePosition(ElementEntity& e) {
        e.setPos(ZGUI::PhysicsUnits::box2dToSprite(e.getB2Body()->GetPosition()));
    }
    // The radius (world units) of the entity's body.
    static double bodyRadius(const ElementEntity& e) {
        return ZGUI::PhysicsUnits::box2dToSprite(double(e.getB2Body()->GetFixtureList()->GetShape()->m_radius));
    }
    // The point at distance r from c in the direction (degrees).
    static ZGUI::Vector2d along(ZGUI::Vector2d c, double degrees, double r) {
        ZGUI::Vector2d v(r, 0);
        v.rotatePoint(degrees);
        return c + v;
    }

    std::shared_ptr<b2World> world = std::make_shared<b2World>(b2Vec2(0, 0));
};
