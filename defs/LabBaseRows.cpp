/*
 * Builds the laboratory's base prototypes and enters them in the definitions table. Scientists,
 * candies and machines are described by constant rows, with one loop per group turning each row
 * into an entity, while the pushable block is built directly. The builders here fill in an
 * entity's properties first, then create its sprite and compute its initial values, and only then
 * hand it to the eatable-kind catalogue and the table, which share the one object. The scientists
 * are later copied by name to make the lab variants, so these rows have to be added before those.
 */
#include "defs/LabBaseRows.h"

#include "defs/AnimalRow.h"
#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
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

constexpr Part kScientistStand[] = {{"body"}, {"foot_left"}, {"foot_right"}, {"head"}};
// The old and the young scientist use this one list with different stems, so a part added or
// renamed here affects the walk of both.
constexpr Part kScientistWalk[] = {
    {"arm_lower_left_1"}, {"arm_lower_left_2"}, {"arm_lower_right_1"}, {"arm_lower_right_2"}, {"arm_upper_left"},
    {"arm_upper_right"},  {"body"},             {"foot_left"},         {"foot_right"},        {"hand_left_1"},
    {"hand_left_2"},      {"hand_right_1"},     {"hand_right_2"},      {"head"},              {"leg_lower_left_1"},
    {"leg_lower_left_2"}, {"leg_lower_right_1"}, {"leg_lower_right_2"}, {"leg_upper_left"},   {"leg_upper_right"}};
constexpr Part kScientistShuffle[] = {{"body"}, {"foot_left"}, {"foot_right"}, {"head"}, {"leg_lower_left_1"},
                                      {"leg_lower_right_1"}};

// The shuffle: one look at every speed, slowly scaled by the move speed.
constexpr Look shuffle(const char* stem) {
    // A shuffler has no second look to hand over to, so the range from 0 to 1000000 has to take in
    // every move speed it can reach.
    return {.stem = stem, .parts = kScientistShuffle, .scaled = true, .divisor = 0.1, .multMin = 0.001,
            .multMax = 10, .low = 0, .high = 1000000};
}

constexpr Look kOldLooks[] = {stand("modern_sciold_stand_", kScientistStand),
                              walk("modern_sciold_walk_", kScientistWalk, 1.8)};
constexpr Look kOldShuffle[] = {shuffle("modern_sciold_shuffle_")};
constexpr Look kYoungLooks[] = {stand("modern_sciyoung_stand_", kScientistStand),
                                walk("modern_sciyoung_walk_", kScientistWalk, 1.8)};
constexpr Look kYoungShuffle[] = {shuffle("modern_sciyoung_shuffle_")};

// name, display key, eaten sound, turn (deg/s), feet, damage, effect colour, looks
const animalrow::Row kScientists[] = {
    {.name = "scientist_old_base", .display = "scientist_old_disp", .eatenSound = "death", .turn = 220, .feet = 0.35,
     .damage = 0.025, .effectColour = "b7b4b6", .looks = kOldLooks},
    {.name = "scientist_old_shuffle", .display = "scientist_old_disp", .eatenSound = "death", .turn = 120,
     .feet = 0.35, .damage = 0.025, .effectColour = "b7b4b6", .looks = kOldShuffle, .eatable = false},
    {.name = "scientist_young_base", .display = "scientist_young_disp", .eatenSound = "death", .turn = 220,
     .feet = 0.35, .damage = 0.025, .effectColour = "ba794e", .looks = kYoungLooks},
    {.name = "scientist_young_shuffle", .display = "scientist_young_disp", .eatenSound = "death", .turn = 120,
     .feet = 0.35, .damage = 0.025, .effectColour = "ba794e", .looks = kYoungShuffle, .eatable = false},
};

// One candy: static, its draw colour, drawn as the candy with its white
// overlay, as the single candy while at most 35 world units wide.
struct CandyRow {
    const char* name;
    // Red, green, blue and alpha, each from 0 to 1. All candies use the same two pictures, so this
    // colour is what tells them apart: candy_green is 0.29, 0.86, 0.29 at full alpha.
    ZGUI::Colour colour;
    const char* display;
};

// name, draw colour, display key
const CandyRow kCandies[] = {
    {"candy_red", {1, 0.25f, 0.25f, 1}, "candy_red_disp"},
    {"candy_green", {0.29f, 0.86f, 0.29f, 1}, "candy_green_disp"},
    {"candy_blue", {0.25f, 0.7f, 1, 1}, "candy_blue_disp"},
    {"candy_brown", {0.42f, 0.26f, 0.18f, 1}, "candy_brown_disp"},
    {"candy_yellow", {1, 1, 0.15f, 1}, "candy_yellow_disp"},
    {"candy_orange", {0.93f, 0.55f, 0.16f, 1}, "candy_orange_disp"},
    {"candy_purple", {0.53f, 0.46f, 0.71f, 1}, "candy_purple_disp"},
    {"candy_pink", {0.95f, 0.6f, 0.87f, 1}, "candy_pink_disp"},
};
// A ninth candy needs this count raised and its name added to the frog's list in
// LabVariantRows.cpp, which repeats these eight names. Without the second step the frog would
// steer clear of the new candy like any other obstacle.
static_assert(std::size(kCandies) == 8);

