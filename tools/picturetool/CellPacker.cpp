/*
 * Collects drawn cells, lays them out in rows, then copies them into the map's picture and lists
 * them as XML. The order of calls matters: add every cell, then place, then paste and describe,
 * since both of these use the positions that place stores, and paste also uses its gap. Picture
 * and XML agree because they read the same stored rectangles.
 */
#include "CellPacker.h"

#include <algorithm>
#include <cstdint>

namespace picturetool {

namespace {

// The smallest rectangle holding every pixel that is not fully transparent;
// the whole surface when all are.
void trimRectangle(cairo_surface_t* s, int& x, int& y, int& w, int& h) {
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(s);
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Inverted bounds: the first visible pixel sets all four, and x2 stays -1 when there is none.
    int x1 = sw, y1 = sh, x2 = -1, y2 = -1;
    for (int py = 0; py < sh; ++py) {
        // The stride is in bytes and may exceed the row's pixels, so rows are found through it.
        // Alpha is the top byte of each 32-bit pixel.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(py) * size_t(stride));
        for (int px = 0; px < sw; ++px)
            if (row[px] >> 24) {
                x1 = std::min(x1, px);
                x2 = std::max(x2, px);
                y1 = std::min(y1, py);
                y2 = std::max(y2, py);
            }
    }
    if (x2 < 0) {
        x = y = 0;
        w = sw;
        h = sh;
        return;
    }
    x = x1;
    y = y1;
    // Both bounds are inclusive: columns 3 to 7 give a width of 5.
    w = x2 - x1 + 1;
    h = y2 - y1 + 1;
}

}  // namespace

bool isPlainName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

Surface newSurface(int w, int h) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1)));
}

void CellPacker::add(std::string name, Surface drawing, bool trim) {
    Cell c;
    c.name = std::move(name);
    c.origW = cairo_image_surface_get_width(drawing.get());
    c.origH = cairo_image_surface_get_height(drawing.get());
    c.keepW = c.origW;
    c.keepH = c.origH;
    if (trim) {
        trimRectangle(drawing.get(), c.keepX, c.keepY, c.keepW, c.keepH);
        // Comparing sizes is enough, as a kept rectangle as large as the drawing can only start at
        // 0, 0.
        c.trimmed = c.keepW != c.origW || c.keepH != c.origH;
    }
    c.drawing = std::move(drawing);
    cells.push_back(std::move(c));
}

int CellPacker::place(int width, int top, int gapBetween) {
    gap = gapBetween;
    int x = 0, y = top, rowH = 0, bottom = top;
    for (Cell& c : cells) {
        // With width 100 and gap 2, cells 60 and 30 wide go to x 0 and 62; one 20 wide would end
        // at 114 and wraps. A cell wider than the map stays at the start of its row.
        if (x > 0 && x + c.keepW > width) {
            x = 0;
            y += rowH + gap;
            rowH = 0;
        }
        c.mapX = x;
        c.mapY = y;
        x += c.keepW + gap;
        rowH = std::max(rowH, c.keepH);
        bottom = std::max(bottom, y + c.keepH);
    }
    return bottom;
}

void CellPacker::paste(cairo_t* cr) const {
    for (const Cell& c : cells) {
        // Clips only ever shrink, so without save and restore the next cell would be cut to
        // nothing.
        cairo_save(cr);
        cairo_rectangle(cr, c.mapX, c.mapY, c.keepW, c.keepH);
        cairo_clip(cr);
        // Puts the drawing's kept corner on the cell's place: keepX 5 and mapX 40 put its left
        // edge at 35.
        cairo_set_source_surface(cr, c.drawing.get(), c.mapX - c.keepX, c.mapY - c.keepY);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_t* target = cairo_get_target(cr);
    // A gap of 0 or 1 leaves no whole pixel for each side.
    if (gap / 2 <= 0 || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    cairo_surface_flush(target);
    // Runs after all cells are copied. Half the gap each keeps neighbours' rings apart: a gap of 3
    // gives 1 pixel each and leaves one between.
    for (const Cell& c : cells) extendEdges(target, c.mapX, c.mapY, c.keepW, c.keepH, gap / 2);
    // Tells cairo that the pixels were changed without it.
    cairo_surface_mark_dirty(target);
}

void CellPacker::extendEdges(cairo_surface_t* s, int x, int y, int w, int h, int margin) {
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    if (!data || w <= 0 || h <= 0) return;
    auto at = [&](int px, int py) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(data + size_t(py) * size_t(stride))[px];
    };
    // Each pixel of the ring takes the colour of the nearest pixel of the cell.
    for (int py = std::max(0, y - margin); py < std::min(sh, y + h + margin); ++py)
        for (int px = std::max(0, x - margin); px < std::min(sw, x + w + margin); ++px) {
            if (px >= x && px < x + w && py >= y && py < y + h) continue;
            // For a cell at x 10 and 5 wide, column 8 reads column 10 and column 16 reads column
            // 14.
            at(px, py) = at(std::clamp(px, x, x + w - 1), std::clamp(py, y, y + h - 1));
        }
}

void CellPacker::describe(pugi::xml_node map, std::vector<std::string>& names) const {
    for (const Cell& c : cells) {
        pugi::xml_node e = map.append_child("cell");
        if (!c.name.empty()) {
            e.append_attribute("name") = c.name.c_str();
            names.push_back(c.name);
        }
        e.append_attribute("x1") = c.mapX;
        e.append_attribute("y1") = c.mapY;
        // The right and bottom edges are exclusive: x1 10 and a width of 5 give x2 15.
        e.append_attribute("x2") = c.mapX + c.keepW;
        e.append_attribute("y2") = c.mapY + c.keepH;
        if (c.trimmed) {
            e.append_attribute("cropoffsetx") = c.keepX;
            e.append_attribute("cropoffsety") = c.keepY;
            e.append_attribute("origwidth") = c.origW;
            e.append_attribute("origheight") = c.origH;
        }
    }
}

}  // namespace picturetool
