/*
 * Builds a window's frame from a few small pictures, mirroring one corner and two edge tiles to
 * cover the four sides. draw paints the tiled background, the title on its plate, then corners and
 * edges, and leaves the rest to Window. Runs of tiles are drawn under a clip, so they end at their
 * limit and not at a whole tile. The blobs are child windows added by randomizeGooGraphics, which
 * reads the width at the time of the call, so the window must have its size by then.
 */
#include "zgui/ui/FancyWindow.h"

#include "platform/TRandom.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/WidgetCells.h"

#include <algorithm>
#include <utility>

namespace ZGUI {

namespace {
constexpr int kCornerOut = 6;  // corners reach this far beyond the rectangle
constexpr int kEdgeOut = 4;    // edges reach this far
constexpr int kTitleFont = 3;
// The title's plate starts this far above the title's top and reaches this
// far past the text at each end, beyond its rounded ends.
constexpr int kTitlePlateRise = 6;
constexpr int kTitlePlatePad = 6;
// A plate keeps this far inside the window's sides.
constexpr int kTitlePlateInset = 10;

// Applies to each slot separately: six slots at 0.3 give 1.8 blobs on average.
constexpr double kGooChance = 0.3;
constexpr int kGooVariants = 3;
// The blobs along the edges keep clear of the corners' blobs.
constexpr int kGooSpreadLeft = 45;
constexpr int kGooSpreadRight = 70;

// One frame position a blob may take: alignment, x, and y per variant
// ("gui_goo_1", "gui_goo_2" share a y; "gui_goo_3" has its own). A random x
// spreads the blob along the edge.
struct GooSlot {
    int alignX, alignY;
    bool randomX;
    int x;
    int y12, y3;
};
// The slots draw from one random sequence in turn, so adding or moving a row changes the blobs a
// given seed produces.
constexpr GooSlot kGooSlots[] = {
    {alignLeft, alignTop, false, 12, -10, -11},
    {alignRight, alignTop, false, 12, -10, -11},
    {alignLeft, alignBottom, false, 12, -5, -1},
    {alignRight, alignBottom, false, 12, -5, -1},
    {alignLeft, alignTop, true, 0, -8, -9},
    {alignLeft, alignBottom, true, 0, -7, -3},
};
}  // namespace

FancyWindow::FancyWindow(bool showTitle_, str title_)
    : showTitle(showTitle_),
      title(std::move(title_)),
      cornerCell(WidgetCells::find("gui_window_bigtopleft")),
      edgeTopCell(WidgetCells::find("gui_window_edge_top")),
      edgeLeftCell(WidgetCells::find("gui_window_edge_left")),
      fillCell(WidgetCells::find("gui_window_fill")),
      titleEndCell(WidgetCells::find("gui_window_title_end")),
      titleMiddleCell(WidgetCells::find("gui_window_title_middle")) {}

FancyWindow::~FancyWindow() = default;

// The pointers are borrowed; the window keeps ownership of the graphics.
std::vector<Graphic*> FancyWindow::getGooGraphics() const {
    std::vector<Graphic*> graphics;
    for (const std::unique_ptr<Graphic>& g : gooGraphics) graphics.push_back(g.get());
    return graphics;
}

void FancyWindow::setTitle(str t) {
    title = std::move(t);
    // Here the text decides whether a title shows, whereas the constructor takes the flag as
    // given.
    showTitle = !title.empty();
}

void FancyWindow::drawTiles(ImageMapCellPair* pair, int x, int y, int stepX, int stepY, int count, int clipLeft,
                            int clipTop, int clipRight, int clipBottom, double alpha, bool flipX, bool flipY) {
    if (!WidgetCells::select(pair)) return;
    // The clip has to come off again after the loop, because the same pair is drawn elsewhere with
    // other limits: the top tile also makes the bottom edge.
    WidgetCells::setClip(pair, clipLeft, clipTop, clipRight, clipBottom);
    for (int k = 0; k < count; ++k) WidgetCells::draw(pair, x + k * stepX, y + k * stepY, alpha, flipX, flipY);
    WidgetCells::clearClip(pair);
}

void FancyWindow::drawTitlePlate(int titleWidth, int left, int right, int y, double alpha) {
    const int endWidth = WidgetCells::width(titleEndCell);
    const int middleWidth = WidgetCells::width(titleMiddleCell);
    // Also keeps the division by middleWidth below from dividing by zero.
    if (endWidth <= 0 || middleWidth <= 0) return;
    const int centre = (left + right) / 2;
    // Half the text, the padding and one end, but no wider than the inset allows. A 100-pixel
    // title with 20-pixel ends gives 50 + 6 + 20 = 76; in a window 140 wide the limit of 70 - 10 =
    // 60 wins.
    const int half = std::min(titleWidth / 2 + kTitlePlatePad + endWidth, (right - left) / 2 - kTitlePlateInset);
    // The two ends would overlap, so the plate is left out; the caller still draws the text.
    if (half < endWidth) return;
    const int x0 = centre - half, x1 = centre + half;
    WidgetCells::draw(titleEndCell, x0, y, alpha);
    WidgetCells::draw(titleEndCell, x1 - endWidth, y, alpha, true, false);
    // The part between the ends. For a half of 76 and 20-pixel ends it is 112; 16-pixel tiles then
    // give 112 / 16 + 1 = 8, where the extra tile covers a remainder, if there is one, and the
    // clip cuts what is over.
    const int run = x1 - x0 - 2 * endWidth;
    drawTiles(titleMiddleCell, x0 + endWidth, y, middleWidth, 0, run / middleWidth + 1, x0 + endWidth, y,
              x1 - endWidth, y + WidgetCells::height(titleMiddleCell), alpha, false, false);
}

void FancyWindow::drawFancyParts() {
    const int left = getLeft();
    const int top = getTop();
    const int right = getRight();
    const int bottom = getBottom();
    const int width = getPixWidth();
    const int height = getPixHeight();
    const double o = getOpacity();

    // Background: whole tiles from the top-left, clipped to the window.
    const int fillWidth = WidgetCells::width(fillCell);
    const int fillHeight = WidgetCells::height(fillCell);
    if (fillWidth > 0 && fillHeight > 0) {
        WidgetCells::setClip(fillCell, left, top, right, bottom);
        // One more than the whole tiles that fit: a height of 100 with 32-pixel tiles gives 3 + 1
        // rows, the last cut at the bottom.
        for (int j = 0; j < height / fillHeight + 1; ++j)
            for (int i = 0; i < width / fillWidth + 1; ++i)
                WidgetCells::draw(fillCell, left + i * fillWidth, top + j * fillHeight, o);
        WidgetCells::clearClip(fillCell);
    }

    if (showTitle) {
        if (Font* f = Fonts::instance()->getFont(kTitleFont)) {
            // The plate comes first so that the text lies on it.
            drawTitlePlate(f->getStringWidth(title), left, right, top + titleTopMargin - kTitlePlateRise, o);
            f->setColour(Manager::titleShadowColourR, Manager::titleShadowColourG, Manager::titleShadowColourB,
                         Manager::titleShadowColourA * o);
            // The shadow is the same text one pixel up and to the left, drawn before the title so
            // that the title covers it.
            f->drawStringCentered(title, left - 1, right - 1, top + titleTopMargin - 1);
            f->setColour(Manager::titleColourR, Manager::titleColourG, Manager::titleColourB,
                         Manager::titleColourA * o);
            f->drawStringCentered(title, left, right, top + titleTopMargin);
        }
    }

    const int cornerWidth = WidgetCells::width(cornerCell);
    const int cornerHeight = WidgetCells::height(cornerCell);
    const int topWidth = WidgetCells::width(edgeTopCell);
    const int topHeight = WidgetCells::height(edgeTopCell);
    const int sideHeight = WidgetCells::height(edgeLeftCell);
    const int sideWidth = WidgetCells::width(edgeLeftCell);

    // Top corners, the right one mirrored.
    WidgetCells::draw(cornerCell, left - kCornerOut, top - kCornerOut, o);
    // With right at 300 and a 40-pixel corner, the picture runs from 266 to 306, as far outside as
    // the left one.
    WidgetCells::draw(cornerCell, right - cornerWidth + kCornerOut, top - kCornerOut, o, true, false);

    // Top edge between the corners.
    const int x0 = left + cornerWidth - kCornerOut;
    // The run fills the space the corner pictures leave: for left 0, right 300 and 40-pixel
    // corners it goes from 34 to 266.
    const int x1 = right - cornerWidth + kCornerOut;
    if (topWidth > 0)
        drawTiles(edgeTopCell, x0, top - kEdgeOut, topWidth, 0, (x1 - x0) / topWidth + 1, x0, top - kEdgeOut, x1,
                  bottom, o, false, false);

    // Bottom corners, mirrored vertically and both ways.
    WidgetCells::draw(cornerCell, left - kCornerOut, bottom - cornerHeight + kCornerOut, o, false, true);
    WidgetCells::draw(cornerCell, right - cornerWidth + kCornerOut, bottom - cornerHeight + kCornerOut, o, true,
                      true);

    // Right edge: the left tile mirrored.
    const int y0 = top - kCornerOut + cornerHeight;
    // Both side edges share this run, and the y limits of their clips cut the last tile here,
    // above the bottom corner.
    const int y1 = bottom - cornerHeight + kCornerOut;
    if (sideHeight > 0)
        drawTiles(edgeLeftCell, right - sideWidth + kEdgeOut, y0, 0, sideHeight, (y1 - y0) / sideHeight + 1, left,
                  y0, right + kEdgeOut, y1, o, true, false);

    // Bottom edge: the top tile mirrored.
    const int bottomY = bottom - topHeight + kEdgeOut;
    if (topWidth > 0)
        drawTiles(edgeTopCell, x0, bottomY, topWidth, 0, (x1 - x0) / topWidth + 1, x0, top, x1, bottomY + topHeight,
                  o, false, true);

    // Left edge.
    if (sideHeight > 0)
        drawTiles(edgeLeftCell, left - kEdgeOut, y0, 0, sideHeight, (y1 - y0) / sideHeight + 1, left - kEdgeOut, y0,
                  right, y1, o, false, false);
}

void FancyWindow::draw() {
    // The frame goes first, so that what Window draws comes over it.
    drawFancyParts();
    Window::draw();
}

Colour FancyWindow::getRandomColour(TRandom& rng) {
    // Separate statements fix the order of the draws, which C++ leaves open for function
    // arguments; a seed would otherwise not fix the colour. The first number becomes blue and the
    // last red. A draw of 0.5 gives 0.7, and no channel falls below 0.4, which keeps the tints
    // light.
    const double u1 = rng.RandDouble();
    const double u2 = rng.RandDouble();
    const double u3 = rng.RandDouble();
    return Colour(float(0.4 + 0.6 * u3), float(0.4 + 0.6 * u2), float(0.4 + 0.6 * u1), 1.0f);
}

void FancyWindow::addGraphic(const str& cellName, Colour tint, int x, int y, int alignX_, int alignY_) {
    auto g = std::make_unique<Graphic>();
    g->setColour(tint.r, tint.g, tint.b, tint.a);
    // With an unknown name the graphic gets no picture but is still added.
    if (ImageMapCellPair* pair = WidgetCells::find(cellName)) g->setGraphic(pair->getImageMap(), pair->getCell());
    g->setAlign(alignX_, alignY_);
    g->setPixAlPos(x, y);
    g->setNeverContains(true);
    addWindow(g.get());
    // The window tree was given the plain pointer; ownership stays here, and the graphic keeps its
    // address when the vector grows.
    gooGraphics.push_back(std::move(g));
}

// The same seed and width give the same blobs. Earlier blobs are not removed, so a second call
// adds to them.
void FancyWindow::randomizeGooGraphics(int seed) {
    TRandom rng(static_cast<uint32_t>(seed));
    const int width = getPixWidth();
    for (const GooSlot& slot : kGooSlots) {
        // A skipped slot uses one random number, a filled one five, or six with a random x.
        if (rng.RandDouble() >= kGooChance) continue;
        int x = slot.x;
        // For a width of 400 the factor is 286, so draws from 0 up to but not including 1 give x
        // from 45 to 330, which is 70 short of the width.
        if (slot.randomX) x = int((width - kGooSpreadRight - kGooSpreadLeft + 1) * rng.RandDouble()) + kGooSpreadLeft;
        // Maps the draw to 1, 2 or 3: 0.5 gives int(1.5) + 1 = 2. The number completes the cell
        // name and picks the y below.
        const int variant = int(rng.RandDouble() * kGooVariants) + 1;
        const Colour tint = getRandomColour(rng);
        addGraphic("gui_goo_" + std::to_string(variant), tint, x, variant == 3 ? slot.y3 : slot.y12, slot.alignX,
                   slot.alignY);
    }
}

}  // namespace ZGUI
