#pragma once
// The game's two time bases, updated once per update tick. getDeltaT is the
// fixed simulation step (0.016 s times the game speed) for everything of the
// world, animations, countdowns, music fades and the screens' transitions;
// getWindowingDeltaT is the real time since the previous update, clamped to
// 0.001..0.04 s, for the widgets only (button repeat, carets, scrolling,
// tooltips, progress bars). Also measures the frame rate. Times are in seconds.
#include <cstdint>

struct lua_State;

namespace ZGUI {

class Timer {
public:
    static Timer* instance() {
        if (!sInstance) sInstance = new Timer();
        return sInstance;
    }
    static void deleteInstance();

    // Once per update: reads the platform clock. While input is recorded the
    // reading also goes into the replay.
    void update(bool recordingInput);

    // The step of one update at normal speed, in seconds.
    static constexpr double kFixedStep = 0.016;

    double getDeltaT() const { return kFixedStep * speed; }
    double getWindowingDeltaT() const;
    double getFrameRate() const;  // 0 until the first measuring window of just over 2 s ends

    // Script functions "getDeltaT", "getSpeed" and "setSpeed"(speed); a
    // speed below 1e-8 (zero, negative, not a number) is ignored and one
    // above 100 gives 100.
    static int luaGetDeltaT(lua_State* L);
    static int luaGetSpeed(lua_State* L);
    static int luaSetSpeed(lua_State* L);

private:
    Timer();

    double windowingDeltaT = 0.0;
    double speed = 1.0;
    uint32_t previousTime = 0;      // clock reading of the previous update, ms
    uint32_t previousRealTime = 0;  // platform clock at the previous update, ms
    bool resyncPending = true;  // the next recorded update takes its reading afresh
    double frameRate = 0.0;
    double frameRateTime = 0.0;
    int frameRateCount = 0;

    static Timer* sInstance;
};

}  // namespace ZGUI
