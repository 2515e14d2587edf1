#pragma once
// The deadly entities near the gameplay screen's view, collected anew during
// every world step: each one closer than 2000 world units to the camera's
// centre is kept by its position. Nothing is drawn for them. The gameplay
// screen is not owned.
#include "zgui/core/Vector2d.h"

#include <vector>

class ElementEntity;
class GameWindow;
class SpriteToScreen;

class GooEatWarnings {
public:
    explicit GooEatWarnings(GameWindow* gameWindow) : gameWindow(gameWindow) {}

    // Kept when within 2000 units of the camera's centre; nothing without a camera.
    void add(ElementEntity* entity);
    void clear() { warnings.clear(); }
    void draw(SpriteToScreen*) {}

    // The positions kept, in the order added (world units).
    const std::vector<ZGUI::Vector2d>& getWarnings() const { return warnings; }

private:
    GameWindow* gameWindow;
    std::vector<ZGUI::Vector2d> warnings;
};
