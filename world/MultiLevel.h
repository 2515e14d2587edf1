#pragma once
// The sequence of levels played as one. So far only the conversions of
// coordinates from the previous level into the current one; a multi-level
// holds no levels yet, so each conversion gives its argument back, as it
// does whenever there is no previous or no current level.
#include "zgui/core/Vector2d.h"

namespace ZGUI {
class Window;
}

class MultiLevel {
public:
    explicit MultiLevel(ZGUI::Window* window);

    int getNumLevels() const { return 0; }
    // A length of the previous level in the current level's units.
    double oldToCurrentLevelDistance(double length) const;
    // A point of the previous level in the current level's coordinates.
    ZGUI::Vector2d oldToCurrentLevelPoint(ZGUI::Vector2d point) const;
    // Whether play is moving from one level to the next, and how far (0..1);
    // never, so far.
    bool getTransitioningLevel() const { return false; }
    double getTransitionPosition() const { return 1.0; }

private:
    ZGUI::Window* window;
};
