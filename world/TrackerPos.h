#pragma once
// One record of the anti-stuck tracker's trail: where the entity was and how
// wide it was then (world units).
#include "zgui/core/Vector2d.h"

struct TrackerPos {
    ZGUI::Vector2d pos;
    double width = 0.0;
};
