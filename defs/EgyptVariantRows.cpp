/*
 * Describes the Egypt creatures as copies of base prototypes and adds them to the table through
 * addCopyRow. The rows follow one pattern: an optional display name or colour, hardTurn, the
 * reactions, a flight from bigger goo, a wide avoid rule, in some rows a chase, and last the
 * eatable kind. The size conditions split the goo's role: otherBigger goes with fleeing,
 * otherSmaller with damaging, eating or chasing it. The bases that the rows copy have to be in the
 * table already, so the base rows come first.
 */
#include "defs/EgyptVariantRows.h"

#include "defs/CopyRow.h"

namespace {

using namespace copyop;

// The people the crocodile and hippo do not keep clear of.
std::vector<AffectRule> allButPeople() {
    // The list starts from everything with all(always), and each no() then takes one name out. The
    // goo is out because evade and attack deal with it by size; horses are out as well as people.
    // croc_egypt1 and hippo_egypt1 share this list. The crocodile also has eat reactions toward
    // the three sorts of people, so keeping clear of them would work against its meals. The other
    // crocodiles and hippo_egypt2 write their own lists. Returned by value, so each row gets a
    // vector of its own.
    return {all(always), no("goo"), no("egypt_peasant_base"), no("egypt_noble_base"), no("egypt_soldier_base"),
            no("horse_base")};
}

// name, base (own category); speed and acceleration of every controller that
// gives none (widths per second, per second squared); the operations in order.
const std::vector<CopyRow>& rows() {
    // Built on the first call and reused by later ones. Each acceleration is four times the speed
    // beside it, so at constant acceleration a creature gets from rest to its speed in a quarter
    // of a second: 0.6 / 2.4 = 0.25. Trailing numbers on evade, avoid or attack replace the row's
    // pair: horse_egypt1 has 0.9 but flees at 1.3 with 5.2, while hippo_egypt2 flees and chases at
    // 0.8 and keeps clear at 0.4. These are plain numbers, so changing a row's speed leaves them
    // as they were.
    static const std::vector<CopyRow> kRows = {
        {.name = "croc_egypt1", .base = "croc_base", .speed = 0.6, .accel = 2.4,
         .ops = {display("crocodile_disp"), hardTurn(), react("goo", otherSmaller, damage, true),
                 react("egypt_peasant_base", otherSmaller, eat, false), react("egypt_noble_base", otherSmaller, eat, false),
                 react("egypt_soldier_base", otherSmaller, eat, false), evade({aff("goo", otherBigger)}), avoid(allButPeople()),
                 attack({aff("goo", otherSmaller)}), newKind("crocodile")}},
        {.name = "croc_egypt2", .base = "croc_base", .speed = 0.6, .accel = 2.4,
         .ops = {display("crocodile_disp"), hardTurn(), react("goo", otherSmaller, damage, true), react("jackal_base", otherSmaller, eat, false),
                 react("cat_base", otherSmaller, eat, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("jackal_base"), no("cat_base")}),
                 attack({aff("goo", otherSmaller), aff("jackal_base", otherSmaller)}), eatenAs("crocodile")}},
        {.name = "croc_egypt3", .base = "croc_base", .speed = 0.6, .accel = 2.4,
         .ops = {display("crocodile_disp"), hardTurn(), react("goo", otherSmaller, eat, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("stoneblock1_pushable")}), attack({aff("goo", otherSmaller)}),
                 eatenAs("crocodile")}},
        {.name = "scarab_egypt1", .base = "scarab_base", .speed = 0.4, .accel = 1.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}), avoid({all(always), no("papyrus")}),
                 eatenAs("scarab_base")}},
        {.name = "mau_egypt1", .base = "cat_base", .speed = 1.2, .accel = 4.8,
         .ops = {display("mau_disp"), hardTurn(), react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("collar"), no("papyrus")}), attack({aff("goo", otherSmaller)}), newKind("mau")}},
        {.name = "mau_egypt2", .base = "cat_base", .speed = 1.2, .accel = 4.8,
         .ops = {display("mau_disp"), hardTurn(), react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}), attack({aff("goo", otherSmaller)}), eatenAs("mau")}},
        {.name = "mau_kitten_egypt1", .base = "cat_base", .speed = 1.2, .accel = 4.8,
         .ops = {display("mau_kitten_disp"), hardTurn(), react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}), attack({aff("goo", otherSmaller)}), newKind("mau_kitten")}},
        {.name = "mau_egypt3", .base = "cat_base", .speed = 1.2, .accel = 4.8,
         .ops = {display("mau_disp"), hardTurn(), react("goo", otherSmaller, damage, true), react("rat_base", otherSmaller, eat, false),
                 evade({aff("goo", otherBigger), aff("jackal_base", otherBigger)}),
                 avoid({all(always), no("goo"), no("rat_base"), no("jackal_base")}),
                 attack({aff("goo", otherSmaller), aff("rat_base", otherSmaller)}), eatenAs("mau")}},
        {.name = "jackal_egypt1", .base = "jackal_base", .speed = 1.0, .accel = 4.0,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, true), react("cat_base", otherSmaller, eat, false), react("rat_base", otherSmaller, eat, false),
                 evade({aff("goo", otherBigger), aff("croc_base", otherBigger)}), avoid({all(always), no("goo"), no("cat_base")}, {dist(0.5)}),
                 attack({aff("goo", otherSmaller), aff("cat_base", otherSmaller)}), eatenAs("jackal_base")}},
        {.name = "horse_egypt1", .base = "horse_base", .speed = 0.9, .accel = 3.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false),
                 evade({aff("goo", otherBigger), aff("hippo_base", otherBigger), aff("croc_base", otherBigger)}, {}, 1.3, 5.2),
                 avoid({all(always), no("goo")}), eatenAs("horse_base")}},
        {.name = "horse_egypt2", .base = "horse_base", .speed = 0.9, .accel = 3.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}, {}, 1.8, 7.2),
                 avoid({all(always), no("goo"), no("horse_baby_egypt1")}, {dist(0.5)}), eatenAs("horse_base")}},
        {.name = "horse_baby_egypt1", .base = "horse_base", .newCategory = true, .speed = 0.9, .accel = 3.6,
         .ops = {display("horse_baby_disp"), hardTurn(), react("goo", otherSmaller, damage, false),
                 evade({aff("goo", otherBigger)}, {}, 2.2, 8.8), avoid({all(always), no("goo")}, {dist(0.5)}),
                 newKind("horse_baby")}},
        {.name = "watusi_egypt1", .base = "cow_base", .speed = 0.6, .accel = 2.4,
         .ops = {display("watusi_disp"), colour(0.68f, 0.55f, 0.34f, 1), hardTurn(), react("goo", otherSmaller, damage, false),
                 evade({aff("goo", otherBigger), aff("hippo_base", otherBigger), aff("croc_base", otherBigger)}),
                 avoid({all(always), no("goo")}, {}, 0.4, 1.6), newKind("watusi")}},
        {.name = "watusi_egypt2", .base = "cow_base", .speed = 0.6, .accel = 2.4,
         .ops = {display("watusi_disp"), hardTurn(), react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}), eatenAs("watusi")}},
        {.name = "hippo_egypt1", .base = "hippo_base", .speed = 0.4, .accel = 1.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}), avoid(allButPeople()),
                 attack({aff("goo", otherSmaller)}, {}, 0.5, 2.0), eatenAs("hippo_base")}},
        {.name = "hippo_egypt2", .base = "hippo_base", .speed = 0.8, .accel = 3.2,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("hippo_baby1")}, {dist(0.5)}, 0.4, 1.6), attack({aff("goo", otherSmaller)}),
                 eatenAs("hippo_base")}},
        {.name = "hippo_baby1", .base = "hippo_base", .newCategory = true, .speed = 0.8, .accel = 3.2,
         .ops = {display("hippo_baby_disp"), hardTurn(), react("goo", otherSmaller, damage, true), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo")}, {}, 0.4, 1.6), newKind("hippo_baby")}},
        // The second chase, after nobles, gives way to the first by a whisker.
        {.name = "cobra_egypt1", .base = "cobra_base", .speed = 0.4, .accel = 1.6,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, true), react("egypt_noble_base", otherSmaller, eat, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("egypt_noble_base")}), attack({aff("goo", otherSmaller)}, {dist(220)}),
                 prioritised(attack({aff("egypt_noble_base", otherSmaller)}, {dist(500)}), 0.59, 0.59), eatenAs("cobra_base")}},
        {.name = "egypt_peasant_egypt1", .base = "egypt_peasant_base", .speed = 1.35, .accel = 5.4,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("collar"), no("papyrus")}), eatenAs("egypt_peasant_base")}},
        {.name = "egypt_peasant_egypt2", .base = "egypt_peasant_base", .speed = 1.35, .accel = 5.4,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false),
                 evade({aff("goo", otherBigger), aff("hippo_base", otherBigger), aff("croc_base", otherBigger)}, {}, 2.2, 8.8),
                 avoid({all(always), no("goo")}, {dist(0.5)}), eatenAs("egypt_peasant_base")}},
        {.name = "egypt_noble_egypt1", .base = "egypt_noble_base", .speed = 1.2, .accel = 4.8,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false),
                 evade({aff("goo", otherBigger), aff("hippo_base", otherBigger), aff("croc_base", otherBigger)}, {}, 2.0, 8.0),
                 avoid({all(always), no("goo")}, {dist(0.5)}), eatenAs("egypt_noble_base")}},
        {.name = "egypt_noble_egypt2", .base = "egypt_noble_base", .speed = 1.2, .accel = 4.8,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), react("staff", always, none, false), react("spear", always, none, false),
                 react("flail", always, none, false), react("crook", always, none, false), react("seti", always, none, false),
                 evade({aff("goo", otherBigger), aff("cobra_base", otherBigger)}, {dist(400)}, 2.0, 8.0),
                 avoid({all(always), no("goo"), no("cobra_base"), no("staff"), no("spear"), no("flail"), no("crook"),
                        no("seti"), no("collar")},
                       {dist(0.5)}),
                 eatenAs("egypt_noble_base")}},
        {.name = "egypt_soldier_egypt1", .base = "egypt_soldier_base", .speed = 1.2, .accel = 4.8,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false), evade({aff("goo", otherBigger)}),
                 avoid({all(always), no("goo"), no("collar"), no("papyrus")}, {dist(0.25)}), attack({aff("goo", otherSmaller)}),
                 eatenAs("egypt_soldier_base")}},
        {.name = "egypt_soldier_egypt2", .base = "egypt_soldier_base", .speed = 1.2, .accel = 4.8,
         .ops = {hardTurn(), react("goo", otherSmaller, damage, false),
                 evade({aff("goo", otherBigger), aff("hippo_base", otherBigger), aff("croc_base", otherBigger)}, {}, 2.2, 8.8),
                 avoid({all(always), no("goo")}, {dist(0.25)}), attack({aff("goo", otherSmaller)}), eatenAs("egypt_soldier_base")}},
        {.name = "rat_egypt1", .base = "rat_base", .speed = 1.2, .accel = 4.8,
         .ops = {colour(0.78f, 0.63f, 0.45f, 1), hardTurn(), react("goo", otherSmaller, damage, true),
                 evade({aff("goo", otherBigger), aff("cat_base", otherBigger)}), avoid({all(always), no("goo"), no("cat_base")}),
                 attack({aff("goo", otherSmaller)}), newKind("rat")}},
    };
    // Only horse_baby_egypt1 and hippo_baby1 set newCategory; the other rows stay in their base's
    // category. That lets horse_egypt2 and hippo_egypt2 except just the babies from their avoid
    // rules. An animal that a creature flees or chases is usually excepted from avoid too, so that
    // the controllers don't pull against each other: mau_egypt3 flees bigger jackals and chases
    // smaller rats, and has a no() for both.
    return kRows;
}

}  // namespace

// Eatable kinds join up by name: croc_egypt1 starts crocodile, and croc_egypt2 and croc_egypt3
// join it. The cat, cow and rat bases are marked not eatable, so variants start the kinds mau,
// mau_kitten, watusi and rat. Other rows join a kind named after their base, such as scarab_base,
// or start one for a baby. A misspelt kind still compiles, but the catalogue looks members up by
// exact name and gives -1 when none matches.
void addEgyptVariantRows(ElementEntityDefs& table) {
    // Rows refer to each other and to their bases only by name string, and a rule may name a row
    // further down: horse_egypt2 excepts horse_baby_egypt1, which comes after it. Renaming a row
    // or a base therefore means changing the strings in the rules as well.
    for (const CopyRow& row : rows()) addCopyRow(table, row);
}
