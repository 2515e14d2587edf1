#pragma once
// A profiling stopwatch kept for its call sites; it measures nothing.
#include "platform/str.h"

namespace ZGUI {

class HighPerfTimer {
public:
    HighPerfTimer();
    ~HighPerfTimer();
    void start();
    void stop();
    void debugPrintElapsedMicroseconds(str label);
};

}  // namespace ZGUI
