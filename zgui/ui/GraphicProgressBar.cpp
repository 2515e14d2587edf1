/*
 * Draws two strips, back and bar, through the same routine, drawGraphicBar. The six pictures are
 * looked up once in the constructor, and draw gives each strip its span, pictures and tint. A
 * strip long enough for both ends gets a tiled middle; a shorter one gets clipped parts of its
 * ends. Each clip is switched off after use because it stays on the map.
 */
#include "zgui/ui/GraphicProgressBar.h"

#include "zgui/core/Functions.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/WidgetCells.h"

namespace ZGUI {

namespace {
// The clips reach this far down: a strip is clipped across only.
constexpr int kClipBottom = 10000;
// Upper limit, in pixels, for the shown part of one end.
constexpr int kMaxShown = 1000;

// Asks whether the pair exists before finding it; an unknown name gives null, which later drops
// the whole strip.
ImageMapCellPair* lookUp(const str& name) {
    return ImageMaps::instance()->pairExists(name) ? WidgetCells::find(name) : nullptr;
}

// The cell tinted (alpha included) at (x, y).
void blit(ImageMapCellPair* pair, int x, int y, float r, float g, float b, float a) {
    ImageMap* map = WidgetCells::select(pair);
    if (!map) return;
    map->setBlitColour(r, g, b, a);
    map->blitAlphaRect(x, y, false, false);
}

// The same, clipped across to clipX1..clipX2.
void blitClipped(ImageMapCellPair* pair, int x, int y, int clipX1, int clipX2, float r, float g, float b, float a) {
    // The clip goes on before blit selects the same cell again; blit itself sets only the tint, so
    // the clip still holds when it draws.
    if (ImageMap* map = WidgetCells::select(pair)) map->setClip(true, clipX1, y, clipX2, kClipBottom);
    blit(pair, x, y, r, g, b, a);
    WidgetCells::clearClip(pair);
}
}  // namespace

GraphicProgressBar::GraphicProgressBar(const str& barLeft, const str& barMiddle, const str& barRight,
                                       const str& backLeft, const str& backMiddle, const str& backRight,
                                       int barOffsetX_, int barOffsetY_, int extraMaxBarWidth_)
    : barLeftCell(lookUp(barLeft)),
      barMiddleCell(lookUp(barMiddle)),
      barRightCell(lookUp(barRight)),
      backLeftCell(lookUp(backLeft)),
      backMiddleCell(lookUp(backMiddle)),
      backRightCell(lookUp(backRight)),
      barOffsetX(barOffsetX_),
      barOffsetY(barOffsetY_),
      extraMaxBarWidth(extraMaxBarWidth_) {}

GraphicProgressBar::~GraphicProgressBar() = default;

// The width of a full bar. A window of 200 with an offset of 5 and an extra of -5 gives 190.
int GraphicProgressBar::getMaxBarWidth() { return getPixWidth() + extraMaxBarWidth - barOffsetX; }

void GraphicProgressBar::setBarColour(float r, float g, float b, float a) {
    barColourR = r;
    barColourG = g;
    barColourB = b;
    barColourA = a;
}

void GraphicProgressBar::setBackColour(float r, float g, float b, float a) {
    backColourR = r;
    backColourG = g;
    backColourB = b;
    backColourA = a;
}

void GraphicProgressBar::draw() {
    // The back goes first so that the bar lies on top of it.
    drawGraphicBar(getLeft(), getRight(), getTop(), backLeftCell, backMiddleCell, backRightCell, backColourR,
                   backColourG, backColourB, backColourA);
    const int x = getLeft() + barOffsetX;
    drawGraphicBar(x, x + getBarWidth(), getTop() + barOffsetY, barLeftCell, barMiddleCell, barRightCell, barColourR,
                   barColourG, barColourB, barColourA);
}

void GraphicProgressBar::drawGraphicBar(int x1, int x2, int y, ImageMapCellPair* leftCell,
                                        ImageMapCellPair* middleCell, ImageMapCellPair* rightCell, float r, float g,
                                        float b, float a) {
    if (!leftCell || !middleCell || !rightCell) return;
    // The window's opacity scales the tint's alpha, so both strips fade with the window.
    const float alpha = float(a * getOpacity());
    const int lw = WidgetCells::width(leftCell);
    const int mw = WidgetCells::width(middleCell);
    const int rw = WidgetCells::width(rightCell);
    // When the span equals the two ends exactly, this branch still applies and the middle's clip
    // has no width.
    if (x2 - x1 >= lw + rw) {
        blit(leftCell, x1, y, r, g, b, alpha);
        if (mw > 0) {
            ImageMap* map = WidgetCells::select(middleCell);
            map->setBlitColour(r, g, b, alpha);
            map->setClip(true, x1 + lw, 0, x2 - rw, kClipBottom);
            // One tile more than fits, cut by the clip. For a span of 0 to 100 with ends of 10 and
            // a middle of 30, 80 / 30 + 1 gives 3 tiles from 10 to 100, cut at 90 where the right
            // end starts.
            const int tiles = (x2 - rw - (x1 + lw)) / mw + 1;
            for (int i = 0; i < tiles; ++i) {
                middleCell->setCell();
                map->blitAlphaRect(x1 + lw + i * mw, y, false, false);
            }
            map->setClip(false, 0, 0, 0, 0);
        }
        blit(rightCell, x2 - rw, y, r, g, b, alpha);
        return;
    }
    // Too short for both ends: each shows the part of it nearer its own edge.
    const int excess = lw + rw - (x2 - x1);
    int shownLeft = lw - excess / 2;
    int shownRight = x2 + excess / 2 - x1 - lw;
    // With ends of unequal width a share can come out negative; it then counts as 0.
    clampInt(shownLeft, 0, kMaxShown);
    clampInt(shownRight, 0, kMaxShown);
    blitClipped(leftCell, x1, y, x1, x1 + shownLeft, r, g, b, alpha);
    // Placed so that its right edge falls where the shown part ends. In the example it is drawn at
    // x1 + 3 and clipped to x1 + 7 up to x1 + 13, leaving its last 6 columns.
    blitClipped(rightCell, x1 + shownLeft + shownRight - rw, y, x1 + shownLeft, x1 + shownLeft + shownRight, r, g, b,
                alpha);
}

}  // namespace ZGUI
