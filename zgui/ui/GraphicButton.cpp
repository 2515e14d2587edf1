/*
 * Picks one of four pictures by the button's state, sizes the window to it and paints it.
 * setGraphic resolves the names once; after that updateSelf and draw both go through currentPair,
 * so size and picture follow the same state.
 */
#include "zgui/ui/GraphicButton.h"

#include "zgui/media/ImageMap.h"
#include "zgui/ui/WidgetCells.h"

namespace ZGUI {

GraphicButton::GraphicButton() = default;
GraphicButton::~GraphicButton() = default;

void GraphicButton::setGraphic(const str& up, const str& down, const str& over, const str& disabled) {
    upCell = WidgetCells::find(up);
    downCell = WidgetCells::find(down);
    overCell = WidgetCells::find(over);
    disabledCell = WidgetCells::find(disabled);
    calcNaturalSize();
}

// A state outside the four cases gives null, which the callers treat as a missing picture.
ImageMapCellPair* GraphicButton::currentPair() {
    switch (state) {
    case buttonUp: return upCell;
    case buttonDown: return downCell;
    case buttonOver: return overCell;
    case buttonDisabled: return disabledCell;
    default: return nullptr;
    }
}

ImageMap* GraphicButton::getCurrentCell() {
    ImageMap* map = WidgetCells::select(currentPair());
    // The tint stays on the map, so white undoes what an earlier user set.
    if (map) map->setBlitColour(1.0f, 1.0f, 1.0f, 1.0f);
    return map;
}

// Without the current state's picture the size stays as it was rather than
// collapsing while, say, only the pressed picture is missing.
void GraphicButton::calcNaturalSize() {
    // The up picture acts as the sign that pictures were set: without it no state resizes the
    // button.
    if (!naturalSize || !upCell) return;
    ImageMapCellPair* pair = currentPair();
    if (!WidgetCells::select(pair)) return;
    setPixWidth(WidgetCells::width(pair));
    setPixHeight(WidgetCells::height(pair));
    // Setting the size clears the flag; without this the next update would stop following the
    // state.
    naturalSize = true;
}

void GraphicButton::updateSelf() {
    Button::updateSelf();
    calcNaturalSize();
}

void GraphicButton::draw() {
    if (ImageMap* map = getCurrentCell()) {
        const float o = float(getOpacity());
        if (naturalSize)
            map->blitAlphaRectFx(getLeft(), getTop(), 0.0f, 1.0f, o, false, false);
        else
            map->stretchAlphaRect(getLeft(), getTop(), getRight(), getBottom(), false, false);
    }
    Window::draw();
}

}  // namespace ZGUI
