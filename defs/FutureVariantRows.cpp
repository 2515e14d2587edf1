/*
 * Fills the table with the concrete future creatures, vehicles, space bodies and laser bolts, each
 * described as a row that names a base and lists the operations that turn a copy of it into the
 * variant. The helpers build operation lists that several rows share. Two row lists, each built
 * once, hold the results, and bolt() places a bolt row among them by name. addFutureVariantRows
 * then walks the first list, has the table build the people, and walks the second, so list order
 * is the order of adding. No row here uses another row here as its base, so the bases must come
 * from elsewhere.
 */
#include "defs/FutureVariantRows.h"

#include "defs/CopyRow.h"
#include "defs/ElementEntityDefs.h"

#include <iterator>

namespace {

using namespace copyop;

// The debris and bolts the armed ant and rats never steer clear of, nor of
// the goo.
constexpr const char* kDebrisAndBolts[] = {"leaf", "solarpanel", "creditchip", "laserbolt_base"};

// A laser bolt: it damages the goo and breaks on it, breaks on anything
// else but its shooter's kind and the kinds it passes through; a bolt with
// a category of its own is told apart from the other bolts.
struct BoltRow {
    // Serves both as the name of the finished row and as the key that bolt() searches by, so it
    // must match the prototype name given to shot() letter for letter.
    const char* name;
    // Set for laserbolt_purrel3, laserbolt_tank1 and laserbolt_tank2. Two of these are singled out
    // by rules below: the hovercars and the hover rider break on laserbolt_tank1, and
    // purrel_future3 exempts laserbolt_purrel3 from what it avoids. Elsewhere rules speak of
    // laserbolt_base.
    bool ownCategory;
    // A base name rather than the name of one variant, so the exemption is for the whole kind:
    // laserbolt_rat1 and laserbolt_rat2 both pass through rat_laser_base.
    const char* shooter;
    // The empty default lets an entry stop after its shooter, as eight of the ten bolts do.
    std::vector<const char*> passes = {};
};

// Turns the short description into a full row. The operations come in a fixed order: the goo, the
// catch-all that destroys the bolt, the shooter's exemption, then the further exemptions. Every
// row in the lists below that is not a bolt ends with eatenAs; a bolt gets none.
CopyRow boltRow(const BoltRow& b) {
    // The catch-all would cover the shooter's kind too, so without the exemption after it a bolt
    // would have a rule to break on the body that has just fired it.
    CopyRow row = {.name = b.name, .base = "laserbolt_base", .newCategory = b.ownCategory,
                   .ops = {react("goo", always, damageDestroySelf, false), reactAll(always, destroySelf), react(b.shooter, always, none, false)}};
    // Adds one exemption for each further kind. For laserbolt_tank2 this appends solarpanel and
    // writingpad to the three operations above, making five; laserbolt_ant1 has no further kinds
    // and keeps three.
    for (const char* other : b.passes) row.ops.push_back(react(other, always, none, false));
    return row;
}

// name, own category, shooter's base, the further kinds it passes through
const BoltRow kBolts[] = {
    {"laserbolt_ant1", false, "ant_laser_base"},
    {"laserbolt_rat1", false, "rat_laser_base"},
    {"laserbolt_rat2", false, "rat_laser_base"},
    {"laserbolt_purrel1", false, "purrel_laser_base"},
    {"laserbolt_purrel2", false, "purrel_laser_base"},
    {"laserbolt_purrel3", true, "purrel_laser_base"},
    {"laserbolt_tank1", true, "future_tank_base", {"hoverboard"}},
    {"laserbolt_tank2", true, "future_tank_base", {"solarpanel", "writingpad"}},
    {"laserbolt_ufo1", false, "ufo_base"},
    {"laserbolt_shuttle1", false, "shuttlecraft_base"},
};
// A new bolt needs three edits: its entry above, this count, and a bolt() call in one of the row
// lists below, since only those lists are added to the table.
static_assert(std::size(kBolts) == 10);

// The bolt row of that name; one with no base, left out, when there is none.
CopyRow bolt(const char* name) {
    // The search is linear and stops at the first match, so names in kBolts should stay unique.
    // Wrapping one side in str() makes the comparison go by text; two bare char pointers would be
    // compared by address.
    for (const BoltRow& b : kBolts)
        if (str(b.name) == name) return boltRow(b);
    // Reached only when the name matches no entry. The row keeps the name asked for but has no
    // operations, so a new bolt() call needs its kBolts entry first.
    return {.name = name, .base = "", .ops = {}};
}

// A shot: its prototype, width (times the shooter's), launch speed, firing
// point (shooter widths ahead) and seconds between shots.
ShotRow shot(const char* prototype, double width, double speed, double x, double period) {
    // The firing point is kept on the shooter's centre line by the fixed y of 0. The last four
    // parameters are all doubles, so swapped arguments still compile. As an example,
    // shot("laserbolt_ant1", 0.3, 8, 0.45, 2) gives a bolt 0.3 shooter widths wide that starts
    // 0.45 widths ahead, once every 2 seconds.
    return {.prototype = prototype, .width = width, .speed = speed, .x = x, .y = 0.0, .period = period};
}

// The bacteria pass through one another; the first reaction damages a
// smaller goo (eats it in the deadly game).
std::vector<CopyOp> bacteriaOps(const char* base, double speed, double accel) {
    // All three bacteria bases are listed whichever one is being built, so each kind also passes
    // through its own. The speeds go straight to evade because the bacteria rows set none
    // themselves; the empty braces leave out the distance limit that most other evaders give.
    return {react("goo", otherSmaller, damage, true), react("bacteria1_base", always, none, false), react("bacteria2_base", always, none, false),
            react("bacteria3_base", always, none, false), evade({aff("goo", otherBigger)}, {}, speed, accel), eatenAs(base)};
}

// What the vacuums suck up when it is smaller.
constexpr const char* kDebris[] = {"leaf",    "creditchip", "fusioncell", "pebble1",
                                   "pebble2", "rock1",      "rock2",      "solarpanel"};

// Shared by both vacuums, which differ only in the reaction passed in: vacuum_future1 damages a
// smaller goo, vacuum_future2 eats it.
std::vector<CopyOp> vacuumOps(CopyOp towardGoo) {
    std::vector<CopyOp> ops = {ignoreIfBiggerArea(1000), towardGoo};
    // Eating depends on the debris being smaller than the vacuum; larger debris gets no reaction
    // from this loop.
    for (const char* d : kDebris) ops.push_back(react(d, otherSmaller, eat, false));
    // No speed is given here or in the avoid below, so both use the 0.8 and 3.2 of the vacuum
    // rows.
    ops.push_back(evade({aff("goo", otherBigger)}, {dist(250)}));
    // Starts from everything and then takes kinds out. The goo is left out because the evade above
    // already deals with it, and only when it is bigger.
    std::vector<AffectRule> avoidRules = {all(always), no("goo")};
    // Debris has to be exempt, or the vacuum would steer away from the very things it is meant to
    // suck up. Using the same array as the eating loop keeps the two lists in step when a kind is
    // added.
    for (const char* d : kDebris) avoidRules.push_back(no(d));
    avoidRules.push_back(no("laserbolt_base"));
    avoidRules.push_back(no("rat_laser_base"));
    // With the eight debris kinds the list holds twelve rules: the catch-all, the goo, the debris,
    // the bolts and the armed rats. It is moved from here and must not be used afterwards.
    ops.push_back(avoid(std::move(avoidRules)));
    // The base name is fixed here, unlike in bacteriaOps, so this helper suits only rows copied
    // from vacuum_base.
    ops.push_back(eatenAs("vacuum_base"));
    return ops;
}

// What the tanks eat when it is smaller: a birch, a person, a board or its
// rider.
constexpr const char* kTankPrey[] = {"tree_birch",
                                     "future_person_white_base",
                                     "future_person_greyalien_base",
                                     "future_person_blue_base",
                                     "future_person_green_base",
                                     "hoverboard",
                                     "hoverguy_base"};

// The contact rules both tanks start from: one for the goo and one for each of the seven prey
// kinds, eight in all. Each applies only when the other body is smaller. The callers append their
// own movement and firing after these.
std::vector<CopyOp> tankReactions() {
    std::vector<CopyOp> ops = {react("goo", otherSmaller, damage, true)};
    for (const char* p : kTankPrey) ops.push_back(react(p, otherSmaller, eat, false));
    return ops;
}

// Adds four operations to the eight shared ones, twelve in all. The future_tank_1 row sets no
// speed, so every controller here carries its own 0.3 and 1.2; a controller added without them
// would not move at the same pace.
std::vector<CopyOp> tank1Ops() {
    std::vector<CopyOp> ops = tankReactions();
    ops.push_back(evade({aff("goo", otherBigger)}, {dist(250)}, 0.3, 1.2));
    // Hovercars are exempt, so the tank does not steer around them; hovercar_float1 and
    // hovercar_future1 in turn break when they meet a tank.
    std::vector<AffectRule> avoidRules = {all(always), no("goo"), no("hovercar_base")};
    // Prey is exempt whatever its size, although only smaller prey is eaten. With the three rules
    // above this makes ten.
    for (const char* p : kTankPrey) avoidRules.push_back(no(p));
    ops.push_back(avoid(std::move(avoidRules), {dist(1.0)}, 0.3, 1.2));
    // The chase accepts a goo of any size up to 1000 away, while the evade covers only a bigger
    // one within 250. A bigger goo 600 away is therefore chased and not fled from; at 200 it meets
    // both conditions.
    ops.push_back(shooting(attack({aff("goo", always)}, {dist(1000)}, 0.3, 1.2), shot("laserbolt_tank1", 0.2, 10, 0.57, 2),
                           550));
    ops.push_back(eatenAs("future_tank_base"));
    return ops;
}

// The second tank flees slowly but chases and avoids at 5 widths a second,
// and fires the first tank's bolt, wider.
std::vector<CopyOp> tank2Ops() {
    // Contact behaviour is the same as the first tank's; the differences lie in the controllers
    // below.
    std::vector<CopyOp> ops = tankReactions();
    ops.push_back(evade({aff("goo", otherBigger)}, {dist(250)}, 0.5, 2.0));
    // Of the prey kinds only the birch is exempt here, so unlike the first tank this one steers
    // clear of people, hoverboards and hover riders, yet still eats a smaller one on contact. It
    // also starts avoiding at 0.5 where the first tank uses 1.0.
    ops.push_back(avoid({all(always), no("goo"), no("hovercar_base"), no("tree_birch")}, {dist(0.5)}, 5.0, 2.0));
    // The prototype is laserbolt_tank1, so whatever reacts to that bolt, such as the hovercars,
    // reacts to this tank's fire as well. Only the width changes, from 0.2 to 0.3 of the
    // shooter's.
    ops.push_back(shooting(attack({aff("goo", always)}, {dist(1000)}, 5.0, 2.0), shot("laserbolt_tank1", 0.3, 10, 0.57, 2),
                           550));
    ops.push_back(eatenAs("future_tank_base"));
    return ops;
}

// Keeping clear of all but the listed kinds.
std::vector<AffectRule> allBut(std::initializer_list<AffectRule> exceptions) {
    // The catch-all goes first and the exceptions follow in the order given, the same layout as
    // the avoid lists written out by hand.
    std::vector<AffectRule> rules = {all(always)};
    rules.insert(rules.end(), exceptions);
    return rules;
}

// Used by ant_future1 and rat_future1. The result is six rules: the catch-all, the four kinds in
// kDebrisAndBolts and the goo, which both rows handle through their own evade and attack.
std::vector<AffectRule> allButDebrisAndGoo() {
    std::vector<AffectRule> rules = {all(always)};
    for (const char* d : kDebrisAndBolts) rules.push_back(no(d));
    rules.push_back(no("goo"));
    return rules;
}

// The space bodies that damage a smaller goo and let everything else pass.
std::vector<CopyOp> passThrough(const char* base) {
    // The catch-all has no effect on contact, which leaves the rule for a smaller goo as the only
    // one that does anything. No controller is added, so these bodies do not steer themselves.
    return {react("goo", otherSmaller, damage, true), reactAll(always, none), eatenAs(base)};
}

// The giant planets eat asteroids whatever their size.
std::vector<CopyOp> giantPlanet(const char* base) {
    // There is no catch-all here, unlike in passThrough, so contact with other kinds is left as
    // the base has it. Both asteroid bases need their own line, and an asteroid kind added later
    // would need one too.
    return {react("goo", otherSmaller, damage, true), react("asteroid1_base", always, eat, false), react("asteroid2_base", always, eat, false),
            eatenAs(base)};
}

// name, base (own category); speed and acceleration of every controller that
// gives none (widths per second, per second squared); the operations in order.
const std::vector<CopyRow>& microbeRows() {
    // Built on the first call and kept for the rest of the program. The rows read kBolts through
    // bolt(), and kBolts is itself filled at start-up, so the first call must come after this
    // file's globals are set up, for instance from code run by main. Rows without a speed either
    // hold no controller or pass speeds directly, as the bacteria do; brain_watch1 passes 0 and 0
    // so that its attack never moves it.
    static const std::vector<CopyRow> kRows = {
        {.name = "bacteria1_future1", .base = "bacteria1_base", .ops = bacteriaOps("bacteria1_base", 1.5, 6.0)},
        {.name = "bacteria2_future1", .base = "bacteria2_base", .ops = bacteriaOps("bacteria2_base", 1.8, 7.2)},
        {.name = "bacteria3_future1", .base = "bacteria3_base", .ops = bacteriaOps("bacteria3_base", 1.0, 4.0)},
        {.name = "nanobot_future1", .base = "nanobot_base", .speed = 0.8, .accel = 3.2,
         .ops = {react("goo", otherSmaller, damage, true), react("bacteria3_base", always, none, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("bacteria3_base"), no("goo")}, {dist(0.5)}), attack({aff("goo", otherSmaller)}, {dist(400)}),
                 eatenAs("nanobot_base")}},
        {.name = "pollen1_future1", .base = "pollen1_base",
         .ops = {react("goo", otherSmaller, damage, false), react("nanobot_base", always, none, false), react("bacteria3_base", always, none, false),
                 eatenAs("pollen1_base")}},
        {.name = "pollen2_future1", .base = "pollen2_base",
         .ops = {react("goo", otherSmaller, damage, false), react("nanobot_base", always, none, false), eatenAs("pollen2_base")}},
        {.name = "amoeba1_future1", .base = "amoeba1_base", .speed = 0.8, .accel = 3.2,
         .ops = {react("goo", otherSmaller, damage, true), react("pollen2_base", otherSmaller, eat, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("pollen2_base"), no("goo")}, {dist(0.5)}),
                 attack({aff("goo", otherSmaller), aff("pollen2_base", otherSmaller)}, {dist(400)}), eatenAs("amoeba1_base")}},
        // The armed ant, rats and cats, each followed by the bolt it fires.
        {.name = "ant_future1", .base = "ant_laser_base", .speed = 0.8, .accel = 3.2,
         .ops = {react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}, {dist(250)}),
                 avoid(allButDebrisAndGoo()),
                 shooting(attack({aff("goo", always)}, {dist(500)}), shot("laserbolt_ant1", 0.3, 8, 0.45, 2)),
                 eatenAs("ant_laser_base")}},
        bolt("laserbolt_ant1"),
        {.name = "rat_future1", .base = "rat_laser_base", .speed = 0.8, .accel = 3.2,
         .ops = {react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}, {dist(250)}), avoid(allButDebrisAndGoo(), {dist(0.5)}),
                 shooting(attack({aff("goo", always)}, {dist(500)}), shot("laserbolt_rat1", 0.2, 8, 0.5, 2)),
                 eatenAs("rat_laser_base")}},
        bolt("laserbolt_rat1"),
        // The second rat also fights the armed cats.
        {.name = "rat_future2", .base = "rat_laser_base", .speed = 0.8, .accel = 3.2,
         .ops = {react("goo", otherSmaller, damage, true), react("laserbolt_base", always, destroySelf, false),
                 evade({aff("goo", otherBigger), aff("purrel_laser_base", otherBigger)}, {dist(250)}),
                 avoid(allBut({no("leaf"), no("solarpanel"), no("creditchip"), no("laserbolt_base"), no("goo"),
                               no("purrel_laser_base", always)}),
                       {dist(0.5)}),
                 shooting(attack({aff("goo", always), aff("purrel_laser_base", always)}, {dist(500)}),
                          shot("laserbolt_rat2", 0.2, 10, 0.5, 2)),
                 eatenAs("rat_laser_base")}},
        bolt("laserbolt_rat2"),
        // The first cat also eats smaller rats.
        {.name = "purrel_future1", .base = "purrel_laser_base", .speed = 0.8, .accel = 3.2,
         .ops = {react("goo", otherSmaller, damage, true), react("laserbolt_base", always, destroySelf, false), react("rat_laser_base", otherSmaller, eat, false),
                 evade({aff("goo", otherBigger)}, {dist(250)}),
                 avoid({all(always), no("laserbolt_base"), no("goo"), no("rat_laser_base")}, {dist(0.5)}),
                 shooting(attack({aff("goo", always), aff("rat_laser_base", otherSmaller)}, {dist(500)}),
                          shot("laserbolt_purrel1", 0.2, 8, 0.4, 2)),
                 eatenAs("purrel_laser_base")}},
        bolt("laserbolt_purrel1"),
        // The quick cats fire every 0.2 s.
        {.name = "purrel_future2", .base = "purrel_laser_base", .speed = 1.4, .accel = 5.6,
         .ops = {react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}, {dist(250)}),
                 avoid({all(always), no("leaf"), no("laserbolt_base"), no("goo")}, {dist(0.5)}),
                 shooting(attack({aff("goo", always)}, {dist(700)}), shot("laserbolt_purrel2", 0.2, 14, 0.4, 0.2)),
                 eatenAs("purrel_laser_base")}},
        bolt("laserbolt_purrel2"),
        {.name = "purrel_future3", .base = "purrel_laser_base", .speed = 1.4, .accel = 5.6,
         .ops = {alwaysDeadlyToGoo(), react("goo", otherSmaller, eat, false), evade({aff("goo", otherBigger)}, {dist(250)}),
                 avoid({all(always), no("leaf"), no("laserbolt_purrel3"), no("goo")}, {dist(0.5)}),
                 shooting(attack({aff("goo", always)}, {dist(700)}), shot("laserbolt_purrel3", 0.2, 14, 0.4, 0.2)),
                 eatenAs("purrel_laser_base")}},
        bolt("laserbolt_purrel3"),
        // The watching brain only turns toward a smaller goo; the fixed one
        // hurts any goo.
        {.name = "brain_watch1", .base = "brain_base",
         .ops = {display("scientistbrain_disp"), hardTurn(), react("goo", always, damage, false),
                 attack({aff("goo", otherSmaller)}, {dist(650)}, 0, 0), eatenAs("brain_base")}},
        {.name = "brain_future1", .base = "brain_base",
         .ops = {staticBody(), react("goo", always, damage, false), eatenAs("brain_base")}},
        {.name = "vacuum_future1", .base = "vacuum_base", .speed = 0.8, .accel = 3.2,
         .ops = vacuumOps(react("goo", otherSmaller, damage, true))},
        {.name = "vacuum_future2", .base = "vacuum_base", .speed = 0.8, .accel = 3.2,
         .ops = vacuumOps(react("goo", otherSmaller, eat, false))},
    };
    // The reference stays valid after the call because the list is static; callers only read it.
    return kRows;
}

