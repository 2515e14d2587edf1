#include "world/CombineEffects.h"

CombineEffects* CombineEffects::sInstance = nullptr;

CombineEffects* CombineEffects::instance() {
    if (!sInstance) sInstance = new CombineEffects;
    return sInstance;
}

void CombineEffects::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}
