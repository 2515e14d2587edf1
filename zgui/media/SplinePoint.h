#pragma once
// One control point of a spline path: its position and its in- and
// out-handles as offsets from it, in world units.
#include "zgui/core/Vector2d.h"

namespace ZGUI {

class SplinePoint {
public:
    Vector2d pos;
    Vector2d inHandle;
    Vector2d outHandle;
};

}  // namespace ZGUI
