#pragma once
// Collision shapes fitted to a picture's opaque pixels, for the
// intersections file: a circle, or one convex polygon of at most 8 points.
// Coordinates are in picture widths from the picture's centre, y down, as an
// entity's shape list holds them.
#include <cstdint>
#include <memory>
#include <vector>

class ShapeDef;

namespace intersections {

// A picture's pixels (0xAARRGGBB, row by row) and its size.
struct Picture {
    const std::vector<uint32_t>& pixels;
    int width;
    int height;
};

// A pixel counts as opaque from this alpha up, as the coverage counts it.
constexpr uint32_t kOpaqueAlpha = 51;

struct Point {
    double x, y;
};

// The convex hull of the opaque pixels' corners, clockwise on the screen,
// in pixels from the picture's centre; empty without opaque pixels.
std::vector<Point> opaqueHull(const Picture& picture);
// The hull cut down to at most maxPoints corners, each time dropping the
// corner whose triangle with its neighbours is smallest.
std::vector<Point> reduceHull(std::vector<Point> hull, size_t maxPoints);

// The shape of the opaque pixels: with circle, the circle round their centre
// holding their area, no wider than their box; otherwise that circle when
// the hull is round (it fills at least roundness of the circle through its
// farthest corner), else the hull reduced to 8 points. Empty without opaque
// pixels.
std::shared_ptr<ShapeDef> fitShape(const Picture& picture, bool circle, double roundness = 0.8);

}  // namespace intersections
