#include "zgui/core/EggTimers.h"

#include "zgui/core/EggTimer.h"
#include "zgui/core/Timer.h"

#include <algorithm>

namespace ZGUI {

EggTimers* EggTimers::sInstance = nullptr;

EggTimers* EggTimers::instance() {
    if (!sInstance) sInstance = new EggTimers();
    return sInstance;
}

void EggTimers::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void EggTimers::addTimer(EggTimer* timer) { timers.push_back(timer); }

void EggTimers::removeTimer(EggTimer* timer) {
    if (walking)
        std::replace(timers.begin(), timers.end(), timer, static_cast<EggTimer*>(nullptr));
    else
        std::erase(timers, timer);
}

void EggTimers::update() {
    const double dt = Timer::instance()->getDeltaT();
    // Walked by index up to the size at the start, so that a completion that
    // starts a timer cannot make the walk run on, and one that stops or
    // deletes a timer only leaves a hole.
    walking = true;
    const size_t end = timers.size();
    for (size_t i = 0; i < end; ++i) {
        EggTimer* timer = timers[i];
        if (timer && timer->update(dt) && timers[i] == timer) timers[i] = nullptr;
    }
    walking = false;
    std::erase(timers, static_cast<EggTimer*>(nullptr));
}

}  // namespace ZGUI
