#pragma once
// A picture button that, while the pointer is over it or it is pressed,
// writes a short text just above itself in white on a black shadow, in the
// standard font 0. An empty text writes nothing.
#include "platform/str.h"
#include "zgui/ui/GraphicButton.h"

class GraphicButtonHoverText : public ZGUI::GraphicButton {
public:
    GraphicButtonHoverText();
    ~GraphicButtonHoverText() override;

    void draw() override;
    virtual void setHoverText(str text);
    const str& getHoverText() const { return hoverText; }

private:
    str hoverText;
};
