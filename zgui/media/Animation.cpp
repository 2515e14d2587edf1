#include "zgui/media/Animation.h"

#include "zgui/core/Timer.h"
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

void Animation::update() {
    if (!animationDef) return;
    const AnimationDef& def = *animationDef;
    const int count = def.getNumFrames();
    timePosition += Timer::instance()->getDeltaT() * speedMult;
    if (timePosition >= def.getTime()) {
        if (def.getLooping()) {
            timePosition -= def.getTime();
            frame = 0;
            frameStartTime = 0;
        } else {
            timePosition = def.getTime();
            if (!done) {
                done = true;
                frame = std::max(count - 1, 0);
                // The listener may delete this animation: nothing after the call.
                if (listener) listener->animationDone(this);
                return;
            }
        }
    }
    if (count == 0) return;
    if (done) {
        frame = count - 1;
        return;
    }
    for (int i = 0; i < kMaxFrameSteps; ++i) {
        frame = std::clamp(frame, 0, count - 1);
        const double length = def.getRealFrameTime(frame);
        if (timePosition < frameStartTime + length) break;
        frameStartTime += length;
        ++frame;
    }
    frame = std::clamp(frame, 0, count - 1);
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
