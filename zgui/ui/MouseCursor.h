#pragma once
// The software mouse pointer the manager draws over everything in place of
// the system one: one of three pictures, chosen anew every tick by whatever
// the pointer is over (the manager resets it to the arrow), at the pointer
// position in screen pixels. Owns its three picture descriptions.
#include "zgui/core/DrawnPointer.h"

#include <array>

namespace ZGUI {

class CursorDef;

enum CursorType {
    cursorArrow = 0,
    cursorHand = 1,
    cursorCaret = 2,
};

class MouseCursor : public DrawnPointer {
public:
    static constexpr int kNumCursors = 3;

    // Makes the three pictures; the first use of the image-map registry
    // reads it.
    MouseCursor();
    ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    void show() override;
    void hide() override;
    bool isHidden() const { return !shown; }
    void setPos(int x, int y);
    // 0, 1 or 2 (CursorType); any other value keeps the current picture.
    void setCursorType(int type);
    int getCursorType() const { return cursorType; }
    void setOpacity(float o);
    float getOpacity() const { return opacity; }
    int getPosX() const { return posX; }
    int getPosY() const { return posY; }
    const CursorDef* getCursorDef(int type) const;

    void update();
    void draw();

private:
    std::array<CursorDef*, kNumCursors> cursorDefs{};
    int cursorType = cursorArrow;
    bool shown = true;
    float opacity = 1.0f;
    int posX = 0;
    int posY = 0;
};

}  // namespace ZGUI
