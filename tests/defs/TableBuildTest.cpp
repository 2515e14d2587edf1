// The whole table as the first instance() builds it over the built data set:
// its order, its categories and kinds, what copies share with their bases,
// and the lookups.
#include "DefsFixture.h"

#include "world/AffectEntity.h"
#include "world/EntityAICategories.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"
#include "world/ShapeDefs.h"
#include "world/EntityController.h"
#include "world/VisualRep.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The table in build order: the first phase (the dinosaur world's bases, the
// Egypt world's and the lab's, the future world's and space's, Rome's and
// Japan's, the static objects, the goo), every row of it registering a
// category, then the copies, seven of them with categories of their own.
const std::vector<std::string> kDinosaurBases = {
    "alamosaurus_base", "albertosaurus_base", "bambiraptor_base", "euoplocephalus_base", "corythosaurus_base",
    "maiasaura_base", "nanotyrannus_base", "triceratops_base", "struthiomimus_base", "parasaurolophus_base",
    "nothronychus_base", "styracosaurus_base", "pachyrhinosaurus_base", "oryctodromeus_base", "stegoceras_base",
    "troodon_base", "tyrannosaurus_base", "stygimoloch_base", "croc_base", "turtle_base", "possum_base", "shrew_base",
    "dragonfly_base", "ant_base", "ant_laser_base", "termite_base", "aphid_base", "butterfly1_base", "butterfly2_base",
    "grasshopper_base", "worm_base", "larva_base", "snail_base", "lava", "volcano",
};
// These 42 rows follow the 35 of the dinosaur world and so take categories 35 to 76. An entry
// added or moved here shifts the number of each row after it, and with it the fixed numbers in the
// cases below.
const std::vector<std::string> kEgyptAndLabBases = {
    "scarab_base", "cat_base", "purrel_base", "purrel_laser_base", "jackal_base", "horse_base", "cow_base",
    "hippo_base", "cobra_base", "egypt_peasant_base", "egypt_noble_base", "egypt_soldier_base", "rat_base",
    "rat_laser_base", "egypt_poor_house_1", "egypt_poor_house_2", "egypt_poor_house_3", "egypt_poor_house_eight",
    "egypt_rich_house_1", "egypt_rich_house_2", "egypt_rich_house_3", "egypt_rich_house_4", "egypt_rich_house_5",
    "egypt_rich_house_6", "egypt_rich_house_four", "frog_base", "scientist_old_base", "scientist_old_shuffle",
    "scientist_young_base", "scientist_young_shuffle", "candy_red", "candy_green", "candy_blue", "candy_brown",
    "candy_yellow", "candy_orange", "candy_purple", "candy_pink", "oscilloscope", "timemachine", "petridish",
    "stoneblock1_pushable",
};
// Rows 78-126.
const std::vector<std::string> kFutureBases = {
    "amoeba1_base", "asteroid1_base", "asteroid2_base", "bacteria1_base", "bacteria2_base", "bacteria3_base",
    "blackhole", "brain_base", "earth_base", "moon_base", "mercury_base", "venus_base", "mars_base", "jupiter_base",
    "saturn_base", "uranus_base", "neptune_base", "future_person_white_base", "future_person_greyalien_base",
    "future_person_blue_base", "future_person_green_base", "hoverguy_base", "galaxycluster_base", "galaxygroup_base",
    "galaxyspiral_base", "galaxyelliptical_base", "hoverboard", "nanobot_base", "nebula1_base", "nebula2_base",
    "pollen1_base", "pollen2_base", "laserbolt_base", "spacestation_base", "star", "redgiant", "supergiant",
    "hypergiant", "hypergiant_moving", "starcluster_base", "supercluster_base", "future_tank_base", "fabricspace",
    "ufo_base", "vacuum_base", "hovercar_base", "shuttlecraft_base", "shuttlecraft_stationary", "goo_enemy_base",
};
// Fifteen rows, categories 126 to 140. ballistabolt_base and shuriken_base take a category like
// the others but start no kind, so only 13 kinds come from here, 102 to 114.
const std::vector<std::string> kRomeAndJapanBases = {
    "roman_glad_base", "roman_soldier_base", "roman_man_base", "roman_woman_base", "lion_base", "ballista_base",
    "ballistabolt_base", "green_grape", "purple_grape", "green_olive", "purple_olive", "japanmonster_base",
    "ninja_base", "samurai_base", "shuriken_base",
};
// The copies that register a category of their own.
const std::vector<std::string> kOwnCategoryCopies = {
    "horse_baby_egypt1",  "hippo_baby1",     "scientist_old_lab2", "scientist_young_lab2",
    "laserbolt_purrel3", "laserbolt_tank1", "laserbolt_tank2"};
