/*
 * Looks its picture up once by name, then draws it offset: hot spot (3, 2) at (100, 50) puts the
 * corner at (97, 48).
 */
#include "zgui/ui/CursorDef.h"

#include "zgui/ui/WidgetCells.h"

namespace ZGUI {

CursorDef::CursorDef(const str& cellName, int hotSpotX_, int hotSpotY_)
    : hotSpotX(hotSpotX_), hotSpotY(hotSpotY_), cellPair(WidgetCells::find(cellName)) {}

void CursorDef::draw(int x, int y, float opacity) {
    WidgetCells::draw(cellPair, x - hotSpotX, y - hotSpotY, opacity);
}

}  // namespace ZGUI
