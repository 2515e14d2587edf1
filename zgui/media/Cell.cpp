/*
 * Stores a cell's rectangle and crop data and works out its half sizes once.
 */
#include "zgui/media/Cell.h"

namespace ZGUI {

// Halving happens in int before the conversion to double: 25 gives 12.0.
Cell::Cell(int x1_, int y1_, int x2_, int y2_, int cropOffsetX_, int cropOffsetY_, int origWidth_, int origHeight_)
    : x1(x1_),
      y1(y1_),
      x2(x2_),
      y2(y2_),
      cropOffsetX(cropOffsetX_),
      cropOffsetY(cropOffsetY_),
      origWidth(origWidth_),
      origHeight(origHeight_),
      halfOrigWidth(origWidth_ / 2),
      halfOrigHeight(origHeight_ / 2) {}

}  // namespace ZGUI
