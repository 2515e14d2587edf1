#pragma once
// A plain two-component value in world or screen units, y pointing down the
// screen. Directions are degrees counter-clockwise on the screen: 0 is +x,
// 90 is up (negative y). Converts to and from the physics library's vector
// without scaling (the manager applies the world/physics scale).
// The arithmetic is defined here, inline: the world does it for every entity
// at every update. What turns through a sine or an arc tangent stays in
// Vector2d.cpp.
#include <box2d/b2_math.h>

#include <cmath>

namespace ZGUI {

class Vector2d {
public:
    Vector2d() = default;  // (0, 0)
    Vector2d(double x_, double y_) : x(x_), y(y_) {}
    Vector2d(b2Vec2 v) : x(v.x), y(v.y) {}  // floats widened
    // Each component narrowed to a float.
    b2Vec2 getB2Vec2() const { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }

    void setX(double x_) { x = x_; }
    void setY(double y_) { y = y_; }
    void setCartesian(double x_, double y_) {
        x = x_;
        y = y_;
    }
    void setPolar(double r, double theta);

    double getR() const { return std::sqrt(x * x + y * y); }
    double getRSquared() const { return x * x + y * y; }
    double getTheta() const;  // -180..180
    void setTheta(double theta);  // keeps the length
    void setR(double r);  // keeps the direction; a zero vector points at 0 degrees
    // Turns the vector counter-clockwise on the screen by angle degrees.
    void rotatePoint(double angle);
    // Unit length; a vector of length 0.0001 or less becomes (0, 0).
    Vector2d& normalize() {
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

    Vector2d& operator+=(Vector2d v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2d& operator-=(Vector2d v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2d& operator*=(double f) {
        x *= f;
        y *= f;
        return *this;
    }
    Vector2d& operator/=(double f) {
        x /= f;
        y /= f;
        return *this;
    }
    Vector2d operator+(Vector2d v) const { return Vector2d(x + v.x, y + v.y); }
    Vector2d operator-(Vector2d v) const { return Vector2d(x - v.x, y - v.y); }
    Vector2d operator*(double f) const { return Vector2d(x * f, y * f); }
    Vector2d operator/(double f) const { return Vector2d(x / f, y / f); }
    // True when x or y differs. There is deliberately no operator==.
    bool operator!=(const Vector2d& v) const { return x != v.x || y != v.y; }

    double x = 0.0;
    double y = 0.0;
};

}  // namespace ZGUI
