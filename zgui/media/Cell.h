#pragma once
// One rectangle of an image map's picture, in picture pixels. Pictures are
// stored with their transparent margins cut away: the source rectangle sits
// at the crop offset inside the uncropped cell of origWidth x origHeight.
// Owned by its ImageMap.
namespace ZGUI {

class Cell {
public:
    // halfOrigWidth and halfOrigHeight are the halves in integer division.
    Cell(int x1, int y1, int x2, int y2, int cropOffsetX, int cropOffsetY, int origWidth, int origHeight);

    int x1, y1, x2, y2;  // left/top inclusive, right/bottom exclusive
    int cropOffsetX, cropOffsetY;
    int origWidth, origHeight;
    double halfOrigWidth, halfOrigHeight;
};

}  // namespace ZGUI
