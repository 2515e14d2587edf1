/*
 * Measures the box, gap and caption at each update, and draws them with the tick on top. Button
 * reports to this object through its own listener slot, and the handlers here pass the calls on to
 * checkListener. The button state picks the box picture, while selected alone decides whether the
 * tick shows.
 */
#include "zgui/ui/CheckBox.h"

#include "zgui/core/Functions.h"
#include "zgui/media/Font.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/WidgetCells.h"

#include <algorithm>
#include <utility>

namespace ZGUI {

CheckBox::CheckBox()
    : upCell(WidgetCells::find("gui_checkbox_up")),
      downCell(WidgetCells::find("gui_checkbox_over")),
      overCell(WidgetCells::find("gui_checkbox_over")),
      disabledCell(WidgetCells::find("gui_checkbox_over")),
      selectedCell(WidgetCells::find("gui_checkbox_selected")),
      textColourR(Manager::textColourR),
      textColourG(Manager::textColourG),
      textColourB(Manager::textColourB),
      textColourA(Manager::textColourA) {
    // The qualified call matters: the setListener of this class would store the object in
    // checkListener, so Button would have no listener and the forwarding would lead back here.
    Button::setListener(this);
}

CheckBox::~CheckBox() = default;

void CheckBox::setListener(Listener* l) { checkListener = l; }
void CheckBox::setText(str t) { text = std::move(t); }

void CheckBox::buttonReleased(Button* b) {
    flipBool(selected);
    if (checkListener) checkListener->buttonReleased(b);
}

void CheckBox::buttonPressed(Button* b) {
    if (checkListener) checkListener->buttonPressed(b);
}

void CheckBox::buttonRepeat(Button* b) {
    if (checkListener) checkListener->buttonRepeat(b);
}

ImageMapCellPair* CheckBox::currentBoxCell() {
    switch (state) {
    case buttonUp: return upCell;
    case buttonDown: return downCell;
    // Over and disabled share a picture; the faded caption and tick tell them apart.
    default: return overCell;
    }
}

// The size set here is used by the alignment at the next update.
void CheckBox::updateSelf() {
    Button::updateSelf();
    ImageMapCellPair* box = currentBoxCell();
    Font* f = getFont();
    const int fontHeight = f ? f->getHeightPix() : 0;
    // Without a font the caption adds no width, but the gap still counts.
    setPixWidth(WidgetCells::width(box) + (f ? f->getStringWidth(text) : 0) + gap);
    setPixHeight(std::max(fontHeight, WidgetCells::height(box)));
}

void CheckBox::draw() {
    ImageMapCellPair* box = currentBoxCell();
    const int boxWidth = WidgetCells::width(box);
    const int boxHeight = WidgetCells::height(box);
    const int left = getLeft();
    const int midY = (getTop() + getBottom()) / 2;
    // Centres the box on the middle line: from top 100 to bottom 130, midY is 115 and a 20-pixel
    // box starts at 105.
    const int boxY = midY - boxHeight / 2;
    const double o = getOpacity();
    const bool disabled = !isEnabled();

    WidgetCells::draw(box, left, boxY, o);
    const double captionAlpha = disabled ? textColourA * 0.5 : textColourA;
    // The fade multiplies with the window's opacity: a disabled tick at opacity 0.8 is drawn at
    // 0.4.
    const double tickAlpha = disabled ? 0.5 : 1.0;
    if (selected) WidgetCells::draw(selectedCell, left + 2, boxY - 2, tickAlpha * o);
    if (Font* f = getFont()) {
        f->setColour(textColourR, textColourG, textColourB, captionAlpha * o);
        f->drawStringFromLeft(text, left + boxWidth + gap, midY - f->getHeightPix() / 2);
    }
    Window::draw();
}

}  // namespace ZGUI
