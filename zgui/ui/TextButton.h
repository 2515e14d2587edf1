#pragma once
// The standard push button: a caption over a strip of three pictures per
// state (left end, tiled fill, right end), always 36 pixels high; the
// caption drops one pixel right and down while pressed. Standard font 5.
// Pictures belong to the image-map registry; a missing one is left out.
#include "platform/str.h"
#include "zgui/ui/Button.h"

namespace ZGUI {

class ImageMapCellPair;

class TextButton : public Button {
public:
    static constexpr int kHeight = 36;

    TextButton();
    ~TextButton() override;

    void setText(str t);
    str getText() const { return text; }
    // Ignores the height asked for: always 36 pixels.
    void setPixHeight(int h) override;

    void draw() override;

    // The strip left, fill, right from (left, top), the fill tiled and
    // clipped between the ends; f multiplies the opacity.
    void drawButtonFromParts(ImageMapCellPair* leftCell, ImageMapCellPair* fillCell, ImageMapCellPair* rightCell,
                             int left, int top, int right, int bottom, double f);

private:
    str text;
    int leftWidth = 0;
    int rightWidth = 0;
    double disabledAlpha = 0.7;
    ImageMapCellPair* upLeft;
    ImageMapCellPair* upFill;
    ImageMapCellPair* upRight;
    ImageMapCellPair* downLeft;
    ImageMapCellPair* downFill;
    ImageMapCellPair* downRight;
    ImageMapCellPair* overLeft;
    ImageMapCellPair* overFill;
    ImageMapCellPair* overRight;
};

}  // namespace ZGUI
