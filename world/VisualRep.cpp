/*
 * Keeps the speed settings common to all looks, turns a move speed into an animation multiplier,
 * and merges natural extents.
 */
#include "world/VisualRep.h"

#include "zgui/core/Functions.h"
#include "zgui/media/AnimationDef.h"

#include <algorithm>

NaturalExtent NaturalExtent::of(const ZGUI::AnimationDef& def) {
    return {def.getExtentX1(), def.getExtentX2(), def.getExtentY1(), def.getExtentY2()};
}

void NaturalExtent::join(const NaturalExtent& o) {
    x1 = std::min(x1, o.x1);
    x2 = std::max(x2, o.x2);
    y1 = std::min(y1, o.y1);
    y2 = std::max(y2, o.y2);
}

VisualRep::~VisualRep() = default;

// Leaves the flags for goo, pose and timed sounds as they were.
void VisualRep::init() {
    type = movement;
    moveSpeedMin = 0.0;
    moveSpeedMax = 100000000.0;
    scaleToMoveSpeed = false;
    moveSpeedDivisor = 1.0;
    animSpeedMin = 0.0001;
    animSpeedMax = 10000.0;
}

void VisualRep::setMoveSpeedBounds(double min, double max) {
    moveSpeedMin = min;
    moveSpeedMax = max;
}

void VisualRep::setScaleToMoveSpeed(bool on, double divisor, double min, double max) {
    scaleToMoveSpeed = on;
    moveSpeedDivisor = divisor;
    animSpeedMin = min;
    animSpeedMax = max;
}

// With divisor 2 a speed of 3 gives 1.5; under the default limits a speed of 0 gives 0.0001, so
// the multiplier stays above zero.
void VisualRep::scaleToSpeed(double speed) {
    double multiplier = speed / moveSpeedDivisor;
    ZGUI::clampDouble(multiplier, animSpeedMin, animSpeedMax);
    setScaleMultiplier(multiplier);
}
