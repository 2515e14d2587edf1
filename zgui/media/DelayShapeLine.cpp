/*
 * Keeps a line's end points and colour by value until draw() hands them to Shapes.
 */
#include "zgui/media/DelayShapeLine.h"

#include "zgui/media/Shapes.h"

namespace ZGUI {

DelayShapeLine::DelayShapeLine(bool useMapping_, double x1_, double y1_, double x2_, double y2_, double red_,
                               double green_, double blue_, double alpha_)
    : useMapping(useMapping_), x1(x1_), y1(y1_), x2(x2_), y2(y2_), red(red_), green(green_), blue(blue_),
      alpha(alpha_) {}

void DelayShapeLine::draw(const ScreenMapping* m) {
    // Null for a line in screen pixels, so a supplied mapping cannot move it.
    Shapes::instance()->drawLine(useMapping ? m : nullptr, x1, y1, x2, y2, red, green, blue, alpha);
}

}  // namespace ZGUI
