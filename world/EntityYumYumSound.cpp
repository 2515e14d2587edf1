/*
 * Adds up the areas of eaten entities between updates and, in update, either spends the total on
 * one sound or holds it back, then drains it.
 */
#include "world/EntityYumYumSound.h"

#include "world/ElementEntity.h"
#include "world/EntityGooSounds.h"
#include "world/WorldTick.h"
#include "zgui/core/Functions.h"

#include <limits>

void EntityYumYumSound::notifyEntityEaten(ElementEntity*, ElementEntity* eaten) {
    if (eaten) mealTotal += eaten->getActualArea();
}

void EntityYumYumSound::update(ElementEntity* goo, const WorldTick& tick) {
    if (!goo) return;
    const double dt = tick.dt;
    timeSinceYumYum += dt;
    if (mealTotal > kBurst * goo->getActualArea() && !goo->getDead()) {
        if (timeSinceYumYum > kPeriod) {
            timeSinceYumYum = 0.0;
            mealTotal = 0.0;
            if (EntityGooSounds* sounds = goo->getEntityGooSounds()) sounds->playYumYumSound(tick.host);
        } else {
            // Held at the threshold itself, which the strict comparison does not pass, so fresh
            // food is needed.
            mealTotal = kBurst * goo->getActualArea();
        }
    }
    // With an area of 100 and a dt of 0.02 this takes off 1.1.
    mealTotal -= goo->getActualArea() * kDrainPerSecond * dt;
    ZGUI::clampDouble(mealTotal, 0.0, std::numeric_limits<double>::max());
}
