#include "world/MultiLevel.h"

#include "world/Level.h"

MultiLevel::MultiLevel(ZGUI::Window* window_) : window(window_) {}

MultiLevel::~MultiLevel() = default;

Level* MultiLevel::getLevel(int index) const {
    if (index < 0 || index >= int(levels.size())) return nullptr;
    return levels[size_t(index)].get();
}

double MultiLevel::oldToCurrentLevelDistance(double length) const { return length; }

ZGUI::Vector2d MultiLevel::oldToCurrentLevelPoint(ZGUI::Vector2d point) const { return point; }
