/*
 * Builds the Egypt prototypes from constant tables and adds them to the definitions table. Part
 * lists feed the looks, looks feed the creature rows, and animalrow::add takes each creature row;
 * houses go from pictures to house rows to addHouse. addHouse also registers the house with the
 * EatenEntityDefs singleton, whose initDefs numbers the kinds later, so these rows have to be
 * added before it runs. Kinds are numbered in registration order, so moving a house that starts a
 * kind can change eaten indexes.
 */
#include "defs/EgyptBaseRows.h"

#include "defs/AnimalRow.h"
#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"
#include "world/VisualRepImages.h"

#include <iterator>
#include <memory>
#include <span>

namespace {

using animalrow::Look;
using animalrow::Part;
using animalrow::stand;
using animalrow::Tint;
using animalrow::walk;

// For parts locked to white: a horse's eyes, mane and tail, a cow's eyes and horn, a rat's feet
// and tail. A part without a tint gets Part's default.
constexpr Tint W = Tint::lockWhite;
// Only the cow's parts use this, and cow_base is the one creature row with a startColour, so the
// two belong together.
constexpr Tint S = Tint::start;

// --- the parts of each look, in drawing order --------------------------------------------
constexpr Part kScarab[] = {{"arm_lower_left"},   {"arm_lower_right"},  {"arm_middle_left"},  {"arm_middle_right"},
                            {"arm_upper_left"},   {"arm_upper_right"},  {"body"},             {"hand_lower_left"},
                            {"hand_lower_right"}, {"hand_middle_left"}, {"hand_middle_right"}, {"hand_upper_left"},
                            {"hand_upper_right"}};
// The cats name their left leg twice and no right leg.
constexpr Part kCat[] = {{"arm_left"}, {"arm_right"}, {"body"}, {"head"}, {"leg_left"}, {"leg_left"}, {"tail"}};
constexpr Part kLaserCat[] = {{"arm_left"}, {"arm_right"}, {"body"},  {"head"},
                              {"leg_left"}, {"leg_left"},  {"tail"}, {"laser"}};
// Serves both standing and walking. One list is enough when the two looks have the same parts, as
// for the scarab, cats, hippo, cobra and rats.
constexpr Part kJackal[] = {{"arm_lower_left"}, {"arm_lower_right"}, {"arm_upper_left"}, {"arm_upper_right"},
                            {"body"},           {"head"},            {"tail"}};
constexpr Part kHorseStand[] = {{"arm_left"}, {"arm_right"}, {"body_lower"}, {"body_middle"}, {"body_upper"},
                                {"eyes", W},  {"head"},      {"leg_left"},   {"leg_right"},   {"mane", W},
                                {"tail", W}};
constexpr Part kHorseWalk[] = {{"arm_left"},  {"arm_right"},  {"body_lower"}, {"body_middle"}, {"body_upper"},
                               {"eyes", W},   {"foot_left"},  {"foot_right"}, {"hand_left"},   {"hand_right"},
                               {"head"},      {"leg_left"},   {"leg_right"},  {"mane", W},     {"tail", W}};
constexpr Part kCowStand[] = {{"body_lower", S}, {"body_middle", S}, {"body_upper", S}, {"eyes", W},     {"head", S},
                              {"horn", W},       {"leg_left", S},    {"leg_right", S},  {"tail", S}};
// Adds arms, feet and hands to the 9 standing parts, 15 in all. A part added here needs a tint
// like its neighbours, or it would fall back to the default.
constexpr Part kCowWalk[] = {{"arm_left", S},   {"arm_right", S},  {"body_lower", S}, {"body_middle", S},
                             {"body_upper", S}, {"eyes", W},       {"foot_left", S},  {"foot_right", S},
                             {"hand_left", S},  {"hand_right", S}, {"head", S},       {"horn", W},
                             {"leg_left", S},   {"leg_right", S},  {"tail", S}};
constexpr Part kHippo[] = {{"body"},           {"foot_lower_left"},  {"foot_lower_right"},
                           {"foot_upper_left"}, {"foot_upper_right"}, {"head"}};
constexpr Part kCobra[] = {{"body_1"}, {"body_2"}, {"body_3"}, {"body_4"}, {"body_5"},
                           {"body_6"}, {"head"},   {"tail"},   {"tongue"}};
// A person standing: body, feet and head.
constexpr Part kPersonStand[] = {{"body"}, {"foot_left"}, {"foot_right"}, {"head"}};
constexpr Part kPeasantWalk[] = {
    {"arm_lower_left_1"}, {"arm_lower_left_2"}, {"arm_lower_right_1"}, {"arm_lower_right_2"}, {"arm_upper_left"},
    {"arm_upper_right"},  {"body"},             {"foot_left"},         {"foot_right"},        {"hand_left_1"},
    {"hand_left_2"},      {"hand_right_1"},     {"hand_right_2"},      {"head"},              {"leg_lower_left_1"},
    {"leg_lower_left_2"}, {"leg_lower_right_1"}, {"leg_lower_right_2"}, {"leg_upper_left"},   {"leg_upper_right"}};
// Has the peasant's 20 parts except for the upper legs, which are named leg_left and leg_right
// here and come before and after the lower legs in drawing order. That is why the two walks keep
// separate lists.
constexpr Part kNobleWalk[] = {
    {"arm_lower_left_1"}, {"arm_lower_left_2"}, {"arm_lower_right_1"}, {"arm_lower_right_2"}, {"arm_upper_left"},
    {"arm_upper_right"},  {"body"},             {"foot_left"},         {"foot_right"},        {"hand_left_1"},
    {"hand_left_2"},      {"hand_right_1"},     {"hand_right_2"},      {"head"},              {"leg_left"},
    {"leg_lower_left_1"}, {"leg_lower_left_2"}, {"leg_lower_right_1"}, {"leg_lower_right_2"}, {"leg_right"}};
// Not kPersonStand, because the soldier also shows one arm with its hand, a shield and a spear.
// The spear comes last, over everything else.
constexpr Part kSoldierStand[] = {{"arm_lower_left_1"}, {"arm_upper_left"}, {"body"},         {"foot_left"}, {"foot_right"},
                                  {"hand_left_1"},      {"head"},           {"shield_right"}, {"spear"}};
constexpr Part kSoldierWalk[] = {
    {"arm_lower_left_1"}, {"arm_upper_left"},    {"body"},              {"foot_left"},         {"foot_right"},
    {"hand_left_1"},      {"head"},              {"leg_lower_left_1"},  {"leg_lower_left_2"},  {"leg_lower_right_1"},
    {"leg_lower_right_2"}, {"leg_upper_left"},   {"leg_upper_right"},   {"shield_right"},      {"spear"}};
constexpr Part kRat[] = {{"arm_left"},           {"arm_right"},           {"body"},
                         {"foot_lower_left", W}, {"foot_lower_right", W}, {"foot_upper_left", W},
                         {"foot_upper_right", W}, {"head"},               {"leg_left"},
                         {"leg_right"},          {"tail", W}};
// The laser is locked to white here, unlike the cat's: rat_laser_base has a draw colour of its own
// (0.78, 0.63, 0.45), and the lock keeps that off the laser as it does off the feet and tail.
constexpr Part kLaserRat[] = {{"arm_left"},           {"arm_right"},           {"body"},
                              {"foot_lower_left", W}, {"foot_lower_right", W}, {"foot_upper_left", W},
                              {"foot_upper_right", W}, {"head"},               {"leg_left"},
                              {"leg_right"},          {"tail", W},             {"laser", W}};
constexpr Part kFrog[] = {{"body"},           {"hand_left"},       {"hand_right"},      {"lower_arm_left"},
                          {"lower_arm_right"}, {"lower_foot_left"}, {"lower_foot_right"}, {"lower_leg_left"},
                          {"lower_leg_right"}, {"upper_arm_left"},  {"upper_arm_right"}, {"upper_foot_left"},
                          {"upper_foot_right"}, {"upper_leg_left"}, {"upper_leg_right"}};

// --- the looks: stand first, then walk --------------------------------------------------
constexpr Look kScarabLooks[] = {stand("scar_stand_", kScarab), walk("scar_walk_", kScarab, 0.25)};
constexpr Look kMauLooks[] = {stand("mau_stand_", kCat), walk("mau_walk_", kCat, 0.6)};
constexpr Look kPurrelLooks[] = {stand("purrel_stand_", kCat), walk("purrel_walk_", kCat, 0.6)};
// Uses the same stems as kPurrelLooks, so the two cats share their pictures and differ by the
// laser alone.
constexpr Look kLaserPurrelLooks[] = {stand("purrel_stand_", kLaserCat), walk("purrel_walk_", kLaserCat, 0.6)};
constexpr Look kJackalLooks[] = {stand("jack_stand_", kJackal), walk("jack_walk_", kJackal, 0.65)};
constexpr Look kHorseLooks[] = {stand("horse_stand_", kHorseStand), walk("horse_walk_", kHorseWalk, 1.0)};
constexpr Look kCowLooks[] = {stand("cow_stand_", kCowStand), walk("cow_walk_", kCowWalk, 0.65)};
constexpr Look kHippoLooks[] = {stand("hippo_stand_", kHippo), walk("hippo_walk_", kHippo, 0.3)};
constexpr Look kCobraLooks[] = {stand("cobra_stand_", kCobra), walk("cobra_walk_", kCobra, 0.3)};
constexpr Look kPeasantLooks[] = {stand("egypt_peasant_stand_", kPersonStand),
                                  walk("egypt_peasant_walk_", kPeasantWalk, 1.8)};
constexpr Look kNobleLooks[] = {stand("egypt_noble_stand_", kPersonStand), walk("egypt_noble_walk_", kNobleWalk, 1.8)};
constexpr Look kSoldierLooks[] = {stand("egypt_soldier_stand_", kSoldierStand),
                                  walk("egypt_soldier_walk_", kSoldierWalk, 1.8)};
constexpr Look kRatLooks[] = {stand("rat_stand_", kRat), walk("rat_walk_", kRat, 0.45)};
constexpr Look kLaserRatLooks[] = {stand("rat_stand_", kLaserRat), walk("rat_walk_", kLaserRat, 0.45)};
// The frog's one look, at every speed.
constexpr Look kFrogLooks[] = {{.stem = "frog_walk_", .parts = kFrog, .scaled = true, .divisor = 0.65, .multMin = 0.01,
                                .multMax = 5, .low = 0, .high = 1000000}};

// --- the creature rows, in build order ---------------------------------------------------
// name, display key, eaten (death, attack) sound, early draw colour, turn (deg/s), feet,
// damage, effect colour or draw colour in its place, random cat name, start colour, looks
const animalrow::Row kCreatures[] = {
    {.name = "scarab_base", .display = "scarab_disp", .eatenSound = "crunch", .turn = 100, .feet = 0.35,
     .damage = 0.025, .effectColour = "576784", .looks = kScarabLooks},
    {.name = "cat_base", .eatenSound = "cat", .deathSound = "cat", .turn = 160, .feet = 0.3, .damage = 0.025,
     .effectColour = "7c7062", .looks = kMauLooks, .eatable = false},
    {.name = "purrel_base", .display = "cat_disp", .eatenSound = "cat", .deathSound = "cat", .turn = 160, .feet = 0.3,
     .damage = 0.025, .effectColour = "dcb67c", .randomCatName = true, .looks = kPurrelLooks},
    {.name = "purrel_laser_base", .display = "cat_laser_disp", .eatenSound = "cat", .deathSound = "cat",
     .attackSound = "laser", .turn = 160, .feet = 0.3, .damage = 0.025, .effectColour = "dcb67c",
     .randomCatName = true, .looks = kLaserPurrelLooks},
    {.name = "jackal_base", .display = "jackal_disp", .eatenSound = "dog", .turn = 140, .feet = 0.25, .damage = 0.025,
     .effectColour = "c4b672", .looks = kJackalLooks},
    {.name = "horse_base", .display = "horse_disp", .eatenSound = "horse", .turn = 150, .feet = 0.3, .damage = 0.025,
     .colourForEffect = ZGUI::Colour(0.39f, 0.36f, 0.3f, 1), .looks = kHorseLooks},
    {.name = "cow_base", .eatenSound = "cow", .turn = 100, .feet = 0.25, .damage = 0.025,
     .startColour = ZGUI::Colour(0.68f, 0.55f, 0.34f, 1), .looks = kCowLooks, .eatable = false},
    {.name = "hippo_base", .display = "hippo_disp", .eatenSound = "hippo", .turn = 110, .feet = 0.3, .damage = 0.025,
     .effectColour = "6f5860", .looks = kHippoLooks},
    {.name = "cobra_base", .display = "cobra_disp", .eatenSound = "snake", .turn = 80, .feet = 0.3, .damage = 0.025,
     .effectColour = "696349", .looks = kCobraLooks},
    {.name = "egypt_peasant_base", .display = "egyptworker_disp", .eatenSound = "death", .turn = 220, .feet = 0.25,
     .damage = 0.025, .effectColour = "b58d59", .looks = kPeasantLooks},
    {.name = "egypt_noble_base", .display = "egyptnoblewoman_disp", .eatenSound = "ladydeath", .turn = 220,
     .feet = 0.35, .damage = 0.025, .effectColour = "ece9e4", .looks = kNobleLooks},
    {.name = "egypt_soldier_base", .display = "egyptsoldier_disp", .eatenSound = "death", .turn = 220, .feet = 0.35,
     .damage = 0.025, .effectColour = "bfa176", .looks = kSoldierLooks},
    {.name = "rat_base", .display = "rat_disp", .eatenSound = "mouse", .deathSound = "mouse", .turn = 160,
     .feet = 0.25, .damage = 0.025, .looks = kRatLooks, .eatable = false},
    {.name = "rat_laser_base", .display = "rat_laser_disp", .eatenSound = "mouse", .deathSound = "mouse",
     .attackSound = "laser", .colourAfterSounds = ZGUI::Colour(0.78f, 0.63f, 0.45f, 1), .turn = 160, .feet = 0.25,
     .damage = 0.025, .looks = kLaserRatLooks},
};
// Adding or dropping a row without changing the 14 stops the build. The variant rows refer to
// these creatures by name string, as bases and in their rules, which the compiler can't check.
static_assert(std::size(kCreatures) == 14);

// The frog comes after the houses.
const animalrow::Row kFrog_ = {.name = "frog_base", .display = "frog_disp", .eatenSound = "frog", .turn = 130,
                               .feet = 0.35, .damage = 0.025, .effectColour = "626541", .looks = kFrogLooks};

// One picture of a house: its cell, and the colour it is locked to (six hex
// digits) or none.
struct HousePicture {
    const char* cell;
    // Null, the default, makes addHouse add the picture unlocked: a poor house gives a colour for
    // its tarp and none for the house itself.
    const char* lockColour = nullptr;
};

// One house: static, eaten with the sound of stone, drawn as its pictures
// stacked first to last; it starts its eatable kind or joins one.
struct HouseRow {
    const char* name;
    // A key for the display name, not the text itself: house_disp for most rows, houses_disp for
    // the two drawn as a single picture.
    const char* display;
    // Six hex digits, converted to a colour without a null test, unlike lockColour, so each row
    // has to give it.
    const char* effectColour;
    // Borrows one of the constant arrays. A span owns nothing, so its pictures have to outlive the
    // row, as arrays at namespace scope do.
    std::span<const HousePicture> pictures;
    // Has to match the starting row's kind exactly, since members are looked up by name and an
    // unmatched one gets index -1.
    const char* kind;
    // True in exactly one row per kind. A second true would append another entry of the same name,
    // and lookups would still find the first.
    bool newKind;
};

// The poor houses: the locked tarp, the house over it.
constexpr HousePicture kPoor1[] = {{"poorhousetarp", "b5c5c5"}, {"poorhouse"}};
constexpr HousePicture kPoor2[] = {{"poorhousetarp", "b9cba2"}, {"poorhouse"}};
constexpr HousePicture kPoor3[] = {{"poorhousetarp", "cbc2b2"}, {"poorhouse"}};
constexpr HousePicture kPoor8[] = {{"poorhouse8"}};
// The rich houses: the garden, the house, the locked tarp on top.
constexpr HousePicture kRich1[] = {{"richhousegarden1"}, {"richouse"}, {"richousetarp", "a8c681"}};
// Two gardens times three tarp colours give the six rich houses. Houses 1 and 4 share the tarp
// colour a8c681 and also the effect colour bcc59e; 2 and 5, and 3 and 6, pair up the same way.
constexpr HousePicture kRich2[] = {{"richhousegarden1"}, {"richouse"}, {"richousetarp", "d9cb7b"}};
constexpr HousePicture kRich3[] = {{"richhousegarden1"}, {"richouse"}, {"richousetarp", "d07765"}};
constexpr HousePicture kRich4[] = {{"richhousegarden2"}, {"richouse"}, {"richousetarp", "a8c681"}};
constexpr HousePicture kRich5[] = {{"richhousegarden2"}, {"richouse"}, {"richousetarp", "d9cb7b"}};
constexpr HousePicture kRich6[] = {{"richhousegarden2"}, {"richouse"}, {"richousetarp", "d07765"}};
constexpr HousePicture kRichFour[] = {{"richouse4"}};

// name, display key, effect colour, pictures, eatable kind (new or joined)
const HouseRow kHouses[] = {
    {"egypt_poor_house_1", "house_disp", "aaa99c", kPoor1, "egypt_poor_house", true},
    {"egypt_poor_house_2", "house_disp", "b5b997", kPoor2, "egypt_poor_house", false},
    {"egypt_poor_house_3", "house_disp", "b6a995", kPoor3, "egypt_poor_house", false},
    {"egypt_poor_house_eight", "houses_disp", "ae9e83", kPoor8, "egypt_poor_house_eight", true},
    {"egypt_rich_house_1", "house_disp", "bcc59e", kRich1, "egypt_rich_house", true},
    {"egypt_rich_house_2", "house_disp", "d9cd9f", kRich2, "egypt_rich_house", false},
    {"egypt_rich_house_3", "house_disp", "dac1b2", kRich3, "egypt_rich_house", false},
    {"egypt_rich_house_4", "house_disp", "bcc59e", kRich4, "egypt_rich_house", false},
    {"egypt_rich_house_5", "house_disp", "d9cd9f", kRich5, "egypt_rich_house", false},
    {"egypt_rich_house_6", "house_disp", "dac1b2", kRich6, "egypt_rich_house", false},
    {"egypt_rich_house_four", "houses_disp", "e2d8ca", kRichFour, "egypt_rich_house_four", true},
};
static_assert(std::size(kHouses) == 11);

// Builds one house prototype, registers its eatable kind and adds it to the table. Unlike a
// creature row, a house row carries no turn rate, feet or damage, and the eaten sound is the same
// for all houses. A row with no pictures would still be added, with an empty look.
void addHouse(ElementEntityDefs& table, const HouseRow& row) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    e->setDisplayNameFromTable(row.display);
    e->setEatenSound("stonea");
    e->setStaticBody(true);
    e->setEffectColour(ZGUI::Colour(str(row.effectColour)));
    // Held by a unique_ptr while it is filled, so it is freed if adding a picture throws.
    auto look = std::make_unique<VisualRepImages>();
    // For egypt_poor_house_1 the first pass adds poorhousetarp locked to b5c5c5, and the second
    // adds poorhouse unlocked on top.
    for (const HousePicture& p : row.pictures) {
        if (p.lockColour) look->addImageLockColour(p.cell, ZGUI::Colour(str(p.lockColour)));
        else look->addImage(p.cell);
    }
    // release gives up ownership along with the raw pointer, so look is null from here on and
    // can't be filled further.
    e->addVisualRep(look.release());
    e->createSpriteFromVars();
    e->computeInitialVars();
    // Only queues the prototype. initDefs copies it later, so the catalogue's copy also has
    // whatever is set on e until then. The first row of a kind starts it: egypt_rich_house_1 does,
    // and 2 to 6 join.
    if (row.newKind) EatenEntityDefs::instance()->addAndSetEaten(row.kind, e);
    else EatenEntityDefs::instance()->setEaten(row.kind, e);
    table.addDef(e);
}

}  // namespace

void addEgyptBaseRows(ElementEntityDefs& table) {
    for (const animalrow::Row& row : kCreatures) animalrow::add(table, row);
    for (const HouseRow& row : kHouses) addHouse(table, row);
    // Kept out of kCreatures because that whole array is added before the first house; a frog row
    // in it would move ahead of all eleven.
    animalrow::add(table, kFrog_);
}
