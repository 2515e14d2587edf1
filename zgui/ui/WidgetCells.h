#pragma once
// Drawing helpers for the widgets' named pictures. A cell name missing from
// the registry gives a null pair, and every helper takes null (or a pair
// whose map has no such cell) as "no picture": sizes are 0 and nothing is
// drawn. Positions are screen pixels; the pairs belong to the registry.
#include "platform/str.h"

namespace ZGUI {

class ImageMap;
class ImageMapCellPair;

class WidgetCells {
public:
    // The registered pair of a cell name, or null.
    static ImageMapCellPair* find(const str& cellName);
    // Selects the pair's cell and gives its map; null for a null pair.
    static ImageMap* select(ImageMapCellPair* pair);
    // The cell's uncropped size; 0 without a picture.
    static int width(ImageMapCellPair* pair);
    static int height(ImageMapCellPair* pair);
    // The cell with its top-left at (x, y), untinted, at the alpha given.
    static void draw(ImageMapCellPair* pair, int x, int y, double alpha, bool flipX = false, bool flipY = false);
    // The map's clip for the next draws of this pair, and switching it off.
    static void setClip(ImageMapCellPair* pair, int left, int top, int right, int bottom);
    static void clearClip(ImageMapCellPair* pair);
};

}  // namespace ZGUI
