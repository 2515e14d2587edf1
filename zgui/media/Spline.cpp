/*
 * Blends the four points with weights that sum to 1; u is not clamped.
 */
#include "zgui/media/Spline.h"

namespace ZGUI {

void Spline::getPoint(SplineSegPoint* out, double p0x, double p0y, double p3x, double p3y, double c1x, double c1y,
                      double c2x, double c2y, double u) {
    if (!out) return;
    const double v = 1 - u;
    // u = 0.5 gives 0.125, 0.375, 0.375, 0.125.
    const double a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
    out->point = Vector2d(p0x * a + c1x * b + c2x * c + p3x * d, p0y * a + c1y * b + c2y * c + p3y * d);
}

}  // namespace ZGUI
