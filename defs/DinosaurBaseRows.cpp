/*
 * Builds entity prototypes from scratch: the creatures from one constant table, then the lava and
 * the volcano, which are written out by hand. addCreature reads a row, sets up the entity, gives
 * it a stand and a walk look made of the same parts, and registers it; the other two follow the
 * same closing steps with a single look. In all three the looks are attached first, then the
 * sprite is made, then the initial values are computed, and the finished entity goes to the
 * catalogue and the table. Those two share the one entity through its shared pointer.
 */
#include "defs/DinosaurBaseRows.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"
#include "world/VisualRepAnimations.h"

#include <memory>
#include <optional>
#include <span>

// The size conditions and reaction codes by their names.
using enum Condition::Code;
using enum EntityReactions::Code;

namespace {

using Parts = std::span<const char* const>;

// A sound of the walk look, played each time its animation passes the time
// (seconds into the loop).
struct TimedSound {
    const char* sound;
    double time;
};

// One creature row. Its steps, in order: the name as a new category; the
// display text; the eaten sound, then the attack sound; directed travel
// without move-to-turn, then the hard-turn component; the turn rate
// (degrees per second; the angular acceleration is four times it); the feet
// distance (a fraction of the half width); the damage fraction; the effect
// colour; the stand look, then the walk look, each with one part per entry of
// parts after the look's stem; the walk sounds; the sprite; the catalogue
// kind of its own name; the registration. A missing optional leaves the
// entity's default.
struct CreatureRow {
    // Serves as entity name, category and, for an eatable row, catalogue kind, so renaming a row
    // changes all of them at once. A copy row that uses it as its base must follow the change.
    const char* name;
    const char* display = nullptr;
    const char* eatenSound;
    // Given by ant_laser_base alone; null skips the call.
    const char* attackSound = nullptr;
    // Set by the termite and the aphid.
    bool hardTurn = false;
    double turn;
    // The triceratops is the one row that leaves this out.
    std::optional<double> feet = {};
    // Left out by the alamosaurus and the two butterflies. The albertosaurus and the tyrannosaurus
    // have 0.05, the other rows 0.025.
    std::optional<double> damage = {};
    const char* colour;
    // Both stems must end with their underscore, because the part name is appended with nothing in
    // between: "ala_walk_" and "head" give "ala_walk_head".
    const char* stand;
    const char* walk;
    // A view of one of the arrays below, not a copy. The arrays are constants of the whole
    // program, so the view stays valid; a temporary list would not do. The same goes for
    // walkSounds.
    Parts parts;
    // The walk look's speed multiplier is move speed / referenceSpeed (widths
    // per second), kept within multMin..multMax.
    double referenceSpeed;
    // With a reference speed of 0.12, as the alamosaurus has, moving at 0.06 gives a multiplier of
    // 0.5; moving at 0.006 gives 0.05, which is raised to 0.1; moving at 0.9 gives 7.5, which is
    // cut to 5.
    double multMin = 0.1;
    // Together with the reference speed this sets where the walk stops getting faster. The turtle,
    // at 0.07 with a limit of 10, reaches it at 0.7 widths per second; the butterflies, at 0.3
    // with 2.5, reach it at 0.75.
    double multMax = 5;
    // Move-speed bounds (widths per second) of the stand and the walk look.
    double standLow = 0, standHigh = 0.03;
    // The two default ranges overlap: at 0.002 the stand look alone is within bounds, at 0.02 both
    // are, at 0.05 the walk alone. Keep walkLow at or below standHigh when changing either, or the
    // speeds between them have no look. The snail's standHigh of 0.01 and the triceratops's
    // walkLow of 0.02 both keep to this.
    double walkLow = 0.005, walkHigh = 1000000;
    std::span<const TimedSound> walkSounds = {};
    // Cleared by the termite alone, which then goes without the createSpriteFromVars call.
    bool sprite = true;
    // The rows that clear this are the same ones that have no display key: croc, turtle, possum,
    // shrew and grasshopper. They still go into the table, so they can serve as bases.
    bool eatable = true;
};

// --- the parts of each creature's looks, in drawing order ---------------------------
constexpr const char* kAla[] = {"body_lower", "body_upper", "foot_left", "foot_right", "hand_left", "hand_right",
                                "head",       "neck_1",     "neck_2",    "tail_1",     "tail_2",    "tail_3"};
// The upright two-legged dinosaurs' parts.
constexpr const char* kBiped[] = {"body_lower", "body_upper", "foot_left", "foot_right",
                                  "hand_left",  "hand_right", "head",      "tail"};
// Has the body in one piece, where kBiped has a lower and an upper one. The turtle uses this list
// too.
constexpr const char* kSmallBiped[] = {"body", "foot_left", "foot_right", "hand_left", "hand_right", "head", "tail"};
// The four-legged dinosaurs' parts.
constexpr const char* kQuadruped[] = {"body",          "foot_lower_left", "foot_lower_right", "foot_upper_left",
                                      "foot_upper_right", "head",         "tail"};
// Not kQuadruped with one more tail piece: the head and both tail pieces are drawn before the feet
// here, while kQuadruped draws the feet before the head and tail.
constexpr const char* kTriceratops[] = {"body",           "head",           "tail1",           "tail2",
                                        "foot_lower_left", "foot_lower_right", "foot_upper_left", "foot_upper_right"};
// The kBiped list with a neck between the head and the tail.
constexpr const char* kStruthiomimus[] = {"body_lower", "body_upper", "foot_left", "foot_right", "hand_left",
                                          "hand_right", "head",       "neck",      "tail"};
// The same list again without the hands; kTroodon drops the neck as well. A part listed here
// without a matching animation under the row's stems would be asked for by a name that does not
// exist, so lists are shared by creatures with the same pieces.
constexpr const char* kNeckWalker[] = {"body_lower", "body_upper", "foot_left", "foot_right", "head", "neck", "tail"};
constexpr const char* kTroodon[] = {"body_lower", "body_upper", "foot_left", "foot_right", "head", "tail"};
constexpr const char* kCroc[] = {"arm_left",  "arm_right",  "body", "foot_left", "foot_right", "hand_left",
                                 "hand_right", "head",      "leg_left", "leg_right", "neck",   "tail"};
// Shared by the possum and the shrew, whose stems alone tell their animations apart.
constexpr const char* kMammal[] = {"arm_left",         "arm_right", "body",     "foot_lower_left", "foot_lower_right",
                                   "foot_upper_left",  "foot_upper_right", "head", "leg_left",     "leg_right",
                                   "tail"};
constexpr const char* kDragonfly[] = {"arm_lower_left",   "arm_lower_right",  "arm_middle_left", "arm_middle_right",
                                      "arm_upper_left",   "arm_upper_right",  "body",            "hand_lower_left",
                                      "hand_lower_right", "hand_middle_left", "hand_middle_right", "hand_upper_left",
                                      "hand_upper_right", "wings_left",       "wings_right"};
// Six two-piece legs: the insects' parts.
#define NOMLIX_INSECT_LEGS                                                                                         \
    "arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1", "arm_lower_right_2", "arm_middle_left_1",         \
        "arm_middle_left_2", "arm_middle_right_1", "arm_middle_right_2", "arm_upper_left_1", "arm_upper_left_2",  \
        "arm_upper_right_1", "arm_upper_right_2"
// Like the leg list, this expands to bare strings with no comma at the end, so the arrays below
// write the comma themselves. Both macros are undefined after the last insect that uses them.
#define NOMLIX_INSECT_HANDS \
    "hand_lower_left", "hand_lower_right", "hand_middle_left", "hand_middle_right", "hand_upper_left", "hand_upper_right"
constexpr const char* kAnt[] = {NOMLIX_INSECT_LEGS, "body", NOMLIX_INSECT_HANDS, "head"};
// Must stay equal to kAnt up to the last entry: both ant rows use the stems "ant_stand_" and
// "ant_walk_", so they share their animations and the laser part is the one addition.
constexpr const char* kLaserAnt[] = {NOMLIX_INSECT_LEGS, "body", NOMLIX_INSECT_HANDS, "head", "laser"};
// Ends after the hands: this insect has no separate head part. kAphid goes further and has no
// hands either, which leaves the twelve leg pieces and the body.
constexpr const char* kTermite[] = {NOMLIX_INSECT_LEGS, "body", NOMLIX_INSECT_HANDS};
constexpr const char* kAphid[] = {NOMLIX_INSECT_LEGS, "body"};
#undef NOMLIX_INSECT_LEGS
#undef NOMLIX_INSECT_HANDS
// Serves both butterfly rows, one with the "butt_" stems and the other with the "moth_" stems.
constexpr const char* kButterfly[] = {"body", "wing_left", "wing_right"};
// Spelled out because the leg macro has three pairs of arms and this list has two, with feet and
// hind legs in place of the third.
constexpr const char* kGrasshopper[] = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1",
                                        "arm_lower_right_2", "arm_upper_left_1", "arm_upper_left_2",
                                        "arm_upper_right_1", "arm_upper_right_2", "body",
                                        "foot_left",        "foot_right",       "leg_left",
                                        "leg_right"};
