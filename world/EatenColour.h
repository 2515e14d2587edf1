#pragma once
// One meal's share of a goo's tint: the eaten entity's colour (0..1), its
// weight (3 x its area / the eater's area at the meal) and its age (seconds).
struct EatenColour {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double weight = 0.0;
    double age = 0.0;
};
