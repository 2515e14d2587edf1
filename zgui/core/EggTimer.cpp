/*
 * Counts seconds towards a length and calls onComplete when they reach it. While started, the
 * timer sits in the shared EggTimers list, which drives update and drops it on true.
 */
#include "zgui/core/EggTimer.h"

#include "zgui/core/EggTimers.h"

namespace ZGUI {

EggTimer::~EggTimer() { stopTimer(); }

void EggTimer::setTimerLength(double seconds) {
    length = seconds;
    elapsed = 0.0;
}

void EggTimer::resetTimer() { elapsed = 0.0; }

double EggTimer::getTime() const { return elapsed; }

void EggTimer::startTimer() {
    EggTimers::instance()->addTimer(this);
    running = true;
}

void EggTimer::stopTimer() {
    if (!running) return;
    // Removes every entry, so one stop undoes several starts.
    EggTimers::instance()->removeTimer(this);
    running = false;
}

bool EggTimer::update(double dt) {
    elapsed += dt;
    if (elapsed >= length) {
        onComplete();
        return true;
    }
    return false;
}

}  // namespace ZGUI
