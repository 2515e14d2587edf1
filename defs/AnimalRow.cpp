/*
 * Turns one row of animal data into a finished ElementEntity and hands it to the given table.
 * Optional fields that are unset leave the entity's own value alone, apart from the angular
 * acceleration, which is derived. Each look becomes one set of animations, and the entity computes
 * its own state before any table receives it.
 */
#include "defs/AnimalRow.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"
#include "world/VisualRepAnimations.h"

#include <memory>

namespace animalrow {

void add(ElementEntityDefs& table, const Row& row) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    if (row.display) e->setDisplayNameFromTable(row.display);
    e->setEatenSound(row.eatenSound);
    if (row.deathSound) e->setNormalDeathSound(row.deathSound);
    if (row.attackSound) e->setAttackSound(row.attackSound);
    if (row.colourAfterSounds) e->setColour(*row.colourAfterSounds);
    e->setDirectedTravel(true);
    e->setMoveToTurn(false);
    e->setMaxAngularVel(row.turn);
    // Without a value of its own the acceleration is four times the turn rate: turn 0.5 gives 2.
    // An explicit 0 is kept.
    e->setAngularAccel(row.angularAccel.value_or(4 * row.turn));
    e->setAnimFeetDistFromCenter(row.feet);
    e->setFracDamage(row.damage);
    if (row.effectColour) e->setEffectColour(ZGUI::Colour(str(row.effectColour)));
    if (row.colourForEffect) e->setColour(*row.colourForEffect);
    if (row.randomCatName) e->setRandomCatName(true);

    const ZGUI::Colour white(1, 1, 1, 1);
    for (const Look& l : row.looks) {
        auto look = std::make_unique<VisualRepAnimations>();
        look->setScaleToMoveSpeed(l.scaled, l.divisor, l.multMin, l.multMax);
        look->setMoveSpeedBounds(l.low, l.high);
        for (const Part& p : l.parts) {
            // Joined without a separator, so the stem or the part name must bring its own.
            const str name = str(l.stem) + p.name;
            switch (p.tint) {
                case Tint::plain: look->addAnimation(name); break;
                case Tint::lockWhite: look->addAnimationLockColour(name, white); break;
                case Tint::start: look->addAnimationStartColour(name, row.startColour); break;
            }
        }
        for (const Sound& s : l.sounds) look->addSound(s.name, s.time);
        // After release this function no longer deletes the look; the entity holds the raw
        // pointer.
        e->addVisualRep(look.release());
    }

    // These two calls come after the last setter and look, so they see the full row.
    e->createSpriteFromVars();
    e->computeInitialVars();
    if (row.eatable) EatenEntityDefs::instance()->addAndSetEaten(row.name, e);
    table.addDef(e);
}

}  // namespace animalrow
