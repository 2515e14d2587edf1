#include "play/Cheats.h"

Cheats* Cheats::sInstance = nullptr;

Cheats* Cheats::instance() {
    if (!sInstance) sInstance = new Cheats();
    return sInstance;
}

void Cheats::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}
