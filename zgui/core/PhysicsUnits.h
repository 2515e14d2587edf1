#pragma once
// The conversions between world units and the physics library's units: one
// world unit is 0.03 physics units. World angles are degrees turning
// counter-clockwise on a y-down screen; physics angles are radians turning
// the other way. Inline: the world converts every moving body at every
// update.
#include "zgui/core/Functions.h"
#include "zgui/core/Vector2d.h"

#include <box2d/b2_math.h>

namespace ZGUI {

class PhysicsUnits {
public:
    static constexpr double spriteToBox2dMult = 0.03;
    static constexpr double box2dToSpriteMult = 1.0 / spriteToBox2dMult;

    static double spriteToBox2d(double length) { return length * spriteToBox2dMult; }
    static Vector2d spriteToBox2d(Vector2d v) { return Vector2d(v.x * spriteToBox2dMult, v.y * spriteToBox2dMult); }
    static b2Vec2 spriteToBox2dVec2(Vector2d v) {
        return b2Vec2(static_cast<float>(v.x * spriteToBox2dMult), static_cast<float>(v.y * spriteToBox2dMult));
    }
    static double box2dToSprite(double length) { return length * box2dToSpriteMult; }
    static Vector2d box2dToSprite(Vector2d v) { return Vector2d(v.x * box2dToSpriteMult, v.y * box2dToSpriteMult); }
    static Vector2d box2dToSprite(b2Vec2 v) { return box2dToSprite(Vector2d(v)); }
    static double spriteToBox2dAngle(double degrees) { return -degToRad(degrees); }
    static double box2dToSpriteAngle(double radians) { return -radToDeg(radians); }
};

}  // namespace ZGUI
