#pragma once
// The cells of one image map on their way into its picture: each drawn alone
// at its uncropped size, trimmed to its opaque rectangle when asked, placed
// in rows across the map's width, copied into the map's picture and listed
// as the map's "cell" elements (with the crop offset and uncropped size a
// trimmed cell needs). Owns the cells' drawings.
//
// A cell is drawn scaled and filtered: the filter reads half a texel past
// the cell's edge. Each cell's edge pixels are therefore repeated into its
// half of the gap round it, so the filter sees the cell's own edge there
// and not the transparent black between cells, which would darken the edge
// (a seam between ground tiles laid edge to edge).
#include <cairo.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace picturetool {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Lower-case letters, digits and '_' only: a name that may name a file.
bool isPlainName(const std::string& s);

// A transparent ARGB picture of at least one pixel a side.
Surface newSurface(int w, int h);

class CellPacker {
public:
    // Takes a drawn cell; an empty name makes an unnamed cell.
    void add(std::string name, Surface drawing, bool trim);
    size_t size() const { return cells.size(); }

    // Places the cells in rows of at most width pixels, the first row at
    // top, gapBetween pixels between cells and rows; the bottom of the lowest cell
    // (top when there are none).
    int place(int width, int top, int gapBetween);
    // Copies every placed cell into the map's picture, with its edge pixels
    // repeated into its half of the gap.
    void paste(cairo_t* picture) const;
    // Appends each cell's element to map and its name, if any, to names.
    void describe(pugi::xml_node map, std::vector<std::string>& names) const;

private:
    struct Cell {
        std::string name;
        Surface drawing;
        int origW = 0, origH = 0;
        int keepX = 0, keepY = 0, keepW = 0, keepH = 0;
        int mapX = 0, mapY = 0;
        bool trimmed = false;
    };
    // Repeats the edge pixels of the cell at (x, y, w, h) of the image
    // surface outward by up to margin pixels, inside the surface.
    static void extendEdges(cairo_surface_t* s, int x, int y, int w, int h, int margin);

    std::vector<Cell> cells;
    int gap = 0;
};

}  // namespace picturetool
