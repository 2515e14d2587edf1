#include "defs/JapanBaseRows.h"

#include "defs/AnimalRow.h"
#include "defs/ElementEntityDefs.h"
#include "defs/ProjectileRow.h"

#include <iterator>

namespace {

using animalrow::Look;
using animalrow::Part;
using animalrow::Sound;
using animalrow::stand;
using animalrow::walk;

// --- the parts of each look, in drawing order --------------------------------------------
constexpr Part kMonster[] = {{"body_lower"}, {"body_upper"}, {"foot_left"}, {"foot_right"},
                             {"hand_left"},  {"hand_right"}, {"head"},      {"tail"}};
// Two footsteps per loop of the monster's walk.
constexpr Sound kMonsterSteps[] = {{"bigstepa", 0.05}, {"bigstepa", 0.675}};
constexpr Part kNinjaStand[] = {{"body"}, {"foot_left_1"}, {"foot_right_1"}, {"head"}};
constexpr Part kNinjaWalk[] = {
    {"arm_lower_left_1"}, {"arm_lower_left_2"},  {"arm_lower_right_1"}, {"arm_lower_right_2"}, {"arm_upper_left"},
    {"arm_upper_right"},  {"body"},              {"foot_left_1"},       {"foot_left_2"},       {"foot_right_1"},
    {"foot_right_2"},     {"hand_left_1"},       {"hand_left_2"},       {"hand_right_1"},      {"hand_right_2"},
    {"head"},             {"leg_lower_left_1"},  {"leg_lower_left_2"},  {"leg_lower_right_1"}, {"leg_lower_right_2"},
    {"leg_upper_left"},   {"leg_upper_right"}};
// The samurai's arms are one part.
constexpr Part kSamuraiStand[] = {{"arms"}, {"body"}, {"foot_left_1"}, {"foot_right_1"}, {"head"}};
constexpr Part kSamuraiWalk[] = {
    {"arms"},           {"body"},             {"foot_left_1"},      {"foot_left_2"},       {"foot_right_1"},
    {"foot_right_2"},   {"head"},             {"leg_lower_left_1"}, {"leg_lower_left_2"},  {"leg_lower_right_1"},
    {"leg_lower_right_2"}, {"leg_upper_left"}, {"leg_upper_right"}};

// --- the looks: stand first, then walk --------------------------------------------------
constexpr Look kMonsterLooks[] = {stand("japanmonster_stand_", kMonster),
                                  walk("japanmonster_walk_", kMonster, 0.5, kMonsterSteps)};
constexpr Look kNinjaLooks[] = {stand("japan_ninja_stand_", kNinjaStand), walk("japan_ninja_walk_", kNinjaWalk, 1.8)};
constexpr Look kSamuraiLooks[] = {stand("japan_samurai_stand_", kSamuraiStand),
                                  walk("japan_samurai_walk_", kSamuraiWalk, 1.8)};

// --- the creatures, in build order --------------------------------------------------------
// name, display key, eaten sound, turn (deg/s) and its acceleration when not four times
// it, feet, damage, effect colour, looks
const animalrow::Row kCreatures[] = {
    {.name = "japanmonster_base", .display = "japanmonster_disp", .eatenSound = "dinobigcarna", .turn = 140,
     .feet = 0.4, .damage = 0.05, .effectColour = "977e7f", .looks = kMonsterLooks},
    // The ninja turns fast but speeds its turn up less than the others.
    {.name = "ninja_base", .display = "ninja_disp", .eatenSound = "death", .turn = 450, .angularAccel = 1400,
     .feet = 0.35, .damage = 0.025, .effectColour = "313131", .looks = kNinjaLooks},
    {.name = "samurai_base", .display = "samurai_disp", .eatenSound = "death", .turn = 300, .feet = 0.35,
     .damage = 0.025, .effectColour = "aa4924", .looks = kSamuraiLooks},
};
static_assert(std::size(kCreatures) == 3);

// The thrown star: no directed travel, no sound; the static "shuriken" shows
// the same picture but is another category.
const projectilerow::Row kShuriken = {.name = "shuriken_base", .display = "shuriken_disp", .deathSound = nullptr,
                                      .directedTravel = false, .effectColour = "b4b3b3", .cell = "shuriken"};

}  // namespace

void addJapanBaseRows(ElementEntityDefs& table) {
    for (const animalrow::Row& row : kCreatures) animalrow::add(table, row);
    projectilerow::add(table, kShuriken);
}
