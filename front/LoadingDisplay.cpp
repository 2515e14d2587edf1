/*
 * Makes the one LoadingDisplay on first use; after deletion the next use makes another.
 */
#include "front/LoadingDisplay.h"

LoadingDisplay* LoadingDisplay::sInstance = nullptr;

LoadingDisplay* LoadingDisplay::instance() {
    if (!sInstance) sInstance = new LoadingDisplay;
    return sInstance;
}

void LoadingDisplay::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}
