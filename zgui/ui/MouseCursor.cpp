/*
 * Keeps three cursor pictures and draws the chosen one at the stored position unless hidden. The
 * constructor makes the pictures and the destructor deletes them.
 */
#include "zgui/ui/MouseCursor.h"

#include "zgui/ui/CursorDef.h"

namespace ZGUI {

MouseCursor::MouseCursor() {
    cursorDefs[cursorArrow] = new CursorDef("gui_arrow_cursor", 1, 1);
    cursorDefs[cursorHand] = new CursorDef("gui_hand_cursor", 15, 3);
    cursorDefs[cursorCaret] = new CursorDef("gui_carret_cursor", 7, 6);
}

MouseCursor::~MouseCursor() {
    for (CursorDef*& def : cursorDefs) {
        delete def;
        def = nullptr;
    }
}

void MouseCursor::show() { shown = true; }
void MouseCursor::hide() { shown = false; }

void MouseCursor::setPos(int x, int y) {
    posX = x;
    posY = y;
}

void MouseCursor::setCursorType(int type) {
    // Refusing other values here keeps cursorType a valid index, which draw relies on because it
    // indexes the array without a check of its own.
    if (type < 0 || type >= kNumCursors) return;
    cursorType = type;
}

void MouseCursor::setOpacity(float o) { opacity = o; }

const CursorDef* MouseCursor::getCursorDef(int type) const {
    if (type < 0 || type >= kNumCursors) return nullptr;
    return cursorDefs[size_t(type)];
}

void MouseCursor::update() {}

void MouseCursor::draw() {
    if (shown) cursorDefs[size_t(cursorType)]->draw(posX, posY, opacity);
}

}  // namespace ZGUI
