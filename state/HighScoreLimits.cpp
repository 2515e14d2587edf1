#include "state/HighScoreLimits.h"

HighScoreLimits* HighScoreLimits::sInstance = nullptr;

HighScoreLimits* HighScoreLimits::instance() {
    if (!sInstance) sInstance = new HighScoreLimits;
    return sInstance;
}

void HighScoreLimits::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}
