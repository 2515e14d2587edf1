#pragma once
// One picture of the software mouse pointer: a named cell and its hot spot,
// the pixel of the picture that marks the pointer position. The cell pair
// belongs to the image-map registry; a name it does not know draws nothing.
#include "platform/str.h"

namespace ZGUI {

class ImageMapCellPair;

class CursorDef {
public:
    CursorDef(const str& cellName, int hotSpotX, int hotSpotY);

    // The picture with its hot spot on (x, y), screen pixels.
    void draw(int x, int y, float opacity);

    int getHotSpotX() const { return hotSpotX; }
    int getHotSpotY() const { return hotSpotY; }
    ImageMapCellPair* getCellPair() const { return cellPair; }

private:
    int hotSpotX;
    int hotSpotY;
    ImageMapCellPair* cellPair;
};

}  // namespace ZGUI
