/*
 * Turns one description into picture files and the XML that maps their chunks back to the whole
 * picture. The description is checked in full before anything is drawn or written. The picture is
 * then painted once onto a single surface, the chunks are given places in sheets, and each sheet
 * is filled from that surface and handed to the writer. The XML is saved last, from the same chunk
 * rectangles used for copying.
 */
#include "ChunkedPictureBuilder.h"

#include "ShapePainter.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace picturetool {

namespace {

struct Chunk {
    int srcX = 0, srcY = 0, w = 0, h = 0;  // in the sheet
    int dstX = 0, dstY = 0;                // in the assembled picture
};

// The size grows to the far edges of its chunks, so a sheet's file may be smaller than the size
// allowed.
struct Sheet {
    std::vector<Chunk> chunks;
    int width = 0, height = 0;
};

// An empty string passes, so the caller tests for an empty name itself. As a folder, "ui/icons/"
// passes while "ui", "/ui/" and "ui//icons/" fail; dots are refused, so ".." cannot lead out of
// the graphics folder.
bool plainPath(const std::string& s, bool folder) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || (folder && c == '/'))) return false;
    return !folder || s.empty() || (s.back() == '/' && s.front() != '/' && s.find("//") == std::string::npos);
}

}  // namespace

ChunkedPictureBuilder::ChunkedPictureBuilder(const NodeReader& reader_, FontSet& fonts_, PictureWriter& writer_)
    : reader(reader_), fonts(fonts_), writer(writer_) {}

