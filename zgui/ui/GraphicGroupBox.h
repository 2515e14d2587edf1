#pragma once
// A group box framed by nine pictures: four corners, four tiled edges and a
// tiled fill inset 10 pixels from the edges. A picture that is not
// registered is left out. The pictures belong to the image-map registry.
#include "zgui/ui/GroupBox.h"

namespace ZGUI {

class ImageMapCellPair;

class GraphicGroupBox : public GroupBox {
public:
    GraphicGroupBox();
    ~GraphicGroupBox() override;

    void draw() override;

private:
    // Tiles of one picture from (x, y) in steps, clipped, then the clip off.
    void drawRun(ImageMapCellPair* pair, int x, int y, int stepX, int stepY, int count, int clipLeft, int clipTop,
                 int clipRight, int clipBottom, double alpha);

    ImageMapCellPair* topLeft;
    ImageMapCellPair* topRight;
    ImageMapCellPair* bottomRight;
    ImageMapCellPair* bottomLeft;
    ImageMapCellPair* top;
    ImageMapCellPair* right;
    ImageMapCellPair* bottom;
    ImageMapCellPair* left;
    ImageMapCellPair* fill;
    int fillInsetTop = 10;
    int fillInsetRight = 10;
    int fillInsetBottom = 10;
    int fillInsetLeft = 10;
};

}  // namespace ZGUI
