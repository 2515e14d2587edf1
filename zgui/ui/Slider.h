#pragma once
// A horizontal track with a draggable picture button that sets a value 0..1
// (pixels: 100 x 24 at first). The button's travel reaches a little past the
// window's edges; dragging the button follows the point where it was
// grabbed, dragging on the track puts the button's middle under the pointer,
// and a drag that strays more than 1000 pixels away vertically puts the value
// back. The listener hears of a change at the next update, once. Owns its
// button; the listener is not owned.
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"
#include "zgui/ui/Window.h"

namespace ZGUI {

class GraphicButton;
class ImageMapCellPair;

class Slider : public Window, public Listener {
public:
    Slider();

    void buttonPressed(Button* b) override;
    void buttonDragged(int x, int y, Button* b) override;

    void setListener(Listener* l) { listener = l; }
    // Clamped to 0..1; the listener hears of it at the next update.
    void setSliderValue(double v);
    double getSliderValue() const { return value; }
    // The button's left edge at the value 1.
    int getRightWithPad();
    // The value for a left edge of the button at x (slider pixels).
    double buttonPosToValue(int x);
    GraphicButton* getButton() const { return button; }

    void updateSelf() override;
    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;

private:
    OwnedWindows parts;
    GraphicButton* button = nullptr;
    ImageMapCellPair* leftCell;
    ImageMapCellPair* middleCell;
    ImageMapCellPair* rightCell;
    int grabOffsetX = 0;
    int grabOffsetY = 0;
    double valueAtPress = 0.0;
    int leftPad = -2;
    int rightPad = -3;
    double value = 0.5;
    double reportedValue = 0.5;
    Listener* listener = nullptr;
};

}  // namespace ZGUI