// These 110 rows take categories 141 to 250 and kinds 115 to 224. As each starts one kind, the two
// numbers stay 26 apart: boulder1 is category 163 and kind 137.
const std::vector<std::string> kStatics = {
    "tree_oak", "tree_maple", "tree_birch", "tree_redwood", "bone1", "bone2", "bone3", "bone4", "bone5", "egg1", "feather1",
    "feather2", "fern1", "lily1", "mushroom1", "mushroom3", "stick", "twig", "magnolia", "sheddedskin1", "rock1", "rock2",
    "boulder1", "boulder2", "pebble1", "pebble2", "leaf", "leaf_maple", "mountain1", "mountain2", "mountain3", "ring",
    "earings", "oillamp", "bracelet", "necklace", "canopicjar1", "canopicjar2", "natron", "uraeus", "seti", "papyrus",
    "linen", "collar", "deathmask", "staff", "spear", "mummy", "table", "stoneblock1", "coffin", "palmtree", "sarcophagus",
    "statue1", "statue2", "sphinx", "pyramid", "crook", "flail", "battery", "bunsen", "calliper", "chalk", "eyedropper",
    "flask", "hotplate", "microscope", "paper", "testtube1", "creditchip", "fusioncell", "futurebuilding1",
    "futurebuilding2", "raygun", "solarpanel", "galacticturtle", "writingpad", "raindrop", "sun", "galacticcore",
    "galacticdust", "amphorae", "bread", "colosseum", "romanfish", "goblet", "house_1", "house_2", "temple", "romanhouses",
    "mosaic_1", "mosaic_2", "oyster", "raisin", "romanstatue1", "romanstatue2", "japan_big_house", "japan_small_house",
    "buddha_statue_1", "buddha_statue_2", "cherry_blossom", "cherry_blossom_petal", "cherry_tree", "japanfish",
    "katana", "wakizashi", "tanto", "rice", "teapot", "shuriken",
};
// The copies, in build order.
const std::vector<std::string> kVariants = {
    "ant_dino1", "ant_dino2", "ant_explosive1", "termite_dino1", "aphid_dino1", "snail_dino1", "larva_dino1",
    "larva_egypt1", "grasshopper_dino1", "grasshopper_dino2", "locust_egypt1", "butterfly1_dino1", "butterfly2_dino1",
    "alphadon_dino1", "cimolestes_dino1", "cimolestes_dino2", "dragonfly_dino1", "agomphus_dino1", "agomphus_dino2",
    "worm_dino1", "bambiraptor_dino1", "bambiraptor_dino2", "troodon_dino1", "stegoceras_dino1", "stegoceras_dino2",
    "stygimoloch_dino1", "stygimoloch_dino2", "oryctodromeus_dino1", "nanotyrannus_dino1", "nothronychus_dino1",
    "nothronychus_dino2", "styracosaurus_dino1", "styracosaurus_dino2", "pachyrhinosaurus_dino1", "alamosaurus_dino1",
    "triceratops_dino1", "euoplocephalus_dino1", "albertosaurus_dino1", "maiasaura_dino1", "maiasaura_dino2",
    "maiasaura_dino3", "corythosaurus_dino1", "parasaurolophus_dino1", "tyrannosaurus_dino1", "tyrannosaurus_dino2",
    "struthiomimus_dino1", "struthiomimus_dino2", "struthiomimus_dino3", "deinosuchus_dino1", "deinosuchus_dino2",
    "croc_egypt1", "croc_egypt2", "croc_egypt3", "scarab_egypt1", "mau_egypt1", "mau_egypt2", "mau_kitten_egypt1",
    "mau_egypt3", "jackal_egypt1", "horse_egypt1", "horse_egypt2", "horse_baby_egypt1", "watusi_egypt1",
    "watusi_egypt2", "hippo_egypt1", "hippo_egypt2", "hippo_baby1", "cobra_egypt1", "egypt_peasant_egypt1",
    "egypt_peasant_egypt2", "egypt_noble_egypt1", "egypt_noble_egypt2", "egypt_soldier_egypt1",
    "egypt_soldier_egypt2", "rat_egypt1", "rat_lab1", "rat_lab2", "purrel_lab1", "purrel_labfarattack", "frog_lab1",
    "scientist_old_lab1", "scientist_old_lab2", "scientist_old_lab3", "scientist_young_lab1", "scientist_young_lab2",
    "scientist_young_lab3",
    // The future world's and space's, rows 339-403.
    "bacteria1_future1", "bacteria2_future1", "bacteria3_future1", "nanobot_future1", "pollen1_future1",
    "pollen2_future1", "amoeba1_future1", "ant_future1", "laserbolt_ant1", "rat_future1", "laserbolt_rat1",
    "rat_future2", "laserbolt_rat2", "purrel_future1", "laserbolt_purrel1", "purrel_future2", "laserbolt_purrel2",
    "purrel_future3", "laserbolt_purrel3", "brain_watch1", "brain_future1", "vacuum_future1", "vacuum_future2",
    "future_person_white_1", "future_person_greyalien_1", "future_person_blue_1", "future_person_green_1",
    "hovercar_float1", "hovercar_stationary1", "hovercar_future1", "hoverguy_future1", "future_tank_1",
    "laserbolt_tank1", "future_tank_2", "laserbolt_tank2", "asteroid1_future1", "asteroid2_future1",
    "asteroid1_future2", "asteroid2_future2", "asteroid1_future3", "asteroid2_future3", "spacestation_future1",
    "ufo_future1", "laserbolt_ufo1", "earth_future1", "earth_future2", "moon_future1", "mercury_future1",
    "venus_future1", "mars_future1", "jupiter_future1", "saturn_future1", "uranus_future1", "neptune_future1",
    "nebula1_future1", "nebula2_future1", "starcluster_future1", "galaxyspiral_future1", "galaxyelliptical_future1",
    "supercluster_future1", "galaxycluster_future1", "galaxygroup_future1", "shuttlecraft_fight1",
    "laserbolt_shuttle1", "goo_enemy_future1",
    "roman_glad_rome1", "roman_glad_rome2", "roman_soldier_rome1", "roman_man_rome1",
    "roman_woman_rome1", "lion_rome1", "lion_rome2", "ballista_rome1", "ballista_rome2", "ballista_rome3",
    "ballistabolt1", "rat_rome1", "japanmonster_japan1", "japanmonster_japan2", "ninja_japan1", "ninja_japan2",
    "shuriken_throw1", "samurai_japan1", "samurai_japan2", "mouse_japan1",
};

// Rows 1-252.
std::vector<std::string> firstPhase() {
    // The order of the appends matters, since a row's position here is also its category. 35 + 42
    // + 49 + 15 + 110 rows and the goo make 252, which leaves the goo at position 251.
    std::vector<std::string> rows = kDinosaurBases;
    rows.insert(rows.end(), kEgyptAndLabBases.begin(), kEgyptAndLabBases.end());
    rows.insert(rows.end(), kFutureBases.begin(), kFutureBases.end());
    rows.insert(rows.end(), kRomeAndJapanBases.begin(), kRomeAndJapanBases.end());
    rows.insert(rows.end(), kStatics.begin(), kStatics.end());
    rows.push_back("goo");
    return rows;
}

// All 423 rows, row r at r - 1.
std::vector<std::string> buildOrder() {
    // The copies follow the complete first phase because a copy is made from a base already in the
    // table. The first of them, ant_dino1, is row 253 at index 252.
    std::vector<std::string> rows = firstPhase();
    rows.insert(rows.end(), kVariants.begin(), kVariants.end());
    return rows;
}

// A row's position in this list is its category number. For the copies that is not their place in
// buildOrder(): horse_baby_egypt1 is row 314 there but category 252, because the copies before it
// register nothing.
std::vector<std::string> registeringRows() {
    std::vector<std::string> rows = firstPhase();
    rows.insert(rows.end(), kOwnCategoryCopies.begin(), kOwnCategoryCopies.end());
    return rows;
}

// The kind a copy counts as, or starts ("" for the rows that join none).
struct KindCase {
    // The row must exist in the table, since the result of its lookup is used without a null
    // check.
    const char* row;
    // The name the kind was registered under, which need not be a row's name: "mau" and
    // "future_person" are kinds but not rows.
    const char* kind;
};

using BuildTest = BuiltTable;

