#include "ImageMapBuilder.h"

#include "ShapePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace picturetool {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface newSurface(int w, int h) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1)));
}

// One drawn cell before packing: the uncropped size, the kept rectangle
// inside it and where that rectangle goes in the map.
struct DrawnCell {
    pugi::xml_node node;
    std::string name;
    Surface surface;
    int origW = 0, origH = 0;
    int keepX = 0, keepY = 0, keepW = 0, keepH = 0;
    int mapX = 0, mapY = 0;
    bool trimmed = false;
};

// The smallest rectangle holding every pixel that is not fully transparent;
// the whole surface when all are.
void trimRectangle(cairo_surface_t* s, int& x, int& y, int& w, int& h) {
    cairo_surface_flush(s);
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int x1 = sw, y1 = sh, x2 = -1, y2 = -1;
    for (int py = 0; py < sh; ++py) {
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
    w = x2 - x1 + 1;
    h = y2 - y1 + 1;
}

bool plainName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

ImageMapBuilder::ImageMapBuilder(const NodeReader& reader_, FontSet& fonts_, PictureWriter& writer_)
    : reader(reader_), fonts(fonts_), writer(writer_) {}

bool ImageMapBuilder::build(const std::string& graphicsFolder, pugi::xml_node out) {
    ToolLog& log = reader.log();
    const size_t problemsBefore = log.count();
    auto failed = [&] { return log.count() > problemsBefore; };
    const pugi::xml_node root = reader.root();
    if (std::strcmp(root.name(), "imagemap") != 0) {
        reader.problem(root, nullptr, "the root must be \"imagemap\"");
        return false;
    }
    name = reader.requiredText(root, "name");
    if (!plainName(name)) {
        reader.problem(root, "name", "lower-case letters, digits and '_' only (it names the picture file)");
        return false;
    }
    const int width = reader.integer(root, "width", 256);
    const int declaredHeight = reader.integer(root, "height", -1);
    const int gap = std::max(0, reader.integer(root, "gap", 2));
    const std::string format = reader.text(root, "format", "png");
    std::string mask = reader.text(root, "mask", "png");
    if (mask == "none") mask.clear();
    if (format != "png" && format != "jpg") reader.problem(root, "format", "must be png or jpg");
    if (!mask.empty() && mask != "png" && mask != "bmp" && mask != "jpg")
        reader.problem(root, "mask", "must be png, bmp, jpg or none");
    if (width <= 0) {
        reader.problem(root, "width", "must be positive");
        return false;
    }

    ShapePainter painter(reader, fonts);
    pugi::xml_node map = out.append_child("imagemap");
    map.append_attribute("name") = name.c_str();
    if (reader.flag(root, "alwaysneeded", false)) map.append_attribute("alwaysneeded") = "true";

    // A whole picture.
    if (pugi::xml_node picture = root.child("picture")) {
        if (declaredHeight <= 0) reader.problem(root, "height", "a picture needs its height");
        if (std::distance(root.children().begin(), root.children().end()) != 1)
            reader.problem(picture, nullptr, "a picture is the map's only child");
        if (failed()) return false;
        Surface s = newSurface(width, declaredHeight);
        cairo_t* cr = cairo_create(s.get());
        painter.paintChildren(cr, picture);
        cairo_destroy(cr);
        map.append_attribute("width") = width;
        map.append_attribute("height") = declaredHeight;
        const std::string cellName = reader.text(picture, "name");
        if (cellName.empty()) {
            map.append_child("fullimagecell");
        } else {
            pugi::xml_node c = map.append_child("cell");
            c.append_attribute("name") = cellName.c_str();
            c.append_attribute("x1") = 0;
            c.append_attribute("y1") = 0;
            c.append_attribute("x2") = width;
            c.append_attribute("y2") = declaredHeight;
            cellNames.push_back(cellName);
        }
        cellCount = 1;
        const std::string base = graphicsFolder + "/" + name;
        return format == "jpg" ? writer.writeJpg(s.get(), base, mask) : writer.writePng(s.get(), base);
    }

    // The grid at the top-left.
    int gridW = 0, gridH = 0, pitchW = 0, pitchH = 0, columns = 0, frames = 0, gridBottom = 0;
    bool padded = false;
    pugi::xml_node grid;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!std::strcmp(child.name(), "grid")) {
            if (child != root.first_child()) reader.problem(child, nullptr, "the grid must be the map's first child");
            grid = child;
        } else if (std::strcmp(child.name(), "cell") != 0) {
            reader.problem(child, nullptr, "a map holds a grid, cells or one picture");
        }
    }
    if (grid) {
        gridW = reader.requiredInteger(grid, "w");
        gridH = reader.requiredInteger(grid, "h");
        padded = reader.flag(grid, "padded", false);
        pitchW = gridW + (padded ? 2 : 0);
        pitchH = gridH + (padded ? 2 : 0);
        for (pugi::xml_node f : grid.children("frame")) {
            (void)f;
            ++frames;
        }
        columns = pitchW > 0 ? width / pitchW : 0;
        if (gridW <= 0 || gridH <= 0 || columns <= 0 || frames == 0) {
            reader.problem(grid, nullptr, "needs positive w and h, at most the map's width, and one frame or more");
            return false;
        }
        gridBottom = (frames + columns - 1) / columns * pitchH;
    }

    // Named and unnamed cells, drawn alone, trimmed, then packed in rows below the grid.
    std::vector<DrawnCell> cells;
    for (pugi::xml_node node : root.children("cell")) {
        DrawnCell c;
        c.node = node;
        c.name = reader.text(node, "name");
        c.origW = reader.requiredInteger(node, "w");
        c.origH = reader.requiredInteger(node, "h");
        if (c.origW <= 0 || c.origH <= 0 || c.origW > width) {
            reader.problem(node, nullptr, "needs a positive size no wider than the map");
            continue;
        }
        c.surface = newSurface(c.origW, c.origH);
        cairo_t* cr = cairo_create(c.surface.get());
        painter.paintChildren(cr, node);
        cairo_destroy(cr);
        c.keepW = c.origW;
        c.keepH = c.origH;
        if (reader.flag(node, "trim", true)) {
            trimRectangle(c.surface.get(), c.keepX, c.keepY, c.keepW, c.keepH);
            c.trimmed = c.keepW != c.origW || c.keepH != c.origH;
        }
        cells.push_back(std::move(c));
    }
    int x = 0, y = gridBottom > 0 ? gridBottom + gap : 0, rowH = 0, needed = gridBottom;
    for (DrawnCell& c : cells) {
        if (x > 0 && x + c.keepW > width) {
            x = 0;
            y += rowH + gap;
            rowH = 0;
        }
        c.mapX = x;
        c.mapY = y;
        x += c.keepW + gap;
        rowH = std::max(rowH, c.keepH);
        needed = std::max(needed, y + c.keepH);
    }
    int height = needed;
    if (declaredHeight > 0) {
        if (declaredHeight < needed)
            reader.problem(root, "height", "too small: the cells need " + std::to_string(needed));
        height = std::max(declaredHeight, needed);
    }
    if (failed()) return false;

    Surface picture = newSurface(width, std::max(height, 1));
    cairo_t* cr = cairo_create(picture.get());
    int frame = 0;
    if (grid)
        for (pugi::xml_node f : grid.children("frame")) {
            const int fx = frame % columns * pitchW + (padded ? 1 : 0);
            const int fy = frame / columns * pitchH + (padded ? 1 : 0);
            cairo_save(cr);
            cairo_rectangle(cr, fx, fy, gridW, gridH);
            cairo_clip(cr);
            cairo_translate(cr, fx, fy);
            painter.paintChildren(cr, f);
            cairo_restore(cr);
            ++frame;
        }
    for (const DrawnCell& c : cells) {
        cairo_save(cr);
        cairo_rectangle(cr, c.mapX, c.mapY, c.keepW, c.keepH);
        cairo_clip(cr);
        cairo_set_source_surface(cr, c.surface.get(), c.mapX - c.keepX, c.mapY - c.keepY);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);

    map.append_attribute("width") = width;
    map.append_attribute("height") = height;
    if (grid) {
        pugi::xml_node g = map.append_child(padded ? "cellgridpadded" : "cellgrid");
        g.append_attribute("width") = gridW;
        g.append_attribute("height") = gridH;
        g.append_attribute("number") = frames;
        cellCount = frames;
    }
    for (const DrawnCell& c : cells) {
        pugi::xml_node e = map.append_child("cell");
        if (!c.name.empty()) {
            e.append_attribute("name") = c.name.c_str();
            cellNames.push_back(c.name);
        }
        e.append_attribute("x1") = c.mapX;
        e.append_attribute("y1") = c.mapY;
        e.append_attribute("x2") = c.mapX + c.keepW;
        e.append_attribute("y2") = c.mapY + c.keepH;
        if (c.trimmed) {
            e.append_attribute("cropoffsetx") = c.keepX;
            e.append_attribute("cropoffsety") = c.keepY;
            e.append_attribute("origwidth") = c.origW;
            e.append_attribute("origheight") = c.origH;
        }
        ++cellCount;
    }
    const std::string base = graphicsFolder + "/" + name;
    return format == "jpg" ? writer.writeJpg(picture.get(), base, mask) : writer.writePng(picture.get(), base);
}

}  // namespace picturetool
