/*
 * Moves a displayed ratio toward a target ratio on each update, by the elapsed windowing time, and
 * draws a bar whose width follows the displayed one.
 */
#include "zgui/ui/ProgressBar.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Shapes.h"

namespace ZGUI {

namespace {
constexpr double kEaseBase = 0.1;  // per second
constexpr double kEaseRate = 4.0;  // times the remaining distance, per second
}  // namespace

ProgressBar::ProgressBar() = default;
ProgressBar::~ProgressBar() = default;

int ProgressBar::getMaxBarWidth() { return getPixWidth(); }

void ProgressBar::setActualRatioFull(double ratio) {
    clampDouble(ratio, 0.0, 1.0);
    actualRatio = ratio;
}

void ProgressBar::setActualDisplayRatioFull(double ratio) {
    clampDouble(ratio, 0.0, 1.0);
    actualRatio = ratio;
    displayRatio = ratio;
}

int ProgressBar::getBarWidth() { return roundToInt(getMaxBarWidth() * displayRatio); }

void ProgressBar::updateSelf() {
    const double diff = actualRatio - displayRatio;
    const double step = diff >= 0.0 ? kEaseBase : -kEaseBase;
    // From 0.2 toward 0.7 the speed is 0.1 + 4 * 0.5 = 2.1 per second. The constant part lets the
    // bar arrive instead of creeping ever closer.
    const double speed = step + kEaseRate * diff;
    displayRatio += Timer::instance()->getWindowingDeltaT() * speed;
    // The target is the limit on the side being approached, so a long tick cannot overshoot. At
    // the target the speed is still 0.1, and this clamp holds the bar there.
    if (speed > 0.0)
        clampDouble(displayRatio, 0.0, actualRatio);
    else
        clampDouble(displayRatio, actualRatio, 1.0);
    Window::updateSelf();
}

void ProgressBar::draw() {
    const int left = getLeft();
    const int top = getTop();
    Shapes* shapes = Shapes::instance();
    shapes->drawFillRect(nullptr, left, top, getRight(), getBottom(), 0.0, 0.0, 0.0, 1.0);
    shapes->drawFillRect(nullptr, left + 1, top + 1, left + 1 + getBarWidth(), getBottom() - 1, 0.5, 0.5, 0.5, 1.0);
}

}  // namespace ZGUI
