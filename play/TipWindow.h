#pragma once
// The dialog in which a level shows its tip before play, named "tipwindow":
// a child of the gameplay screen, made hidden and always on top. For now it
// only keeps what the level's tip script tells it (a title, a text and the
// name of a picture cell) and draws nothing; it has no continue button yet.
#include "platform/str.h"
#include "zgui/ui/Window.h"

class TipWindow : public ZGUI::Window {
public:
    TipWindow();

    void setTipTitle(str title) { tipTitle = std::move(title); }
    void setTipText(str text) { tipText = std::move(text); }
    // A picture cell's name; empty for no picture.
    void setTipImage(str cell) { tipImage = std::move(cell); }
    const str& getTipTitle() const { return tipTitle; }
    const str& getTipText() const { return tipText; }
    const str& getTipImage() const { return tipImage; }
    // Empties the title, the text and the picture name.
    void clearTipVars();

private:
    str tipTitle;
    str tipText;
    str tipImage;
};
