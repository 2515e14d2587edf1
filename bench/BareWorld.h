#pragma once
// The physics library on its own, for the world benchmarks to set against:
// round dynamic bodies as the game's entities get them (density 1, no
// friction, damping 4), in a world without gravity.
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Vector2d.h"

#include <box2d/box2d.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

struct BareBody {
    ZGUI::Vector2d pos;  // world units
    double width;        // world units
    b2Vec2 velocity;     // physics units per second
};

inline std::unique_ptr<b2World> bareWorldWith(const std::vector<BareBody>& bodies) {
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    for (const BareBody& b : bodies) {
        b2CircleShape shape;
        shape.m_radius = float(ZGUI::PhysicsUnits::spriteToBox2d(b.width / 2));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = ZGUI::PhysicsUnits::spriteToBox2dVec2(b.pos);
        def.linearDamping = 4.0f;
        def.angularDamping = 4.0f;
        b2Body* body = world->CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0;
        body->CreateFixture(&fixture);
        body->SetLinearVelocity(b.velocity);
    }
    return world;
}

inline double microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The calling thread's processor time in microseconds: on a shared machine
// it does not count the time other processes hold the processor.
inline double threadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// A world of its own with a copy of every body of world (type, place,
// motion, damping, mass and fixtures), without joints, user data, contact
// filter or listener: the same bodies for the library to step alone.
inline std::unique_ptr<b2World> bareCopyOf(const b2World& world) {
    auto copy = std::make_unique<b2World>(world.GetGravity());
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* body = copy->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();  // the body copies the shape
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.restitutionThreshold = f->GetRestitutionThreshold();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            body->CreateFixture(&fixture);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            body->SetMassData(&mass);
        }
    }
    return copy;
}
