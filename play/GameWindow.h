#pragma once
// The gameplay screen, named "gamewindow": the window, the script host it
// makes, and the players' goos of the level in play. It plays no level, so
// it has no goos.
#include "zgui/ui/Window.h"

#include <memory>
#include <vector>

class ElementEntity;

class GameWindow : public ZGUI::Window {
public:
    GameWindow();
    // One goo per player of the current level.
    int getNumGreyGoos() const { return int(greyGoos.size()); }
    // The goo of that player index; empty out of range.
    std::shared_ptr<ElementEntity> getGreyGoo(int index) const;

protected:
    std::vector<std::shared_ptr<ElementEntity>> greyGoos;
};
