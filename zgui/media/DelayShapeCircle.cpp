/*
 * Keeps a circle's arguments by value until draw() passes them to Shapes, as a disc or an edge.
 */
#include "zgui/media/DelayShapeCircle.h"

#include "zgui/media/Shapes.h"

namespace ZGUI {

DelayShapeCircle::DelayShapeCircle(bool useMapping_, Vector2d centre_, double radius_, double red_, double green_,
                                   double blue_, double alpha_, bool filled_)
    : useMapping(useMapping_), centre(centre_), radius(radius_), red(red_), green(green_), blue(blue_),
      alpha(alpha_), filled(filled_) {}

void DelayShapeCircle::draw(const ScreenMapping* m) {
    // A circle in screen pixels must drop the mapping even when one is supplied, or its
    // coordinates would be transformed.
    const ScreenMapping* mapping = useMapping ? m : nullptr;
    if (filled)
        Shapes::instance()->drawFillCircle(mapping, centre.x, centre.y, radius, red, green, blue, alpha);
    else
        Shapes::instance()->drawCircleEdge(mapping, centre.x, centre.y, radius, red, green, blue, alpha);
}

}  // namespace ZGUI
