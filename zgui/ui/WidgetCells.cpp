/*
 * Looks up named pictures and measures, draws or clips them through their image map. The map's
 * size and blit calls take no cell argument, so width, height and draw go through select first,
 * which sets the pair's cell and turns a missing pair or map into null.
 */
#include "zgui/ui/WidgetCells.h"

#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

namespace ZGUI {

ImageMapCellPair* WidgetCells::find(const str& cellName) { return ImageMaps::instance()->getPair(cellName); }

ImageMap* WidgetCells::select(ImageMapCellPair* pair) {
    if (!pair || !pair->getImageMap()) return nullptr;
    pair->setCell();
    return pair->getImageMap();
}

int WidgetCells::width(ImageMapCellPair* pair) {
    ImageMap* map = select(pair);
    return map ? map->getCellWidth() : 0;
}

int WidgetCells::height(ImageMapCellPair* pair) {
    ImageMap* map = select(pair);
    return map ? map->getCellHeight() : 0;
}

void WidgetCells::draw(ImageMapCellPair* pair, int x, int y, double alpha, bool flipX, bool flipY) {
    ImageMap* map = select(pair);
    if (!map) return;
    // Full white is set before each blit so that a tint set on the map earlier does not carry
    // over.
    map->setBlitColour(1.0f, 1.0f, 1.0f, 1.0f);
    map->blitAlphaRectFx(x, y, 0.0f, 1.0f, float(alpha), flipX, flipY);
}

void WidgetCells::setClip(ImageMapCellPair* pair, int left, int top, int right, int bottom) {
    // The clip goes to the map and not to the cell, so pair this with clearClip once the drawing
    // is done.
    if (pair && pair->getImageMap()) pair->getImageMap()->setClip(true, left, top, right, bottom);
}

void WidgetCells::clearClip(ImageMapCellPair* pair) {
    if (pair && pair->getImageMap()) pair->getImageMap()->setClip(false, 0, 0, 0, 0);
}

}  // namespace ZGUI
