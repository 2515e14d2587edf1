#pragma once
// The result of one evaluation of a Bezier segment: the point, and a second
// vector that nothing uses.
#include "zgui/core/Vector2d.h"

namespace ZGUI {

class SplineSegPoint {
public:
    Vector2d point;
    Vector2d unused;
};

}  // namespace ZGUI
