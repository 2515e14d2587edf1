#include "zgui/media/ImageMapCellPair.h"

#include "zgui/media/ImageMap.h"

namespace ZGUI {

ImageMapCellPair::ImageMapCellPair(ImageMap* imageMap_, int cell_) : imageMap(imageMap_), cell(cell_) {}

void ImageMapCellPair::setCell() {
    if (imageMap) imageMap->setCell(cell);
}

}  // namespace ZGUI
