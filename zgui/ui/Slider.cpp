/*
 * Turns drags of a picture button, or of the track behind it, into a value from 0 to 1. The drag
 * handlers and setSliderValue store only the clamped value; updateSelf then compares it with the
 * last one reported, tells the listener and places the button. Pixels and values are converted
 * over the same travel, from leftPad to getRightWithPad, in both directions, so a change to one
 * conversion must be made in the other too.
 */
#include "zgui/ui/Slider.h"

#include "zgui/core/Functions.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/WidgetCells.h"

#include <cstdlib>

namespace ZGUI {

namespace {
constexpr int kWidth = 100;
constexpr int kHeight = 24;
// A drag farther than this above or below the slider lets go of the value.
constexpr int kDragEscape = 1000;
constexpr int kUnclipped = 100000;
}  // namespace

Slider::Slider()
    : leftCell(WidgetCells::find("gui_slider_left")),
      middleCell(WidgetCells::find("gui_slider_middle")),
      rightCell(WidgetCells::find("gui_slider_right")) {
    setPixSize(kWidth, kHeight);
    button = parts.make<GraphicButton>();
    button->setGraphic("gui_slider_button_up", "gui_slider_button_down", "gui_slider_button_over",
                       "gui_slider_button_up");
    button->setDragButton(true);
    addWindow(button);
    button->setListener(this);
}

void Slider::setSliderValue(double v) {
    clampDouble(v, 0.0, 1.0);
    value = v;
}

// rightPad is negative, so it adds to the reach: at width 100 with a 20 pixel button this gives
// 100 + 3 - 20 = 83, and the travel from -2 is 85 pixels.
int Slider::getRightWithPad() { return getPixWidth() - rightPad - button->getPixWidth(); }

// A button as wide as the whole travel leaves no room to slide: value 0.
double Slider::buttonPosToValue(int x) {
    const int travel = getRightWithPad() - leftPad;
    if (travel <= 0) return 0.0;
    return double(x - leftPad) / travel;
}

void Slider::buttonPressed(Button*) {
    Manager* m = Manager::instance();
    // Where the button was grabbed; buttonDragged takes it off the pointer again to get the
    // button's left edge, so the button does not jump at the first move.
    grabOffsetX = m->getMouseX() - button->getLeft();
    grabOffsetY = m->getMouseY() - button->getTop();
    valueAtPress = buttonPosToValue(button->getPixPosX());
}

void Slider::buttonDragged(int x, int y, Button*) {
    double v = std::abs(y) <= kDragEscape ? buttonPosToValue(x - grabOffsetX) : valueAtPress;
    clampDouble(v, 0.0, 1.0);
    value = v;
}

// A press on the track without moving leaves the button where it is.
void Slider::messageMouseDrag(int x, int y, int b, bool moved) {
    if (moved) {
        const int travel = getRightWithPad() - leftPad;
        // Half the button's width turns the pointer into a left edge: at 50 with a 20 pixel button
        // and a travel of 85, (50 - 10 + 2) / 85 is about 0.49.
        double v = travel > 0 ? double(pixParToCurX(x) - button->getPixWidth() / 2 - leftPad) / travel : 0.0;
        clampDouble(v, 0.0, 1.0);
        value = v;
    }
    Window::messageMouseDrag(x, y, b, moved);
}

void Slider::updateSelf() {
    button->setPixAlPosY(getPixHeight() / 2 - button->getPixHeight() / 2);
    if (value != reportedValue) {
        // Stored before the call, so a value the listener sets from inside it still differs and is
        // reported at the next update.
        reportedValue = value;
        if (listener) listener->sliderValueChanged(this);
    }
    button->setPixAlPosX(roundToInt((getRightWithPad() - leftPad) * value) + leftPad);
    Window::updateSelf();
}

void Slider::draw() {
    const int left = getLeft();
    const int right = getRight();
    const double o = getOpacity();
    const int lw = WidgetCells::width(leftCell);
    const int mw = WidgetCells::width(middleCell);
    const int rw = WidgetCells::width(rightCell);
    const int y = getTop() + getPixHeight() / 2 - WidgetCells::height(rightCell) / 2;
    WidgetCells::draw(leftCell, left, y, o);
    if (mw > 0) {
        WidgetCells::setClip(middleCell, left + lw, -kUnclipped, right - rw, kUnclipped);
        // The extra tile covers the remainder and the clip cuts it: a gap of 50 with 20 pixel
        // tiles takes 50 / 20 + 1 = 3.
        const int tiles = (right - rw - (left + lw)) / mw + 1;
        for (int i = 0; i < tiles; ++i) WidgetCells::draw(middleCell, left + lw + i * mw, y, o);
        WidgetCells::clearClip(middleCell);
    }
    WidgetCells::draw(rightCell, right - rw, y, o);
    Window::draw();
}

}  // namespace ZGUI
