#pragma once
// Builds one chunked picture: draws the whole picture, cuts it into chunks of
// at most "chunk" pixels, packs the chunks into picture files of at most
// "sheet" pixels a side (so the chunks' places in their files differ from
// their places in the picture) and writes the description the game reads,
// graphics folder + folder + name + ".xml".
//
// Description (root "chunked"): name, folder (a sub-folder of the graphics
// folder ending in '/', default none), width, height, chunk (default 256),
// sheet (default 512), format "png" or "jpg", mask (for jpg: "none" by
// default, or "png", "bmp", "jpg"); its children are the shapes to draw.
#include "FontSet.h"
#include "NodeReader.h"
#include "PictureWriter.h"

#include <string>

namespace picturetool {

class ChunkedPictureBuilder {
public:
    ChunkedPictureBuilder(const NodeReader& reader, FontSet& fonts, PictureWriter& writer);

    // Writes the chunk pictures and the description; the description's path
    // relative to the graphics folder goes to relativeXml.
    bool build(const std::string& graphicsFolder, std::string& relativeXml);

private:
    const NodeReader& reader;
    FontSet& fonts;
    PictureWriter& writer;
};

}  // namespace picturetool
