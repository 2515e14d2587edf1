#pragma once
// One line of text in the window's font, always sized to that text (pixels),
// with a colour, an optional drop shadow and its own opacity: the text's
// alpha is the label's own opacity, so it also fades the label's children.
#include "platform/str.h"
#include "zgui/ui/Window.h"

namespace ZGUI {

class Label : public Window {
public:
    Label();
    ~Label() override;

    void setText(str t);
    str getText() const { return text; }
    // The colour, and the alpha as the label's own opacity.
    void setColour(double r, double g, double b, double a);
    void setShadowColour(double r, double g, double b, double a);
    void setShadow(bool on, int offsetX, int offsetY);
    // A label's size is always in pixels, from its text: both flags stay off.
    void setUseVirtCoordDim(bool w, bool h) override;

    void updateSelf() override;
    void draw() override;

private:
    str text;
    // The text's width in the font it was last measured with; a font
    // measures a text the same way for its whole life.
    Font* measuredFont = nullptr;
    int measuredWidth = 0;
    bool measured = false;
    double colourR, colourG, colourB;
    bool shadow = false;
    int shadowOffsetX = 1;
    int shadowOffsetY = 1;
    double shadowColourR, shadowColourG, shadowColourB, shadowColourA;
};

}  // namespace ZGUI