constexpr const char* kWorm[] = {"body_lower", "body_middle", "body_upper"};
// Seven hands on each side and the body, fifteen animations for each look.
constexpr const char* kLarva[] = {"body",        "hand_left_1",  "hand_left_2",  "hand_left_3",  "hand_left_4",
                                  "hand_left_5", "hand_left_6",  "hand_left_7",  "hand_right_1", "hand_right_2",
                                  "hand_right_3", "hand_right_4", "hand_right_5", "hand_right_6", "hand_right_7"};
constexpr const char* kSnail[] = {"body_lower", "body_upper", "shell"};

// The same sound twice in a loop, 0.5 seconds apart here and 0.625 in the tyrannosaurus's list.
// The times belong to the walk animation, so a change to its length or steps calls for new times.
constexpr TimedSound kAlbertosaurusSteps[] = {{.sound = "bigstepa", .time = 0.05}, {.sound = "bigstepa", .time = 0.55}};
constexpr TimedSound kTyrannosaurusSteps[] = {{.sound = "bigstepa", .time = 0.05},
                                              {.sound = "bigstepa", .time = 0.675}};

// --- the 33 creature rows, in build order ------------------------------------------------
// name, display key, eaten sound (attack sound, hard turn), turn (deg/s), feet, damage,
// colour, stand and walk stems, parts, walk reference speed (multiplier, bounds, sounds)
const CreatureRow kCreatures[] = {
    {.name = "alamosaurus_base", .display = "alamosaurus_disp", .eatenSound = "dinobigherba", .turn = 75,
     .feet = 0.2, .colour = "bd9338", .stand = "ala_stand_", .walk = "ala_walk_", .parts = kAla,
     .referenceSpeed = 0.12},
    {.name = "albertosaurus_base", .display = "albertosaurus_disp", .eatenSound = "dinobigcarna", .turn = 150,
     .feet = 0.2, .damage = 0.05, .colour = "532427", .stand = "alberta_stand_", .walk = "alberta_walk_",
     .parts = kBiped, .referenceSpeed = 0.5, .walkSounds = kAlbertosaurusSteps},
    {.name = "bambiraptor_base", .display = "bambiraptor_disp", .eatenSound = "bambiraptor", .turn = 250,
     .feet = 0.3, .damage = 0.025, .colour = "55586b", .stand = "bambi_stand_", .walk = "bambi_walk_",
     .parts = kSmallBiped, .referenceSpeed = 0.6},
    {.name = "euoplocephalus_base", .display = "euoplocephalus_disp", .eatenSound = "dinobigherba", .turn = 115,
     .feet = 0.3, .damage = 0.025, .colour = "807337", .stand = "euo_stand_", .walk = "euo_walk_",
     .parts = kQuadruped, .referenceSpeed = 0.15},
    {.name = "corythosaurus_base", .display = "corythosaurus_disp", .eatenSound = "dinobigherba", .turn = 160,
     .feet = 0.25, .damage = 0.025, .colour = "6d8c47", .stand = "cory_stand_", .walk = "cory_walk_",
     .parts = kBiped, .referenceSpeed = 0.4},
    {.name = "maiasaura_base", .display = "maiasaura_disp", .eatenSound = "dinobigherba", .turn = 110, .feet = 0.3,
     .damage = 0.025, .colour = "6f5724", .stand = "maia_stand_", .walk = "maia_walk_", .parts = kBiped,
     .referenceSpeed = 0.3},
    {.name = "nanotyrannus_base", .display = "nanotyrannus_disp", .eatenSound = "dinosmallcarna", .turn = 160,
     .feet = 0.3, .damage = 0.025, .colour = "806635", .stand = "nano_stand_", .walk = "nano_walk_",
     .parts = kBiped, .referenceSpeed = 0.8},
    {.name = "triceratops_base", .display = "triceratops_disp", .eatenSound = "dinobigherba", .turn = 100,
     .damage = 0.025, .colour = "7a94ac", .stand = "tricer_stand_", .walk = "tricer_walk_", .parts = kTriceratops,
     .referenceSpeed = 0.35, .walkLow = 0.02, .walkHigh = 10000000},
    {.name = "struthiomimus_base", .display = "struthiomimus_disp", .eatenSound = "dinosmallherba", .turn = 350,
     .feet = 0.3, .damage = 0.025, .colour = "7d807e", .stand = "struth_stand_", .walk = "struth_walk_",
     .parts = kStruthiomimus, .referenceSpeed = 0.6},
    {.name = "parasaurolophus_base", .display = "parasaurolophus_disp", .eatenSound = "dinobigherba", .turn = 100,
     .feet = 0.3, .damage = 0.025, .colour = "76906a", .stand = "para_stand_", .walk = "para_walk_",
     .parts = kBiped, .referenceSpeed = 0.35},
    {.name = "nothronychus_base", .display = "nothronychus_disp", .eatenSound = "dinosmallherba", .turn = 170,
     .feet = 0.4, .damage = 0.025, .colour = "615649", .stand = "noth_stand_", .walk = "noth_walk_",
     .parts = kNeckWalker, .referenceSpeed = 0.4},
    {.name = "styracosaurus_base", .display = "styracosaurus_disp", .eatenSound = "dinobigherba", .turn = 100,
     .feet = 0.3, .damage = 0.025, .colour = "957f52", .stand = "styrac_stand_", .walk = "styrac_walk_",
     .parts = kQuadruped, .referenceSpeed = 0.17},
    {.name = "pachyrhinosaurus_base", .display = "pachyrhinosaurus_disp", .eatenSound = "dinobigherba", .turn = 75,
     .feet = 0.4, .damage = 0.025, .colour = "3f5335", .stand = "pachyr_stand_", .walk = "pachyr_walk_",
     .parts = kQuadruped, .referenceSpeed = 0.5},
    {.name = "oryctodromeus_base", .display = "oryctodromeus_disp", .eatenSound = "dinosmallherba", .turn = 180,
     .feet = 0.3, .damage = 0.025, .colour = "b19929", .stand = "ory_stand_", .walk = "ory_walk_",
     .parts = kNeckWalker, .referenceSpeed = 0.35},
    {.name = "stegoceras_base", .display = "stegoceras_disp", .eatenSound = "dinosmallherba", .turn = 160,
     .feet = 0.4, .damage = 0.025, .colour = "715c49", .stand = "steg_stand_", .walk = "steg_walk_",
     .parts = kSmallBiped, .referenceSpeed = 0.6},
    {.name = "troodon_base", .display = "troodon_disp", .eatenSound = "dinosmallherba", .turn = 200, .feet = 0.4,
     .damage = 0.025, .colour = "868e44", .stand = "troo_stand_", .walk = "troo_walk_", .parts = kTroodon,
     .referenceSpeed = 0.7},
    {.name = "tyrannosaurus_base", .display = "tyrannosaurus_disp", .eatenSound = "dinobigcarna", .turn = 140,
     .feet = 0.4, .damage = 0.05, .colour = "58514a", .stand = "tyran_stand_", .walk = "tyran_walk_",
     .parts = kBiped, .referenceSpeed = 0.55, .walkSounds = kTyrannosaurusSteps},
    {.name = "stygimoloch_base", .display = "stygimoloch_disp", .eatenSound = "dinosmallherba", .turn = 150,
     .feet = 0.3, .damage = 0.025, .colour = "979140", .stand = "styg_stand_", .walk = "styg_walk_",
     .parts = kSmallBiped, .referenceSpeed = 0.45},
    {.name = "croc_base", .eatenSound = "dinobigcarna", .turn = 75, .feet = 0.35, .damage = 0.025,
     .colour = "667839", .stand = "croc_stand_", .walk = "croc_walk_", .parts = kCroc, .referenceSpeed = 0.3,
     .eatable = false},
    {.name = "turtle_base", .eatenSound = "crunch", .turn = 75, .feet = 0.35, .damage = 0.025, .colour = "908b64",
     .stand = "turt_stand_", .walk = "turt_walk_", .parts = kSmallBiped, .referenceSpeed = 0.07, .multMax = 10,
     .eatable = false},
    {.name = "possum_base", .eatenSound = "mouse", .turn = 150, .feet = 0.2, .damage = 0.025, .colour = "6d6960",
     .stand = "poss_stand_", .walk = "poss_walk_", .parts = kMammal, .referenceSpeed = 0.3, .eatable = false},
    {.name = "shrew_base", .eatenSound = "mouse", .turn = 150, .feet = 0.2, .damage = 0.025, .colour = "504030",
     .stand = "shrew_stand_", .walk = "shrew_walk_", .parts = kMammal, .referenceSpeed = 0.3, .eatable = false},
    {.name = "dragonfly_base", .display = "dragonfly_disp", .eatenSound = "crunch", .turn = 85, .feet = 0.3,
     .damage = 0.025, .colour = "9fa668", .stand = "drag_stand_", .walk = "drag_walk_", .parts = kDragonfly,
     .referenceSpeed = 0.4},
    {.name = "ant_base", .display = "ant_disp", .eatenSound = "crunch", .turn = 100, .feet = 0.4, .damage = 0.025,
     .colour = "8e5036", .stand = "ant_stand_", .walk = "ant_walk_", .parts = kAnt, .referenceSpeed = 0.3},
    {.name = "ant_laser_base", .display = "ant_laser_disp", .eatenSound = "crunch", .attackSound = "laser",
     .turn = 100, .feet = 0.4, .damage = 0.025, .colour = "8e5036", .stand = "ant_stand_", .walk = "ant_walk_",
     .parts = kLaserAnt, .referenceSpeed = 0.3},
    {.name = "termite_base", .display = "termite_disp", .eatenSound = "crunch", .hardTurn = true, .turn = 90,
     .feet = 0.4, .damage = 0.025, .colour = "91852b", .stand = "ter_stand_", .walk = "ter_walk_",
     .parts = kTermite, .referenceSpeed = 0.3, .sprite = false},
    {.name = "aphid_base", .display = "aphid_disp", .eatenSound = "crunch", .hardTurn = true, .turn = 110,
     .feet = 0.4, .damage = 0.025, .colour = "97ba4a", .stand = "aphid_stand_", .walk = "aphid_walk_",
     .parts = kAphid, .referenceSpeed = 0.3},
    {.name = "butterfly1_base", .display = "butterfly_disp", .eatenSound = "smallsquish", .turn = 80, .feet = 0.4,
     .colour = "dcca68", .stand = "butt_stand_", .walk = "butt_walk_", .parts = kButterfly,
     .referenceSpeed = 0.3, .multMax = 2.5},
    {.name = "butterfly2_base", .display = "butterfly_disp", .eatenSound = "smallsquish", .turn = 80, .feet = 0.4,
     .colour = "753621", .stand = "moth_stand_", .walk = "moth_walk_", .parts = kButterfly,
     .referenceSpeed = 0.3, .multMax = 2.5},
    {.name = "grasshopper_base", .eatenSound = "crunch", .turn = 160, .feet = 0.35, .damage = 0.025,
     .colour = "6c7641", .stand = "grasshop_stand_", .walk = "grasshop_walk_", .parts = kGrasshopper,
     .referenceSpeed = 0.3, .eatable = false},
    {.name = "worm_base", .display = "worm_disp", .eatenSound = "smallsquish", .turn = 40, .feet = 0.2,
     .damage = 0.025, .colour = "c79e8f", .stand = "worm_stand_", .walk = "worm_walk_", .parts = kWorm,
     .referenceSpeed = 0.2},
    {.name = "larva_base", .display = "larva_disp", .eatenSound = "smallsquish", .turn = 35, .feet = 0.4,
     .damage = 0.025, .colour = "dcdab2", .stand = "larva_stand_", .walk = "larva_walk_", .parts = kLarva,
     .referenceSpeed = 0.07},
    {.name = "snail_base", .display = "snail_disp", .eatenSound = "crunch", .turn = 30, .feet = 0.4,
     .damage = 0.025, .colour = "a8b36a", .stand = "snail_stand_", .walk = "snail_walk_", .parts = kSnail,
     .referenceSpeed = 0.2, .standHigh = 0.01},
};
// Stops the build when a row is added or dropped without changing this count. Moving a row passes
// this check but changes the order in which the categories are registered.
static_assert(std::size(kCreatures) == 33);

