#include "world/MultiLevel.h"

MultiLevel::MultiLevel(ZGUI::Window* window_) : window(window_) {}

double MultiLevel::oldToCurrentLevelDistance(double length) const { return length; }

ZGUI::Vector2d MultiLevel::oldToCurrentLevelPoint(ZGUI::Vector2d point) const { return point; }
