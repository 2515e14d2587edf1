#pragma once
// A plain two-component value in world or screen units, y pointing down the
// screen. Directions are degrees counter-clockwise on the screen: 0 is +x,
// 90 is up (negative y). Converts to and from the physics library's vector
// without scaling (the manager applies the world/physics scale).
struct b2Vec2;

namespace ZGUI {

class Vector2d {
public:
    Vector2d() = default;  // (0, 0)
    Vector2d(double x, double y);
    Vector2d(b2Vec2 v);  // floats widened
    b2Vec2 getB2Vec2() const;  // each component narrowed to a float

    void setX(double x);
    void setY(double y);
    void setCartesian(double x, double y);
    void setPolar(double r, double theta);

    double getR() const;
    double getRSquared() const;
    double getTheta() const;  // -180..180
    void setTheta(double theta);  // keeps the length
    void setR(double r);  // keeps the direction; a zero vector points at 0 degrees
    // Turns the vector counter-clockwise on the screen by angle degrees.
    void rotatePoint(double angle);
    // Unit length; a vector of length 0.0001 or less becomes (0, 0).
    Vector2d& normalize();

    Vector2d& operator+=(Vector2d v);
    Vector2d& operator-=(Vector2d v);
    Vector2d& operator*=(double f);
    Vector2d& operator/=(double f);
    Vector2d operator+(Vector2d v) const;
    Vector2d operator-(Vector2d v) const;
    Vector2d operator*(double f) const;
    Vector2d operator/(double f) const;
    // True when x or y differs. There is deliberately no operator==.
    bool operator!=(const Vector2d& v) const;

    double x = 0.0;
    double y = 0.0;
};

}  // namespace ZGUI
