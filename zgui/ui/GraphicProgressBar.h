#pragma once
// A progress bar drawn from pictures: a back strip over the window's width
// and a bar strip over the drawn share of the full bar, each a left end, a
// tiled middle and a right end, tinted. A strip with a picture missing is not
// drawn. The pictures belong to the image-map registry.
#include "platform/str.h"
#include "zgui/ui/ProgressBar.h"

namespace ZGUI {

class ImageMapCellPair;

class GraphicProgressBar : public ProgressBar {
public:
    // The bar starts at (barOffsetX, barOffsetY) from the back's top-left;
    // the full bar is the window's width plus extraMaxBarWidth less
    // barOffsetX.
    GraphicProgressBar(const str& barLeft, const str& barMiddle, const str& barRight, const str& backLeft,
                       const str& backMiddle, const str& backRight, int barOffsetX, int barOffsetY,
                       int extraMaxBarWidth);
    ~GraphicProgressBar() override;

    int getMaxBarWidth() override;
    virtual void setBarColour(float r, float g, float b, float a);
    virtual void setBackColour(float r, float g, float b, float a);

    void draw() override;

    // One strip from x1 to x2 at y; a span shorter than the two ends shows
    // part of each, meeting in the middle, and no middle.
    void drawGraphicBar(int x1, int x2, int y, ImageMapCellPair* leftCell, ImageMapCellPair* middleCell,
                        ImageMapCellPair* rightCell, float r, float g, float b, float a);

private:
    ImageMapCellPair* barLeftCell;
    ImageMapCellPair* barMiddleCell;
    ImageMapCellPair* barRightCell;
    ImageMapCellPair* backLeftCell;
    ImageMapCellPair* backMiddleCell;
    ImageMapCellPair* backRightCell;
    float barColourR = 1.0f, barColourG = 1.0f, barColourB = 1.0f, barColourA = 1.0f;
    float backColourR = 1.0f, backColourG = 1.0f, backColourB = 1.0f, backColourA = 1.0f;
    int barOffsetX;
    int barOffsetY;
    int extraMaxBarWidth;
};

}  // namespace ZGUI
