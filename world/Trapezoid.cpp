#include "world/Trapezoid.h"

#include "zgui/media/Shapes.h"

#include <algorithm>

void Trapezoid::setBroadPhase() {
    centre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0;
    radiusSquared = 0.0;
    for (const ZGUI::Vector2d& p : corners) radiusSquared = std::max(radiusSquared, (p - centre).getRSquared());
}

double Trapezoid::pointSideOfLine(const ZGUI::Vector2d& a, const ZGUI::Vector2d& b, const ZGUI::Vector2d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Trapezoid::contains(const ZGUI::Vector2d& point) const {
    if ((centre - point).getRSquared() > radiusSquared) return false;
    for (size_t i = 0; i < 4; ++i)
        if (!(pointSideOfLine(corners[i], corners[(i + 1) % 4], point) > 0.0)) return false;
    return true;
}

void Trapezoid::draw(ZGUI::Colour c) const {
    for (size_t i = 0; i < 4; ++i) {
        const ZGUI::Vector2d a = corners[i], b = corners[(i + 1) % 4];
        ZGUI::Shapes::instance()->addDrawLine(true, a.x, a.y, b.x, b.y, c.r, c.g, c.b, c.a);
    }
}
