#pragma once
// A plain colour value: red, green, blue and alpha as floats, each kept in
// 0..1 by every setter.
#include "platform/str.h"

namespace ZGUI {

class Colour {
public:
    Colour(float r, float g, float b, float a);
    // A standard colour, alpha 1: 0 white, 1 black, 2 grey 0.5, 3 red,
    // 4 green, 5 blue; any other number gives white.
    explicit Colour(int type);
    // Red, green and blue from six lower-case hex digits ("ff8000"), alpha 1;
    // any other character counts as the digit 0.
    explicit Colour(str hex);

    void setColour(float r, float g, float b, float a);  // clamps each to 0..1
    void setColourType(int type);  // a number outside 0..5 changes nothing

    // Channel by channel, clamped.
    Colour operator*(const Colour& c) const;

    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

}  // namespace ZGUI
