/*
 * Builds a picture from an XML description and draws it chunk by chunk. The constructor makes one
 * image map and one destination list per named file; blitAlphaRectFx walks both in parallel,
 * drawing cell n at point n. Width and height come from the root element, not from the chunks.
 */
#include "zgui/media/ChunkedImage.h"

#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <utility>

namespace ZGUI {

ChunkedImage::ChunkedImage(str folder, str name) {
    XmlDocument doc;
    doc.loadFile(folder + name + ".xml");
    if (!doc.isLoadOkay()) return;
    XmlElement root = doc.getRoot();
    if (!root.isValid()) return;
    root.queryIntAttribute("width", width);
    root.queryIntAttribute("height", height);
    for (XmlElement file = root.iterateChildren("file"); file.isValid(); file = root.iterateChildren("file")) {
        str fileName;
        // A file element without a name is skipped together with its chunks.
        if (file.queryStringAttribute("name", fileName) != 0) continue;
        imageLoaded = true;
        auto map = std::make_unique<ImageMap>(folder, fileName);
        map->loadAllGraphics();
        auto points = std::make_unique<ImageMapDstPoints>();
        for (XmlElement chunk = file.iterateChildren("chunk"); chunk.isValid(); chunk = file.iterateChildren("chunk")) {
            int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0, dx = 0, dy = 0;
            // A chunk missing a value adds neither a cell nor a point, so the
            // cells and points of the file stay in step.
            if (chunk.queryIntAttribute("srcX1", sx1) != 0 || chunk.queryIntAttribute("srcY1", sy1) != 0 ||
                chunk.queryIntAttribute("srcX2", sx2) != 0 || chunk.queryIntAttribute("srcY2", sy2) != 0 ||
                chunk.queryIntAttribute("dstX", dx) != 0 || chunk.queryIntAttribute("dstY", dy) != 0)
                continue;
            // The cell and its point are added as a pair, because drawing uses one index for both.
            map->addCell(sx1, sy1, sx2, sy2, 0, 0, -1, -1);
            points->addPoint(dx, dy);
        }
        // Both vectors grow together, so index f names the same file in each.
        chunkMaps.push_back(std::move(map));
        chunkDestinations.push_back(std::move(points));
    }
}

ChunkedImage::~ChunkedImage() = default;

void ChunkedImage::blitAlphaRectFx(int x, int y, float alpha) {
    for (size_t f = 0; f < chunkMaps.size(); ++f) {
        ImageMap& map = *chunkMaps[f];
        const ImageMapDstPoints& points = *chunkDestinations[f];
        for (int n = 0; n < points.getNumPoints(); ++n) {
            // The blit takes no cell argument, so the cell must be selected first. With x = 100, a
            // chunk whose dstX is 256 lands at 356.
            map.setCell(n);
            map.blitAlphaRectFx(x + points.getPoint(n).x, y + points.getPoint(n).y, 0, 1, alpha, false, false);
        }
    }
}

}  // namespace ZGUI
