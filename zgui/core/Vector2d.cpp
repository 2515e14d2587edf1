#include "zgui/core/Vector2d.h"

#include "zgui/core/Functions.h"

namespace ZGUI {

void Vector2d::setPolar(double r, double theta) {
    double s = 0.0, c = 0.0;
    sinCosDeg(theta, s, c);
    x = r * c;
    y = -r * s;
}

// 0.0 - y rather than -y: a zero y then gives +0, so a vector along -x points
// at 180 degrees rather than -180 whichever sign its zero carries.
double Vector2d::getTheta() const { return aTan2Deg(0.0 - y, x); }

void Vector2d::setTheta(double theta) { setPolar(getR(), theta); }
void Vector2d::setR(double r) { setPolar(r, getTheta()); }

void Vector2d::rotatePoint(double angle) {
    double s = 0.0, c = 0.0;
    sinCosDeg(-angle, s, c);
    const double oldX = x, oldY = y;
    x = c * oldX - s * oldY;
    y = s * oldX + c * oldY;
}

}  // namespace ZGUI
