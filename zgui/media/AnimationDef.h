#pragma once
// A key-frame animation definition: frames each showing a cell for a share of
// the total time, with offsets, angles, scales and opacities that may glide
// to the next frame's along one of three easing curves. Owns its frames;
// registered by name in AnimationDefs.
#include "platform/str.h"
#include "zgui/media/AnimationFrame.h"

#include <memory>
#include <vector>

namespace ZGUI {

class Vector2d;

class AnimationDef {
public:
    AnimationDef() = default;
    AnimationDef(const AnimationDef&) = delete;
    AnimationDef& operator=(const AnimationDef&) = delete;

    void setTime(double seconds) { time = seconds; }
    double getTime() const { return time; }
    void setLooping(bool on) { looping = on; }
    bool getLooping() const { return looping; }
    void setPriority(int p) { priority = p; }
    int getPriority() const { return priority; }
    // The pivot as fractions of the cell's uncropped width and height.
    void setCustomCenter(double x, double y);
    double getCustomCenterX() const { return customCenterX; }
    double getCustomCenterY() const { return customCenterY; }
    // The animated thing's natural extents in pixels round its position.
    void setExtent(int x1, int x2, int y1, int y2);
    int getExtentX1() const { return extentX1; }
    int getExtentX2() const { return extentX2; }
    int getExtentY1() const { return extentY1; }
    int getExtentY2() const { return extentY2; }

    void addFrame(ImageMap* map, int cell, double time, bool flipX, bool flipY, double offsetX, double offsetY,
                  float angle, float scale, float opacity, bool interpolate, bool smoothIn, bool smoothOut,
                  int priority);
    // The frame of a registered cell name; nothing for an unknown name.
    void addFrame(const str& cellName, double time, bool flipX, bool flipY, double offsetX, double offsetY,
                  float angle, float scale, float opacity, bool interpolate, bool smoothIn, bool smoothOut,
                  int priority);
    // Shares = each frame's time / the sum of all; equal shares when the sum is not positive.
    void normalizeTimes();

    int getNumFrames() const { return int(frames.size()); }
    // Null for an index outside the frames.
    const AnimationFrame* getFrame(int i) const;
    ImageMap* getImageMap(int i) const;
    // time x the frame's share, seconds; 0 outside the frames.
    double getRealFrameTime(int i) const;
    // The same length, looping and frame times as the other, bit for bit:
    // stepping either from the same place goes through the same places.
    bool sameTiming(const AnimationDef& other) const;
    // The largest uncropped cell size over the frames; 0 without frames.
    int getLargestSourceWidth() const;
    int getLargestSourceHeight() const;
    // Marks every frame's map needed.
    void setNeededImages() const;
    // The file name of the first frame map that exists, or "".
    str getOneNeededImage() const;

    // Frame i's values at timeInFrame seconds into it, glided toward the
    // next frame's when the frame interpolates.
    void getCurrentVars(int frame, float timeInFrame, bool& flipX, bool& flipY, float& scale, float& angle,
                        float& opacity, Vector2d& offset) const;

private:
    double time = 1.0;
    bool looping = false;
    int priority = 0;
    double customCenterX = 0.5, customCenterY = 0.5;
    int extentX1 = 0, extentX2 = 0, extentY1 = 0, extentY2 = 0;
    std::vector<std::unique_ptr<AnimationFrame>> frames;
};

}  // namespace ZGUI