// Adds one animation per part, in array order: "ala_stand_" with kAla gives twelve, from
// ala_stand_body_lower to ala_stand_tail_3. The stem is made a str first because two character
// pointers cannot be added. Scaling and speed bounds are left to the caller, as they differ
// between the looks.
std::unique_ptr<VisualRepAnimations> partsLook(const char* stem, Parts parts) {
    auto look = std::make_unique<VisualRepAnimations>();
    for (const char* part : parts) look->addAnimation(str(stem) + part);
    return look;
}

void addCreature(ElementEntityDefs& table, const CreatureRow& row) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    if (row.display) e->setDisplayNameFromTable(row.display);
    e->setEatenSound(row.eatenSound);
    if (row.attackSound) e->setAttackSound(row.attackSound);
    e->setDirectedTravel(true);
    e->setMoveToTurn(false);
    if (row.hardTurn) e->createEntityForceHardTurn();
    e->setMaxAngularVel(row.turn);
    // Tied to the turn rate, so a row gives one number for both: 75 becomes 300, and the
    // struthiomimus's 350 becomes 1400.
    e->setAngularAccel(4 * row.turn);
    // Tests whether a value was given, not what it is, so an explicit 0 would still be passed on.
    // The damage below is treated the same way.
    if (row.feet) e->setAnimFeetDistFromCenter(*row.feet);
    if (row.damage) e->setFracDamage(*row.damage);
    e->setEffectColour(ZGUI::Colour(str(row.colour)));

    // The stand look first, then the walk look, of the same parts.
    std::unique_ptr<VisualRepAnimations> stand = partsLook(row.stand, row.parts);
    // False turns the scaling off, so the animation keeps its own pace however the creature moves.
    stand->setScaleToMoveSpeed(false, 1, 0.01, 100);
    stand->setMoveSpeedBounds(row.standLow, row.standHigh);
    // release gives up ownership and leaves the pointer null, so the scaling and the bounds have
    // to be set before this line. The walk look is handed over in the same way, after its sounds.
    e->addVisualRep(stand.release());
    std::unique_ptr<VisualRepAnimations> walk = partsLook(row.walk, row.parts);
    walk->setScaleToMoveSpeed(true, row.referenceSpeed, row.multMin, row.multMax);
    walk->setMoveSpeedBounds(row.walkLow, row.walkHigh);
    // The parts are already in the look by now, since partsLook added them. An empty span adds no
    // sound.
    for (const TimedSound& s : row.walkSounds) walk->addSound(s.sound, s.time);
    e->addVisualRep(walk.release());

    // Comes after both looks are attached, and before the initial values are computed. Keep this
    // order in step with the lava and the volcano.
    if (row.sprite) e->createSpriteFromVars();
    e->computeInitialVars();
    // Catalogue and table receive the same entity, not two copies, so a later change made through
    // one would show in the other.
    if (row.eatable) EatenEntityDefs::instance()->addAndSetEaten(row.name, e);
    table.addDef(e);
}

