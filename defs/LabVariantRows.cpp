/*
 * Describes the laboratory's creatures as copies of existing bases, each changed by an ordered
 * list of operations, and adds them to the table. The lists set reactions on touch, then the
 * controllers that evade, avoid or attack, and last the eatable kind the copy counts as. A
 * controller without its own speed and acceleration takes those of its row. Most of the lists are
 * written inline, while the frog's is assembled in a function because it repeats rules for every
 * candy.
 */
#include "defs/LabVariantRows.h"

#include "defs/CopyRow.h"

namespace {

using namespace copyop;

// These must match the candy names in LabBaseRows.cpp, as nothing checks one list against the
// other.
constexpr const char* kCandies[] = {"candy_red",    "candy_green",  "candy_blue",   "candy_brown",
                                    "candy_yellow", "candy_orange", "candy_purple", "candy_pink"};

// The frog passes through smaller candies and keeps clear of everything else
// but the goo and paper.
std::vector<CopyOp> frogOps() {
    std::vector<CopyOp> ops = {hardTurn()};
    // The rule holds only while the candy is smaller than the frog; a candy that is not smaller
    // gets no reaction from this list.
    for (const char* candy : kCandies) ops.push_back(react(candy, otherSmaller, none, false));
    ops.push_back(evade({aff("goo", otherBigger)}));
    // The first rule takes in everything and the later ones carve out exceptions. Candies are
    // excepted whatever their size, so the frog does not steer around even a large one.
    std::vector<AffectRule> avoidRules = {all(always), no("goo")};
    for (const char* candy : kCandies) avoidRules.push_back(no(candy));
    avoidRules.push_back(no("paper"));
    ops.push_back(avoid(std::move(avoidRules)));
    ops.push_back(eatenAs("frog_base"));
    return ops;
}

// name, base (own category); speed and acceleration of every controller that
// gives none (widths per second, per second squared); the operations in order.
const std::vector<CopyRow>& rows() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Row order matters: rat_lab1 creates the labrat kind that rat_lab2 then counts
    // under. Numbers given in an operation replace the row's: rat_lab2 evades at 1.2 and 4.8 but
    // avoids at 0.6 and 2.4. A copy keeps its base's category unless newCategory is set, so the
    // cats' rat_base rules cover both lab rats, while the two lab2 scientists can be named singly
    // in the goo's list of things it never eats.
    static const std::vector<CopyRow> kRows = {
        {.name = "rat_lab1", .base = "rat_base", .speed = 1.2, .accel = 4.8,
         .ops = {colour(1, 1, 1, 1), display("labrat_disp"), hardTurn(), react("goo", otherSmaller, damage, true),
                 evade({aff("goo", otherBigger), aff("purrel_base", otherBigger)}), avoid({all(always), no("goo"), no("paper")}, {dist(0.5)}),
                 attack({aff("goo", otherSmaller)}, {dist(200)}), newKind("labrat")}},
        {.name = "rat_lab2", .base = "rat_base", .speed = 1.2, .accel = 4.8,
         .ops = {colour(1, 1, 1, 1), display("labrat_disp"), hardTurn(), react("goo", otherSmaller, damage, true),
                 evade({aff("goo", otherBigger), aff("purrel_base", otherBigger)}),
                 avoid({all(always), no("goo"), no("paper")}, {dist(0.5)}, 0.6, 2.4), eatenAs("labrat")}},
        {.name = "purrel_lab1", .base = "purrel_base", .speed = 1.2, .accel = 4.8,
         .ops = {display("cat_disp"), hardTurn(), react("goo", otherSmaller, damage, true), react("rat_base", otherSmaller, eat, false),
                 evade({aff("goo", otherBigger)}), avoid({all(always), no("goo"), no("rat_base"), no("paper")}),
                 attack({aff("goo", otherSmaller), aff("rat_base", otherSmaller)}), eatenAs("purrel_base")}},
        {.name = "purrel_labfarattack", .base = "purrel_base", .speed = 1.2, .accel = 4.8,
         .ops = {display("cat_disp"), hardTurn(), react("goo", otherSmaller, eat, false), react("rat_base", otherSmaller, eat, false),
                 evade({aff("goo", otherBigger)}), avoid({all(always), no("goo"), no("rat_base"), no("paper")}),
                 attack({aff("goo", otherSmaller), aff("rat_base", otherSmaller)}, {dist(4000)}), eatenAs("purrel_base")}},
        {.name = "frog_lab1", .base = "frog_base", .speed = 1.2, .accel = 4.8, .ops = frogOps()},
        // The shuffling scientists stand their ground: a chase at no speed.
        {.name = "scientist_old_lab1", .base = "scientist_old_shuffle", .speed = 0, .accel = 0,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), attack({aff("goo", otherSmaller)}), eatenAs("scientist_old_base")}},
        {.name = "scientist_old_lab2", .base = "scientist_old_base", .newCategory = true,
         .ops = {hardTurn(), react("goo", always, damage, false), eatenAs("scientist_old_base")}},
        {.name = "scientist_old_lab3", .base = "scientist_old_base", .speed = 1.8, .accel = 7.2,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}, {dist(0.6)}, 1.0, 4.0), eatenAs("scientist_old_base")}},
        {.name = "scientist_young_lab1", .base = "scientist_young_shuffle", .speed = 0, .accel = 0,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), attack({aff("goo", otherSmaller)}), eatenAs("scientist_young_base")}},
        {.name = "scientist_young_lab2", .base = "scientist_young_base", .newCategory = true,
         .ops = {hardTurn(), react("goo", always, damage, false), eatenAs("scientist_young_base")}},
        {.name = "scientist_young_lab3", .base = "scientist_young_base", .speed = 1.8, .accel = 7.2,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}, {dist(0.5)}, 1.0, 4.0), eatenAs("scientist_young_base")}},
    };
    return kRows;
}

}  // namespace

void addLabVariantRows(ElementEntityDefs& table) {
    // The bases named in the rows, the Egypt animals and the lab's scientists, must already be in
    // the table when this loop copies them.
    for (const CopyRow& row : rows()) addCopyRow(table, row);
}
