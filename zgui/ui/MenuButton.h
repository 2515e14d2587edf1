#pragma once
// A button drawn as a coloured box with a two-pixel edge and a caption, the
// colours chosen by state; it can size itself to its caption (plus the width
// of a marker text and 20 pixels) whenever the caption is set.
#include "platform/str.h"
#include "zgui/ui/Button.h"

namespace ZGUI {

class MenuButton : public Button {
public:
    MenuButton();
    ~MenuButton() override;

    // Sets the caption, then sizes the button when auto-sizing.
    void setText(str t);
    str getText() const { return text; }
    void setAutoSize(bool on) { autoSize = on; }
    void setLeftAlign(bool on) { leftAlign = on; }
    // Colours (red, green, blue, alpha), stored as given.
    void setUpBackColour(float r, float g, float b, float a);
    void setUpEdgeColour(float r, float g, float b, float a);
    void setUpTextColour(float r, float g, float b, float a);
    void setDownBackColour(float r, float g, float b, float a);
    void setDownEdgeColour(float r, float g, float b, float a);
    void setDownTextColour(float r, float g, float b, float a);
    void setOverBackColour(float r, float g, float b, float a);
    void setOverEdgeColour(float r, float g, float b, float a);
    void setOverTextColour(float r, float g, float b, float a);

    // The caption and the marker in the window's font, plus 20 pixels.
    int getNaturalButtonWidth();
    // Only setText calls it: a later change of font needs setText again.
    void calcAutoSize();

    void draw() override;

private:
    struct Rgba {
        float r, g, b, a;
    };
    struct StateColours {
        Rgba back, edge, text;
    };
    static void set(Rgba& c, float r, float g, float b, float a);

    str text;
    str marker = "-";
    bool autoSize = true;
    bool leftAlign = true;
    StateColours up{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    StateColours down{{0, 0, 0.3f, 1}, {0, 0, 0.3f, 1}, {1, 1, 1, 1}};
    StateColours over{{0, 0, 0.3f, 1}, {0, 0, 0.3f, 1}, {1, 1, 1, 1}};
    StateColours disabled{{1, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
};

}  // namespace ZGUI