// The people are made by the table's own builder.
constexpr const char* kPeople[][2] = {
    {"future_person_white_base", "future_person_white_1"},
    {"future_person_greyalien_base", "future_person_greyalien_1"},
    {"future_person_blue_base", "future_person_blue_1"},
    {"future_person_green_base", "future_person_green_1"},
};

// Holds far more than vehicles: the asteroids, planets, nebulae, galaxies and the enemy goo are
// here as well. It is a separate list so that the people can be added between it and the microbes.
const std::vector<CopyRow>& vehicleRows() {
    // Rows that need different speeds for different controllers leave the row's speed out:
    // hoverguy_future1 flees at 3.5 but avoids at 2.2. The asteroid variants go by suffix for both
    // bases: future1 adds no reaction, future2 breaks on the earth or moon, future3 on a
    // shuttlecraft. In the last row the enemy goo eats anything not bigger, with its own kind
    // given a separate rule to collide, so that two of equal size do not eat each other.
    static const std::vector<CopyRow> kRows = {
        // The floating car breaks on a tank or its bolt; the stationary one
        // cannot be moved.
        {.name = "hovercar_float1", .base = "hovercar_base",
         .ops = {directedTravel(false), react("laserbolt_tank1", always, destroySelf, false), react("future_tank_base", always, destroySelf, false),
                 angularDamping(1.0), linearDamping(1.0), eatenAs("hovercar_base")}},
        {.name = "hovercar_stationary1", .base = "hovercar_base",
         .ops = {directedTravel(false), staticBody(), angularDamping(1.0), linearDamping(1.0),
                 eatenAs("hovercar_base")}},
        {.name = "hovercar_future1", .base = "hovercar_base", .speed = 0.8, .accel = 3.2,
         .ops = {loopSound("hovercar"), react("goo", otherSmaller, damage, false), react("laserbolt_tank1", always, destroySelf, false),
                 react("future_tank_base", always, destroySelf, false), evade({aff("goo", otherBigger)}, {dist(250)}),
                 avoid({all(always), no("goo"), no("hoverboard")}, {dist(0.5)}), eatenAs("hovercar_base")}},
        {.name = "hoverguy_future1", .base = "hoverguy_base",
         .ops = {react("goo", otherSmaller, damage, false), react("raygun", always, none, false), react("writingpad", always, none, false),
                 react("solarpanel", always, none, false), react("laserbolt_tank1", always, destroySelf, false),
                 evade({aff("goo", otherBigger)}, {dist(250)}, 3.5, 14.0),
                 avoid({all(always), no("goo"), no("raygun"), no("writingpad"), no("solarpanel"), no("hoverboard")},
                       {dist(0.5)}, 2.2, 8.8),
                 eatenAs("hoverguy_base")}},
        {.name = "future_tank_1", .base = "future_tank_base", .ops = tank1Ops()},
        bolt("laserbolt_tank1"),
        {.name = "future_tank_2", .base = "future_tank_base", .ops = tank2Ops()},
        bolt("laserbolt_tank2"),
        // Asteroids: the second kind breaks on the earth or the moon, the
        // third on a shuttlecraft.
        {.name = "asteroid1_future1", .base = "asteroid1_base", .ops = {eatenAs("asteroid1_base")}},
        {.name = "asteroid2_future1", .base = "asteroid2_base", .ops = {eatenAs("asteroid2_base")}},
        {.name = "asteroid1_future2", .base = "asteroid1_base",
         .ops = {react("earth_base", always, destroySelf, false), react("moon_base", always, destroySelf, false), eatenAs("asteroid1_base")}},
        {.name = "asteroid2_future2", .base = "asteroid2_base",
         .ops = {react("earth_base", always, destroySelf, false), react("moon_base", always, destroySelf, false), eatenAs("asteroid2_base")}},
        {.name = "asteroid1_future3", .base = "asteroid1_base",
         .ops = {react("shuttlecraft_base", always, destroySelf, false), eatenAs("asteroid1_base")}},
        {.name = "asteroid2_future3", .base = "asteroid2_base",
         .ops = {react("shuttlecraft_base", always, destroySelf, false), eatenAs("asteroid2_base")}},
        {.name = "spacestation_future1", .base = "spacestation_base", .ops = {eatenAs("spacestation_base")}},
        {.name = "ufo_future1", .base = "ufo_base", .speed = 1.5, .accel = 6.0,
         .ops = {react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}, {dist(250)}),
                 avoid({all(always), no("goo"), no("asteroid1_base"), no("asteroid2_base")}, {dist(1.0)}),
                 shooting(attack({aff("goo", always)}, {dist(1000)}), shot("laserbolt_ufo1", 0.4, 10, 0.52, 2), 550),
                 eatenAs("ufo_base")}},
        bolt("laserbolt_ufo1"),
        {.name = "earth_future1", .base = "earth_base", .ops = {eatenAs("earth_base")}},
        {.name = "earth_future2", .base = "earth_base", .ops = {linearDamping(0.25), eatenAs("earth_base")}},
        {.name = "moon_future1", .base = "moon_base", .ops = {eatenAs("moon_base")}},
        {.name = "mercury_future1", .base = "mercury_base", .ops = {eatenAs("mercury_base")}},
        {.name = "venus_future1", .base = "venus_base", .ops = {eatenAs("venus_base")}},
        {.name = "mars_future1", .base = "mars_base", .ops = {eatenAs("mars_base")}},
        {.name = "jupiter_future1", .base = "jupiter_base", .ops = giantPlanet("jupiter_base")},
        {.name = "saturn_future1", .base = "saturn_base", .ops = giantPlanet("saturn_base")},
        {.name = "uranus_future1", .base = "uranus_base", .ops = giantPlanet("uranus_base")},
        {.name = "neptune_future1", .base = "neptune_base", .ops = giantPlanet("neptune_base")},
        {.name = "nebula1_future1", .base = "nebula1_base", .ops = passThrough("nebula1_base")},
        {.name = "nebula2_future1", .base = "nebula2_base", .ops = passThrough("nebula2_base")},
        {.name = "starcluster_future1", .base = "starcluster_base", .ops = passThrough("starcluster_base")},
        {.name = "galaxyspiral_future1", .base = "galaxyspiral_base", .ops = passThrough("galaxyspiral_base")},
        {.name = "galaxyelliptical_future1", .base = "galaxyelliptical_base",
         .ops = passThrough("galaxyelliptical_base")},
        {.name = "supercluster_future1", .base = "supercluster_base", .ops = passThrough("supercluster_base")},
        {.name = "galaxycluster_future1", .base = "galaxycluster_base", .ops = passThrough("galaxycluster_base")},
        {.name = "galaxygroup_future1", .base = "galaxygroup_base", .ops = passThrough("galaxygroup_base")},
        // The fighting shuttle breaks on a first-kind asteroid or another
        // shuttlecraft.
        {.name = "shuttlecraft_fight1", .base = "shuttlecraft_base", .speed = 2.0, .accel = 8.0,
         .ops = {attackSound("laser"), react("goo", otherSmaller, damage, false), react("asteroid1_base", always, destroySelf, false),
                 react("shuttlecraft_base", always, destroySelf, false), evade({aff("goo", otherBigger)}, {dist(250)}),
                 avoid({all(always), no("laserbolt_base"), no("goo"), no("asteroid2_base")}, {dist(0.5)}),
                 shooting(attack({aff("goo", always)}, {dist(600)}), shot("laserbolt_shuttle1", 0.3, 16, 0.55, 1.0)),
                 eatenAs("shuttlecraft_base")}},
        bolt("laserbolt_shuttle1"),
        // The enemy goo eats what is not bigger, hunts the biggest it can
        // eat, goes for a goo not bigger than itself first and flees a
        // bigger one.
        {.name = "goo_enemy_future1", .base = "goo_enemy_base", .speed = 2.5, .accel = 10.0,
         .ops = {reactAll(otherSmallerOrEqual, eat), react("goo_enemy_base", always, collide, false), evade({aff("goo", otherBigger)}),
                 biggestEdible(attack({all(otherSmallerOrEqual)}, {dist(300)})), prioritised(attack({aff("goo", otherSmallerOrEqual)}, {dist(300)}), 0.601),
                 eatenAs("goo_enemy_base")}},
    };
    return kRows;
}

}  // namespace

// Adds every variant in this file to the table, in three steps. Each row names its base only by
// text, so a base renamed elsewhere must be renamed here too, both in the base field and in the
// reaction, avoid and eatenAs rules that mention it.
void addFutureVariantRows(ElementEntityDefs& table) {
    for (const CopyRow& row : microbeRows()) addCopyRow(table, row);
    // Each pair is the base first and the new name second, the reverse of the name and base order
    // in a CopyRow. The people carry no operation list here, so their behaviour is not set in this
    // file.
    for (const auto& [base, name] : kPeople) table.createFuturePerson1(base, name);
    for (const CopyRow& row : vehicleRows()) addCopyRow(table, row);
}
