/*
 * Lays out and draws a small framed text label on the screen. setText turns a new text into a text
 * graphic and records its pixel size; draw takes that size, works out the edges of text and frame
 * round the anchor, shifts the anchor where the frame would leave the screen, and lays out again.
 * The frame cells are borrowed from the image-map registry, while the text graphic is owned and
 * released here. An image map carries its current cell, blit colour and clip as state, so the
 * drawing steps set these before they blit.
 */
#include "play/MouseOverTag.h"

#include "state/Options.h"
#include "text/TTextGraphic.h"
#include "zgui/core/Functions.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"

#include <algorithm>

namespace {

constexpr unsigned kLayoutWidth = 400;
constexpr unsigned kLayoutHeight = 200;
constexpr unsigned kTextHeightLimit = 500;
// The clip's far edge along the side that is not clipped.
constexpr int kClipFar = 2000;

// The pair is borrowed and may be null; the constructor looks each name up once, so the cells must
// be registered before a tag is built.
ZGUI::ImageMapCellPair* lookUp(const char* name) { return ZGUI::ImageMaps::instance()->getPair(name); }

// The uncropped size of a registered cell; 0 x 0 when it is missing.
void cellSize(ZGUI::ImageMapCellPair* cell, int& width, int& height) {
    // Zeroed first, so that the early return for a missing cell leaves a defined 0 x 0.
    width = height = 0;
    if (!cell || !cell->getImageMap()) return;
    // The size is read from the map, which must first be switched to this cell.
    cell->setCell();
    width = cell->getImageMap()->getCellWidth();
    height = cell->getImageMap()->getCellHeight();
}

}  // namespace

MouseOverTag::MouseOverTag(GameWindow*)
    : cellTopLeft(lookUp(kCellTopLeft)),
      cellTop(lookUp(kCellTop)),
      cellTopRight(lookUp(kCellTopRight)),
      cellRight(lookUp(kCellRight)),
      cellBottomRight(lookUp(kCellBottomRight)),
      cellBottom(lookUp(kCellBottom)),
      cellBottomLeft(lookUp(kCellBottomLeft)),
      cellLeft(lookUp(kCellLeft)) {}

MouseOverTag::~MouseOverTag() {
    if (textGraphic) TTextGraphic::Destroy(textGraphic);
}

void MouseOverTag::setText(const str& newText) {
    // The comparison is with the last text set, even an empty one: "A", then "", then "A" lays "A"
    // out twice.
    if (newText == text) return;
    text = newText;
    if (text.empty()) return;
    if (textGraphic) TTextGraphic::Destroy(textGraphic);
    const ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    const str fontName = font ? font->getFontName() : str();
    // Clamped before the cast, since a negative height would turn into a huge unsigned one.
    const unsigned lineHeight = font ? unsigned(std::max(font->getHeightPix(), 0)) : 0;
    textGraphic = TTextGraphic::Create(text, kLayoutWidth, kLayoutHeight, 0, fontName.c_str(), lineHeight,
                                       TColor(ZGUI::Manager::textColourR, ZGUI::Manager::textColourG,
                                              ZGUI::Manager::textColourB, ZGUI::Manager::textColourA));
    ++layoutCount;
    // The measured bounds, not the 400 x 200 layout box, give the size that the frame is fitted
    // to.
    TRect bounds;
    textGraphic->GetTextBounds(&bounds, 1.0f);
    textWidth = bounds.right - bounds.left;
    textHeight = bounds.bottom - bounds.top;
}

// Works along x like this: anchor 100, text width 50, left offset 6, right offset 1 and corners 10
// wide give text 75 to 125, left corner 69 to 79 and right corner 124 to 134. The edge pieces and
// the card then fill 79 to 124.
void MouseOverTag::computePairs(ZGUI::Vector2d anchor, int leftOffset, int rightOffset, int topOffset,
                                int bottomOffset, int wTL, int wBR, int hTL, int hBR, int& textLeft, int& textRight,
                                int& textTop, int& textBottom, int& leftX, int& innerLeft, int& rightX,
                                int& outerRight, int& topY, int& innerTop, int& bottomY, int& outerBottom) const {
    const int ax = ZGUI::roundToInt(anchor.x);
    const int ay = ZGUI::roundToInt(anchor.y);
    textLeft = ax - textWidth / 2;
    textRight = textLeft + textWidth;
    textBottom = ay - bottomOffset;
    textTop = textBottom - textHeight;
    leftX = textLeft - leftOffset;
    innerLeft = leftX + wTL;
    rightX = textRight - rightOffset;
    outerRight = rightX + wBR;
    topY = textTop - topOffset;
    innerTop = topY + hTL;
    bottomY = textBottom - bottomOffset;
    outerBottom = bottomY + hBR;
}

// Two corners stand for all four: the top-right and bottom-left cells are placed by these sizes
// too, so they must match them for the edge pieces to join without a gap.
void MouseOverTag::cornerSizes(int& wTL, int& wBR, int& hTL, int& hBR) const {
    cellSize(cellTopLeft, wTL, hTL);
    cellSize(cellBottomRight, wBR, hBR);
}

