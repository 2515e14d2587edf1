/*
 * Builds the table of Rome's playable copies and hands it over row by row. Each row names a base,
 * a speed and acceleration, and a list of operations made by the copyop helpers, which together
 * say whom the creature hurts, flees, keeps away from and chases. Rows refer to each other and to
 * other tables by text alone: the ballistas fire "ballistabolt1", a row of this same table, and
 * fruit and fish are named as other tables register them. A changed name therefore has to be
 * changed wherever it is quoted.
 */
#include "defs/RomeVariantRows.h"

#include "defs/CopyRow.h"

namespace {

using namespace copyop;

// The ballistas fire this bolt, 0.8 of their width, from their centre.
ShotRow bolt(double speed, double period) {
    // Speed and period are the two things that differ between the ballistas: the first two pass
    // 4.0 and 2.0, the third 2.8 and 4.0. The prototype text must stay equal to the name of the
    // bolt's row below.
    return {.prototype = "ballistabolt1", .width = 0.8, .speed = speed, .x = 0.0, .y = 0.0, .period = period};
}

// The fruit Rome's rat eats whatever their size.
constexpr const char* kFruit[] = {"green_grape", "purple_grape", "green_olive", "purple_olive", "raisin"};

// Built by code because the fruit list feeds three places: the reactions, the exceptions to
// avoiding and the targets to attack. With five fruits the result holds 13 operations: 4 to start,
// 5 fruit reactions, then evade, avoid, attack and the eaten kind. A fruit added to kFruit reaches
// all three places by itself.
std::vector<CopyOp> ratOps() {
    std::vector<CopyOp> ops = {colour(0.78f, 0.63f, 0.45f, 1), hardTurn(), ignoreIfBiggerArea(1000.0),
                               react("goo", otherSmaller, damage, true)};
    for (const char* fruit : kFruit) ops.push_back(react(fruit, always, eat, false));
    ops.push_back(evade({aff("goo", otherBigger)}));
    // Avoid everything, then take out the goo, which evade and attack handle by size, and the
    // fruit, which the rat must come close to in order to eat. Five fruits make seven rules.
    std::vector<AffectRule> avoidRules = {all(always), no("goo")};
    for (const char* fruit : kFruit) avoidRules.push_back(no(fruit));
    ops.push_back(avoid(std::move(avoidRules), {dist(0.5)}));
    // A smaller goo is chased, but fruit is chased at any size, matching the reactions above. No
    // speed is given here, so the row's 1.2 and 4.8 hold.
    std::vector<AffectRule> attackRules = {aff("goo", otherSmaller)};
    for (const char* fruit : kFruit) attackRules.push_back(aff(fruit, always));
    ops.push_back(attack(std::move(attackRules)));
    ops.push_back(eatenAs("rat"));
    return ops;
}

// name, base; speed and acceleration of every controller that gives none
// (widths per second, per second squared); the operations in order.
const std::vector<CopyRow>& rows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each acceleration given is four times its speed, as 2.4 with 9.6 or 1.4 with 5.6,
    // which reaches full speed from rest in a quarter of a second if nothing slows it.
    static const std::vector<CopyRow> kRows = {
        {.name = "roman_glad_rome1", .base = "roman_glad_base", .speed = 2.4, .accel = 9.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), react("ballistabolt_base", always, destroySelf, false),
                 react("romanfish", always, none, false), evade({aff("goo", otherBigger), aff("lion_base", otherBigger)}),
                 avoid({all(always), no("goo"), no("lion_base"), no("romanfish")}, {dist(0.75)}, 1.4, 5.6),
                 attack({aff("goo", otherSmaller)}, {}, 2.2, 8.8), eatenAs("roman_glad_base")}},
        // The second gladiator goes for the ballistas, never for the goo.
        {.name = "roman_glad_rome2", .base = "roman_glad_base", .speed = 2.4, .accel = 9.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), react("ballistabolt_base", always, destroySelf, false),
                 evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("ballista_base"), no("ballistabolt_base")}, {dist(0.75)}, 1.4, 5.6),
                 attack({aff("ballista_base", always)}, {}, 2.2, 8.8), eatenAs("roman_glad_base")}},
        {.name = "roman_soldier_rome1", .base = "roman_soldier_base", .speed = 2.4, .accel = 9.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), react("ballistabolt_base", always, destroySelf, false),
                 evade({aff("goo", otherBigger)}), avoid({all(always), no("goo")}, {dist(0.75)}, 1.4, 5.6),
                 attack({aff("goo", otherSmaller)}, {dist(1000)}, 2.2, 8.8), eatenAs("roman_soldier_base")}},
        // The citizens only flee; toward the goo they simply collide.
        {.name = "roman_man_rome1", .base = "roman_man_base", .speed = 2.4, .accel = 9.6,
         .ops = {hardTurn(), react("ballistabolt_base", always, destroySelf, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}, {dist(0.75)}, 1.4, 5.6), eatenAs("roman_man_base")}},
        {.name = "roman_woman_rome1", .base = "roman_woman_base", .speed = 2.4, .accel = 9.6,
         .ops = {hardTurn(), react("ballistabolt_base", always, destroySelf, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}, {dist(0.75)}, 1.4, 5.6), eatenAs("roman_woman_base")}},
        {.name = "lion_rome1", .base = "lion_base", .speed = 1.6, .accel = 6.4,
         .ops = {hardTurn(), ignoreIfBiggerArea(1000.0), react("goo", otherSmaller, damage, true),
                 react("roman_glad_base", otherSmaller, eat, false), react("roman_soldier_base", otherSmaller, eat, false),
                 react("romanfish", otherSmaller, eat, false), react("ballistabolt_base", always, destroySelf, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("roman_glad_base")}, {}, 1.2, 4.8),
                 attack({aff("goo", otherSmaller), aff("roman_glad_base", otherSmaller)}, {dist(600)}), eatenAs("lion_base")}},
        {.name = "lion_rome2", .base = "lion_base", .speed = 1.6, .accel = 6.4,
         .ops = {hardTurn(), ignoreIfBiggerArea(1000.0), react("goo", otherSmaller, damage, true), react("romanfish", otherSmaller, eat, false),
                 evade({aff("goo", otherBigger)}), avoid({all(always), no("goo"), no("romanfish")}, {}, 1.2, 4.8),
                 attack({aff("goo", otherSmaller), aff("romanfish", otherSmaller)}, {dist(600)}), eatenAs("lion_base")}},
        // The ballistas stand where they are put and shoot.
        {.name = "ballista_rome1", .base = "ballista_base", .speed = 0.0, .accel = 0.0,
         .ops = {shooting(attack({aff("goo", always)}, {dist(4000)}), bolt(4.0, 2.0)), eatenAs("ballista_base")}},
        {.name = "ballista_rome2", .base = "ballista_base", .speed = 0.0, .accel = 0.0,
         .ops = {shooting(attack({aff("goo", always), aff("lion_base", always)}, {dist(4000)}), bolt(4.0, 2.0)),
                 eatenAs("ballista_base")}},
        // The third shoots gladiators, slower and less often, and breaks at
        // a gladiator's touch.
        {.name = "ballista_rome3", .base = "ballista_base", .speed = 0.0, .accel = 0.0,
         .ops = {react("roman_glad_base", always, destroySelf, false),
                 shooting(attack({aff("roman_glad_base", always)}, {dist(4000)}), bolt(2.8, 4.0)),
                 eatenAs("ballista_base")}},
        // The bolt hurts the goo and breaks on anything but a ballista.
        {.name = "ballistabolt1", .base = "ballistabolt_base",
         .ops = {react("goo", always, damageDestroySelf, false), reactAll(always, destroySelf), react("ballista_base", always, none, false)}},
        {.name = "rat_rome1", .base = "rat_base", .speed = 1.2, .accel = 4.8, .ops = ratOps()},
    };
    return kRows;
}

}  // namespace

// The bases these rows copy, such as those from addRomeBaseRows and the rat's, belong in the table
// before this runs.
void addRomeVariantRows(ElementEntityDefs& table) {
    for (const CopyRow& row : rows()) addCopyRow(table, row);
}
