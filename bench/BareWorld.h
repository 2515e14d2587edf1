#pragma once
// The physics library on its own, for the world benchmarks to set against:
// round dynamic bodies as the game's entities get them (density 1, no
// friction, damping 4), in a world without gravity.
#include "zgui/core/Vector2d.h"
#include "zgui/ui/Manager.h"

#include <box2d/box2d.h>

#include <chrono>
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
        shape.m_radius = float(ZGUI::Manager::spriteToBox2d(b.width / 2));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = ZGUI::Manager::spriteToBox2dVec2(b.pos);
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