void addCandy(ElementEntityDefs& table, const CandyRow& row) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    e->setEatenSound("crunch");
    e->setStaticBody(true);
    e->setColour(row.colour);
    e->setDisplayNameFromTable(row.display);
    auto look = std::make_unique<VisualRepImages>();
    look->addImage("candy");
    // The overlay gets its own white here, apart from the row's colour set on the entity, so it
    // looks the same on a red candy as on a blue one.
    look->addImageLockColour("candy_overlay", ZGUI::Colour(1, 1, 1, 1));
    look->setMiniImage(35.0, "candy");
    // The entity takes a raw pointer, so release gives up ownership at the moment of the call.
    // Until then the unique_ptr frees the look if adding an image throws.
    e->addVisualRep(look.release());
    // The sprite is made from the properties set so far, and the initial values are computed after
    // it, so a new setter belongs above these two calls.
    e->createSpriteFromVars();
    e->computeInitialVars();
    // The candy is a kind of its own, registered under its own name. The catalogue and the table
    // receive the same shared object, so a later change to it shows in both.
    EatenEntityDefs::instance()->addAndSetEaten(row.name, e);
    table.addDef(e);
}

// One lab machine: static, one look of its animations shown at every speed.
struct MachineRow {
    const char* name;
    const char* display;
    const char* eatenSound;
    const char* effectColour;
    // A span only points at the names and does not own them. The arrays it refers to must outlive
    // the row, which the constants at namespace scope below do.
    std::span<const char* const> animations;
};

constexpr const char* kOscilloscope[] = {"oscilloscope_1",      "oscilloscope_2",      "oscilloscope_wave_1",
                                         "oscilloscope_wave_2", "oscilloscope_wave_3", "oscilloscope_wave_4",
                                         "oscilloscope_wave_5", "oscilloscope_wave_6"};
constexpr const char* kTimeMachine[] = {"timemachine", "timemachine_glow"};
constexpr const char* kPetriDish[] = {"petri_bug_1", "petri_bug_2", "petri_bug_3", "petridish_dish"};

// name, display key, eaten sound, effect colour, animations
const MachineRow kMachines[] = {
    {"oscilloscope", "oscilloscope_disp", "electric", "94c0b7", kOscilloscope},
    {"timemachine", "timemachine_disp", "electric", "99d69c", kTimeMachine},
    {"petridish", "petridish_disp", "glass", "9da085", kPetriDish},
};

void addMachine(ElementEntityDefs& table, const MachineRow& row) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    e->setDisplayNameFromTable(row.display);
    e->setEatenSound(row.eatenSound);
    e->setStaticBody(true);
    e->setEffectColour(ZGUI::Colour(str(row.effectColour)));
    // Only the scaling is set: the look keeps its default speeds, all of them.
    auto look = std::make_unique<VisualRepAnimations>();
    // The false turns off scaling by move speed, since a static machine never moves and its
    // animations have to run at their own pace.
    look->setScaleToMoveSpeed(false, 1, 0.01, 100);
    for (const char* a : row.animations) look->addAnimation(a);
    e->addVisualRep(look.release());
    e->createSpriteFromVars();
    e->computeInitialVars();
    EatenEntityDefs::instance()->addAndSetEaten(row.name, e);
    table.addDef(e);
}

// The static stone block's movable twin: the same picture, text, sound and
// colour, no static body and no look, heavily damped, counted as the static
// block's kind.
void addPushableBlock(ElementEntityDefs& table) {
    auto e = std::make_shared<ElementEntity>();
    e->setName("stoneblock1_pushable", true);
    e->setDisplayNameFromTable("stoneblock_disp");
    e->setEatenSound("stonea");
    // With no look added, the sprite comes from the cell named here, so the name must be set
    // before createSpriteFromVars.
    e->setImageName("stone1");
    e->createSpriteFromVars();
    e->setLinearDamping(10);
    e->setAngularDamping(10);
    e->setEffectColour(ZGUI::Colour(str("e6e3ce")));
    e->computeInitialVars();
    // Unlike the candies and machines, the block adds no kind under its own name: it is filed
    // under stoneblock1, so eating either block counts as the same thing.
    EatenEntityDefs::instance()->setEaten("stoneblock1", e);
    table.addDef(e);
}

}  // namespace

void addLabBaseRows(ElementEntityDefs& table) {
    // The two shufflers are marked as not eatable and get no kind here; their lab copies are
    // counted as the walking scientists instead.
    for (const animalrow::Row& row : kScientists) animalrow::add(table, row);
    for (const CandyRow& row : kCandies) addCandy(table, row);
    for (const MachineRow& row : kMachines) addMachine(table, row);
    addPushableBlock(table);
}
