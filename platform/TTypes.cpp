/*
 * Packs float colours into bytes and builds 2D affine transforms. Each builder starts from the
 * identity and fills in its own cells; products combine them, and Apply takes points through the
 * result.
 */
#include "platform/TTypes.h"

#include <algorithm>
#include <cmath>

namespace {
// A channel that is no number (NaN) is 0: clamping keeps a NaN, whose
// conversion to an integer has no defined result.
uint8_t channel(float v) { return std::isnan(v) ? 0 : uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f); }
}

TColor32::TColor32(const TColor& c) : TColor32(channel(c.r), channel(c.g), channel(c.b), channel(c.a)) {}

TMat3 TMat3::Translation(float x, float y) {
    TMat3 t;
    t.m[0][2] = x;
    t.m[1][2] = y;
    return t;
}

TMat3 TMat3::Scale(float sx, float sy) {
    TMat3 s;
    s.m[0][0] = sx;
    s.m[1][1] = sy;
    return s;
}

TMat3 TMat3::Rotation(float radians) {
    TMat3 r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

// The right-hand transform acts first: Translation(10, 0) * Scale(2, 2) takes (3, 0) to (16, 0),
// while the reverse order gives (26, 0).
TMat3 TMat3::operator*(const TMat3& rhs) const {
    TMat3 out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += m[i][k] * rhs.m[k][j];
            out.m[i][j] = sum;
        }
    return out;
}

// The bottom row is not read, since it stays 0, 0, 1 in products of the builders above.
TVec2 TMat3::Apply(TVec2 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]};
}