// The expected names come from the lists above and the built ones from the table. Both go into
// sets, so the comparison does not depend on the order in which getDefs() yields them; the order
// is left to the registration tests.
TEST_F(BuildTest, HoldsEveryRowOnceAndNothingElse) {
    const std::vector<std::string> rows = buildOrder();
    ASSERT_EQ(firstPhase().size(), 252u);
    ASSERT_EQ(rows.size(), 423u);
    const std::set<std::string> expected(rows.begin(), rows.end());
    // A name listed twice would vanish in the set without a trace, so the size is checked before
    // the set is trusted as the expectation.
    ASSERT_EQ(expected.size(), 423u) << "the names are distinct";
    std::set<std::string> built;
    for (const auto& [name, prototype] : table()->getDefs()) {
        built.insert(name);
        EXPECT_EQ(prototype->getName(), name) << "a prototype is registered under its own name";
    }
    // Equality of the sets fails for a row left out as well as for one too many; the count alone
    // would miss one swapped for another.
    EXPECT_EQ(built, expected);
    EXPECT_EQ(table()->getNumDefs(), 423);
    // Every name resolves: a copy left out for want of its base shows here.
    for (const std::string& name : rows) EXPECT_NE(table()->getDef(name), nullptr) << name;
}

// The build order as the registrations show it: the categories (every row
// of the first phase and seven copies), the kinds started and the kinds
// joined each come in the order of the rows that register them.
TEST_F(BuildTest, RegistersInBuildOrder) {
    // The table itself shows no order, so it is read from the two registration lists: getAddDefs()
    // holds the rows that start a kind, getSetDefs() those that join one.
    const std::vector<std::string> rows = buildOrder();
    EatenEntityDefs* kinds = EatenEntityDefs::instance();
    for (const auto* registrations : {&kinds->getAddDefs(), &kinds->getSetDefs()}) {
        std::vector<std::string> registered, inOrder;
        std::set<std::string> names;
        for (const NameEntityDef& r : *registrations) {
            // A registration carries two names: its own is the kind's, its prototype's is the
            // row's. The row's is taken here, since for deinosuchus_dino1 the other would read
            // "deinosuchus" and match no row.
            registered.push_back(r.def->getName());
            names.insert(r.def->getName());
        }
        // Picks the registered rows out of the full build order, which gives the sequence the
        // registrations should have.
        for (const std::string& name : rows)
            if (names.count(name)) inOrder.push_back(name);
        // A row registered twice in one list would stand twice on the left and once on the right,
        // and a prototype that is not a row would be absent on the right, so both fail here too.
        EXPECT_EQ(registered, inOrder);
    }
    // A row registers at most once, starting or joining a kind.
    std::set<std::string> once;
    for (const auto* registrations : {&kinds->getAddDefs(), &kinds->getSetDefs()})
        for (const NameEntityDef& r : *registrations) EXPECT_TRUE(once.insert(r.def->getName()).second) << r.def->getName();
    // 240 starting rows and 157 joining rows make 397, and 423 - 397 = 26.
    EXPECT_EQ(once.size(), 397u) << "all but the 26 rows of no kind";
}

TEST_F(BuildTest, IsBuiltOnceByTheFirstInstance) {
    // The pointer alone would not show a rebuild within the same object, so the numbers of
    // categories and kinds are checked after the second call: a repeated build would register
    // again.
    ElementEntityDefs* first = ElementEntityDefs::instance();
    EXPECT_EQ(ElementEntityDefs::instance(), first);
    EXPECT_EQ(EntityAICategories::instance()->getNumCategories(), 259) << "a second instance() builds nothing";
    EXPECT_EQ(EatenEntityDefs::instance()->eatenEntityDefs.size(), 240u);
    // The table is also the current prototype source, so code that goes through that interface
    // reaches the same prototypes.
    EXPECT_EQ(PrototypeSource::current(), first);
}

// Category numbers are handed out in the order of registration, starting at 0, so the position in
// registeringRows() predicts each one.
TEST_F(BuildTest, RegistersTheCategoriesInBuildOrder) {
    const std::vector<std::string> rows = registeringRows();
    EntityAICategories* categories = EntityAICategories::instance();
    // Asserted first, so that an additional category of no listed row is noticed; the loop below
    // would pass over it.
    ASSERT_EQ(categories->getNumCategories(), int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Checks both directions: the registry finds the number by name, and the prototype carries
        // the same number.
        EXPECT_EQ(categories->getCategoryFromName(rows[i]), int(i)) << rows[i];
        EXPECT_EQ(def(rows[i])->getAICategory(), int(i)) << rows[i];
    }
    ASSERT_EQ(rows.size(), 259u);
    // Row r of the first phase has category r - 1.
    const std::vector<std::string> first = firstPhase();
    // The same numbers counted as rows: croc_base is row 19 and has category 18.
    for (size_t r = 1; r <= first.size(); ++r) EXPECT_EQ(def(first[r - 1])->getAICategory(), int(r - 1)) << first[r - 1];
    // The checks above take their numbers from the lists, so a list and the table could change
    // together unnoticed. These are written out as numbers, mostly at the borders of the groups:
    // 35, 35 + 42 = 77, 77 + 49 = 126, 126 + 15 = 141, and 252 for the first copy.
    const struct {
        const char* row;
        int category;
    } cases[] = {
        {"alamosaurus_base", 0},     {"croc_base", 18},          {"volcano", 34},
        {"scarab_base", 35},         {"frog_base", 60},          {"stoneblock1_pushable", 76},
        // The future world's and space's bases, between the lab's and Rome's.
        {"amoeba1_base", 77},        {"blackhole", 83},          {"future_person_white_base", 94},
        {"future_person_green_base", 97}, {"hoverguy_base", 98}, {"laserbolt_base", 109},
        {"hypergiant_moving", 115},  {"shuttlecraft_stationary", 124}, {"goo_enemy_base", 125},
        {"roman_glad_base", 126},    {"purple_olive", 136},      {"japanmonster_base", 137},
        {"shuriken_base", 140},      {"tree_oak", 141},          {"shuriken", 250},
        {"goo", 251},                {"horse_baby_egypt1", 252}, {"scientist_young_lab2", 255},
        // The seven copies of their own category come last.
        {"laserbolt_purrel3", 256},  {"laserbolt_tank1", 257},   {"laserbolt_tank2", 258},
    };
    for (const auto& c : cases) EXPECT_EQ(def(c.row)->getAICategory(), c.category) << c.row;
}

