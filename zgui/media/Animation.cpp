#include "zgui/media/Animation.h"

#include "zgui/core/Vector2d.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/Listener.h"

#include <algorithm>

namespace ZGUI {

namespace {

// Frames stepped over in one update at most; a faster animation catches up
// over the following updates.
constexpr int kMaxFrameSteps = 30;

}  // namespace

Animation::Animation(Listener* listener_, AnimationDef* def, double speedMult_)
    : animationDef(def), listener(listener_), speedMult(speedMult_) {}

void Animation::update(double dt) { advance(dt, 1); }

void Animation::advance(double dt, int steps) {
    if (!animationDef) return;
    FrameEnd end;
    stepBy(*animationDef, dt * speedMult, steps, end);
}

void Animation::advanceRuns(double dt, int steps, const SpeedRun* runs, std::size_t count) {
    if (!animationDef) {
        if (count > 0) speedMult = runs[count - 1].multiplier;
        return;
    }
    const AnimationDef& def = *animationDef;
    FrameEnd end;
    if (!stepBy(def, dt * speedMult, steps, end)) return;
    for (std::size_t r = 0; r < count; ++r) {
        speedMult = runs[r].multiplier;
        if (!stepBy(def, dt * speedMult, runs[r].steps, end)) return;
    }
}

bool Animation::stepBy(const AnimationDef& def, double step, int steps, FrameEnd& end) {
    const int count = def.getNumFrames();
    const double length = def.getTime();
    const bool looping = def.getLooping();
    for (int n = 0; n < steps; ++n) {
        timePosition += step;
        if (timePosition >= length) {
            if (looping) {
                timePosition -= length;
                frame = 0;
                frameStartTime = 0;
                end.known = false;
            } else {
                timePosition = length;
                if (!done) {
                    done = true;
                    frame = std::max(count - 1, 0);
                    // The listener may delete this animation: nothing after the call.
                    if (listener) {
                        listener->animationDone(this);
                        return false;
                    }
                    continue;
                }
            }
        }
        if (count == 0) continue;
        if (done) {
            frame = count - 1;
            continue;
        }
        if (end.known && timePosition < end.at) continue;
        end.known = false;
        for (int i = 0; i < kMaxFrameSteps; ++i) {
            frame = std::clamp(frame, 0, count - 1);
            const double frameLength = def.getRealFrameTime(frame);
            if (timePosition < frameStartTime + frameLength) {
                end.known = true;
                end.at = frameStartTime + frameLength;
                break;
            }
            frameStartTime += frameLength;
            ++frame;
        }
        frame = std::clamp(frame, 0, count - 1);
    }
    return true;
}

void Animation::setTimePosition(double t) {
    if (!animationDef) return;
    const AnimationDef& def = *animationDef;
    timePosition = t;
    if (t >= def.getTime() && def.getLooping()) timePosition -= def.getTime();
    frame = 0;
    frameStartTime = 0;
    const int count = def.getNumFrames();
    while (frame < count - 1 && timePosition > frameStartTime + def.getRealFrameTime(frame)) {
        frameStartTime += def.getRealFrameTime(frame);
        ++frame;
    }
}

void Animation::getCurrentVars(bool& flipX, bool& flipY, float& scale, float& angle, float& opacity,
                               Vector2d& offset) const {
    if (animationDef)
        animationDef->getCurrentVars(frame, float(timePosition - frameStartTime), flipX, flipY, scale, angle, opacity,
                                     offset);
}

ImageMap* Animation::getImageMap() const { return animationDef ? animationDef->getImageMap(frame) : nullptr; }

int Animation::getCellNum() const {
    const AnimationFrame* f = animationDef ? animationDef->getFrame(frame) : nullptr;
    return f ? f->cell : 0;
}

bool Animation::getFlipX() const {
    const AnimationFrame* f = animationDef ? animationDef->getFrame(frame) : nullptr;
    return f && f->flipX;
}

bool Animation::getFlipY() const {
    const AnimationFrame* f = animationDef ? animationDef->getFrame(frame) : nullptr;
    return f && f->flipY;
}

int Animation::getPriority() const {
    if (!animationDef) return 0;
    const AnimationFrame* f = animationDef->getFrame(frame);
    return f && f->priority != -1 ? f->priority : animationDef->getPriority();
}

}  // namespace ZGUI