// One look shown at every move speed, of these animations.
std::unique_ptr<VisualRepAnimations> onlyLook(std::initializer_list<const char*> animations) {
    auto look = std::make_unique<VisualRepAnimations>();
    // The same unscaled setting as a creature's stand look.
    look->setScaleToMoveSpeed(false, 1, 0.01, 100);
    // Covers the default stand and walk ranges together. As the entity has no other look to fall
    // back on, a narrower range would leave some speeds without one.
    look->setMoveSpeedBounds(0, 1000000);
    // Takes whole animation names; no stem is put in front as in partsLook.
    for (const char* a : animations) look->addAnimation(a);
    return look;
}

// A piece of lava: no contact with other lava or the volcano, damage to a
// smaller goo (eating it in a deadly game), none toward a goo at least its
// size, and eating everything else.
void addLava(ElementEntityDefs& table) {
    // Written out rather than made a CreatureRow because it needs reactions and a single look,
    // which the row has no fields for.
    auto e = std::make_shared<ElementEntity>();
    e->setName("lava", true);
    e->setDisplayNameFromTable("lava_disp");
    e->setDirectedTravel(true);
    e->setMoveToTurn(false);
    e->setMaxAngularVel(110);
    // Four times the turn rate of 110, the ratio addCreature uses; the two must be changed
    // together to keep it.
    e->setAngularAccel(440);
    e->setAnimFeetDistFromCenter(0.4);
    e->setFracDamage(0.025);
    e->addEntityReaction("lava", always, none, false);
    // addVolcano runs after this function, so the volcano is named here before its own prototype
    // is built.
    e->addEntityReaction("volcano", always, none, false);
    // This line and the next split the goo by size without a gap: a goo of exactly the lava's size
    // is not smaller, so it falls under the second and takes no damage.
    e->addEntityReaction("goo", otherSmaller, damage, true);
    e->addEntityReaction("goo", otherBiggerOrEqual, none, false);
    // The catch-all for categories not named above. Without the four specific lines, lava would
    // eat other lava, the volcano and any goo too.
    e->addEntityReactionAllEntities(always, eat);
    e->setEffectColour(ZGUI::Colour(str("a13516")));
    e->addVisualRep(onlyLook({"lava_1", "lava_2", "lava_3"}).release());
    e->createSpriteFromVars();
    e->computeInitialVars();
    EatenEntityDefs::instance()->addAndSetEaten("lava", e);
    table.addDef(e);
}