// A copy without a category of its own answers to each rule that names its base. Names do not have
// to agree: alphadon_dino1 has the category of possum_base, 20, and mouse_japan1 that of rat_base.
TEST_F(BuildTest, CopiesKeepTheirBasesCategory) {
    const struct {
        const char* copy;
        const char* base;
    } cases[] = {
        {"ant_dino1", "ant_base"},         {"ant_explosive1", "ant_base"},       {"larva_egypt1", "larva_base"},
        {"locust_egypt1", "grasshopper_base"}, {"alphadon_dino1", "possum_base"}, {"cimolestes_dino2", "shrew_base"},
        {"agomphus_dino1", "turtle_base"}, {"deinosuchus_dino2", "croc_base"},
        {"croc_egypt3", "croc_base"},      {"mau_kitten_egypt1", "cat_base"},    {"horse_egypt2", "horse_base"},
        {"watusi_egypt1", "cow_base"},     {"hippo_egypt2", "hippo_base"},       {"rat_egypt1", "rat_base"},
        {"rat_lab2", "rat_base"},          {"purrel_labfarattack", "purrel_base"}, {"frog_lab1", "frog_base"},
        {"scientist_old_lab1", "scientist_old_shuffle"}, {"scientist_old_lab3", "scientist_old_base"},
        {"scientist_young_lab1", "scientist_young_shuffle"},
        {"roman_glad_rome2", "roman_glad_base"}, {"lion_rome1", "lion_base"}, {"ballista_rome3", "ballista_base"},
        {"ballistabolt1", "ballistabolt_base"}, {"rat_rome1", "rat_base"},      {"japanmonster_japan2", "japanmonster_base"},
        {"ninja_japan2", "ninja_base"},      {"shuriken_throw1", "shuriken_base"}, {"samurai_japan1", "samurai_base"},
        {"mouse_japan1", "rat_base"},
        {"bacteria2_future1", "bacteria2_base"}, {"ant_future1", "ant_laser_base"}, {"rat_future2", "rat_laser_base"},
        {"purrel_future3", "purrel_laser_base"}, {"laserbolt_ant1", "laserbolt_base"},
        {"laserbolt_shuttle1", "laserbolt_base"}, {"future_person_green_1", "future_person_green_base"},
        {"hovercar_stationary1", "hovercar_base"}, {"earth_future2", "earth_base"},
        {"galaxygroup_future1", "galaxygroup_base"}, {"goo_enemy_future1", "goo_enemy_base"},
    };
    for (const auto& c : cases) EXPECT_EQ(def(c.copy)->getAICategory(), def(c.base)->getAICategory()) << c.copy;
    // Equal to the size of the first phase: bases, static objects and the goo hold 0 to 251, the
    // seven copies 252 to 258.
    const int firstOwnCopy = 252;
    for (const std::string& name : kVariants) {
        const bool own =
            std::find(kOwnCategoryCopies.begin(), kOwnCategoryCopies.end(), name) != kOwnCategoryCopies.end();
        // The upper limit of 141 is tighter than the first phase: the static objects begin there
        // and the goo comes after them, and no copy is made from either. A copy with a category of
        // its own must lie between 252 and 258 instead.
        EXPECT_GE(def(name)->getAICategory(), own ? firstOwnCopy : 0) << name;
        EXPECT_LT(def(name)->getAICategory(), own ? 259 : 141) << name << ": a copy of a base, or its own";
    }
}

// Rules are written with names but matched by number, which is why one rule for ant_base covers
// its copies without listing them.
TEST_F(BuildTest, ARuleNamingABaseMatchesItsCopies) {
    ElementEntity eater;
    eater.addEntityReaction("ant_base", Condition::always, EntityReactions::eat, false);
    // Turns the name in the rule into its category number. Before this call the rule has no valid
    // category, so the step has to come after the rule is added and before the first reaction is
    // asked for.
    eater.setAICategoriesFromStrings();
    for (const char* ant : {"ant_base", "ant_dino1", "ant_dino2", "ant_explosive1"})
        EXPECT_EQ(eater.getReactionEffect(def(ant)->cloneEntity().get()), 2) << ant;
    // ant_laser_base registered a category of its own, 24 beside ant_base's 23, and ant_future1 is
    // a copy of it. The rule does not match either, so the result is the plain collision, 1, and
    // not 2.
    for (const char* laserAnt : {"ant_laser_base", "ant_future1"})
        EXPECT_EQ(eater.getReactionEffect(def(laserAnt)->cloneEntity().get()), 1)
            << laserAnt << ": the laser ant is a category of its own";
}

// With the whole table built, every category a reaction rule or a
// controller's affect rule names is some row's: the goo's rules toward the
// laser bolts and the sun's toward the asteroids among them.
TEST_F(BuildTest, EveryCategoryARuleNamesResolves) {
    EntityAICategories* categories = EntityAICategories::instance();
    // Counts the names that were checked. Without it the test would also pass if the loops found
    // no named rule at all.
    int named = 0;
    for (const auto& [name, e] : table()->getDefs()) {
        for (const auto& r : e->getEntityReactions()->getReactions()) {
            // A rule for all entities names no category, so there is nothing to resolve.
            if (r->allEntities) continue;
            ++named;
            // A name that no row registered leaves -1 here. Such a rule would match nothing and
            // give no error in play, so a misspelt name shows up only through a check like this
            // one.
            EXPECT_GE(r->category, 0) << name << " reacts to " << r->categoryName;
            EXPECT_EQ(r->category, categories->getCategoryFromName(r->categoryName)) << name;
        }
        for (int i = 0; i < e->getNumControllers(); ++i)
            for (const auto& a : e->getController(i)->getAffectRules()) {
                if (a->all) continue;
                ++named;
                // The affect rules of the controllers hold names and numbers of their own beside
                // the reaction rules, so they have to be resolved and checked separately.
                EXPECT_GE(a->category, 0) << name << " controller " << i << " names " << a->categoryName;
                EXPECT_EQ(a->category, categories->getCategoryFromName(a->categoryName)) << name;
            }
    }
    EXPECT_GT(named, 0);
    // The bolts are named by the goo's rules although three of them are copies. They can be told
    // apart only because those copies register their own category; otherwise each would count as
    // laserbolt_base.
    for (const char* bolt : {"laserbolt_base", "laserbolt_tank1", "laserbolt_tank2", "laserbolt_purrel3"})
        EXPECT_EQ(categories->getCategoryFromName(bolt), def(bolt)->getAICategory()) << bolt;
    // A category has the name of the row that registered it, so the name in a rule also finds the
    // prototype to compare with.
    for (const auto& r : def("sun")->getEntityReactions()->getReactions())
        EXPECT_EQ(r->category, def(r->categoryName)->getAICategory()) << r->categoryName;
}

