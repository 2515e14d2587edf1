#include "world/EntityYumYumSound.h"

#include "world/ElementEntity.h"
#include "world/EntityGooSounds.h"
#include "zgui/core/Functions.h"

#include <limits>

void EntityYumYumSound::notifyEntityEaten(ElementEntity*, ElementEntity* eaten) {
    if (eaten) mealTotal += eaten->getActualArea();
}

void EntityYumYumSound::update(ElementEntity* goo, double dt) {
    if (!goo) return;
    timeSinceYumYum += dt;
    if (mealTotal > kBurst * goo->getActualArea() && !goo->getDead()) {
        if (timeSinceYumYum > kPeriod) {
            timeSinceYumYum = 0.0;
            mealTotal = 0.0;
            if (EntityGooSounds* sounds = goo->getEntityGooSounds()) sounds->playYumYumSound();
        } else {
            mealTotal = kBurst * goo->getActualArea();
        }
    }
    mealTotal -= goo->getActualArea() * kDrainPerSecond * dt;
    ZGUI::clampDouble(mealTotal, 0.0, std::numeric_limits<double>::max());
}
