#pragma once
// The tip dialog of the gameplay screen, named "tipwindow": it keeps the
// title, text and picture a level's tip script gives it. It draws nothing
// and has no way to be closed, so nothing opens it.
#include "platform/str.h"
#include "zgui/ui/Window.h"

class TipWindow : public ZGUI::Window {
public:
    TipWindow();

    void setTipTitle(str s) { tipTitle = std::move(s); }
    void setTipText(str s) { tipText = std::move(s); }
    // A cell name; empty for no picture.
    void setTipImage(str s) { tipImage = std::move(s); }
    const str& getTipTitle() const { return tipTitle; }
    const str& getTipText() const { return tipText; }
    const str& getTipImage() const { return tipImage; }
    // The three texts empty.
    void clearTipVars();

    void draw() override {}

private:
    str tipTitle;
    str tipText;
    str tipImage;
};