TEST_F(BuildTest, CatalogueCopiesKeepTheirRulesUnresolved) {
    // The catalogue copies its kinds before the categories are resolved.
    const int lava = EatenEntityDefs::instance()->getIndexFromName("lava");
    ASSERT_GE(lava, 0);
    std::shared_ptr<ElementEntity> copy = EatenEntityDefs::instance()->getDef(lava)->getDef();
    // The catalogue holds an object of its own, not the table's prototype. What is set on the
    // prototype later does not reach it.
    ASSERT_NE(copy, def("lava"));
    ASSERT_EQ(copy->getEntityReactions()->getReactions().size(), 5u);
    // Its rules still hold -1, the mark of an unresolved category, so this copy must not be used
    // to work out reactions by category unless its names are resolved first.
    for (const auto& r : copy->getEntityReactions()->getReactions()) EXPECT_EQ(r->category, -1) << r->categoryName;
    for (const auto& r : def("lava")->getEntityReactions()->getReactions())
        if (!r->allEntities) {
            EXPECT_GE(r->category, 0) << r->categoryName;
        }
    // The kind's number, unlike the categories, is set on the copy too.
    EXPECT_EQ(copy->getEatenEntityIndex(), lava);
}

// Kinds are numbered from 0 in the order they are started. Rows that start none leave no gap: the
// dinosaur world's 35 bases give 30 kinds, as the croc, turtle, possum, shrew and grasshopper
// bases start none.
TEST_F(BuildTest, NumbersTheKindsInRegistrationOrder) {
    EatenEntityDefs* kinds = EatenEntityDefs::instance();
    ASSERT_EQ(kinds->eatenEntityDefs.size(), 240u);
    EXPECT_EQ(kinds->getIndexFromName("alamosaurus_base"), 0);
    EXPECT_EQ(kinds->getIndexFromName("volcano"), 29) << "after the 30 bases with a kind";
    // The Egypt world's kinds, then the lab's, in each row list's order.
    const char* const egyptAndLab[] = {
        "scarab_base", "purrel_base", "purrel_laser_base", "jackal_base", "horse_base", "hippo_base", "cobra_base",
        "egypt_peasant_base", "egypt_noble_base", "egypt_soldier_base", "rat_laser_base", "egypt_poor_house",
        "egypt_poor_house_eight", "egypt_rich_house", "egypt_rich_house_four", "frog_base", "scientist_old_base",
        "scientist_young_base", "candy_red", "candy_green", "candy_blue", "candy_brown", "candy_yellow",
        "candy_orange", "candy_purple", "candy_pink", "oscilloscope", "timemachine", "petridish"};
    // 42 rows give 29 kinds, 30 to 58: five rows have no kind, the three poor houses share one,
    // the six rich houses share one, and the pushable block joins another. That is 42 - 5 - 2 - 5
    // - 1 = 29.
    for (int i = 0; i < int(std::size(egyptAndLab)); ++i)
        EXPECT_EQ(kinds->getIndexFromName(egyptAndLab[i]), 30 + i) << egyptAndLab[i];
    // The future world's and space's: the four people one kind, the bolt
    // none, the moving hypergiant and the parked shuttlecraft joining.
    const char* const future[] = {
        "amoeba1_base", "asteroid1_base", "asteroid2_base", "bacteria1_base", "bacteria2_base", "bacteria3_base",
        "blackhole", "brain_base", "earth_base", "moon_base", "mercury_base", "venus_base", "mars_base", "jupiter_base",
        "saturn_base", "uranus_base", "neptune_base", "future_person", "hoverguy_base", "galaxycluster_base",
        "galaxygroup_base", "galaxyspiral_base", "galaxyelliptical_base", "hoverboard", "nanobot_base",
        "nebula1_base", "nebula2_base", "pollen1_base", "pollen2_base", "spacestation_base", "star", "redgiant",
        "supergiant", "hypergiant", "starcluster_base", "supercluster_base", "future_tank_base", "fabricspace",
        "ufo_base", "vacuum_base", "hovercar_base", "shuttlecraft_base", "goo_enemy_base"};
    // 49 rows give 43 kinds, 59 to 101: three fewer for the four people who share one, and one
    // fewer each for the bolt, the moving hypergiant and the parked shuttlecraft.
    for (int i = 0; i < int(std::size(future)); ++i) EXPECT_EQ(kinds->getIndexFromName(future[i]), 59 + i) << future[i];
    // Written out as a fixed point within the run: 17 kinds precede the people here, and 59 + 17 =
    // 76.
    EXPECT_EQ(kinds->getIndexFromName("future_person"), 76);
    // Rome's, then Japan's; neither projectile starts one.
    const char* const romeAndJapan[] = {
        "roman_glad_base", "roman_soldier_base", "roman_man_base", "roman_woman_base", "lion_base", "ballista_base",
        "green_grape", "purple_grape", "green_olive", "purple_olive", "japanmonster_base", "ninja_base",
        "samurai_base"};
    // 102 is 59 + 43, and the 13 names run to 114, so the static objects start at 115.
    for (int i = 0; i < int(std::size(romeAndJapan)); ++i)
        EXPECT_EQ(kinds->getIndexFromName(romeAndJapan[i]), 102 + i) << romeAndJapan[i];
    EXPECT_EQ(kinds->getIndexFromName("tree_oak"), 115);
    EXPECT_EQ(kinds->getIndexFromName("shuriken"), 224);
    // The copies that start kinds follow the static objects directly, since the goo between them
    // has none. The first six take 225 to 230.
    EXPECT_EQ(kinds->getIndexFromName("grasshopper"), 225);
    EXPECT_EQ(kinds->getIndexFromName("deinosuchus"), 230);
    const char* const copiesKinds[] = {"crocodile", "mau",    "mau_kitten", "horse_baby", "watusi",
                                       "hippo_baby", "rat", "labrat",     "mouse"};
    // These nine take 231 to 239 and complete the 240. The names are those of the kinds:
    // "crocodile" was started by croc_egypt1.
    for (int i = 0; i < int(std::size(copiesKinds)); ++i)
        EXPECT_EQ(kinds->getIndexFromName(copiesKinds[i]), 231 + i) << copiesKinds[i];
    EXPECT_EQ(kinds->getDef(239)->getName(), "mouse");
    // A number out of range on either side gives null, so -1, the number of a row without a kind,
    // may be passed but the result must be checked.
    EXPECT_EQ(kinds->getDef(240), nullptr);
    EXPECT_EQ(kinds->getDef(-1), nullptr);
    // An unknown name gives -1. For a row that joins a kind this says only that no kind bears its
    // name; the row itself still has the number of the kind it joined.
    EXPECT_EQ(kinds->getIndexFromName("goo"), -1);
    EXPECT_EQ(kinds->getIndexFromName("stoneblock1_pushable"), -1) << "it joins the static block's kind";
    EXPECT_EQ(kinds->getIndexFromName("ballistabolt_base"), -1);
    EXPECT_EQ(kinds->getIndexFromName("shuriken_base"), -1);
    // No kind is named after a future person's base, a joining row or a bolt.
    for (const char* name : {"future_person_white_base", "future_person_greyalien_base", "future_person_blue_base",
                             "future_person_green_base", "hypergiant_moving", "shuttlecraft_stationary"})
        EXPECT_EQ(kinds->getIndexFromName(name), -1) << name;
    // rfind with position 0 returns 0 only when the name begins with the prefix, so this tests for
    // a prefix without searching the whole name.
    for (const auto& kind : kinds->eatenEntityDefs)
        EXPECT_NE(kind->getName().rfind("laserbolt", 0), 0u) << kind->getName() << ": a bolt is no kind";
    // Each starting registration gave one kind, hence 240 again. The 157 joining ones are 13 rows
    // of the first phase (7 houses, 3 people, the pushable block, the moving hypergiant and the
    // parked shuttlecraft) and 144 copies.
    EXPECT_EQ(kinds->getAddDefs().size(), 240u);
    EXPECT_EQ(kinds->getSetDefs().size(), 157u);
}

