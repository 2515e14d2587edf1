/*
 * Converts lengths, points and angles between world and physics units with fixed factors, each
 * direction undoing the other up to rounding.
 */
#include "zgui/core/PhysicsUnits.h"

#include "zgui/core/Functions.h"

namespace ZGUI {

double PhysicsUnits::spriteToBox2d(double length) { return length * spriteToBox2dMult; }

Vector2d PhysicsUnits::spriteToBox2d(Vector2d v) { return Vector2d(v.x * spriteToBox2dMult, v.y * spriteToBox2dMult); }

// The products are formed in double and narrowed to float last: (100, 200) becomes about (3, 6).
b2Vec2 PhysicsUnits::spriteToBox2dVec2(Vector2d v) {
    return b2Vec2(static_cast<float>(v.x * spriteToBox2dMult), static_cast<float>(v.y * spriteToBox2dMult));
}

double PhysicsUnits::box2dToSprite(double length) { return length * box2dToSpriteMult; }

Vector2d PhysicsUnits::box2dToSprite(Vector2d v) { return Vector2d(v.x * box2dToSpriteMult, v.y * box2dToSpriteMult); }

Vector2d PhysicsUnits::box2dToSprite(b2Vec2 v) { return box2dToSprite(Vector2d(v)); }

double PhysicsUnits::spriteToBox2dAngle(double degrees) { return -degToRad(degrees); }

double PhysicsUnits::box2dToSpriteAngle(double radians) { return -radToDeg(radians); }

}  // namespace ZGUI
