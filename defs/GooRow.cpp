#include "defs/GooRow.h"

#include "defs/ElementEntityDefs.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "world/VisualRepGoo.h"

namespace {

// What the goo never eats, whatever the sizes: another goo, the two
// scientists of the second laboratory level and the projectiles. Toward each
// it shows the reaction (1 a plain collision, 4 destroying itself on touch),
// and its controller leaves each alone; in this order.
struct FixedReaction {
    const char* category;
    int reaction;
};

constexpr FixedReaction kFixed[] = {
    {.category = "goo", .reaction = 1},
    {.category = "scientist_old_lab2", .reaction = 1},
    {.category = "scientist_young_lab2", .reaction = 1},
    {.category = "laserbolt_base", .reaction = 1},
    {.category = "laserbolt_tank1", .reaction = 1},
    {.category = "laserbolt_tank2", .reaction = 4},
    {.category = "laserbolt_purrel3", .reaction = 4},
    {.category = "ballistabolt_base", .reaction = 1},
    {.category = "shuriken_base", .reaction = 1},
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
    e->addEntityReactionAllEntities(2, 2);
    for (const FixedReaction& f : kFixed) e->addEntityReaction(f.category, 1, f.reaction, false);

    e->addVisualRep(new VisualRepGoo());
    e->createSpriteFromVars();

    auto controller = std::make_shared<ControllerGreyGoo>();
    controller->addAffectEntityAll(1);
    for (const FixedReaction& f : kFixed) controller->addDontAffectEntity(f.category);
    e->addController(controller);

    e->computeInitialVars();
    table.addDef(e);
}
