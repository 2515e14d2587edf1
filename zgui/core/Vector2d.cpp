#include "zgui/core/Vector2d.h"

#include "zgui/core/Functions.h"

#include <box2d/b2_math.h>

#include <cmath>

namespace ZGUI {

Vector2d::Vector2d(double x_, double y_) : x(x_), y(y_) {}

Vector2d::Vector2d(b2Vec2 v) : x(v.x), y(v.y) {}

b2Vec2 Vector2d::getB2Vec2() const { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }

void Vector2d::setX(double x_) { x = x_; }
void Vector2d::setY(double y_) { y = y_; }

void Vector2d::setCartesian(double x_, double y_) {
    x = x_;
    y = y_;
}

void Vector2d::setPolar(double r, double theta) {
    x = r * cosDeg(theta);
    y = -r * sinDeg(theta);
}

double Vector2d::getR() const { return std::sqrt(x * x + y * y); }
double Vector2d::getRSquared() const { return x * x + y * y; }
// 0.0 - y rather than -y: a zero y then gives +0, so a vector along -x points
// at 180 degrees rather than -180 whichever sign its zero carries.
double Vector2d::getTheta() const { return aTan2Deg(0.0 - y, x); }

void Vector2d::setTheta(double theta) { setPolar(getR(), theta); }
void Vector2d::setR(double r) { setPolar(r, getTheta()); }

void Vector2d::rotatePoint(double angle) {
    const double c = cosDeg(-angle), s = sinDeg(-angle);
    const double oldX = x, oldY = y;
    x = c * oldX - s * oldY;
    y = s * oldX + c * oldY;
}

Vector2d& Vector2d::normalize() {
    const double l = std::sqrt(x * x + y * y);
    if (l > 0.0001) {
        x /= l;
        y /= l;
    } else {
        x = 0.0;
        y = 0.0;
    }
    return *this;
}

Vector2d& Vector2d::operator+=(Vector2d v) {
    x += v.x;
    y += v.y;
    return *this;
}

Vector2d& Vector2d::operator-=(Vector2d v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

Vector2d& Vector2d::operator*=(double f) {
    x *= f;
    y *= f;
    return *this;
}

Vector2d& Vector2d::operator/=(double f) {
    x /= f;
    y /= f;
    return *this;
}

Vector2d Vector2d::operator+(Vector2d v) const { return Vector2d(x + v.x, y + v.y); }
Vector2d Vector2d::operator-(Vector2d v) const { return Vector2d(x - v.x, y - v.y); }
Vector2d Vector2d::operator*(double f) const { return Vector2d(x * f, y * f); }
Vector2d Vector2d::operator/(double f) const { return Vector2d(x / f, y / f); }

bool Vector2d::operator!=(const Vector2d& v) const { return x != v.x || y != v.y; }

}  // namespace ZGUI
