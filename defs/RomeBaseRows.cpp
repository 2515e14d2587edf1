#include "defs/RomeBaseRows.h"

#include "defs/AnimalRow.h"
#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "defs/ProjectileRow.h"
#include "world/ElementEntity.h"
#include "world/VisualRepAnimations.h"
#include "world/VisualRepImages.h"

#include <iterator>
#include <memory>
#include <span>

namespace {

using animalrow::Look;
using animalrow::Part;
using animalrow::stand;
using animalrow::walk;

// --- the parts of each look, in drawing order --------------------------------------------
// The armed men, gladiator and soldier alike: shield and spear on top.
constexpr Part kArmedStand[] = {{"arm_lower_left_1"}, {"arm_upper_left"}, {"body"},         {"foot_left_1"},
                                {"foot_right_1"},     {"hand_left_1"},    {"head"},         {"shield_right"},
                                {"spear"}};
constexpr Part kArmedWalk[] = {
    {"arm_lower_left_1"},  {"arm_upper_left"},    {"body"},           {"foot_left_1"},     {"foot_left_2"},
    {"foot_right_1"},      {"foot_right_2"},      {"hand_left_1"},    {"head"},            {"leg_lower_left_1"},
    {"leg_lower_left_2"},  {"leg_lower_right_1"}, {"leg_lower_right_2"}, {"leg_upper_left"}, {"leg_upper_right"},
    {"shield_right"},      {"spear"}};
// A citizen standing: body, feet and head.
constexpr Part kCitizenStand[] = {{"body"}, {"foot_left_1"}, {"foot_right_1"}, {"head"}};
// The woman walks as the man without his toga.
constexpr Part kManWalk[] = {
    {"arm_lower_left_1"}, {"arm_lower_left_2"},  {"arm_lower_right_1"}, {"arm_lower_right_2"}, {"arm_upper_left"},
    {"arm_upper_right"},  {"body"},              {"foot_left_1"},       {"foot_left_2"},       {"foot_right_1"},
    {"foot_right_2"},     {"hand_left_1"},       {"hand_left_2"},       {"hand_right_1"},      {"hand_right_2"},
    {"head"},             {"leg_lower_left_1"},  {"leg_lower_left_2"},  {"leg_lower_right_1"}, {"leg_lower_right_2"},
    {"leg_upper_left"},   {"leg_upper_right"},   {"toga"}};
constexpr std::span<const Part> kWomanWalk = std::span<const Part>(kManWalk).first(std::size(kManWalk) - 1);
constexpr Part kLion[] = {{"arm_left"}, {"arm_right"}, {"body"}, {"head"}, {"leg_left"}, {"leg_right"}, {"tail"}};

// --- the looks: stand first, then walk --------------------------------------------------
constexpr Look kGladLooks[] = {stand("roman_glad_stand_", kArmedStand), walk("roman_glad_walk_", kArmedWalk, 2.0)};
constexpr Look kSoldierLooks[] = {stand("roman_soldier_stand_", kArmedStand),
                                  walk("roman_soldier_walk_", kArmedWalk, 2.0)};
constexpr Look kManLooks[] = {stand("roman_man_stand_", kCitizenStand), walk("roman_man_walk_", kManWalk, 2.05)};
constexpr Look kWomanLooks[] = {stand("roman_woman_stand_", kCitizenStand),
                                walk("roman_woman_walk_", kWomanWalk, 2.0)};
constexpr Look kLionLooks[] = {stand("lion_stand_", kLion), walk("lion_walk_", kLion, 0.6)};

// --- the people and the lion, in build order ----------------------------------------------
// name, display key, eaten sound, turn (deg/s), feet, damage, effect colour, looks
const animalrow::Row kCreatures[] = {
    {.name = "roman_glad_base", .display = "romanglad_disp", .eatenSound = "death", .turn = 300, .feet = 0.35,
     .damage = 0.025, .effectColour = "d3b68d", .looks = kGladLooks},
    {.name = "roman_soldier_base", .display = "romansoldier_disp", .eatenSound = "death", .turn = 300, .feet = 0.35,
     .damage = 0.025, .effectColour = "cfcfcf", .looks = kSoldierLooks},
    {.name = "roman_man_base", .display = "romanman_disp", .eatenSound = "death", .turn = 300, .feet = 0.35,
     .damage = 0.025, .effectColour = "c8c397", .looks = kManLooks},
    {.name = "roman_woman_base", .display = "romanwoman_disp", .eatenSound = "ladydeath", .turn = 300, .feet = 0.35,
     .damage = 0.025, .effectColour = "e0cb9e", .looks = kWomanLooks},
    {.name = "lion_base", .display = "lion_disp", .eatenSound = "lion", .turn = 160, .feet = 0.3, .damage = 0.025,
     .effectColour = "dcb67c", .looks = kLionLooks},
};
static_assert(std::size(kCreatures) == 5);

// The ballista's parts, the same in its stand and its fire look.
constexpr const char* kBallistaParts[] = {"bottom", "metal_2", "rope_left", "rope_right",
                                          "bolt",   "top",     "wing_left", "wing_right"};

// The ballista: a directed traveller that cannot turn (no angular velocity,
// no smoothing), bursting when destroyed; one look at every speed it may
// move at, and the fire look it plays when it shoots.
void addBallista(ElementEntityDefs& table) {
    auto e = std::make_shared<ElementEntity>();
    e->setName("ballista_base", true);
    e->setDisplayNameFromTable("ballista_disp");
    e->setEatenSound("woodlarge");
    e->setAttackSound("boltshoot");
    e->setDirectedTravel(true);
    e->setMoveToTurn(false);
    e->setSmoothTurn(false);
    e->setMaxAngularVel(0.0);
    e->setAngularAccel(0.0);
    e->setAnimFeetDistFromCenter(0.3);
    e->setFracDamage(0.025);
    e->setEffectColour(ZGUI::Colour(str("664f2f")));
    e->setDestroySelfExplosion(true);
    e->setNormalDeathSound("explosion");

    auto standing = std::make_unique<VisualRepAnimations>();
    standing->setScaleToMoveSpeed(false, 1.0, 0.01, 100.0);
    standing->setMoveSpeedBounds(0.0, 10000000.0);
    for (const char* part : kBallistaParts) standing->addAnimation(str("ballista_stand_") + part);
    e->addVisualRep(standing.release());

    // The action look, kept until its animation ends.
    auto firing = std::make_unique<VisualRepAnimations>();
    firing->setType(1);
    for (const char* part : kBallistaParts) firing->addAnimation(str("ballista_fire_") + part);
    e->addVisualRep(firing.release());

    e->createSpriteFromVars();
    e->computeInitialVars();
    EatenEntityDefs::instance()->addAndSetEaten("ballista_base", e);
    table.addDef(e);
}

const projectilerow::Row kBolt = {.name = "ballistabolt_base", .display = "ballistabolt_disp",
                                  .deathSound = "ballistahit", .directedTravel = true, .effectColour = "664f2f",
                                  .cell = "ballista_bolt"};

// One fruit: static, its draw colour over the shared fruit picture, whose
// white highlight keeps its own colour.
struct FruitRow {
    const char* name;
    const char* colour;  // six hex digits
    const char* display;
    const char* eatenSound;
};

// name, draw colour, display key, eaten sound
constexpr FruitRow kFruits[] = {
    {"green_grape", "d8ff00", "green_grape_disp", "smallsquish"},
    {"purple_grape", "c63049", "purple_grape_disp", "smallsquish"},
    {"green_olive", "ffe27d", "green_olive_disp", "tinysquish"},
    {"purple_olive", "de5d44", "purple_olive_disp", "tinysquish"},
};
static_assert(std::size(kFruits) == 4);

void addFruit(ElementEntityDefs& table, const FruitRow& row) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    e->setStaticBody(true);
    e->setEffectColour(ZGUI::Colour(str("dddddd")));
    e->setColour(ZGUI::Colour(str(row.colour)));
    e->setDisplayNameFromTable(row.display);
    e->setEatenSound(row.eatenSound);
    auto look = std::make_unique<VisualRepImages>();
    look->addImage("grape_olive_1");
    look->addImageLockColour("grape_olive_2", ZGUI::Colour(1, 1, 1, 1));
    e->addVisualRep(look.release());
    e->createSpriteFromVars();
    e->computeInitialVars();
    EatenEntityDefs::instance()->addAndSetEaten(row.name, e);
    table.addDef(e);
}

}  // namespace

void addRomeBaseRows(ElementEntityDefs& table) {
    for (const animalrow::Row& row : kCreatures) animalrow::add(table, row);
    addBallista(table);
    projectilerow::add(table, kBolt);
    for (const FruitRow& row : kFruits) addFruit(table, row);
}
