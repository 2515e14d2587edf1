#pragma once
// The list of started countdowns, advanced together by the fixed simulation
// step once per update, in the order they were started. It does not own them.
#include <vector>

namespace ZGUI {

class EggTimer;

class EggTimers {
public:
    static EggTimers* instance();
    static void deleteInstance();

    void addTimer(EggTimer* timer);     // appends
    void removeTimer(EggTimer* timer);  // removes every entry of it
    // Advances every timer by ZGUI::Timer::getDeltaT(); a timer that completes
    // leaves the list. Timers started during the walk wait for the next update.
    void update();

private:
    EggTimers() = default;

    std::vector<EggTimer*> timers;
    bool walking = false;  // removals during update() leave holes, swept after the walk

    static EggTimers* sInstance;
};

}  // namespace ZGUI
