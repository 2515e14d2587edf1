#pragma once
// The sequence of levels played as one: its levels, which it owns, the
// index of the one being played, and the conversions of coordinates from the
// previous level into the current one. Nothing here reads a multi-level file,
// so a multi-level made here holds no levels (current index -1) unless a
// subclass fills them; each conversion gives its argument back, as it does
// whenever there is no previous or no current level.
#include "zgui/core/Vector2d.h"

#include <memory>
#include <vector>

class Level;

namespace ZGUI {
class Window;
}

class MultiLevel {
public:
    explicit MultiLevel(ZGUI::Window* window);
    virtual ~MultiLevel();
    MultiLevel(const MultiLevel&) = delete;
    MultiLevel& operator=(const MultiLevel&) = delete;

    int getNumLevels() const { return int(levels.size()); }
    // Null outside 0..getNumLevels() - 1.
    Level* getLevel(int index) const;
    // -1 without levels.
    int getCurrentLevelIndex() const { return currentLevelIndex; }
    // Null when the current index is outside the list.
    Level* getCurrentLevel() const { return getLevel(currentLevelIndex); }
    // A length of the previous level in the current level's units.
    double oldToCurrentLevelDistance(double length) const;
    // A point of the previous level in the current level's coordinates.
    ZGUI::Vector2d oldToCurrentLevelPoint(ZGUI::Vector2d point) const;

protected:
    std::vector<std::unique_ptr<Level>> levels;
    int currentLevelIndex = -1;

private:
    ZGUI::Window* window;
};