void MouseOverTag::layOut(ZGUI::Vector2d anchor, int& textLeft, int& textRight, int& textTop, int& textBottom,
                          int& leftX, int& innerLeft, int& rightX, int& outerRight, int& topY, int& innerTop,
                          int& bottomY, int& outerBottom) const {
    int wTL = 0, wBR = 0, hTL = 0, hBR = 0;
    cornerSizes(wTL, wBR, hTL, hBR);
    // The top-left cell's size cancels out of the inner edges: with inset 7 and margin 3,
    // innerLeft is textLeft + 4 whatever the cell's width. A wider corner therefore grows outwards
    // and leaves the text where it was.
    computePairs(anchor, wTL - frameInsetLeft + marginLeft, frameInsetRight - marginRight,
                 hTL - frameInsetTop + marginTop, frameInsetBottom - marginBottom, wTL, wBR, hTL, hBR, textLeft,
                 textRight, textTop, textBottom, leftX, innerLeft, rightX, outerRight, topY, innerTop, bottomY,
                 outerBottom);
}

void MouseOverTag::drawPiece(ZGUI::ImageMapCellPair* cell, int x, int y, float alpha) const {
    if (!cell || !cell->getImageMap()) return;
    ZGUI::ImageMap* map = cell->getImageMap();
    cell->setCell();
    map->setBlitColour(tintColour[0], tintColour[1], tintColour[2], tintColour[3]);
    map->blitAlphaRectFx(x, y, 0.0f, 1.0f, alpha, false, false);
}

// The count rounds up so that the last piece reaches the limit, and the clip cuts off the excess.
// From 79 to 124 with a step of 20 it is 45 / 20 + 1 = 3 pieces, at 79, 99 and 119, the last one
// cut at 124.
void MouseOverTag::drawRow(ZGUI::ImageMapCellPair* cell, int x, int y, int limit, bool alongX, float alpha) const {
    int width = 0, height = 0;
    cellSize(cell, width, height);
    const int step = alongX ? width : height;
    // A missing cell measures 0; leaving here avoids a division by zero and the use of a null map
    // below.
    if (step <= 0) return;
    const int count = (limit - (alongX ? x : y)) / step + 1;
    ZGUI::ImageMap* map = cell->getImageMap();
    if (alongX)
        map->setClip(true, 0, 0, limit, kClipFar);
    else
        map->setClip(true, 0, 0, kClipFar, limit);
    for (int k = 0; k < count; ++k) drawPiece(cell, alongX ? x + k * step : x, alongX ? y : y + k * step, alpha);
    // The clip stays on the map until it is switched off, and would cut whatever is drawn from
    // that map next.
    map->setClip(false, 0, 0, 0, 0);
}

void MouseOverTag::draw(float opacity) {
    if (!visible) return;
    const float backAlpha = opacity * backOpacityMult;
    // The text reaches full strength at half the opacity: at 0.5 it is at 1.0, while the frame
    // with the default multiplier is at 0.4.
    float textAlpha = 2.0f * opacity;
    ZGUI::clampFloat(textAlpha, 0.0f, 1.0f);

    int textLeft, textRight, textTop, textBottom, leftX, innerLeft, rightX, outerRight, topY, innerTop, bottomY,
        outerBottom;
    // A copy, so the push back onto the screen is worked out afresh in each frame and never alters
    // the wanted position.
    ZGUI::Vector2d anchor = desiredScreenPos;
    layOut(anchor, textLeft, textRight, textTop, textBottom, leftX, innerLeft, rightX, outerRight, topY, innerTop,
           bottomY, outerBottom);
    const int width = Options::instance()->getWidth();
    const int height = Options::instance()->getHeight();
    // The overshoot is added back: a leftX of -12 moves the anchor 12 pixels to the right. All
    // four tests use the edges of the first layout.
    if (leftX < 0) anchor.x += -leftX;
    if (outerRight > width) anchor.x -= outerRight - width;
    if (topY < 0) anchor.y += -topY;
    if (outerBottom > height) anchor.y -= outerBottom - height;
    layOut(anchor, textLeft, textRight, textTop, textBottom, leftX, innerLeft, rightX, outerRight, topY, innerTop,
           bottomY, outerBottom);

    drawPiece(cellTopLeft, leftX, topY, backAlpha);
    drawRow(cellTop, innerLeft, topY, rightX, true, backAlpha);
    drawPiece(cellTopRight, rightX, topY, backAlpha);
    drawRow(cellRight, rightX, innerTop, bottomY, false, backAlpha);
    drawPiece(cellBottomRight, rightX, bottomY, backAlpha);
    drawRow(cellBottom, innerLeft, bottomY, rightX, true, backAlpha);
    drawPiece(cellBottomLeft, leftX, bottomY, backAlpha);
    drawRow(cellLeft, leftX, innerTop, bottomY, false, backAlpha);

    // The card fills the space inside the frame pieces. It comes before the text, which would
    // otherwise be covered.
    ZGUI::Shapes::instance()->drawFillRect(nullptr, innerLeft, innerTop, rightX, bottomY,
                                           backColour[0] * tintColour[0], backColour[1] * tintColour[1],
                                           backColour[2] * tintColour[2], backColour[3] * tintColour[3] * backAlpha);

    // Null until the first non-empty text; until then the frame is drawn round the stored size, 50
    // x 20 by default.
    if (textGraphic)
        textGraphic->Draw(TVec2(float(textLeft), float(textTop)), kTextHeightLimit, 1.0f, 0, textAlpha, nullptr);
}
