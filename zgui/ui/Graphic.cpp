/*
 * Shows one cell of an image map and keeps the window the size of that cell while natural size is
 * on. setGraphic measures at once, updateSelf measures again on each update, and draw selects the
 * cell afresh, since the selected cell, clip and tint are state held by the map.
 */
#include "zgui/ui/Graphic.h"

#include "zgui/media/ImageMap.h"

namespace ZGUI {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::setGraphic(ImageMap* map, int cellIndex) {
    imageMap = map;
    cell = cellIndex;
    calcNaturalDimensions();
}

void Graphic::setColour(float r, float g, float b, float a) {
    colourR = r;
    colourG = g;
    colourB = b;
    colourA = a;
}

void Graphic::calcNaturalDimensions() {
    // With an explicit size or no map, the current size stays untouched.
    if (!naturalSize || !imageMap) return;
    imageMap->setCell(cell);
    setPixWidth(imageMap->getCellWidth());
    setPixHeight(imageMap->getCellHeight());
    // The size setters clear it.
    naturalSize = true;
}

// A size change is seen by the alignment at the next update.
void Graphic::updateSelf() {
    Window::updateSelf();
    calcNaturalDimensions();
}

void Graphic::draw() {
    if (!imageMap) return;
    imageMap->setCell(cell);
    // Clears whatever clip was last left on the map, so the picture is not cut.
    imageMap->setClip(false, 0, 0, 0, 0);
    imageMap->setBlitColour(colourR, colourG, colourB, colourA);
    if (imageMap->getLoaded()) {
        const float o = float(getOpacity());
        if (naturalSize)
            imageMap->blitAlphaRectFx(getLeft(), getTop(), 0.0f, 1.0f, o, false, false);
        else
            imageMap->stretchAlphaRect(getLeft(), getTop(), getRight(), getBottom(), false, false);
    }
    Window::draw();
}

}  // namespace ZGUI
