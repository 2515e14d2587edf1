#pragma once
// A convex quadrilateral in world units, the zone test of the anti-stuck
// tracker: the inside lies on the positive side of each edge p0->p1,
// p1->p2, p2->p3, p3->p0, and a point on an edge is outside. A circle round
// the corners rejects far points before the edge tests; setBroadPhase makes
// it once the corners are set.
#include "zgui/core/Colour.h"
#include "zgui/core/Vector2d.h"

#include <array>

class Trapezoid {
public:
    Trapezoid() = default;  // every corner and the centre at (0, 0)

    void setCorner(int i, ZGUI::Vector2d p) { corners[size_t(i)] = p; }
    ZGUI::Vector2d getCorner(int i) const { return corners[size_t(i)]; }
    // The centre (mean of the corners) and the squared radius of the circle
    // round them from it.
    void setBroadPhase();
    // (b - a) x (c - a): positive when c lies to the positive side of a->b.
    static double pointSideOfLine(const ZGUI::Vector2d& a, const ZGUI::Vector2d& b, const ZGUI::Vector2d& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    bool contains(const ZGUI::Vector2d& point) const {
        // Plain arithmetic: the tracker asks this of thousands of records an update.
        const double dx = centre.x - point.x, dy = centre.y - point.y;
        if (dx * dx + dy * dy > radiusSquared) return false;
        for (size_t i = 0; i < 4; ++i)
            if (!(pointSideOfLine(corners[i], corners[(i + 1) % 4], point) > 0.0)) return false;
        return true;
    }
    // Queues the four edges as lines in world coordinates.
    void draw(ZGUI::Colour colour) const;

private:
    std::array<ZGUI::Vector2d, 4> corners;
    ZGUI::Vector2d centre;
    double radiusSquared = 0.0;
};
