#pragma once
// A button with a box, a tick and a caption, sized to its content. It is its
// own listener: a release over it flips the tick before it tells the owner's
// listener, which therefore reads the new value. Presses and repeats are
// forwarded too; drags are not. Pictures belong to the image-map registry;
// the owner's listener is not owned.
#include "platform/str.h"
#include "zgui/ui/Button.h"
#include "zgui/media/Listener.h"

namespace ZGUI {

class ImageMap;
class ImageMapCellPair;

class CheckBox : public Button, public Listener {
public:
    CheckBox();
    ~CheckBox() override;

    void buttonReleased(Button* b) override;
    void buttonPressed(Button* b) override;
    void buttonRepeat(Button* b) override;

    // The owner's listener, to which the check box forwards.
    void setListener(Listener* l) override;
    bool getSelected() const { return selected; }
    // Tells nobody.
    void setSelected(bool on) { selected = on; }
    void setText(str t);
    str getText() const { return text; }

    void updateSelf() override;
    void draw() override;

private:
    // The box picture of the current state; null when it is not registered.
    ImageMapCellPair* currentBoxCell();

    ImageMapCellPair* upCell;
    ImageMapCellPair* downCell;
    ImageMapCellPair* overCell;
    ImageMapCellPair* disabledCell;  // looked up, not drawn
    ImageMapCellPair* selectedCell;
    float textColourR, textColourG, textColourB, textColourA;
    int gap = 4;
    bool selected = false;
    Listener* checkListener = nullptr;
    str text;
};

}  // namespace ZGUI
