#include "defs/JapanVariantRows.h"

#include "defs/CopyRow.h"

namespace {

using namespace copyop;

// The Japan scenery the ninjas, samurai and shuriken pass through.
constexpr const char* kScenery[] = {"buddha_statue_1", "cherry_blossom", "cherry_blossom_petal", "teapot", "japanfish",
                                    "rock1",           "rock2",          "tanto",                "wakizashi", "katana"};

// The ninjas throw this spinning star, 0.35 of their width, from their front.
const ShotRow kStar = {.prototype = "shuriken_throw1", .width = 0.35, .speed = 14.0, .x = 0.35, .y = 0.0,
                       .period = 2.0};

// Reactions: the given ones, then no contact with the scenery.
std::vector<CopyOp> withScenery(std::vector<CopyOp> ops) {
    for (const char* s : kScenery) ops.push_back(react(s, always, none, false));
    return ops;
}

// Ninjas and samurai keep clear of all but the goo, each other, the stars
// and the scenery.
CopyOp fighterAvoid(const char* enemy) {
    std::vector<AffectRule> rules = {all(always), no("goo"), no(enemy), no("shuriken"), no("shuriken_base")};
    for (const char* s : kScenery) rules.push_back(no(s));
    return avoid(std::move(rules), {dist(0.75)}, 1.4, 5.6);
}

// A ninja's own reactions, Evades for the goo (when it has one) and the
// samurai, Avoid and Attack with its stars.
std::vector<CopyOp> ninjaOps(bool goo) {
    std::vector<CopyOp> ops = withScenery({hardTurn(), react("goo", otherSmaller, damage, false), react("samurai_base", always, destroySelf, false),
                                           react("shuriken", always, none, false), react("shuriken_base", always, none, false)});
    if (goo) ops.push_back(currentDist(evade({aff("goo", otherBigger)}, {dist(150)}, 3.0, 12.0), 300.0));
    ops.push_back(currentDist(evade({aff("samurai_base", always)}, {dist(300)}, 2.4, 9.6), 400.0));
    ops.push_back(fighterAvoid("samurai_base"));
    std::vector<AffectRule> targets;
    if (goo) targets.push_back(aff("goo", always));
    targets.push_back(aff("samurai_base", always));
    ops.push_back(shooting(attack(std::move(targets), {dist(600)}, 1.4, 5.6), kStar));
    ops.push_back(eatenAs("ninja_base"));
    return ops;
}

// A samurai's reactions, an Evade for the goo when it has one, Avoid and
// Attack.
std::vector<CopyOp> samuraiOps(bool goo) {
    std::vector<CopyOp> ops = withScenery({hardTurn(), react("goo", otherSmaller, damage, false), react("shuriken_base", always, destroySelf, false),
                                           react("shuriken", always, none, false)});
    if (goo) ops.push_back(evade({aff("goo", otherBigger)}, {dist(150)}, 3.0, 12.0));
    ops.push_back(fighterAvoid("ninja_base"));
    // The second samurai speeds up toward ninjas a little less sharply.
    if (goo) ops.push_back(attack({aff("goo", otherSmaller), aff("ninja_base", always)}, {dist(600)}, 1.4, 5.6));
    else ops.push_back(attack({aff("ninja_base", always)}, {dist(600)}, 2.4, 8.0));
    ops.push_back(eatenAs("samurai_base"));
    return ops;
}

// The monster eats the trees and houses it outgrows.
std::vector<CopyOp> monsterReactions() {
    return {hardTurn(), ignoreIfBiggerArea(1000.0), react("goo", otherSmaller, damage, true), react("cherry_tree", otherSmaller, eat, false),
            react("japan_small_house", otherSmaller, eat, false), react("japan_big_house", otherSmaller, eat, false)};
}

std::vector<CopyOp> monsterOps(std::vector<CopyOp> controllers) {
    std::vector<CopyOp> ops = monsterReactions();
    for (CopyOp& c : controllers) ops.push_back(std::move(c));
    ops.push_back(eatenAs("japanmonster_base"));
    return ops;
}

// name, base; speed and acceleration of every controller that gives none
// (widths per second, per second squared); the operations in order.
const std::vector<CopyRow>& rows() {
    static const std::vector<CopyRow> kRows = {
        {.name = "japanmonster_japan1", .base = "japanmonster_base", .speed = 0.5, .accel = 2.0,
         .ops = monsterOps({attack({aff("goo", always)}, {dist(3000)})})},
        // The second monster goes for big houses before a smaller goo.
        {.name = "japanmonster_japan2", .base = "japanmonster_base", .speed = 0.5, .accel = 2.0,
         .ops = monsterOps({attack({aff("japan_big_house", always)}, {dist(600)}),
                            prioritised(attack({aff("goo", otherSmaller)}, {dist(600)}), 0.59)})},
        {.name = "ninja_japan1", .base = "ninja_base", .ops = ninjaOps(true)},
        {.name = "ninja_japan2", .base = "ninja_base", .ops = ninjaOps(false)},
        // The thrown star spins clockwise, hurts the goo and breaks on
        // anything but ninjas and the scenery.
        {.name = "shuriken_throw1", .base = "shuriken_base",
         .ops = withScenery({initialAngularVel(-360.0), react("goo", always, damageDestroySelf, false), reactAll(always, destroySelf),
                             react("ninja_base", always, none, false)})},
        {.name = "samurai_japan1", .base = "samurai_base", .ops = samuraiOps(true)},
        {.name = "samurai_japan2", .base = "samurai_base", .ops = samuraiOps(false)},
        {.name = "mouse_japan1", .base = "rat_base", .speed = 0.8, .accel = 3.2,
         .ops = {display("mouse_disp"), colour(0.7f, 0.7f, 0.7f, 1), hardTurn(), ignoreIfBiggerArea(1000.0),
                 react("goo", otherSmaller, damage, true), react("rice", otherSmaller, eat, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("rice")}), attack({aff("goo", otherSmaller), aff("rice", always)}), newKind("mouse")}},
    };
    return kRows;
}

}  // namespace

void addJapanVariantRows(ElementEntityDefs& table) {
    for (const CopyRow& row : rows()) addCopyRow(table, row);
}
