#pragma once
// The conversions between world units and the physics library's units: one
// world unit is 0.03 physics units. World angles are degrees turning
// counter-clockwise on a y-down screen; physics angles are radians turning
// the other way.
#include "zgui/core/Vector2d.h"

#include <box2d/b2_math.h>

namespace ZGUI {

class PhysicsUnits {
public:
    static constexpr double spriteToBox2dMult = 0.03;
    static constexpr double box2dToSpriteMult = 1.0 / spriteToBox2dMult;

    static double spriteToBox2d(double length);
    static Vector2d spriteToBox2d(Vector2d v);
    static b2Vec2 spriteToBox2dVec2(Vector2d v);
    static double box2dToSprite(double length);
    static Vector2d box2dToSprite(Vector2d v);
    static Vector2d box2dToSprite(b2Vec2 v);
    static double spriteToBox2dAngle(double degrees);
    static double box2dToSpriteAngle(double radians);
};

}  // namespace ZGUI
