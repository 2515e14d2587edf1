/*
 * Turns readings of the platform's millisecond clock into a clamped windowing delta and an
 * averaged frame rate. The constructor takes the first reading, and each update measures from the
 * one before. The simulation step does not depend on the clock: it follows from the speed, which
 * scripts read and set through the Lua functions.
 */
#include "zgui/core/Timer.h"

#include "zgui/core/SaveReplay.h"

#include "platform/TPlatform.h"

#include <lua.h>

#include <algorithm>

namespace ZGUI {

namespace {
constexpr double kMinSpeed = 0.00000001;
// The fastest game the console may ask for: steps of 1.6 s.
constexpr double kMaxSpeed = 100.0;
constexpr double kMinWindowingDeltaT = 0.001;
constexpr double kMaxWindowingDeltaT = 0.04;
constexpr double kFrameRateWindow = 2.0;
}  // namespace

Timer* Timer::sInstance = nullptr;

void Timer::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

Timer::Timer() {
    previousTime = TPlatform::GetInstance()->Timer();
    if (SaveReplay::isRecordingOn()) SaveReplay::instance()->addTimerSave(previousTime);
    previousRealTime = TPlatform::GetInstance()->Timer();
}

void Timer::update(bool recordingInput) {
    const uint32_t t = TPlatform::GetInstance()->Timer();
    uint32_t r = t;
    if (SaveReplay::isRecordingOn()) {
        if (recordingInput) {
            // The delta below is measured from the very reading that goes into the replay, not
            // from t.
            r = TPlatform::GetInstance()->Timer();
            SaveReplay::instance()->addTimerSave(r);
            // The first recorded update after the logo screens gets the
            // smallest delta.
            if (resyncPending) {
                previousTime = r;
                resyncPending = false;
            }
        } else {
            // Updates without recorded input leave no reading in the replay, so their time must
            // not leak into the next recorded delta.
            resyncPending = true;
        }
    }

    // The unsigned difference stays right when the millisecond clock wraps.
    windowingDeltaT = double(uint32_t(r - previousTime)) / 1000.0;
    if (windowingDeltaT < kMinWindowingDeltaT) windowingDeltaT = kMinWindowingDeltaT;
    if (windowingDeltaT > kMaxWindowingDeltaT) windowingDeltaT = kMaxWindowingDeltaT;
    previousTime = r;
    previousRealTime = t;

    frameRateTime += windowingDeltaT;
    frameRateCount += 1;
    // The sum is of clamped deltas: 67 updates of 0.03 s make 2.01 s and give about 33.3 per
    // second.
    if (frameRateTime > kFrameRateWindow) {
        frameRate = frameRateCount / frameRateTime;
        frameRateTime = 0.0;
        frameRateCount = 0;
    }
}

double Timer::getWindowingDeltaT() const { return windowingDeltaT; }
double Timer::getFrameRate() const { return frameRate; }

int Timer::luaGetDeltaT(lua_State* L) {
    lua_pushnumber(L, instance()->getDeltaT());
    return 1;
}

int Timer::luaGetSpeed(lua_State* L) {
    lua_pushnumber(L, instance()->speed);
    return 1;
}

int Timer::luaSetSpeed(lua_State* L) {
    const double s = lua_tonumber(L, 1);
    // lua_tonumber gives 0 for an argument that is no number, which fails this test and leaves the
    // speed alone; 250 is stored as 100.
    if (s >= kMinSpeed) instance()->speed = std::min(s, kMaxSpeed);
    return 0;
}

}  // namespace ZGUI
