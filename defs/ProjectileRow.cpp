#include "defs/ProjectileRow.h"

#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"

#include <memory>

namespace projectilerow {

void add(ElementEntityDefs& table, const Row& row) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    e->setDisplayNameFromTable(row.display);
    if (row.deathSound) e->setNormalDeathSound(row.deathSound);
    e->setDirectedTravel(row.directedTravel);
    e->setMoveToTurn(false);
    e->setTransferLevels(0);
    e->setIgnoreIfBiggerArea(2.0);
    e->setLifeLength(6.0);
    e->setAngularDamping(0.0);
    e->setLinearDamping(0.0);
    // 2.5% of the victim's area from a tenth of its size up, 0.5% at a
    // fiftieth and below.
    e->setFracDamageMax(0.025, 0.1);
    e->setFracDamageMin(0.005, 0.02);
    e->setEffectColour(ZGUI::Colour(str(row.effectColour)));
    // The cell pair; createSpriteFromVars makes no sprite for an unknown cell.
    e->setImageName(row.cell);
    e->createSpriteFromVars();
    e->computeInitialVars();
    table.addDef(e);
}

}  // namespace projectilerow
