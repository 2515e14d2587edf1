/*
 * Gives the stopwatch empty bodies, so calls to it neither time nor print.
 */
#include "zgui/core/HighPerfTimer.h"

namespace ZGUI {

HighPerfTimer::HighPerfTimer() = default;
HighPerfTimer::~HighPerfTimer() = default;
void HighPerfTimer::start() {}
void HighPerfTimer::stop() {}
void HighPerfTimer::debugPrintElapsedMicroseconds(str) {}

}  // namespace ZGUI
