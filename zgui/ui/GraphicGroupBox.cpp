/*
 * Paints a frame that fits any window size by repeating small pictures and clipping the surplus.
 * The constructor looks the nine pictures up, and draw lays the fill first, then the corners and
 * the edge runs between them, and the child windows last. Edge runs go through drawRun, which sets
 * a clip and takes it off again, so no run limits what is drawn next.
 */
#include "zgui/ui/GraphicGroupBox.h"

#include "zgui/ui/WidgetCells.h"

namespace ZGUI {

namespace {
// Far beyond any screen: a run clipped along one axis only.
constexpr int kUnclipped = 100000;
}  // namespace

// The pointers are set here and nowhere else, so a picture registered after construction is not
// picked up.
GraphicGroupBox::GraphicGroupBox()
    : topLeft(WidgetCells::find("gui_groupbox_topleft")),
      topRight(WidgetCells::find("gui_groupbox_topright")),
      bottomRight(WidgetCells::find("gui_groupbox_bottomright")),
      bottomLeft(WidgetCells::find("gui_groupbox_bottomleft")),
      top(WidgetCells::find("gui_groupbox_top")),
      right(WidgetCells::find("gui_groupbox_right")),
      bottom(WidgetCells::find("gui_groupbox_bottom")),
      left(WidgetCells::find("gui_groupbox_left")),
      fill(WidgetCells::find("gui_groupbox_fill")) {}

GraphicGroupBox::~GraphicGroupBox() = default;

// Draws count tiles, moving by (stepX, stepY) each time. The caller passes enough tiles to cover
// the span and lets the clip cut the last one.
void GraphicGroupBox::drawRun(ImageMapCellPair* pair, int x, int y, int stepX, int stepY, int count, int clipLeft,
                              int clipTop, int clipRight, int clipBottom, double alpha) {
    if (!WidgetCells::select(pair)) return;
    WidgetCells::setClip(pair, clipLeft, clipTop, clipRight, clipBottom);
    for (int k = 0; k < count; ++k) WidgetCells::draw(pair, x + k * stepX, y + k * stepY, alpha);
    WidgetCells::clearClip(pair);
}

void GraphicGroupBox::draw() {
    const int l = getLeft();
    const int t = getTop();
    const int r = getRight();
    const int b = getBottom();
    const int width = getPixWidth();
    const int height = getPixHeight();
    const double o = getOpacity();

    // Fill: whole tiles from the inset corner, clipped to the inset rectangle.
    const int fw = WidgetCells::width(fill);
    const int fh = WidgetCells::height(fill);
    // Both sizes are divisors below, so a fill without a size must be skipped.
    if (fw > 0 && fh > 0) {
        WidgetCells::setClip(fill, l + fillInsetLeft, t + fillInsetTop, r - fillInsetRight, b - fillInsetBottom);
        // The extra tile covers the remainder of the division. With width 200 and tiles of 64, 180
        // / 64 + 1 gives 3 columns covering 192 pixels, and the clip cuts them at 180.
        const int columns = (width - fillInsetLeft - fillInsetRight) / fw + 1;
        const int rows = (height - fillInsetTop - fillInsetBottom) / fh + 1;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
                WidgetCells::draw(fill, l + fillInsetLeft + i * fw, t + fillInsetTop + j * fh, o);
        WidgetCells::clearClip(fill);
    }

    const int tlw = WidgetCells::width(topLeft), tlh = WidgetCells::height(topLeft);
    const int trw = WidgetCells::width(topRight), trh = WidgetCells::height(topRight);
    const int brw = WidgetCells::width(bottomRight), brh = WidgetCells::height(bottomRight);
    const int blw = WidgetCells::width(bottomLeft), blh = WidgetCells::height(bottomLeft);

    WidgetCells::draw(topLeft, l, t, o);
    // Right and bottom pieces are placed back from the far edge by their own size, so corners may
    // differ in size.
    WidgetCells::draw(topRight, r - trw, t, o);

    const int topW = WidgetCells::width(top);
    if (topW > 0) {
        const int x0 = l + tlw, x1 = r - trw;
        // Runs from corner to corner. With x0 = 12, x1 = 188 and tiles of 32, 176 / 32 + 1 gives 6
        // tiles reaching 204, cut at 188 so that they do not cover the right corner.
        drawRun(top, x0, t, topW, 0, (x1 - x0) / topW + 1, x0, -kUnclipped, x1, kUnclipped, o);
    }

    WidgetCells::draw(bottomRight, r - brw, b - brh, o);
    WidgetCells::draw(bottomLeft, l, b - blh, o);

    const int rightW = WidgetCells::width(right), rightH = WidgetCells::height(right);
    if (rightH > 0) {
        const int y0 = t + trh, y1 = b - brh;
        // The vertical runs swap the roles: the step and the clip work along y, while x is left
        // unclipped.
        drawRun(right, r - rightW, y0, 0, rightH, (y1 - y0) / rightH + 1, -kUnclipped, y0, kUnclipped, y1, o);
    }

    const int bottomW = WidgetCells::width(bottom), bottomH = WidgetCells::height(bottom);
    if (bottomW > 0) {
        const int x0 = l + blw, x1 = r - brw;
        drawRun(bottom, x0, b - bottomH, bottomW, 0, (x1 - x0) / bottomW + 1, x0, -kUnclipped, x1, kUnclipped, o);
    }

    const int leftH = WidgetCells::height(left);
    if (leftH > 0) {
        const int y0 = t + tlh, y1 = b - blh;
        drawRun(left, l, y0, 0, leftH, (y1 - y0) / leftH + 1, -kUnclipped, y0, kUnclipped, y1, o);
    }

    // Calls Window's draw rather than GroupBox's, so the plain outline and colour fill of the base
    // class are not painted over the pictures.
    Window::draw();
}

}  // namespace ZGUI