// Kind and category are separate: the kind says what a row counts as when eaten, the category
// which rules match it. rat_rome1 and mouse_japan1 share the category of rat_base but count as
// "rat" and "mouse".
TEST_F(BuildTest, EveryRowCountsAsItsKind) {
    const KindCase cases[] = {
        // Kinds started under another name than the row's.
        {"grasshopper_dino1", "grasshopper"},
        {"locust_egypt1", "locust"},
        {"agomphus_dino1", "agomphus"},
        {"deinosuchus_dino1", "deinosuchus"},
        // Copies starting kinds of their own name.
        {"alphadon_dino1", "alphadon_dino1"},
        {"cimolestes_dino1", "cimolestes_dino1"},
        // Members, a later row's kind among them.
        {"cimolestes_dino2", "cimolestes_dino1"},
        {"grasshopper_dino2", "grasshopper"},
        {"agomphus_dino2", "agomphus"},
        {"deinosuchus_dino2", "deinosuchus"},
        {"ant_dino1", "ant_base"},
        {"ant_dino2", "ant_base"},
        {"ant_explosive1", "ant_base"},
        {"larva_egypt1", "larva_base"},
        {"struthiomimus_dino3", "struthiomimus_base"},
        // Bases and static objects are kinds of their own.
        {"alamosaurus_base", "alamosaurus_base"},
        {"butterfly1_base", "butterfly1_base"},
        {"butterfly2_base", "butterfly2_base"},
        {"lava", "lava"},
        {"stick", "stick"},
        {"twig", "twig"},
        {"boulder1", "boulder1"},
        // Egypt and the lab: kinds started by copies, under other names.
        {"croc_egypt1", "crocodile"},
        {"croc_egypt3", "crocodile"},
        {"mau_egypt1", "mau"},
        {"mau_egypt3", "mau"},
        {"mau_kitten_egypt1", "mau_kitten"},
        {"horse_baby_egypt1", "horse_baby"},
        {"watusi_egypt2", "watusi"},
        {"hippo_baby1", "hippo_baby"},
        {"rat_egypt1", "rat"},
        {"rat_lab1", "labrat"},
        {"rat_lab2", "labrat"},
        // Copies counted as the kind their base started.
        {"scarab_egypt1", "scarab_base"},
        {"jackal_egypt1", "jackal_base"},
        {"horse_egypt2", "horse_base"},
        {"cobra_egypt1", "cobra_base"},
        {"egypt_noble_egypt2", "egypt_noble_base"},
        {"purrel_labfarattack", "purrel_base"},
        {"frog_lab1", "frog_base"},
        // The shuffling scientists' copies count as the walking ones.
        {"scientist_old_lab1", "scientist_old_base"},
        {"scientist_old_lab2", "scientist_old_base"},
        {"scientist_young_lab1", "scientist_young_base"},
        {"scientist_young_lab3", "scientist_young_base"},
        // Houses sharing a kind, the pushable block the static block's.
        {"egypt_poor_house_3", "egypt_poor_house"},
        {"egypt_rich_house_6", "egypt_rich_house"},
        {"egypt_rich_house_four", "egypt_rich_house_four"},
        {"stoneblock1_pushable", "stoneblock1"},
        {"candy_pink", "candy_pink"},
        // Rome and Japan: copies count as their bases' kinds, the rat and
        // the mouse (copies of the Egypt rat) as kinds of copies.
        {"roman_glad_rome2", "roman_glad_base"},
        {"roman_woman_rome1", "roman_woman_base"},
        {"lion_rome2", "lion_base"},
        {"ballista_rome3", "ballista_base"},
        {"rat_rome1", "rat"},
        {"purple_olive", "purple_olive"},
        {"japanmonster_japan2", "japanmonster_base"},
        {"ninja_japan2", "ninja_base"},
        {"samurai_japan2", "samurai_base"},
        {"mouse_japan1", "mouse"},
        // The future world and space: the four people and their four
        // playable copies one kind; the moving hypergiant a hypergiant, the
        // parked shuttlecraft a shuttlecraft; copies their bases' kinds.
        {"future_person_white_base", "future_person"},
        {"future_person_greyalien_base", "future_person"},
        {"future_person_blue_base", "future_person"},
        {"future_person_green_base", "future_person"},
        {"future_person_white_1", "future_person"},
        {"future_person_greyalien_1", "future_person"},
        {"future_person_blue_1", "future_person"},
        {"future_person_green_1", "future_person"},
        {"hypergiant_moving", "hypergiant"},
        {"shuttlecraft_stationary", "shuttlecraft_base"},
        {"shuttlecraft_fight1", "shuttlecraft_base"},
        {"goo_enemy_base", "goo_enemy_base"},
        {"goo_enemy_future1", "goo_enemy_base"},
        {"ant_future1", "ant_laser_base"},
        {"rat_future2", "rat_laser_base"},
        {"purrel_future3", "purrel_laser_base"},
        {"brain_watch1", "brain_base"},
        {"hovercar_stationary1", "hovercar_base"},
        {"earth_future2", "earth_base"},
        {"galaxygroup_future1", "galaxygroup_base"},
        {"asteroid2_future3", "asteroid2_base"},
        // No kind.
        {"laserbolt_base", ""},
        {"laserbolt_tank2", ""},
        {"laserbolt_shuttle1", ""},
        {"ballistabolt_base", ""},
        {"ballistabolt1", ""},
        {"shuriken_base", ""},
        {"shuriken_throw1", ""},
        {"cat_base", ""},
        {"cow_base", ""},
        {"rat_base", ""},
        {"scientist_old_shuffle", ""},
        {"scientist_young_shuffle", ""},
        {"goo", ""},
        {"croc_base", ""},
        {"turtle_base", ""},
        {"possum_base", ""},
        {"shrew_base", ""},
        {"grasshopper_base", ""},
    };
    EatenEntityDefs* kinds = EatenEntityDefs::instance();
    for (const KindCase& c : cases) {
        // Read from the prototype, which got its number after the whole table had been registered.
        // stoneblock1_pushable needs that: it is row 77 and joins the kind of stoneblock1, which
        // is row 191.
        const int index = def(c.row)->getEatenEntityIndex();
        // True for an empty kind name; such a row must carry -1, and there is no kind to look up.
        if (!*c.kind) {
            EXPECT_EQ(index, -1) << c.row;
            continue;
        }
        // Has to be an ASSERT: getDef() returns null for a negative number, and the next statement
        // would call through it.
        ASSERT_GE(index, 0) << c.row;
        EXPECT_EQ(kinds->getDef(index)->getName(), c.kind) << c.row;
    }
    // Of these 26 rows, 14 belong to the first phase and 12 are projectile copies: ten laser
    // bolts, ballistabolt1 and shuriken_throw1.
    const std::set<std::string> noKind = {"goo",      "croc_base", "turtle_base",           "possum_base",
                                          "shrew_base", "grasshopper_base", "cat_base", "cow_base", "rat_base",
                                          "scientist_old_shuffle", "scientist_young_shuffle", "ballistabolt_base",
                                          "ballistabolt1", "shuriken_base", "shuriken_throw1", "laserbolt_base",
                                          "laserbolt_ant1", "laserbolt_rat1", "laserbolt_rat2", "laserbolt_purrel1",
                                          "laserbolt_purrel2", "laserbolt_purrel3", "laserbolt_tank1",
                                          "laserbolt_tank2", "laserbolt_ufo1", "laserbolt_shuttle1"};
    ASSERT_EQ(noKind.size(), 26u);
    // This direction finds a row that has lost its kind. The opposite slip, a listed row that
    // gains one, shows in RegistersInBuildOrder, where the count of registered rows would rise
    // above 397.
    for (const auto& [name, prototype] : table()->getDefs())
        if (prototype->getEatenEntityIndex() < 0) {
            EXPECT_TRUE(noKind.count(name)) << name << " has no kind";
        }
    // Entities in play are clones, so the number has to travel with them for an eaten one to be
    // counted; 0 is a valid kind, and only negative numbers mean none.
    EXPECT_EQ(def("alamosaurus_base")->cloneEntity()->getEatenEntityIndex(), 0) << "a clone carries the kind";
}