// Sets no travel, turn rate or feet distance, since the body is static, and adds no reactions of
// its own.
void addVolcano(ElementEntityDefs& table) {
    auto e = std::make_shared<ElementEntity>();
    e->setName("volcano", true);
    e->setDisplayNameFromTable("volcano_disp");
    e->setEatenSound("stonea");
    e->setStaticBody(true);
    e->setEffectColour(ZGUI::Colour(str("605854")));
    // Ten animations in one look, in drawing order, all attached together and not one after
    // another.
    e->addVisualRep(onlyLook({"volcano_erupt_1", "volcano_erupt_2a", "volcano_erupt_2b", "volcano_erupt_2c",
                              "volcano_erupt_3a", "volcano_erupt_3b", "volcano_erupt_3c", "volcano_erupt_4a",
                              "volcano_erupt_4b", "volcano_erupt_4c"})
                       .release());
    e->createSpriteFromVars();
    e->computeInitialVars();
    EatenEntityDefs::instance()->addAndSetEaten("volcano", e);
    table.addDef(e);
}

}  // namespace

// Takes the creatures in array order, then the lava, then the volcano. A copy row based on one of
// these must be added after this call, because addCopyRow looks its base up at once and registers
// nothing when it is absent.
void addDinosaurBaseRows(ElementEntityDefs& table) {
    for (const CreatureRow& row : kCreatures) addCreature(table, row);
    addLava(table);
    addVolcano(table);
}
