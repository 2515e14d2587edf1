/*
 * Builds colours from channels, a type number or hex text; the first two are clamped in setColour.
 */
#include "zgui/core/Colour.h"

#include "zgui/core/Functions.h"

namespace ZGUI {

Colour::Colour(float r_, float g_, float b_, float a_) { setColour(r_, g_, b_, a_); }

Colour::Colour(int type) { setColourType(type); }

// Alpha is not passed on and keeps its default of 1.
Colour::Colour(str hex) { hexColourToFloat(hex, r, g, b); }

void Colour::setColour(float r_, float g_, float b_, float a_) {
    r = r_;
    g = g_;
    b = b_;
    a = a_;
    clampFloat(r, 0.0f, 1.0f);
    clampFloat(g, 0.0f, 1.0f);
    clampFloat(b, 0.0f, 1.0f);
    clampFloat(a, 0.0f, 1.0f);
}

void Colour::setColourType(int type) {
    switch (type) {
    case 0: setColour(1.0f, 1.0f, 1.0f, 1.0f); break;
    case 1: setColour(0.0f, 0.0f, 0.0f, 1.0f); break;
    case 2: setColour(0.5f, 0.5f, 0.5f, 1.0f); break;
    case 3: setColour(1.0f, 0.0f, 0.0f, 1.0f); break;
    case 4: setColour(0.0f, 1.0f, 0.0f, 1.0f); break;
    case 5: setColour(0.0f, 0.0f, 1.0f, 1.0f); break;
    default: break;
    }
}

// White changes nothing; grey 0.5 times red gives 0.5, 0, 0. The constructor clamps the products,
// since the public channels can be set directly.
Colour Colour::operator*(const Colour& c) const { return Colour(r * c.r, g * c.g, b * c.b, a * c.a); }

}  // namespace ZGUI
