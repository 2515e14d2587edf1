#pragma once
// A block of marked-up text wrapped to the window's width by the text engine,
// scrolling in whole lines when it is taller than the window (the bar then
// takes room from the wrapping width). The visible lines are drawn at the
// scrolled offset; scrolled to its end the box shows its last line, however
// many lines high it is. Owns its text graphic.
#include "platform/str.h"
#include "zgui/ui/Scrollable.h"

class TTextGraphic;

namespace ZGUI {

class Font;

class TextBox : public Scrollable {
public:
    // Alignment codes: horizontally alignRight or alignCenter (else left),
    // vertically alignBottom or alignCenter (else top).
    TextBox(int horAlign, int vertAlign);
    ~TextBox() override;

    // The text may carry markup; it is wrapped again at the next update.
    void setText(str t);
    str getText() const { return text; }

    using Window::setFont;
    void setFont(Font* f) override;
    // Moves by whole lines: the offset is rounded to a multiple of the row
    // height.
    void setContentY(int y) override;
    int getRowHeight();
    TTextGraphic* getTextGraphic() const { return textGraphic; }

    void updateSelf() override;
    void draw() override;

private:
    str text;
    bool relayout = true;
    int horAlign;
    int vertAlign;
    float colourR, colourG, colourB, colourA;
    TTextGraphic* textGraphic = nullptr;
};

}  // namespace ZGUI
