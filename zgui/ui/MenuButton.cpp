/*
 * A caption button painted from one of four colour sets, picked by the button state on each draw.
 * The setters only store values that the next draw reads, except that a new caption also resizes
 * the button through calcAutoSize and getNaturalButtonWidth while auto-sizing is on. The font is
 * fetched anew wherever it is needed, and each use copes with there being none.
 */
#include "zgui/ui/MenuButton.h"

#include "zgui/media/Font.h"
#include "zgui/media/Shapes.h"

#include <utility>

namespace ZGUI {

namespace {
constexpr int kExtraWidth = 20;   // room round the caption when auto-sized
constexpr int kCaptionInset = 10; // the left-aligned caption's distance from the edge
}  // namespace

MenuButton::MenuButton() = default;
MenuButton::~MenuButton() = default;

void MenuButton::setText(str t) {
    text = std::move(t);
    calcAutoSize();
}

void MenuButton::set(Rgba& c, float r, float g, float b, float a) { c = {r, g, b, a}; }
void MenuButton::setUpBackColour(float r, float g, float b, float a) { set(up.back, r, g, b, a); }
void MenuButton::setUpEdgeColour(float r, float g, float b, float a) { set(up.edge, r, g, b, a); }
void MenuButton::setUpTextColour(float r, float g, float b, float a) { set(up.text, r, g, b, a); }
void MenuButton::setDownBackColour(float r, float g, float b, float a) { set(down.back, r, g, b, a); }
void MenuButton::setDownEdgeColour(float r, float g, float b, float a) { set(down.edge, r, g, b, a); }
void MenuButton::setDownTextColour(float r, float g, float b, float a) { set(down.text, r, g, b, a); }
void MenuButton::setOverBackColour(float r, float g, float b, float a) { set(over.back, r, g, b, a); }
void MenuButton::setOverEdgeColour(float r, float g, float b, float a) { set(over.edge, r, g, b, a); }
void MenuButton::setOverTextColour(float r, float g, float b, float a) { set(over.text, r, g, b, a); }

int MenuButton::getNaturalButtonWidth() {
    Font* f = getFont();
    // The marker counts toward the width but draw never paints it, so it only reserves room.
    // Caption and marker measuring 86 pixels together give 106; without a font the result is just
    // 20.
    return (f ? f->getStringWidth(text + marker) : 0) + kExtraWidth;
}

void MenuButton::calcAutoSize() {
    if (!autoSize) return;
    Font* f = getFont();
    setPixWidth(getNaturalButtonWidth());
    setPixHeight(f ? f->getHeightPix() : 0);
}

void MenuButton::draw() {
    // Starts fully transparent, so a state outside the four cases paints with zero alpha instead
    // of with unset values.
    StateColours c{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    switch (state) {
    case buttonUp: c = up; break;
    case buttonDown: c = down; break;
    case buttonOver: c = over; break;
    // No setter reaches these colours, so a disabled button keeps the header's defaults.
    case buttonDisabled: c = disabled; break;
    default: break;
    }
    const double o = getOpacity();
    const int left = getLeft();
    const int top = getTop();
    const int right = getRight();
    const int bottom = getBottom();
    Font* f = getFont();
    if (f) f->setColour(c.text.r, c.text.g, c.text.b, c.text.a * o);
    Shapes* shapes = Shapes::instance();
    shapes->drawFillRect(nullptr, left, top, right, bottom, c.back.r, c.back.g, c.back.b, c.back.a * o);
    shapes->drawRectEdge(nullptr, left, top, right, bottom, c.edge.r, c.edge.g, c.edge.b, c.edge.a * o);
    shapes->drawRectEdge(nullptr, left + 1, top + 1, right - 1, bottom - 1, c.edge.r, c.edge.g, c.edge.b,
                         c.edge.a * o);
    if (f) {
        // Centring measures the caption without the marker: an 80-pixel caption in a 106-pixel
        // button starts 13 pixels in.
        const int x = leftAlign ? left + kCaptionInset : left + (getPixWidth() - f->getStringWidth(text)) / 2;
        const int y = top + (getPixHeight() - f->getHeightPix()) / 2;
        f->drawStringFromLeft(text, x, y);
    }
    Window::draw();
}

}  // namespace ZGUI