bool ChunkedPictureBuilder::build(const std::string& graphicsFolder, std::string& relativeXml) {
    // The log may already hold problems from elsewhere; only those added from here on stop this
    // build.
    const size_t problemsBefore = reader.log().count();
    const pugi::xml_node root = reader.root();
    if (std::strcmp(root.name(), "chunked") != 0) {
        reader.problem(root, nullptr, "the root must be \"chunked\"");
        return false;
    }
    const std::string name = reader.requiredText(root, "name");
    const std::string folder = reader.text(root, "folder");
    if (name.empty() || !plainPath(name, false)) reader.problem(root, "name", "lower-case letters, digits and '_' only");
    if (!plainPath(folder, true)) reader.problem(root, "folder", "a relative folder of lower-case names ending in '/'");
    const int width = reader.requiredInteger(root, "width");
    const int height = reader.requiredInteger(root, "height");
    const int chunk = reader.integer(root, "chunk", 256);
    const int sheetSize = reader.integer(root, "sheet", 512);
    const std::string format = reader.text(root, "format", "png");
    std::string mask = reader.text(root, "mask", "none");
    if (mask == "none") mask.clear();
    if (format != "png" && format != "jpg") reader.problem(root, "format", "must be png or jpg");
    // A chunk of 0 would keep the loops below from advancing, and a sheet at least one chunk wide
    // ensures that each chunk fits into an empty sheet.
    if (width <= 0 || height <= 0 || chunk <= 0 || sheetSize < chunk)
        reader.problem(root, nullptr, "needs a positive size and chunk, and a sheet at least one chunk wide");
    // Tested only after all the checks, so one run reports every fault found in the attributes.
    if (reader.log().count() > problemsBefore) return false;

    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(whole);
    ShapePainter(reader, fonts).paintChildren(cr, root);
    cairo_destroy(cr);

    // Rows of chunks packed into sheets with a gap between them, which holds
    // the picture round each chunk so that filtering at a chunk's edge sees
    // its true neighbours. A JPG compresses in blocks of 16 x 16 pixels: its
    // chunks start on that grid, so no block mixes two chunks.
    const int kGap = format == "jpg" ? 16 : 2;
    // Rounds up to a multiple of the gap: with 16, 116 becomes 128 and 272 stays.
    auto aligned = [kGap](int v) { return (v + kGap - 1) / kGap * kGap; };
    std::vector<Sheet> sheets(1);
    int x = 0, y = 0, rowH = 0;
    for (int dy = 0; dy < height; dy += chunk)
        for (int dx = 0; dx < width; dx += chunk) {
            Chunk c;
            c.dstX = dx;
            c.dstY = dy;
            // The last column and row take what is left: a width of 600 in chunks of 256 gives
            // 256, 256 and 88.
            c.w = std::min(chunk, width - dx);
            c.h = std::min(chunk, height - dy);
            // For PNG with chunk 256 and sheet 1024, chunks start at x 0, 258 and 516; a fourth at
            // 774 would end at 1030, so it opens a new row at y 258.
            if (x > 0 && x + c.w > sheetSize) {
                x = 0;
                y = aligned(y + rowH + kGap);
                rowH = 0;
            }
            // Tested after the wrap, which may have moved y down. Earlier sheets are not
            // revisited.
            if (y + c.h > sheetSize) {
                sheets.emplace_back();
                x = y = rowH = 0;
            }
            c.srcX = x;
            c.srcY = y;
            x = aligned(x + c.w + kGap);
            rowH = std::max(rowH, c.h);
            Sheet& s = sheets.back();
            s.chunks.push_back(c);
            s.width = std::max(s.width, c.srcX + c.w);
            s.height = std::max(s.height, c.srcY + c.h);
        }

    // The writers need the folder to exist. This overload throws when it cannot be created.
    std::filesystem::create_directories(graphicsFolder + "/" + folder);
    pugi::xml_document doc;
    pugi::xml_node out = doc.append_child("chunkedimage");
    out.append_attribute("width") = width;
    out.append_attribute("height") = height;
    bool ok = true;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const Sheet& s = sheets[i];
        const std::string fileName = name + "_" + std::to_string(i);
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
        cairo_t* sc = cairo_create(sheet);
        // Replaces pixels, alpha included, instead of blending them onto the sheet.
        cairo_set_operator(sc, CAIRO_OPERATOR_SOURCE);
        pugi::xml_node file = out.append_child("file");
        file.append_attribute("name") = fileName.c_str();
        for (const Chunk& c : s.chunks) {
            cairo_save(sc);
            const int bleed = kGap / 2;
            // Takes half the gap on each side, so the borders of neighbouring chunks do not
            // overlap. What falls outside the sheet is dropped by cairo.
            cairo_rectangle(sc, c.srcX - bleed, c.srcY - bleed, c.w + 2 * bleed, c.h + 2 * bleed);
            cairo_clip(sc);
            // Shifts the whole picture so that the chunk's corner lands on its place: dstX 256 and
            // srcX 0 put the picture at -256.
            cairo_set_source_surface(sc, whole, c.srcX - c.dstX, c.srcY - c.dstY);
            cairo_paint(sc);
            cairo_restore(sc);
            pugi::xml_node e = file.append_child("chunk");
            // The listed rectangle leaves out the copied border, and its right and bottom edges
            // are exclusive.
            e.append_attribute("srcX1") = c.srcX;
            e.append_attribute("srcY1") = c.srcY;
            e.append_attribute("srcX2") = c.srcX + c.w;
            e.append_attribute("srcY2") = c.srcY + c.h;
            e.append_attribute("dstX") = c.dstX;
            e.append_attribute("dstY") = c.dstY;
        }
        cairo_destroy(sc);
        const std::string base = graphicsFolder + "/" + folder + fileName;
        // The write stands before "&& ok" so that later sheets are still written after one fails.
        ok = (format == "jpg" ? writer.writeJpg(sheet, base, mask) : writer.writePng(sheet, base)) && ok;
        cairo_surface_destroy(sheet);
    }
    cairo_surface_destroy(whole);
    // Set before the XML is saved, so the caller must go by the return value and not by this path
    // being filled.
    relativeXml = folder + name + ".xml";
    const std::string xmlPath = graphicsFolder + "/" + relativeXml;
    if (!doc.save_file(xmlPath.c_str(), "    ")) {
        reader.log().problem(xmlPath, "cannot be written");
        return false;
    }
    return ok;
}

}  // namespace picturetool
