#include "defs/GooRow.h"

#include "defs/ElementEntityDefs.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "world/VisualRepGoo.h"

// The size conditions and reaction codes by their names.
using enum Condition::Code;
using enum EntityReactions::Code;

namespace {

// What the goo never eats, whatever the sizes: another goo, the two
// scientists of the second laboratory level and the projectiles. Toward each
// it shows the reaction (1 a plain collision, 4 destroying itself on touch),
// and its controller leaves each alone; in this order.
struct FixedReaction {
    const char* category;
    EntityReactions::Code reaction;
};

constexpr FixedReaction kFixed[] = {
    {.category = "goo", .reaction = collide},
    {.category = "scientist_old_lab2", .reaction = collide},
    {.category = "scientist_young_lab2", .reaction = collide},
    {.category = "laserbolt_base", .reaction = collide},
    {.category = "laserbolt_tank1", .reaction = collide},
    {.category = "laserbolt_tank2", .reaction = destroySelf},
    {.category = "laserbolt_purrel3", .reaction = destroySelf},
    {.category = "ballistabolt_base", .reaction = collide},
    {.category = "shuriken_base", .reaction = collide},
};

// The gravity (and buoyancy) of the point at the goo's centre.
constexpr double kGravity = 3500;
constexpr double kBuoyancy = 0;

}  // namespace

void addGooRow(ElementEntityDefs& table) {
    auto e = std::make_shared<ElementEntity>();
    e->setName("goo", true);
    e->setPlayer(true);
    e->setGoThroughEdge(false);
    e->setGrowEat(true);
    e->setDestroySelfExplosion(true);
    e->setNormalDeathSound("explosion");

    e->createEntityTracker();
    e->createEntityOnGround();
    e->createEntityPinnedDown();
    e->createEntityYumYumSound();
    e->createEntityColourModifier();
    e->createEntityGooSounds();

    e->addCenterGravBuoy(kGravity, kBuoyancy);
    e->setLinearDamping(0);
    e->setAngularDamping(4);

    // Eats every smaller entity but those it always meets as below.
    e->addEntityReactionAllEntities(otherSmaller, eat);
    for (const FixedReaction& f : kFixed) e->addEntityReaction(f.category, always, f.reaction, false);

    e->addVisualRep(new VisualRepGoo());
    e->createSpriteFromVars();

    auto controller = std::make_shared<ControllerGreyGoo>();
    controller->addAffectEntityAll(always);
    for (const FixedReaction& f : kFixed) controller->addDontAffectEntity(f.category);
    e->addController(controller);

    e->computeInitialVars();
    table.addDef(e);
}
