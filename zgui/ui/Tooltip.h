#pragma once
// The program's one tooltip box, owned by the manager. A window whose tooltip
// is due fills it in with setShow during its update; the manager hides it at
// the start of every tick and draws it after the windows, so it shows exactly
// in the frames after an update that asked for it. Screen pixels.
#include "platform/str.h"

namespace ZGUI {

class Font;

class Tooltip {
public:
    Tooltip();
    virtual ~Tooltip();
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // Shows the text for this tick near the pointer position (x, y).
    virtual void setShow(int x, int y, str text);
    // Sizes the box and places it below the point, or above it near the
    // bottom of the screen, inside the screen's side margins.
    virtual void setDesiredPos(int x, int y);
    virtual void update();  // hides it
    virtual void draw();

    bool isShown() const { return show; }
    int getPosX() const { return posX; }
    int getPosY() const { return posY; }
    str getText() const { return text; }

private:
    bool show = false;
    int posX = 0;
    int posY = 0;
    str text = "None";
    int marginX = 3;
    int marginY = 1;
    int boxWidth = 0;
    int boxHeight = 0;
    Font* font = nullptr;  // standard font 0, not owned
};

}  // namespace ZGUI
