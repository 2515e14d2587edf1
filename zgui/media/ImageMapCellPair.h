#pragma once
// A named picture: an image map and the index of one of its cells. The
// registry (ImageMaps) owns the pairs; callers keep plain pointers to them.
namespace ZGUI {

class ImageMap;

class ImageMapCellPair {
public:
    ImageMapCellPair(ImageMap* imageMap, int cell);

    // Makes the cell the map's current cell; draw through imageMap afterwards.
    void setCell();
    ImageMap* getImageMap() const { return imageMap; }
    int getCell() const { return cell; }

    ImageMap* imageMap;  // not owned
    int cell;
};

}  // namespace ZGUI
