#pragma once
// A queued line, in world units (useMapping) or screen pixels.
#include "zgui/media/DelayShape.h"

namespace ZGUI {

class DelayShapeLine : public DelayShape {
public:
    DelayShapeLine(bool useMapping, double x1, double y1, double x2, double y2, double red, double green, double blue,
                   double alpha);
    void draw(const ScreenMapping* m) override;

private:
    bool useMapping;
    double x1, y1, x2, y2;
    double red, green, blue, alpha;
};

}  // namespace ZGUI
