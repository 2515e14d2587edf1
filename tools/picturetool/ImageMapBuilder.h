#pragma once
// Builds one image map from its description: draws its cells, packs them into
// one picture, writes the picture and adds the map's "imagemap" element to
// "imagemaps.xml".
//
// Description (root "imagemap"): name, width (default 256), height (default:
// what the cells need), alwaysneeded, format "png" or "jpg", mask (for jpg:
// "png", "bmp", "jpg" or "none"; default "png"), gap (pixels between packed
// cells, default 2). Children, each given shapes to draw (ShapePainter):
// - "grid" (first child only; w, h, padded): its "frame" children become a
//   cellgrid or cellgridpadded at the top-left, indices 0 on, row by row;
// - "cell" (name optional, w, h, trim default true): drawn at w x h; a trimmed
//   cell is stored without its transparent margins, with its crop offset and
//   uncropped size;
// - "picture" (alone): shapes over the whole declared size, a full-image cell.
#include "CellPacker.h"
#include "FontSet.h"
#include "NodeReader.h"
#include "PictureWriter.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace picturetool {

class ImageMapBuilder {
public:
    ImageMapBuilder(const NodeReader& reader, FontSet& fonts, PictureWriter& writer);

    // Writes the picture into graphicsFolder and appends the map to out.
    // False when the description has a problem (reported to the log).
    bool build(const std::string& graphicsFolder, pugi::xml_node out);

    const std::string& getName() const { return name; }
    int getCellCount() const { return cellCount; }
    const std::vector<std::string>& getCellNames() const { return cellNames; }

private:
    const NodeReader& reader;
    FontSet& fonts;
    PictureWriter& writer;
    std::string name;
    int cellCount = 0;
    std::vector<std::string> cellNames;
};

}  // namespace picturetool
