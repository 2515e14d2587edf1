#pragma once
// One key frame of an AnimationDef: the cell it shows for its share of the
// animation's time, and the offset (cell pixels), angle (degrees), scale and
// opacity it shows it with, which may glide toward the next frame's. Owned by
// its definition; the map and pair belong to the image-map registry.
namespace ZGUI {

class ImageMap;
class ImageMapCellPair;

class AnimationFrame {
public:
    ImageMapCellPair* cellPair = nullptr;  // the named cell it was given by, or null
    ImageMap* imageMap = nullptr;          // may be null
    int cell = 0;
    double rawTime = 1.0;    // as read
    double timeShare = 1.0;  // rawTime / the sum of all frames' rawTime
    bool flipX = false, flipY = false;
    double offsetX = 0.0, offsetY = 0.0;
    float angle = 0.0f, scale = 1.0f, opacity = 1.0f;
    bool interpolate = false, smoothIn = false, smoothOut = false;
    int priority = -1;  // -1: the definition's
};

}  // namespace ZGUI
