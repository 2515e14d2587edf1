/*
 * Keeps the key frames of an animation and answers what a given frame shows, how long it lasts and
 * how it glides into the next. Frames come in with raw times, which normalizeTimes turns into
 * shares of the whole, so it has to run after the last addFrame. A frame's real length is its
 * share times the total time. The definition holds no playing position: a running Animation passes
 * in its frame number and the time spent in that frame.
 */
#include "zgui/media/AnimationDef.h"

#include "zgui/core/Vector2d.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace ZGUI {

void AnimationDef::setCustomCenter(double x, double y) {
    customCenterX = x;
    customCenterY = y;
}

// Both x values come before the y values, so this is not a list of two corner points.
void AnimationDef::setExtent(int x1, int x2, int y1, int y2) {
    extentX1 = x1;
    extentX2 = x2;
    extentY1 = y1;
    extentY2 = y2;
}

void AnimationDef::addFrame(ImageMap* map, int cell, double frameTime, bool flipX, bool flipY, double offsetX,
                            double offsetY, float angle, float scale, float opacity, bool interpolate, bool smoothIn,
                            bool smoothOut, int framePriority) {
    // Each frame is allocated on its own, so pointers from getFrame stay good when later frames
    // make the list grow.
    auto f = std::make_unique<AnimationFrame>();
    f->imageMap = map;
    f->cell = cell;
    f->rawTime = frameTime;
    f->flipX = flipX;
    f->flipY = flipY;
    f->offsetX = offsetX;
    f->offsetY = offsetY;
    f->angle = angle;
    f->scale = scale;
    f->opacity = opacity;
    f->interpolate = interpolate;
    f->smoothIn = smoothIn;
    f->smoothOut = smoothOut;
    f->priority = framePriority;
    frames.push_back(std::move(f));
}

void AnimationDef::addFrame(const str& cellName, double frameTime, bool flipX, bool flipY, double offsetX,
                            double offsetY, float angle, float scale, float opacity, bool interpolate, bool smoothIn,
                            bool smoothOut, int framePriority) {
    ImageMapCellPair* pair = ImageMaps::instance()->getPair(cellName);
    // An unknown cell name adds no frame, and the total time is then shared among the others.
    if (!pair) return;
    addFrame(pair->imageMap, pair->cell, frameTime, flipX, flipY, offsetX, offsetY, angle, scale, opacity,
             interpolate, smoothIn, smoothOut, framePriority);
    frames.back()->cellPair = pair;
}

// Raw times 1, 1 and 2 give shares 0.25, 0.25 and 0.5; with a total time of 2 s the frames last
// 0.5, 0.5 and 1 s. Without frames neither loop runs, so nothing is divided.
void AnimationDef::normalizeTimes() {
    double sum = 0;
    for (const auto& f : frames) sum += f->rawTime;
    // Times that add up to nothing cannot be shared out; the frames then
    // share the time equally rather than dividing by zero.
    for (const auto& f : frames) f->timeShare = sum > 0 ? f->rawTime / sum : 1.0 / double(frames.size());
}

const AnimationFrame* AnimationDef::getFrame(int i) const {
    if (i < 0 || i >= int(frames.size())) return nullptr;
    return frames[size_t(i)].get();
}

ImageMap* AnimationDef::getImageMap(int i) const {
    const AnimationFrame* f = getFrame(i);
    return f ? f->imageMap : nullptr;
}

double AnimationDef::getRealFrameTime(int i) const {
    const AnimationFrame* f = getFrame(i);
    return f ? time * f->timeShare : 0.0;
}

// Compares what decides when frames change, not what they show. Raw times may differ as long as
// the shares match. Bits are compared because Animation::movesWith promises the same course for
// both, and a tiny difference could add up over many steps.
bool AnimationDef::sameTiming(const AnimationDef& o) const {
    if (this == &o) return true;
    const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    if (!same(time, o.time) || looping != o.looping || frames.size() != o.frames.size()) return false;
    for (size_t i = 0; i < frames.size(); ++i)
        if (!same(frames[i]->timeShare, o.frames[i]->timeShare)) return false;
    return true;
}

// Frames without a map or with no such cell are passed over, and the frame's scale is not counted;
// 0 when no frame has a cell.
int AnimationDef::getLargestSourceWidth() const {
    int largest = 0;
    for (const auto& f : frames)
        if (f->imageMap)
            if (const Cell* c = f->imageMap->getCell(f->cell)) largest = std::max(largest, c->origWidth);
    return largest;
}

int AnimationDef::getLargestSourceHeight() const {
    int largest = 0;
    for (const auto& f : frames)
        if (f->imageMap)
            if (const Cell* c = f->imageMap->getCell(f->cell)) largest = std::max(largest, c->origHeight);
    return largest;
}

void AnimationDef::setNeededImages() const {
    for (const auto& f : frames)
        if (f->imageMap) f->imageMap->setNeeded(true);
}

str AnimationDef::getOneNeededImage() const {
    for (const auto& f : frames)
        if (f->imageMap) return f->imageMap->getFilename();
    return "";
}

void AnimationDef::getCurrentVars(int i, float timeInFrame, bool& flipX, bool& flipY, float& scale, float& angle,
                                  float& opacity, Vector2d& offset) const {
    const AnimationFrame* f = getFrame(i);
    // For a frame number out of range the caller's values stay as they were.
    if (!f) return;
    flipX = f->flipX;
    flipY = f->flipY;
    scale = f->scale;
    angle = f->angle;
    opacity = f->opacity;
    offset = Vector2d(f->offsetX, f->offsetY);
    if (!f->interpolate) return;
    const int count = int(frames.size());
    // The last of three looping frames glides towards frame 0. Without looping it is its own next
    // frame, so its values hold still.
    const AnimationFrame& next = *frames[size_t(looping ? (i + 1) % count : std::min(i + 1, count - 1))];
    const float frameLength = float(time * f->timeShare);
    // A frame of no length stays at its own values instead of dividing by zero.
    float u = frameLength > 0 ? timeInFrame / frameLength : 0.0f;
    // Each curve runs from 0 to 1; the linear pieces continue the parabolas
    // with the same slope, so there is no kink at the joins.
    if (f->smoothIn && f->smoothOut)
        u = u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (u - 1.0f) * (u - 1.0f);
    else if (f->smoothIn)
        u = double(u) < 0.2928932188 ? 2.0f * u * u : 1.1715729f * u - 0.17157288f;
    else if (f->smoothOut)
        u = u < 0.70710677f ? 1.1715729f * u : 1.0f - 2.0f * (u - 1.0f) * (u - 1.0f);
    // With both smoothings, a quarter of the way in gives u = 0.125, so an offset going from 0 to
    // 40 stands at 5. Angles are blended as plain numbers: 0 to 360 makes a full turn. The flips
    // are not blended and stay the current frame's.
    const double ud = u;
    offset = Vector2d((1 - ud) * f->offsetX + ud * next.offsetX, (1 - ud) * f->offsetY + ud * next.offsetY);
    angle = (1.0f - u) * f->angle + u * next.angle;
    scale = (1.0f - u) * f->scale + u * next.scale;
    opacity = (1.0f - u) * f->opacity + u * next.opacity;
}

}  // namespace ZGUI
