/*
 * Draws a push button as a strip of left end, tiled fill and right end picked by the button's
 * state, then its caption over it. The cells are looked up by name once, in the constructor, and
 * reused at each draw. The disabled state has no pictures of its own: it borrows the up strip at
 * disabledAlpha and halves the caption's alpha.
 */
#include "zgui/ui/TextButton.h"

#include "zgui/media/Font.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/WidgetCells.h"

#include <utility>

namespace ZGUI {

namespace {
// The fill runs this far above and below the button, so only the ends clip it.
constexpr int kFillClipMargin = 100;
}  // namespace

TextButton::TextButton()
    : upLeft(WidgetCells::find("gui_button_up_left")),
      upFill(WidgetCells::find("gui_button_up_fill")),
      upRight(WidgetCells::find("gui_button_up_right")),
      downLeft(WidgetCells::find("gui_button_down_left")),
      downFill(WidgetCells::find("gui_button_down_fill")),
      downRight(WidgetCells::find("gui_button_down_right")),
      overLeft(WidgetCells::find("gui_button_over_left")),
      overFill(WidgetCells::find("gui_button_over_fill")),
      overRight(WidgetCells::find("gui_button_over_right")) {
    setFont(5);
}

TextButton::~TextButton() = default;

void TextButton::setText(str t) { text = std::move(t); }

void TextButton::setPixHeight(int) { Button::setPixHeight(kHeight); }

void TextButton::drawButtonFromParts(ImageMapCellPair* leftCell, ImageMapCellPair* fillCell,
                                     ImageMapCellPair* rightCell, int left, int top, int right, int bottom,
                                     double f) {
    // The end widths are read before anything is drawn, because the clip, the tile count and the
    // place of the right end all depend on them.
    leftWidth = WidgetCells::width(leftCell);
    rightWidth = WidgetCells::width(rightCell);
    const int fillWidth = WidgetCells::width(fillCell);
    const double alpha = f * getOpacity();
    // Also guards the division below; a fill without width is skipped and the two ends are still
    // drawn.
    if (fillWidth > 0) {
        WidgetCells::setClip(fillCell, left + leftWidth, top - kFillClipMargin, right - rightWidth,
                             bottom + kFillClipMargin);
        // One tile more than the division gives, with the surplus clipped: a 100 pixel button with
        // 10 pixel ends and a 30 pixel fill takes 80 / 30 + 1 = 3 tiles, 90 pixels for a gap of
        // 80.
        const int tiles = (getPixWidth() - leftWidth - rightWidth) / fillWidth + 1;
        for (int i = 0; i < tiles; ++i) WidgetCells::draw(fillCell, left + leftWidth + i * fillWidth, top, alpha);
        WidgetCells::clearClip(fillCell);
    }
    WidgetCells::draw(leftCell, left, top, alpha);
    WidgetCells::draw(rightCell, right - rightWidth, top, alpha);
}

void TextButton::draw() {
    const int left = getLeft();
    const int top = getTop();
    const bool disabled = state == buttonDisabled;
    switch (state) {
    case buttonDown: drawButtonFromParts(downLeft, downFill, downRight, left, top, getRight(), getBottom(), 1.0); break;
    case buttonOver: drawButtonFromParts(overLeft, overFill, overRight, left, top, getRight(), getBottom(), 1.0); break;
    case buttonDisabled:
        drawButtonFromParts(upLeft, upFill, upRight, left, top, getRight(), getBottom(), disabledAlpha);
        break;
    default: drawButtonFromParts(upLeft, upFill, upRight, left, top, getRight(), getBottom(), 1.0); break;
    }

    if (Font* f = getFont()) {
        const int offsetX = state == buttonDown ? 1 : 0;
        const int offsetY = state == buttonDown ? 3 : 2;
        // Centred, then nudged: a 40 pixel caption in a 100 pixel button starts at 30 - 2 = 28, or
        // 29 while pressed. A 20 pixel font in the 36 pixel height starts at 8 + 2 - 1 = 9, or 10
        // while pressed.
        const int x0 = left + (getPixWidth() - f->getStringWidth(text)) / 2 - 2;
        const int y0 = top + (getPixHeight() - f->getHeightPix()) / 2 + offsetY - 1;
        const double o = getOpacity();
        const double half = disabled ? 0.5 : 1.0;
        // The shadow is drawn first, one pixel up and left, so that the caption covers it. The
        // colour belongs to the font, so it is set again before the second pass.
        f->setColour(Manager::buttonTextShadowColourR, Manager::buttonTextShadowColourG,
                     Manager::buttonTextShadowColourB, Manager::buttonTextShadowColourA * o * half);
        f->drawStringFromLeft(text, x0 + offsetX - 1, y0 - 1);
        f->setColour(Manager::buttonTextColourR, Manager::buttonTextColourG, Manager::buttonTextColourB,
                     Manager::buttonTextColourA * o * half);
        f->drawStringFromLeft(text, x0 + offsetX, y0);
    }
    Window::draw();
}

}  // namespace ZGUI
