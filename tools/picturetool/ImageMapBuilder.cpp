/*
 * Draws one described image map into a single picture and appends its element to the output.
 * build() checks the root, then either paints a lone "picture" over the whole declared size, or
 * lays a grid of frames at the top-left and packs separately drawn cells beneath it. The grid is
 * measured first because the cells start below it, and both together decide the height. The name,
 * cell count and cell names stay in the object for the caller to read afterwards.
 */
#include "ImageMapBuilder.h"

#include "ShapePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace picturetool {

ImageMapBuilder::ImageMapBuilder(const NodeReader& reader_, FontSet& fonts_, PictureWriter& writer_)
    : reader(reader_), fonts(fonts_), writer(writer_) {}

// Use a builder for one call: without a grid the packed cells are added to cellCount, which is not
// reset here.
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
    if (!isPlainName(name)) {
        reader.problem(root, "name", "lower-case letters, digits and '_' only (it names the picture file)");
        return false;
    }
    const int width = reader.integer(root, "width", 256);
    // -1 marks a height left out. Cells then decide it, while a picture has nothing to measure and
    // must state one.
    const int declaredHeight = reader.integer(root, "height", -1);
    const int gap = std::max(0, reader.integer(root, "gap", 2));
    const std::string format = reader.text(root, "format", "png");
    std::string mask = reader.text(root, "mask", "png");
    // From here on an empty mask stands for no mask.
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
        // The format, mask and height checks above only log, so that they are reported together;
        // this is where they stop a picture.
        if (failed()) return false;
        Surface s = newSurface(width, declaredHeight);
        cairo_t* cr = cairo_create(s.get());
        painter.paintChildren(cr, picture);
        cairo_destroy(cr);
        map.append_attribute("width") = width;
        map.append_attribute("height") = declaredHeight;
        const std::string cellName = reader.text(picture, "name");
        // Without a name the picture adds nothing to cellNames, though it still counts as one
        // cell.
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
        // Padding puts one pixel on each side of a frame, hence 2 per direction.
        pitchW = gridW + (padded ? 2 : 0);
        pitchH = gridH + (padded ? 2 : 0);
        for (pugi::xml_node f : grid.children("frame")) {
            (void)f;
            ++frames;
        }
        // A missing w is logged but reads as 0, so the division needs its guard; 0 columns then
        // fails the check below.
        columns = pitchW > 0 ? width / pitchW : 0;
        if (gridW <= 0 || gridH <= 0 || columns <= 0 || frames == 0) {
            reader.problem(grid, nullptr, "needs positive w and h, at most the map's width, and one frame or more");
            return false;
        }
        // Rows are rounded up: 10 padded frames of 60 x 30 in a width of 256 make 256 / 62 = 4
        // columns and (10 + 3) / 4 = 3 rows, so the grid ends at 3 * 32 = 96.
        gridBottom = (frames + columns - 1) / columns * pitchH;
    }

    // Named and unnamed cells, drawn alone, trimmed, then packed in rows below the grid.
    CellPacker cells;
    for (pugi::xml_node node : root.children("cell")) {
        const int w = reader.requiredInteger(node, "w"), h = reader.requiredInteger(node, "h");
        // A bad size is logged and the cell skipped, so the remaining cells are still checked
        // before failed() ends the build.
        if (w <= 0 || h <= 0 || w > width) {
            reader.problem(node, nullptr, "needs a positive size no wider than the map");
            continue;
        }
        Surface drawing = newSurface(w, h);
        cairo_t* cr = cairo_create(drawing.get());
        painter.paintChildren(cr, node);
        cairo_destroy(cr);
        cells.add(reader.text(node, "name"), std::move(drawing), reader.flag(node, "trim", true));
    }
    // Packed cells start one gap below the grid, or at row 0 without one: a grid ending at 96 and
    // a gap of 2 put them at 98.
    const int needed =
        cells.size() > 0 ? std::max(gridBottom, cells.place(width, gridBottom > 0 ? gridBottom + gap : 0, gap)) : gridBottom;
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
            // With pitches of 62 and 32 and 4 columns, frame 5 falls in column 1, row 1 and starts
            // at 62 + 1 = 63 across and 32 + 1 = 33 down, just inside its padding.
            const int fx = frame % columns * pitchW + (padded ? 1 : 0);
            const int fy = frame / columns * pitchH + (padded ? 1 : 0);
            cairo_save(cr);
            cairo_rectangle(cr, fx, fy, gridW, gridH);
            // Keeps shapes that overrun the frame out of its neighbours. The rectangle is in
            // picture coordinates, so it must be set before the translation; the restore undoes
            // both, or offsets and clips would pile up from frame to frame.
            cairo_clip(cr);
            cairo_translate(cr, fx, fy);
            painter.paintChildren(cr, f);
            cairo_restore(cr);
            ++frame;
        }
    cells.paste(cr);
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
    // The cells are described after the grid element, and their number is added to the grid's: 10
    // frames and 3 cells count as 13.
    cells.describe(map, cellNames);
    cellCount += int(cells.size());
    const std::string base = graphicsFolder + "/" + name;
    return format == "jpg" ? writer.writeJpg(picture.get(), base, mask) : writer.writePng(picture.get(), base);
}

}  // namespace picturetool
