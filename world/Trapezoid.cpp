/*
 * Works out the circle that contains tests before the edges, and queues the outline for drawing.
 */
#include "world/Trapezoid.h"

#include "zgui/media/Shapes.h"

#include <algorithm>

void Trapezoid::setBroadPhase() {
    centre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0;
    radiusSquared = 0.0;
    for (const ZGUI::Vector2d& p : corners) radiusSquared = std::max(radiusSquared, (p - centre).getRSquared());
}

void Trapezoid::draw(ZGUI::Colour c) const {
    for (size_t i = 0; i < 4; ++i) {
        // The remainder joins corner 3 back to corner 0.
        const ZGUI::Vector2d a = corners[i], b = corners[(i + 1) % 4];
        ZGUI::Shapes::instance()->addDrawLine(true, a.x, a.y, b.x, b.y, c.r, c.g, c.b, c.a);
    }
}
