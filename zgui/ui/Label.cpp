/*
 * Draws one line of text and sizes the window to it. Setters only store values; updateSelf
 * measures the text when it or the font has changed, and draw paints the shadow, then the text,
 * then the children.
 */
#include "zgui/ui/Label.h"

#include "zgui/media/Font.h"
#include "zgui/ui/Manager.h"

#include <utility>

namespace ZGUI {

Label::Label()
    : colourR(Manager::textColourR),
      colourG(Manager::textColourG),
      colourB(Manager::textColourB),
      shadowColourR(Manager::textShadowColourR),
      shadowColourG(Manager::textShadowColourG),
      shadowColourB(Manager::textShadowColourB),
      shadowColourA(Manager::textShadowColourA) {
    // The size is set in real pixels from the font, so virtual size units stay off;
    // setUseVirtCoordDim ignores its arguments for the same reason.
    useVirtCoordDimWidth = false;
    useVirtCoordDimHeight = false;
    setOpacitySelf(Manager::textColourA);
}

Label::~Label() = default;

void Label::setText(str t) {
    // An unchanged text keeps its measurement, so setting it repeatedly costs no new one.
    if (t == text) return;
    text = std::move(t);
    measured = false;
}

void Label::setColour(double r, double g, double b, double a) {
    colourR = r;
    colourG = g;
    colourB = b;
    // Alpha is stored as the window's own opacity, not beside the colour.
    setOpacitySelf(a);
}

void Label::setShadowColour(double r, double g, double b, double a) {
    shadowColourR = r;
    shadowColourG = g;
    shadowColourB = b;
    shadowColourA = a;
}

void Label::setShadow(bool on, int offsetX, int offsetY) {
    shadow = on;
    shadowOffsetX = offsetX;
    shadowOffsetY = offsetY;
}

void Label::setUseVirtCoordDim(bool, bool) {
    useVirtCoordDimWidth = false;
    useVirtCoordDimHeight = false;
}

// The size comes before the alignment of the same update, so a right-aligned
// or centred label stays in place while its text changes.
void Label::updateSelf() {
    Font* f = getFont();
    // The font is compared too, since the same text has another width in another font. Without a
    // font both sizes become 0.
    if (!measured || f != measuredFont) {
        measuredWidth = f ? f->getStringWidth(text) : 0;
        measuredFont = f;
        measured = true;
    }
    setPixWidth(measuredWidth);
    setPixHeight(f ? f->getHeightPix() : 0);
    Window::updateSelf();
}

void Label::draw() {
    Font* f = getFont();
    if (f) {
        const int left = getLeft();
        const int top = getTop();
        const double o = getOpacity();
        if (shadow) {
            // Multiplied by the opacity so the shadow fades with the text: 0.5 at opacity 0.5
            // gives 0.25.
            f->setColour(shadowColourR, shadowColourG, shadowColourB, shadowColourA * o);
            f->drawStringFromLeft(text, left + shadowOffsetX, top + shadowOffsetY);
        }
        f->setColour(colourR, colourG, colourB, o);
        f->drawStringFromLeft(text, left, top);
    }
    Window::draw();
}

}  // namespace ZGUI
