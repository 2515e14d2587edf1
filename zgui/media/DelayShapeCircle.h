#pragma once
// A queued circle outline or disc, in world units (useMapping) or screen
// pixels.
#include "zgui/core/Vector2d.h"
#include "zgui/media/DelayShape.h"

namespace ZGUI {

class DelayShapeCircle : public DelayShape {
public:
    DelayShapeCircle(bool useMapping, Vector2d centre, double radius, double red, double green, double blue,
                     double alpha, bool filled);
    void draw(const ScreenMapping* m) override;

private:
    bool useMapping;
    Vector2d centre;
    double radius;
    double red, green, blue, alpha;
    bool filled;
};

}  // namespace ZGUI
