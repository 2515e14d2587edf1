/*
 * Mixes a goo's colour from grey and its recent meals. eatEntity fixes a meal's colour and weight
 * at that moment; update then ages the meals and mixes the colour afresh from grey, so a new meal
 * shows only after the next update.
 */
#include "world/EntityColourModifier.h"

#include "world/ElementEntity.h"
#include "zgui/core/Functions.h"

namespace {

// How strongly a meal of this age tints: rising, holding, fading.
double envelope(double age) {
    // The fade has no divisor because kGoneAt - kHoldUntil is exactly 1 s: age 2.0 gives 0.5.
    // Changing either constant alone calls for a division by the new span.
    double f = 0.0;
    if (age < EntityColourModifier::kRiseTime)
        f = age / EntityColourModifier::kRiseTime;
    else if (age < EntityColourModifier::kHoldUntil)
        f = 1.0;
    else if (age < EntityColourModifier::kGoneAt)
        f = 1.0 - (age - EntityColourModifier::kHoldUntil);
    ZGUI::clampDouble(f, 0.0, 1.0);
    return f;
}

}  // namespace

void EntityColourModifier::eatEntity(ElementEntity* eater, ElementEntity* eaten) {
    if (!eater || !eaten) return;
    const ZGUI::Colour c = eaten->getFinalEffectColour();
    const double eaterArea = eater->getActualArea();
    // A goo of no area takes the meal at full weight rather than dividing by nothing.
    const double weight = eaterArea > 0.0 ? 3.0 * eaten->getActualArea() / eaterArea : 1.0;
    // For example, an area of 10 eaten by a goo of 60 weighs 0.5.
    meals.push_back(EatenColour{.red = c.r, .green = c.g, .blue = c.b, .weight = weight, .age = 0.0});
}

void EntityColourModifier::update(ElementEntity*, double dt) {
    red = green = blue = kGrey;
    double total = 0.0, r = 0.0, g = 0.0, b = 0.0;
    for (auto it = meals.begin(); it != meals.end();) {
        it->age += dt;
        if (it->age > kGoneAt) {
            it = meals.erase(it);
            continue;
        }
        const double f = envelope(it->age);
        total += f * it->weight;
        r += f * it->red * it->weight;
        g += f * it->green * it->weight;
        b += f * it->blue * it->weight;
        ++it;
    }
    // The total sets how far the colour leaves grey: 0.5 gives half grey, half meal colour. Above
    // 1 the share is capped, while dividing by the uncapped total keeps the weighted average
    // right. At 0 the grey stays.
    if (total > 0.0) {
        double a = total;
        ZGUI::clampDouble(a, 0.0, 1.0);
        red = (1.0 - a) * kGrey + a * r / total;
        green = (1.0 - a) * kGrey + a * g / total;
        blue = (1.0 - a) * kGrey + a * b / total;
    }
}

void EntityColourModifier::copyInto(const EntityColourModifier& other) {
    red = other.red;
    green = other.green;
    blue = other.blue;
    meals = other.meals;
}