TEST_F(BuildTest, CopiesShareTheirBasesGeometry) {
    const struct {
        const char* copy;
        const char* base;
    } cases[] = {{"ant_dino1", "ant_base"}, {"triceratops_dino1", "triceratops_base"},
                 {"deinosuchus_dino1", "croc_base"}, {"locust_egypt1", "grasshopper_base"},
                 {"croc_egypt2", "croc_base"},       {"horse_baby_egypt1", "horse_base"},
                 {"scientist_old_lab1", "scientist_old_shuffle"}, {"rat_lab1", "rat_base"},
                 {"laserbolt_tank1", "laserbolt_base"}, {"future_person_blue_1", "future_person_blue_base"},
                 {"saturn_future1", "saturn_base"},  {"goo_enemy_future1", "goo_enemy_base"},
                 {"hovercar_float1", "hovercar_base"}};
    // Taking a base's geometry must bring over everything that depends on it, so size, coverage
    // and shadow are compared along with the shapes.
    for (const auto& c : cases) {
        std::shared_ptr<ElementEntity> copy = def(c.copy), base = def(c.base);
        // Compares the pointers, not the contents. As the list is shared, a change made to it
        // through one copy would alter the base and its other copies as well.
        EXPECT_EQ(copy->getShapeDefs(), base->getShapeDefs()) << c.copy << ": the very same list";
        // Equal lists would also be equal if they were empty, so this makes sure there is
        // something to share.
        EXPECT_FALSE(base->getShapeDefs()->getShapes().empty()) << c.base << " has shapes from the file";
        EXPECT_EQ(copy->getNaturalWidth(), base->getNaturalWidth()) << c.copy;
        EXPECT_EQ(copy->getNaturalHeight(), base->getNaturalHeight()) << c.copy;
        EXPECT_EQ(copy->getAreaCoverage(), base->getAreaCoverage()) << c.copy;
        EXPECT_EQ(copy->getShadowType(), base->getShadowType()) << c.copy;
        // The flag tells copies from bases: DeadlyCopiesEatASmallerGooTheyWouldDamage in the rows'
        // tests relies on it to pick the copies out of the table.
        EXPECT_TRUE(copy->getUseOthersInterVars()) << c.copy;
        EXPECT_FALSE(base->getUseOthersInterVars()) << c.base;
    }
}

// A lookup compares whole names with their case and spaces and returns null when none fits, so
// callers have to spell a row exactly and check the result where the name may be unknown.
TEST_F(BuildTest, FindsOnlyTheExactName) {
    EXPECT_NE(table()->getDef("goo"), nullptr);
    EXPECT_EQ(table()->getDef(""), nullptr);
    EXPECT_EQ(table()->getDef("Goo"), nullptr);
    EXPECT_EQ(table()->getDef("goo "), nullptr);
    EXPECT_NE(table()->getDef("laserbolt_tank1"), nullptr);
    EXPECT_EQ(table()->getDef("Laserbolt_tank1"), nullptr);
    EXPECT_EQ(table()->getDef("laserbolt"), nullptr) << "no prefix";
    // Two lookups give the same object, so a change made through one is seen by all who look the
    // row up. Use cloneEntity() for an entity that is to be altered.
    EXPECT_EQ(table()->getDef("goo"), table()->getDef("goo")) << "the shared prototype, not a copy";
}

using BuildersTest = FreshTable;

// These cases add to the table and its registries, so they use FreshTable, and their counts are
// measured against the state just before the call.
TEST_F(BuildersTest, AddDefReplacesAPrototypeOfTheSameName) {
    ElementEntityDefs* table = ElementEntityDefs::instance();
    // A weak pointer does not keep the prototype alive, so expired() later tells whether somebody
    // else still holds it. A shared pointer here would make that check meaningless.
    std::weak_ptr<ElementEntity> old = table->getDef("bone1");
    auto replacement = std::make_shared<ElementEntity>();
    replacement->setName("bone1", false);
    const int before = table->getNumDefs();
    // The name is the key: a prototype of the same name takes the place of the old one, so the
    // count stays as it was.
    table->addDef(replacement);
    EXPECT_EQ(table->getDef("bone1"), replacement);
    EXPECT_EQ(table->getNumDefs(), before);
    // Replacing a row does not touch the kinds. The catalogue goes on holding the earlier bone1,
    // while getDef() already returns the new one.
    EXPECT_FALSE(old.expired()) << "the catalogue's registration still holds the old prototype";
    // A null prototype is ignored rather than dereferenced for its name.
    table->addDef(nullptr);
    EXPECT_EQ(table->getNumDefs(), before) << "nothing to store";
}

