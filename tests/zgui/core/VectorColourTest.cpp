// The value types Vector2d and Colour, and the manager's conversions between
// world units and physics units.
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Vector2d.h"

#include <box2d/b2_math.h>
#include <gtest/gtest.h>

#include <vector>

using namespace ZGUI;

namespace {

// The default tolerance suits plain arithmetic. Results that pass through degree conversions need
// a looser one, which those callers give.
void expectVector(const Vector2d& v, double x, double y, double tolerance = 1e-12) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
}

void expectColour(const Colour& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// ---------------------------------------------------------------- Vector2d

TEST(Vector2d, DirectionsTurnCounterClockwiseOnAYDownScreen) {
    struct Case {
        double x, y, theta;
    };
    // The y axis points down, so (0, -1) is up on the screen and reads as 90. Along the negative x
    // axis both zeros of y give 180, yet the slightest positive y gives -180: the angle jumps from
    // one end of its range to the other there.
    for (const Case& c : std::vector<Case>{{1, 0, 0}, {0, -1, 90}, {0, 1, -90}, {-1, 0, 180}, {1, -1, 45},
                                           {0, 0, 0}, {-1, -0.0, 180}, {-1, 1e-300, -180}}) {
        EXPECT_NEAR(Vector2d(c.x, c.y).getTheta(), c.theta, 1e-9) << c.x << ", " << c.y;
    }
}

TEST(Vector2d, PolarForm) {
    Vector2d v(0, 0);
    // The y part is negated to suit the screen: length 2 at 90 degrees gives y = -2, which is
    // upwards.
    v.setPolar(2, 90);
    EXPECT_EQ(v.x, 2 * cosDeg(90)) << "not exactly 0: the degree factor is not exact";
    EXPECT_NE(v.x, 0.0);
    EXPECT_NEAR(v.x, 0.0, 1e-11);
    EXPECT_EQ(v.y, -2.0);

    v.setPolar(3, 180);
    expectVector(v, -3, 0, 1e-10);

    Vector2d w(3, 4);
    EXPECT_EQ(w.getR(), 5);
    EXPECT_EQ(w.getRSquared(), 25);
    // Changing the length keeps the direction, so (3, 4) of length 5 doubles to (6, 8). Changing
    // the angle then keeps the length 10, and -90 degrees points down the screen to (0, 10).
    w.setR(10);
    expectVector(w, 6, 8, 1e-9);
    w.setTheta(-90);
    expectVector(w, 0, 10, 1e-9);

    Vector2d zero(0, 0);
    zero.setR(5);  // a zero vector points at 0 degrees
    expectVector(zero, 5, 0);
    Vector2d zero2(0, 0);
    // With length 0 there is nothing to turn, and x and y cannot hold the angle: the 45 degrees
    // leave no mark.
    zero2.setTheta(45);
    EXPECT_EQ(zero2.x, 0.0);
    EXPECT_EQ(zero2.y, 0.0);
}

TEST(Vector2d, RotatesCounterClockwiseOnScreen) {
    Vector2d v(1, 0);
    // Turning by 90 maps (x, y) to (y, -x), and by -90 to (-y, x), so (2, 3) ends at (-3, 2). The
    // length is unchanged for other angles as well.
    v.rotatePoint(90);
    expectVector(v, 0, -1, 1e-11);
    v.rotatePoint(90);
    expectVector(v, -1, 0, 1e-11);
    Vector2d w(2, 3);
    w.rotatePoint(-90);
    expectVector(w, -3, 2, 1e-11);
    Vector2d u(3, 4);
    u.rotatePoint(37);
    EXPECT_NEAR(u.getR(), 5, 1e-12);
}

// A vector no longer than 0.0001 becomes exactly zero instead of a unit vector, so a caller cannot
// count on length 1 afterwards. The call changes the vector in place and returns it.
TEST(Vector2d, NormalizeDropsTinyVectors) {
    Vector2d v(3, 4);
    Vector2d& same = v.normalize();
    EXPECT_EQ(&same, &v);
    expectVector(v, 0.6, 0.8);

    Vector2d tiny(0.00005, 0.00005);  // length about 0.0000707
    tiny.normalize();
    EXPECT_EQ(tiny.x, 0.0);
    EXPECT_EQ(tiny.y, 0.0);

    Vector2d edge(0.0001, 0);  // exactly the limit: dropped too
    edge.normalize();
    EXPECT_EQ(edge.x, 0.0);

    Vector2d above(0.00011, 0);
    above.normalize();
    expectVector(above, 1, 0);
}

TEST(Vector2d, Arithmetic) {
    Vector2d a(1, 2), b(3, -5);
    expectVector(a + b, 4, -3);
    expectVector(a - b, -2, 7);
    expectVector(a * 3, 3, 6);
    expectVector(b / 2, 1.5, -2.5);

    // The compound operators must return the vector itself, or the second step would work on a
    // copy and be lost: (1, 1) + (3, -5) = (4, -4), doubled to (8, -8). Taking away (8, 0) and
    // dividing by 4 then gives (0, -2).
    Vector2d c(1, 1);
    (c += b) *= 2;
    expectVector(c, 8, -8);
    (c -= Vector2d(8, 0)) /= 4;
    expectVector(c, 0, -2);

    // A difference in either part alone is enough to make two vectors unequal.
    EXPECT_FALSE(Vector2d(1, 2) != Vector2d(1, 2));
    EXPECT_TRUE(Vector2d(1, 2) != Vector2d(1, 3));
    EXPECT_TRUE(Vector2d(0, 2) != Vector2d(1, 2));
    expectVector(Vector2d(), 0, 0);
    Vector2d d;
    d.setX(4);
    d.setY(-1);
    expectVector(d, 4, -1);
    d.setCartesian(7, 8);
    expectVector(d, 7, 8);
}

TEST(Vector2d, PhysicsVectorWithoutScaling) {
    // These conversions only change the precision; the factor between world and physics units is
    // not applied here, unlike in PhysicsUnits.
    const Vector2d v(b2Vec2(1.5f, -0.1f));
    EXPECT_EQ(v.x, 1.5);
    EXPECT_EQ(v.y, double(-0.1f)) << "the float is widened, not re-rounded";
    const b2Vec2 back = Vector2d(0.1, 1e10).getB2Vec2();
    EXPECT_EQ(back.x, 0.1f);
    EXPECT_EQ(back.y, 1e10f);
}

// ---------------------------------------------------------------- Colour

TEST(Colour, SettersClamp) {
    // Channels are held to the range 0 to 1, alpha included, by the constructor and by the setter
    // alike.
    expectColour(Colour(1.5f, -0.2f, 0.5f, 2.0f), 1, 0, 0.5f, 1);
    Colour c(0.1f, 0.2f, 0.3f, 0.4f);
    expectColour(c, 0.1f, 0.2f, 0.3f, 0.4f);
    c.setColour(-1, 7, 0.25f, -0.5f);
    expectColour(c, 0, 1, 0.25f, 0);
}

TEST(Colour, StandardColours) {
    struct Case {
        int type;
        float r, g, b;
    };
    // Choosing a known type also sets alpha to 1, whatever it was before; the starting 0.3 in
    // every channel would show a channel left alone.
    for (const Case& c : std::vector<Case>{{0, 1, 1, 1}, {1, 0, 0, 0}, {2, 0.5f, 0.5f, 0.5f}, {3, 1, 0, 0},
                                           {4, 0, 1, 0}, {5, 0, 0, 1}}) {
        SCOPED_TRACE(c.type);
        expectColour(Colour(c.type), c.r, c.g, c.b, 1);
        Colour set(0.3f, 0.3f, 0.3f, 0.3f);
        set.setColourType(c.type);
        expectColour(set, c.r, c.g, c.b, 1);
    }
    // An unknown type leaves an existing colour as it was, alpha included. A constructor has no
    // earlier colour to keep and gives opaque white.
    Colour kept(0.3f, 0.4f, 0.5f, 0.6f);
    kept.setColourType(6);
    expectColour(kept, 0.3f, 0.4f, 0.5f, 0.6f);
    kept.setColourType(-1);
    expectColour(kept, 0.3f, 0.4f, 0.5f, 0.6f);
    expectColour(Colour(99), 1, 1, 1, 1);
}

// Each pair of digits is one channel divided by 255, so 80 gives 128 / 255. Digits count in lower
// case only: FF gives red 0, just as the invalid gg gives blue 0. Alpha is 1 throughout.
TEST(Colour, FromHexText) {
    expectColour(Colour(str("ff8000")), 1, 128 / 255.0f, 0, 1);
    expectColour(Colour(str("FF8000")), 0, 128 / 255.0f, 0, 1);
    expectColour(Colour(str("00ffgg")), 0, 1, 0, 1);
    expectColour(Colour(str("")), 0, 0, 0, 1);
}

TEST(Colour, ProductIsChannelByChannel) {
    // Alpha is multiplied like the other channels, 1 * 0.5 = 0.5. Opaque white has 1 everywhere
    // and so leaves the other colour unchanged.
    expectColour(Colour(0.5f, 0.5f, 0.5f, 1) * Colour(1, 0.5f, 0, 0.5f), 0.5f, 0.25f, 0, 0.5f);
    Colour white(0);
    expectColour(white * Colour(3), 1, 0, 0, 1);
}

// ---------------------------------------------------------------- world and physics units

TEST(WorldPhysicsUnits, LengthsVectorsAndAngles) {
    // One world unit is 0.03 physics units, so a length of 100 becomes 3 and comes back as 100.
    // The inverse factor is pinned as the exact quotient, not as a rounded decimal.
    EXPECT_EQ(PhysicsUnits::spriteToBox2dMult, 0.03);
    EXPECT_EQ(PhysicsUnits::box2dToSpriteMult, 1 / 0.03);
    EXPECT_NEAR(PhysicsUnits::spriteToBox2d(100), 3, 1e-12);
    EXPECT_NEAR(PhysicsUnits::box2dToSprite(3), 100, 1e-12);
    expectVector(PhysicsUnits::spriteToBox2d(Vector2d(100, -200)), 3, -6);
    expectVector(PhysicsUnits::box2dToSprite(Vector2d(3, -6)), 100, -200, 1e-9);
    expectVector(PhysicsUnits::box2dToSprite(b2Vec2(1.5f, -3)), 50, -100, 1e-9);
    // The result is narrowed to float here, and 3 and 1.5 are floats without rounding, so they can
    // be compared exactly.
    const b2Vec2 p = PhysicsUnits::spriteToBox2dVec2(Vector2d(100, 50));
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, 1.5f);

    // Angles change sign as well as unit, from degrees to radians. Positions keep the sign of y,
    // so -200 became -6 above; the opposite sense of rotation is carried by the angle alone.
    EXPECT_EQ(PhysicsUnits::spriteToBox2dAngle(90), -degToRad(90));
    EXPECT_EQ(PhysicsUnits::box2dToSpriteAngle(-1.0), radToDeg(1.0));
    EXPECT_NEAR(PhysicsUnits::box2dToSpriteAngle(PhysicsUnits::spriteToBox2dAngle(33)), 33, 1e-12);
}

}  // namespace
