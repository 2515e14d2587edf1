#include "online/HighScoreLevels.h"

HighScoreLevels* HighScoreLevels::sInstance = nullptr;

HighScoreLevels* HighScoreLevels::instance() {
    if (!sInstance) sInstance = new HighScoreLevels;
    return sInstance;
}

void HighScoreLevels::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}