// The builder does only part of the work: it takes a category at once, but adding the prototype to
// the table and registering its kind are left to the caller.
TEST_F(BuildersTest, FuturePersonBaseIsReturnedUnregistered) {
    ElementEntityDefs* table = ElementEntityDefs::instance();
    // Read before the call: numbers start at 0, so the count before it is the number the new
    // category gets.
    const int categories = EntityAICategories::instance()->getNumCategories();
    std::shared_ptr<ElementEntity> person =
        table->createFuturePersonBase("future_person_test", ZGUI::Colour(str("c08060")), ZGUI::Colour(str("ffffff")));
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(table->getDef("future_person_test"), nullptr);
    EXPECT_EQ(person->getAICategory(), categories) << "a new category";
    EXPECT_EQ(person->getVisualReps().size(), 2u);
    // The ranges of the two looks overlap between 0.005 and 0.03, where the first has not yet
    // ended and the second has already begun.
    EXPECT_EQ(person->getVisualReps()[0]->getMoveSpeedMax(), 0.03);
    EXPECT_EQ(person->getVisualReps()[1]->getMoveSpeedMin(), 0.005);
    EXPECT_EQ(person->getSettings().maxAngularVel, 220);
    // Follows the rule of four times the turn rate: 4 * 220 = 880.
    EXPECT_EQ(person->getSettings().angularAccel, 880);
    EXPECT_EQ(person->getSettings().animFeetDistFromCenter, 0.25);
    EXPECT_TRUE(person->getDirectedTravel());
    // The f suffix matters: 0.281 has no exact binary form, so a float holding it does not equal
    // the double 0.281.
    EXPECT_EQ(person->getColour().g, 0.281f);
    EXPECT_EQ(person->getEatenEntityIndex(), -1) << "no kind until its row registers one";
}

// A copy is built by name, so the base has to be in the table first. createFuturePersonBase() does
// not put it there, hence the addDef() before it.
TEST_F(BuildersTest, FuturePersonCopyFleesAndCountsAsTheFuturePerson) {
    ElementEntityDefs* table = ElementEntityDefs::instance();
    table->addDef(
        table->createFuturePersonBase("future_person_test", ZGUI::Colour(str("c08060")), ZGUI::Colour(str("ffffff"))));
    // Taken after the base is added and before the copy is made, so that the difference counts the
    // copy's registration alone.
    const size_t members = EatenEntityDefs::instance()->getSetDefs().size();
    table->createFuturePerson1("future_person_test", "future_person_test_1");
    std::shared_ptr<ElementEntity> copy = table->getDef("future_person_test_1");
    ASSERT_NE(copy, nullptr);
    // The copy takes over the category of its base instead of registering one.
    EXPECT_EQ(copy->getAICategory(), table->getDef("future_person_test")->getAICategory());
    EXPECT_TRUE(copy->getUseOthersInterVars());
    EXPECT_NE(copy->getEntityForceHardTurn(), nullptr);
    EXPECT_EQ(copy->getEntityReactions()->getReactions().size(), 5u);
    ASSERT_EQ(copy->getNumControllers(), 2);
    EXPECT_EQ(copy->getController(0)->getMaxSpeed(), 1.6);
    // The walking controller follows the rule of four times the speed: 4 * 1.6 = 6.4.
    EXPECT_EQ(copy->getController(0)->getAccel(), 6.4);
    EXPECT_EQ(copy->getController(1)->getAffectDist(), 0.8);
    EXPECT_EQ(copy->getController(1)->getAffectRules().size(), 6u);
    // Asserted before back() is read: the new entry is then the last one, and the list cannot be
    // empty.
    ASSERT_EQ(EatenEntityDefs::instance()->getSetDefs().size(), members + 1);
    // The copy joins "future_person" whatever the base is called; here that is future_person_test.
    // So a person made from any base counts as the same kind.
    EXPECT_EQ(EatenEntityDefs::instance()->getSetDefs().back().name, "future_person");
    EXPECT_EQ(EatenEntityDefs::instance()->getSetDefs().back().def, copy);

    // An unknown base makes the builder return without adding a row. There is no error, so a
    // misspelt base shows only as an absent copy, which is why HoldsEveryRowOnceAndNothingElse
    // looks up each name.
    table->createFuturePerson1("no_such_base", "future_person_test_2");
    EXPECT_EQ(table->getDef("future_person_test_2"), nullptr) << "no base, no row";
}

// Unlike the builder of a future person's base, this one does the whole job: the row is in the
// table and its kind registered when it returns.
TEST_F(BuildersTest, StaticEntityIsAnEatableKindOfItsOwn) {
    ElementEntityDefs* table = ElementEntityDefs::instance();
    const size_t kinds = EatenEntityDefs::instance()->getAddDefs().size();
    table->createStaticEntity("static_test", "bone_disp", "no_such_cell", ZGUI::Colour(str("102030")), "", true);
    std::shared_ptr<ElementEntity> e = table->getDef("static_test");
    ASSERT_NE(e, nullptr);
    // An unknown picture cell does not stop the row from being built; it only leaves the sprite
    // null, so the mistake would show in play as an object without a picture.
    EXPECT_EQ(e->getSprite(), nullptr) << "an unknown cell gives no picture";
    EXPECT_EQ(e->getSettings().eatenSound, nullptr);
    EXPECT_TRUE(e->getStaticBody());
    // A single rule with reaction 0 toward all entities lets everything pass over the object. With
    // no rule at all, others would collide with it, since 1 is the result when nothing matches.
    ASSERT_EQ(e->getEntityReactions()->getReactions().size(), 1u);
    EXPECT_TRUE(e->getEntityReactions()->getReactions()[0]->allEntities);
    EXPECT_EQ(e->getEntityReactions()->getReactions()[0]->reaction, 0);
    // The registration goes to the list of started kinds, not of joined ones, and carries the
    // row's own name.
    ASSERT_EQ(EatenEntityDefs::instance()->getAddDefs().size(), kinds + 1);
    EXPECT_EQ(EatenEntityDefs::instance()->getAddDefs().back().name, "static_test");
}

}  // namespace
