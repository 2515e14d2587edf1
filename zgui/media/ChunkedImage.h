#pragma once
// A large picture (logo pages, backgrounds, comic panels) assembled from
// rectangular chunks of one or more picture files, described by
// folder + name + ".xml". Made and owned by the screen that shows it; its
// pictures load at once and stay until it is destroyed, outside the image-map
// registry. Owns its maps and destination lists.
#include "platform/str.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapDstPoints.h"

#include <memory>
#include <vector>

namespace ZGUI {

class ChunkedImage {
public:
    // Reads the description and loads its pictures. A missing description
    // gives a picture with no files, 0 x 0.
    ChunkedImage(str folder, str name);
    ~ChunkedImage();
    ChunkedImage(const ChunkedImage&) = delete;
    ChunkedImage& operator=(const ChunkedImage&) = delete;

    // Every chunk at (x + its destination), unturned, unscaled, with the alpha.
    void blitAlphaRectFx(int x, int y, float alpha);
    // True when the description named at least one file, loaded or not.
    bool isImageLoaded() const { return imageLoaded; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    int getNumFiles() const { return int(chunkMaps.size()); }
    ImageMap* getChunkMap(int i) const { return chunkMaps[size_t(i)].get(); }
    const ImageMapDstPoints& getChunkDestinations(int i) const { return *chunkDestinations[size_t(i)]; }

private:
    int width = 0, height = 0;
    bool imageLoaded = false;
    std::vector<std::unique_ptr<ImageMap>> chunkMaps;
    std::vector<std::unique_ptr<ImageMapDstPoints>> chunkDestinations;
};

}  // namespace ZGUI
