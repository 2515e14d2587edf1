#include "zgui/media/Animation.h"

#include "zgui/core/Vector2d.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/Listener.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace ZGUI {

namespace {

// Frames stepped over in one update at most; a faster animation catches up
// over the following updates.
constexpr int kMaxFrameSteps = 30;

}  // namespace

Animation::Animation(Listener* listener_, AnimationDef* def, double speedMult_)
    : animationDef(def), listener(listener_), speedMult(speedMult_) {}

void Animation::update(double dt) {
    // A step that stays inside the current frame and short of the
    // animation's end only adds to the time, as advance finds it.
    if (animationDef && !done) {
        const AnimationDef& def = *animationDef;
        const double t = timePosition + dt * speedMult;
        if (t < def.getTime() && frame >= 0 && frame < def.getNumFrames() &&
            t < frameStartTime + def.getRealFrameTime(frame)) {
            timePosition = t;
            return;
        }
    }
    advance(dt, 1);
}

void Animation::advance(double dt, int steps) { advanceRuns(dt, steps, nullptr, 0); }

void Animation::advanceRuns(double dt, int steps, const SpeedRun* runs, std::size_t runCount) {
    if (!animationDef) {
        if (runCount > 0) speedMult = runs[runCount - 1].multiplier;
        return;
    }
    const AnimationDef& def = *animationDef;
    const int count = def.getNumFrames();
    const double length = def.getTime();
    const bool looping = def.getLooping();
    // Worked on in locals, which nothing else changes meanwhile, and stored
    // once at the end (or before the listener is told).
    double t = timePosition, start = frameStartTime, mult = speedMult;
    int f = frame;
    bool ended = done;
    const auto store = [&] {
        timePosition = t;
        frameStartTime = start;
        frame = f;
        done = ended;
        speedMult = mult;
    };
    // Where the current frame ends, once a step has found it: a later step
    // still short of it leaves the frame as it is, as the search would.
    bool endKnown = false;
    double endsAt = 0.0;
    // One step of the time already moved on, the whole of it; false when the
    // listener was told (the animation may be gone).
    const auto lateStep = [&] {
        if (t >= length) {
            if (looping) {
                t -= length;
                f = 0;
                start = 0;
                endKnown = false;
            } else {
                t = length;
                if (!ended) {
                    ended = true;
                    f = std::max(count - 1, 0);
                    // The listener may delete this animation: nothing after the call.
                    if (listener) {
                        store();
                        listener->animationDone(this);
                        return false;
                    }
                    return true;
                }
            }
        }
        if (count == 0) return true;
        if (ended) {
            f = count - 1;
            return true;
        }
        if (endKnown && t < endsAt) return true;
        endKnown = false;
        for (int k = 0; k < kMaxFrameSteps; ++k) {
            f = std::clamp(f, 0, count - 1);
            const double frameLength = def.getRealFrameTime(f);
            if (t < start + frameLength) {
                endKnown = true;
                endsAt = start + frameLength;
                break;
            }
            start += frameLength;
            ++f;
        }
        f = std::clamp(f, 0, count - 1);
        return true;
    };
    // Below this a step leaves all but the time as it is: the current
    // frame's end is known, and neither it nor the animation's is reached.
    constexpr double kNever = -std::numeric_limits<double>::infinity();
    double stillBelow = kNever;
    // Steps of step seconds each; false when the listener was told.
    const auto stepBy = [&](double step, int n) {
        int i = 0;
        while (i < n) {
            // The steps that only add to the time, in a local and four at a
            // time: with a step of no less than 0 the sums only grow, so the
            // fourth below the bound has the three before it below it too.
            double time = t;
            if (step >= 0.0) {
                for (; i + 4 <= n; i += 4) {
                    const double a = time + step, b = a + step, c = b + step, d = c + step;
                    if (!(d < stillBelow)) break;
                    time = d;
                }
            }
            for (; i < n; ++i) {
                const double next = time + step;
                if (!(next < stillBelow)) break;
                time = next;
            }
            t = time;
            if (i == n) break;
            t += step;
            ++i;
            if (!lateStep()) return false;
            stillBelow = endKnown && !ended ? std::min(endsAt, length) : kNever;
        }
        return true;
    };
    if (!stepBy(dt * mult, steps)) return;
    for (std::size_t r = 0; r < runCount; ++r) {
        mult = runs[r].multiplier;
        if (!stepBy(dt * mult, runs[r].steps)) return;
    }
    store();
}

bool Animation::movesWith(const Animation& o) const {
    const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    return animationDef && o.animationDef && !listener && !o.listener && frame == o.frame && done == o.done &&
           same(timePosition, o.timePosition) && same(frameStartTime, o.frameStartTime) &&
           same(speedMult, o.speedMult) && animationDef->sameTiming(*o.animationDef);
}

void Animation::takePlaceOf(const Animation& o) {
    timePosition = o.timePosition;
    frame = o.frame;
    frameStartTime = o.frameStartTime;
    done = o.done;
    speedMult = o.speedMult;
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
