/*
 * Measures a one-line text box, finds a place for it near a given point and paints it while a flag
 * is up. setShow raises the flag and stores the text before it calls setDesiredPos, since the size
 * comes from the stored text. draw relies on the position and size left by that call, and update
 * lowers the flag.
 */
#include "zgui/ui/Tooltip.h"

#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"

#include <utility>

namespace ZGUI {

namespace {
constexpr int kScreenMargin = 5;
constexpr int kBelowPointer = 35;  // clears the pointer picture
constexpr int kAbovePointer = 6;
}  // namespace

Tooltip::Tooltip() : font(Fonts::instance()->getFont(0)) {}
Tooltip::~Tooltip() = default;

void Tooltip::setShow(int x, int y, str t) {
    show = true;
    text = std::move(t);
    setDesiredPos(x, y);
}

void Tooltip::setDesiredPos(int x, int y) {
    boxWidth = (font ? font->getStringWidth(text) : 0) + 2 * marginX;
    boxHeight = (font ? font->getHeightPix() : 0) + 2 * marginY;
    const int w = Manager::instance()->getWidth();
    const int h = Manager::instance()->getHeight();
    if (x < kScreenMargin) x = kScreenMargin;
    if (x + boxWidth > w - kScreenMargin) x = w - boxWidth - kScreenMargin;
    // With h = 600 and boxHeight = 20, y = 545 gives 600, past the limit of 595, so the top goes
    // to 545 - 20 - 6 = 519.
    if (y + kBelowPointer + boxHeight > h - kScreenMargin)
        y = y - boxHeight - kAbovePointer;
    else
        y = y + kBelowPointer;
    posX = x;
    posY = y;
}

void Tooltip::update() { show = false; }

void Tooltip::draw() {
    if (!show) return;
    Shapes* shapes = Shapes::instance();
    shapes->drawFillRect(nullptr, posX - 1, posY - 1, posX + boxWidth + 1, posY + boxHeight + 1, 0.9, 0.9, 1.0, 1.0);
    if (font) {
        font->setColour(0.0, 0.0, 0.0, 1.0);
        font->drawStringCentered(text, posX, posX + boxWidth, posY + marginY);
    }
    shapes->drawRectEdge(nullptr, posX - 1, posY - 1, posX + boxWidth + 1, posY + boxHeight + 1, 0.0, 0.0, 0.2, 1.0);
}

}  // namespace ZGUI
