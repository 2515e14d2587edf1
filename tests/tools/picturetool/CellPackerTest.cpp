// Cells packed into one map: each cell's edge pixels are repeated into its
// half of the gap round it, so a filter reading past the edge sees the cell
// and not the transparent black between cells; the gap's other half, the
// neighbours and the cells themselves are left as drawn.
#include "CellPacker.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace picturetool;

namespace {

// A cell of w x h pixels filled with one opaque colour.
Surface filledCell(int w, int h, double r, double g, double b) {
    Surface s = newSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(cairo_image_surface_get_stride(s)))[x];
}

constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kClear = 0;

}  // namespace

TEST(CellPackerTest, EachCellsEdgeFillsItsHalfOfTheGap) {
    CellPacker cells;
    cells.add("red", filledCell(10, 10, 1, 0, 0), false);
    cells.add("blue", filledCell(10, 6, 0, 0, 1), false);
    // Gap 4: red at x 0..9, blue at x 14..23; each cell takes two pixels of the gap.
    const int bottom = cells.place(64, 2, 4);
    ASSERT_EQ(bottom, 12);
    Surface map = newSurface(64, 20);
    cairo_t* cr = cairo_create(map.get());
    cells.paste(cr);
    cairo_destroy(cr);
    cairo_surface_t* s = map.get();

    const struct {
        int x, y;
        uint32_t want;
        const char* where;
    } cases[] = {
        {5, 5, kRed, "inside red"},
        {10, 5, kRed, "red's right edge, one out"},
        {11, 5, kRed, "red's right edge, two out"},
        {12, 5, kBlue, "blue's left edge, two out"},
        {13, 5, kBlue, "blue's left edge, one out"},
        {5, 0, kRed, "above red, two out"},
        {5, 1, kRed, "above red, one out"},
        {5, 13, kRed, "below red, two out"},
        {5, 14, kClear, "below red, past its half"},
        {10, 12, kRed, "red's corner, out both ways"},
        {18, 8, kBlue, "blue's bottom edge, one out"},
        {18, 10, kClear, "below blue, past its half"},
        {26, 5, kClear, "right of blue, past its half"},
    };
    for (const auto& c : cases) EXPECT_EQ(pixel(s, c.x, c.y), c.want) << c.where;
}

TEST(CellPackerTest, TheMapsEdgesBoundTheRingAndNoGapLeavesTheCellsAsDrawn) {
    for (const int gap : {0, 2}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        CellPacker cells;
        cells.add("red", filledCell(8, 8, 1, 0, 0), false);
        cells.add("blue", filledCell(8, 8, 0, 0, 1), false);
        // Red at the map's top left corner; blue against its right edge.
        cells.place(16 + gap, 0, gap);
        Surface map = newSurface(16 + gap, 10);
        cairo_t* cr = cairo_create(map.get());
        cells.paste(cr);
        cairo_destroy(cr);
        EXPECT_EQ(pixel(map.get(), 7, 3), kRed);
        EXPECT_EQ(pixel(map.get(), 8 + gap, 3), kBlue);
        EXPECT_EQ(pixel(map.get(), 3, 8), gap ? kRed : kClear);
        EXPECT_EQ(pixel(map.get(), 3, 9), kClear);
    }
}
