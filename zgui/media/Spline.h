#pragma once
// Evaluates one cubic Bezier segment; stateless.
#include "zgui/media/SplineSegPoint.h"

namespace ZGUI {

class Spline {
public:
    // out.point = p0 v^3 + 3 c1 v^2 u + 3 c2 v u^2 + p3 u^3 with v = 1 - u;
    // nothing happens when out is null.
    static void getPoint(SplineSegPoint* out, double p0x, double p0y, double p3x, double p3y, double c1x, double c1y,
                         double c2x, double c2y, double u);
};

}  // namespace ZGUI
