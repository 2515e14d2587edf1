// The rows' prototypes: a dump of every prototype held against the reviewed
// expected output, and the cases that show what the rows mean in play.
#include "DefsFixture.h"
#include "PrototypeDump.h"
#include "support/BuildPaths.h"

#include "../world/WorldFixture.h"

#include "world/EntityController.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"
#include "world/GravBuoyPoint.h"
#include "world/VisualRep.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using RowsTest = BuiltTable;

// Binary mode keeps the bytes as they are, so the comparison sees differences in line endings too.
// A file that cannot be opened gives an empty string instead of an error; the dump test then
// reports its first built line against "(end)".
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// getline drops the newlines, and one at the very end adds no empty entry: "a\nb\n" gives two
// lines, an empty text none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The dump was reviewed once, row by row, against the rows as specified. A
// change to a row shows here as the first line that differs; the whole new
// dump is written beside the test program to be reviewed and copied over
// tests/defs/expected/prototypes.txt.
TEST_F(RowsTest, EveryPrototypeMatchesTheReviewedDump) {
    const std::string actual = dumpTable(*table());
    const std::string expected = readFile(std::string(NOMLIX_TEST_SOURCE_DIR) + "/defs/expected/prototypes.txt");
    // The whole texts are compared first, so the splitting and the writing of the dump happen only
    // after a mismatch.
    if (actual == expected) return;
    // The relative path puts the file in the directory the test runs in. The stream is a
    // temporary, so the file is complete and closed when this statement ends, before a difference
    // is reported.
    std::ofstream("prototypes.actual.txt", std::ios::binary) << actual;
    const std::vector<std::string> a = lines(actual), e = lines(expected);
    std::string context;
    // Running to the longer of the two lengths lets a surplus tail show as well, with "(end)"
    // standing for the side that has run out: of 10 built lines against 8 expected, the ninth is
    // reported.
    for (size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string got = i < a.size() ? a[i] : "(end)", want = i < e.size() ? e[i] : "(end)";
        // Keeps the latest built heading so that a failure names the section it fell in. It is
        // updated before the comparison, so a heading that differs names itself.
        if (got.rfind("== ", 0) == 0) context = got;
        if (got != want) {
            ADD_FAILURE() << "line " << i + 1 << " (in " << context << ")\n  built:    " << got
                          << "\n  expected: " << want << "\nthe whole dump: prototypes.actual.txt";
            // One added or removed line shifts all that follow, so only the first difference is
            // worth reporting.
            return;
        }
    }
}

// Walks the table, not a list of names, so a new row with directed travel is held to the rule at
// once. One with another ratio needs a branch of its own before the last check of the loop.
TEST_F(RowsTest, CreaturesTurnWithFourTimesTheirRateAsAcceleration) {
    for (const auto& [name, e] : table()->getDefs()) {
        // bambiraptor_dino2 pairs 900 with 2000, where the rule would ask for 3600, so it is
        // checked by itself after the loop.
        if (!e->getDirectedTravel() || name == "bambiraptor_dino2") continue;
        // The ninjas speed their turns up less; the bolts keep the defaults.
        if (name.rfind("ninja_", 0) == 0) {
            // The rule would ask for 4 * 450 = 1800 here.
            EXPECT_EQ(e->getSettings().angularAccel, 1400) << name;
            EXPECT_EQ(e->getSettings().maxAngularVel, 450) << name;
            continue;
        }
        // So do the vacuums, which set no turn rate.
        if (name.rfind("ballistabolt", 0) == 0 || name.rfind("laserbolt", 0) == 0 || name.rfind("vacuum", 0) == 0) {
            // The rule would ask for 4 * 360 = 1440. The name prefixes take in bases and copies
            // alike, such as vacuum_base and vacuum_future1.
            EXPECT_EQ(e->getSettings().angularAccel, 1000) << name;
            EXPECT_EQ(e->getSettings().maxAngularVel, 360) << name;
            continue;
        }
        EXPECT_EQ(e->getSettings().angularAccel, 4 * e->getSettings().maxAngularVel) << name;
    }
    // The copy's values are held beside its base's: if the two shared one settings object, the
    // base could not still turn smoothly at 250.
    EXPECT_EQ(def("bambiraptor_dino2")->getSettings().maxAngularVel, 900);
    EXPECT_EQ(def("bambiraptor_dino2")->getSettings().angularAccel, 2000);
    EXPECT_FALSE(def("bambiraptor_dino2")->getSettings().smoothTurn);
    EXPECT_TRUE(def("bambiraptor_base")->getSettings().smoothTurn) << "the copy changes only itself";
    EXPECT_EQ(def("bambiraptor_base")->getSettings().maxAngularVel, 250);
}

// A prototype without controllers passes unchecked. The exceptions come first, and the last branch
// takes whatever is left, so a new row follows the rule unless it is named above it.
TEST_F(RowsTest, ControllersAccelerateWithFourTimesTheirSpeed) {
    for (const auto& [name, e] : table()->getDefs()) {
        for (int i = 0; i < e->getNumControllers(); ++i) {
            const EntityController& c = *e->getController(i);
            if (name == "goo") continue;
            if (name == "cimolestes_dino1" || name == "cimolestes_dino2") {
                // The rule would give 4 * 0.5 = 2, half the acceleration expected here.
                EXPECT_EQ(c.getMaxSpeed(), 0.5) << name;
                EXPECT_EQ(c.getAccel(), 4) << name;
            } else if (name == "bambiraptor_dino2") {
                // The rule would give 4 * 5 = 20.
                EXPECT_EQ(c.getMaxSpeed(), 5) << name;
                EXPECT_EQ(c.getAccel(), 50) << name;
            } else if (name == "future_tank_2" && i > 0) {
                // Only the controllers after the first are exceptions; controller 0 of this tank
                // falls through to the rule.
                EXPECT_EQ(c.getMaxSpeed(), 5.0) << name << " controller " << i;
                EXPECT_EQ(c.getAccel(), 2.0) << name << " controller " << i << ": not 20";
            } else if (name == "samurai_japan2" && i == 1) {
                EXPECT_EQ(c.getMaxSpeed(), 2.4) << name;
                EXPECT_EQ(c.getAccel(), 8) << name << ": not 9.6";
            } else {
                EXPECT_DOUBLE_EQ(c.getAccel(), 4 * c.getMaxSpeed()) << name << " controller " << i;
            }
        }
    }
}

// Looks are reached by index, and their order in the row matters: index 1 is the second look. The
// size is asserted first where a count is checked, so a short list stops the test before it is
// indexed.
TEST_F(RowsTest, LooksKeepTheirRowsBounds) {
    const auto& triceratops = def("triceratops_base")->getVisualReps();
    ASSERT_EQ(triceratops.size(), 2u);
    EXPECT_EQ(triceratops[1]->getMoveSpeedMin(), 0.02);
    EXPECT_EQ(triceratops[1]->getMoveSpeedMax(), 10000000) << "ten million, not one million";
    EXPECT_EQ(def("bambiraptor_base")->getVisualReps()[1]->getMoveSpeedMax(), 1000000);
    EXPECT_EQ(def("snail_base")->getVisualReps()[0]->getMoveSpeedMax(), 0.01);
    EXPECT_EQ(def("ant_base")->getVisualReps()[0]->getMoveSpeedMax(), 0.03);
    for (const char* single : {"lava", "volcano"}) {
        ASSERT_EQ(def(single)->getVisualReps().size(), 1u) << single;
        EXPECT_EQ(def(single)->getVisualReps()[0]->getMoveSpeedMin(), 0) << single;
        EXPECT_EQ(def(single)->getVisualReps()[0]->getMoveSpeedMax(), 1000000) << single;
    }
    // A prototype may have looks and no sprite of its own, so code that draws a row cannot take a
    // null sprite to mean that there is nothing to show.
    EXPECT_EQ(def("termite_base")->getSprite(), nullptr);
    EXPECT_EQ(def("termite_base")->getVisualReps().size(), 2u) << "its looks, without a sprite";
    EXPECT_EQ(def("triceratops_base")->getSettings().animFeetDistFromCenter, 0.4) << "the default";
}

// The reaction rules of a prototype as "target(condition)->reaction", in
// matching order.
std::vector<std::string> rules(const ElementEntity& e) {
    std::vector<std::string> out;
    // A rule for all entities prints as "all", whatever its category name holds. Condition and
    // reaction print as their numbers, so renumbering either enum changes the strings expected
    // below.
    for (const auto& r : e.getEntityReactions()->getReactions())
        out.push_back((r->allEntities ? std::string("all") : r->categoryName) + "(" + std::to_string(r->condition) +
                      ")->" + std::to_string(r->reaction));
    return out;
}

// Order decides the outcome, because the first rule that matches wins. The leaf shows it: an aphid
// meets aphid_base(1)->1 and collides, while another creature falls to all(1)->0. With the two
// swapped, the aphid would get 0 as well.
TEST_F(RowsTest, RulesStandInMatchingOrder) {
    const struct {
        const char* row;
        std::vector<std::string> rules;
    } cases[] = {
        {"goo",
         {"shuriken_base(1)->1", "ballistabolt_base(1)->1", "laserbolt_purrel3(1)->4", "laserbolt_tank2(1)->4",
          "laserbolt_tank1(1)->1", "laserbolt_base(1)->1", "scientist_young_lab2(1)->1", "scientist_old_lab2(1)->1",
          "goo(1)->1", "all(2)->2"}},
        {"lava", {"goo(5)->0", "goo(2)->3", "volcano(1)->0", "lava(1)->0", "all(1)->2"}},
        {"ant_explosive1", {"goo(5)->0", "goo(2)->5", "all(1)->4"}},
        {"leaf", {"aphid_base(1)->1", "all(1)->0"}},
        {"leaf_maple", {"snail_base(1)->1", "all(1)->0"}},
        {"mushroom1", {"turtle_base(1)->4"}},
        {"sun", {"asteroid2_base(1)->2", "asteroid1_base(1)->2", "goo(2)->3"}},
        {"galacticcore", {"goo(2)->3"}},
        {"shuriken", {"goo(2)->3"}},
        {"tree_oak", {}},
        {"feather1", {"all(1)->0"}},
        {"butterfly1_dino1", {}},
        {"alamosaurus_dino1", {}},
        {"struthiomimus_dino2", {"egg1(1)->2", "goo(2)->3"}},
    };
    // Comparing whole vectors checks number and order along with content. An empty list means no
    // rules, not no effect: an entity that no rule matches gets reaction 1, as the mushroom and
    // the ant show further down.
    for (const auto& c : cases) EXPECT_EQ(rules(*def(c.row)), c.rules) << c.row;
}

TEST_F(RowsTest, TheGooIsThePlayersPuppet) {
    std::shared_ptr<ElementEntity> goo = def("goo");
    EXPECT_TRUE(goo->isPlayer());
    EXPECT_FALSE(goo->getGoThroughEdge());
    EXPECT_TRUE(goo->getSettings().growEat);
    EXPECT_TRUE(goo->getSettings().destroySelfExplosion);
    EXPECT_NE(goo->getSettings().normalDeathSound, nullptr);
    EXPECT_EQ(goo->getSettings().linearDamping, 0);
    EXPECT_EQ(goo->getSettings().angularDamping, 4);
    EXPECT_NE(goo->getEntityTracker(), nullptr);
    EXPECT_NE(goo->getEntityOnGround(), nullptr);
    EXPECT_NE(goo->getEntityPinnedDown(), nullptr);
    EXPECT_NE(goo->getEntityYumYumSound(), nullptr);
    EXPECT_NE(goo->getEntityColourModifier(), nullptr);
    EXPECT_NE(goo->getEntityGooSounds(), nullptr);
    EXPECT_EQ(goo->getEntityForceHardTurn(), nullptr);
    // The size is asserted before the element is read, here and for the looks and controllers
    // below.
    ASSERT_EQ(goo->getGravBuoyPoints().size(), 1u);
    EXPECT_EQ(goo->getGravBuoyPoints()[0]->getOffset().x, 0);
    EXPECT_EQ(goo->getGravBuoyPoints()[0]->getOffset().y, 0);
    EXPECT_EQ(goo->getGravBuoyPoints()[0]->getGravity(), 3500);
    EXPECT_EQ(goo->getGravBuoyPoints()[0]->getBuoyancy(), 0);
    ASSERT_EQ(goo->getVisualReps().size(), 1u);
    EXPECT_TRUE(goo->getVisualReps()[0]->isGooRep());
    ASSERT_EQ(goo->getNumControllers(), 1);
    EXPECT_EQ(goo->getController(0)->getAffectRules().size(), 10u);
    EXPECT_EQ(goo->getDisplayName(), "");
    EXPECT_EQ(goo->getSettings().eatenSound, nullptr);

    // Two goos collide, never eat each other; a smaller creature is eaten.
    RecordingHost host;
    // The areas are set on clones, so the prototypes in the table, which other cases read too,
    // keep theirs.
    std::shared_ptr<ElementEntity> a = goo->cloneEntity(), b = goo->cloneEntity(), ant = def("ant_dino1")->cloneEntity();
    a->setActualArea(1000);
    b->setActualArea(10);
    ant->setActualArea(10);
    // goo(1)->1 stands before all(2)->2 in the goo's rules, so the other goo meets it first and
    // collides although 10 is far below 1000. The ant has no rule of its own and reaches the last
    // one, which gives 2, eating.
    EXPECT_EQ(a->getReactionEffect(b.get(), false), 1);
    EXPECT_EQ(a->getReactionEffect(ant.get(), false), 2);
    EXPECT_EQ(b->getReactionEffect(a.get(), false), 1);
    EXPECT_EQ(a->getEatenEntityIndex(), -1);
}

TEST_F(RowsTest, DeadlyCopiesEatASmallerGooTheyWouldDamage) {
    // The rows whose goo rule turns damage into eating in a deadly game.
    const std::vector<std::string> deadlyEaters = {
        "cimolestes_dino1",    "cimolestes_dino2",    "bambiraptor_dino1", "bambiraptor_dino2",
        "nanotyrannus_dino1",  "albertosaurus_dino1", "maiasaura_dino2",   "maiasaura_dino3",
        "tyrannosaurus_dino1", "tyrannosaurus_dino2", "deinosuchus_dino2",   "croc_egypt1",
        "croc_egypt2",         "mau_egypt1",          "mau_egypt2",        "mau_kitten_egypt1",
        "mau_egypt3",          "jackal_egypt1",       "watusi_egypt2",     "hippo_egypt1",
        "hippo_egypt2",        "hippo_baby1",         "cobra_egypt1",      "rat_egypt1",
        "rat_lab1",            "rat_lab2",            "purrel_lab1",       "lion_rome1",
        "lion_rome2",          "rat_rome1",           "japanmonster_japan1", "japanmonster_japan2",
        "mouse_japan1",
        // The future world's microbes, armed animals, first vacuum and tanks,
        // and space's giant planets, nebulae, clusters and galaxies.
        "bacteria1_future1",   "bacteria2_future1",   "bacteria3_future1", "nanobot_future1",
        "amoeba1_future1",     "rat_future1",         "rat_future2",       "purrel_future1",
        "purrel_future2",      "vacuum_future1",      "future_tank_1",     "future_tank_2",
        "jupiter_future1",     "saturn_future1",      "uranus_future1",    "neptune_future1",
        "nebula1_future1",     "nebula2_future1",     "starcluster_future1", "galaxyspiral_future1",
        "galaxyelliptical_future1", "supercluster_future1", "galaxycluster_future1", "galaxygroup_future1",
    };
    // The rows with no rule for the goo: a plain collision.
    const std::vector<std::string> colliders = {
        "alamosaurus_dino1", "frog_lab1",         "roman_man_rome1",   "roman_woman_rome1",    "ballista_rome1",
        "ballista_rome2",    "ballista_rome3",    "asteroid1_future1", "asteroid2_future1",    "asteroid1_future2",
        "asteroid2_future2", "asteroid1_future3", "asteroid2_future3", "spacestation_future1", "earth_future1",
        "earth_future2",     "moon_future1",      "mercury_future1",   "venus_future1",        "mars_future1",
        "hovercar_float1",   "hovercar_stationary1"};
    // The rows that hurt the goo and break on it: the explosive ant and the
    // projectiles.
    const std::vector<std::string> breakers = {
        "ant_explosive1",    "ballistabolt1",     "shuriken_throw1", "laserbolt_ant1",  "laserbolt_rat1",
        "laserbolt_rat2",    "laserbolt_purrel1", "laserbolt_purrel2", "laserbolt_purrel3", "laserbolt_tank1",
        "laserbolt_tank2",   "laserbolt_ufo1",    "laserbolt_shuttle1"};
    // The rows that eat a smaller goo in every game: the enemy goo eats all
    // it is not smaller than.
    const std::vector<std::string> alwaysEaters = {"croc_egypt3", "purrel_labfarattack", "vacuum_future2",
                                                   "purrel_future3", "goo_enemy_future1"};
    // The expected effect of each copy on a goo a hundredth of its size follows from the four
    // lists, once in a normal and once in a deadly game. A copy found in no list is expected to do
    // damage, 3, in both.
    RecordingHost host;
    std::shared_ptr<ElementEntity> goo = def("goo")->cloneEntity();
    goo->setActualArea(10);
    for (const bool deadly : {false, true}) {
        // The host's flag and the argument passed to getReactionEffect change together, so both
        // describe the same game.
        host.deadly = deadly;
        int eaters = 0;
        for (const auto& [name, prototype] : table()->getDefs()) {
            // Copies carry this flag and their bases do not, so this keeps the bases, the static
            // objects and the goo out of the count.
            if (!prototype->getUseOthersInterVars()) continue;
            std::shared_ptr<ElementEntity> copy = prototype->cloneEntity();
            // At 1000 against the goo's 10 the rules for a smaller goo apply; an area of 10 or
            // less would bring other rules into play.
            copy->setActualArea(1000);
            const bool eats = std::find(deadlyEaters.begin(), deadlyEaters.end(), name) != deadlyEaters.end();
            const int effect = copy->getReactionEffect(goo.get(), deadly);
            // The lists are tried in this order and the first hit sets the expected effect: 5 for
            // breaking, 1 for colliding, 2 for eating in both games, and otherwise 3, or 2 for a
            // deadly eater in a deadly game.
            if (std::find(breakers.begin(), breakers.end(), name) != breakers.end()) EXPECT_EQ(effect, 5) << name;
            else if (name.rfind("butterfly", 0) == 0 ||
                     std::find(colliders.begin(), colliders.end(), name) != colliders.end())
                EXPECT_EQ(effect, 1) << name;
            else if (std::find(alwaysEaters.begin(), alwaysEaters.end(), name) != alwaysEaters.end())
                EXPECT_EQ(effect, 2) << name;
            else EXPECT_EQ(effect, deadly && eats ? 2 : 3) << name << (deadly ? " deadly" : "");
            if (effect == 2) ++eaters;
            // The change from 3 to 2 must not be written into the prototype, or the next normal
            // game would start with eaters. The prototype keeps reaction 3 and only marks the rule
            // with deadlyEats.
            if (eats)
                for (const auto& r : prototype->getEntityReactions()->getReactions())
                    if (r->categoryName == "goo") {
                        EXPECT_EQ(r->reaction, 3) << name << ": the prototype keeps the damage";
                        EXPECT_TRUE(r->deadlyEats) << name;
                    }
        }
        // 57 deadly eaters and the 5 that eat in both games make 62; in a normal game only the 5
        // are left.
        EXPECT_EQ(eaters, deadly ? 62 : 5);
    }
}

// Pins the borderline: equal areas of 100 count neither as smaller nor as bigger.
TEST_F(RowsTest, AGooOfTheAnimalsSizeIsNeitherHurtNorFled) {
    RecordingHost host;
    std::shared_ptr<ElementEntity> goo = def("goo")->cloneEntity(), ant = def("ant_explosive1")->cloneEntity(),
                                   rex = def("tyrannosaurus_dino1")->cloneEntity();
    for (auto* e : {goo.get(), ant.get(), rex.get()}) e->setActualArea(100);
    // The ant's first rule, goo(5)->0, already matches at equal size, so goo(2)->5 is not reached.
    EXPECT_EQ(ant->getReactionEffect(goo.get(), false), 0) << "none toward a goo at least its size";
    EXPECT_EQ(rex->getReactionEffect(goo.get(), false), 1) << "no damage rule matches an equal goo";
    EXPECT_FALSE(rex->getController(0)->affectEntity(goo.get())) << "no flight from an equal goo";
    // One unit more is enough for the flight, so the controller's comparison is strict and has no
    // margin.
    goo->setActualArea(101);
    EXPECT_TRUE(rex->getController(0)->affectEntity(goo.get())) << "flight from a bigger one";
}

TEST_F(RowsTest, StaticObjectsTakeTheirLaterSettings) {
    EXPECT_EQ(def("sun")->getSettings().angularDamping, 0);
    EXPECT_EQ(def("sun")->getSettings().fracDamageMax, 0.1);
    EXPECT_EQ(def("shuriken")->getSettings().fracDamageMax, 0.025);
    // With the custom flag set, the coverage is the row's own number; the dust beside it has no
    // such flag and shows that this is not the default for space objects.
    EXPECT_TRUE(def("galacticcore")->getCustomAreaCoverage());
    EXPECT_EQ(def("galacticcore")->getAreaCoverage(), 0.75) << "whatever the file says";
    EXPECT_FALSE(def("galacticdust")->getCustomAreaCoverage());

    RecordingHost host;
    std::shared_ptr<ElementEntity> leaf = def("leaf")->cloneEntity(), aphid = def("aphid_dino1")->cloneEntity(),
                                   ant = def("ant_dino1")->cloneEntity();
    EXPECT_EQ(leaf->getReactionEffect(aphid.get(), false), 1) << "aphids collide with the leaf";
    EXPECT_EQ(leaf->getReactionEffect(ant.get(), false), 0) << "others pass over it";
    std::shared_ptr<ElementEntity> mushroom = def("mushroom1")->cloneEntity(),
                                   turtle = def("agomphus_dino1")->cloneEntity();
    // The rule names turtle_base, and agomphus_dino1 is a copy that keeps that category, so it
    // matches. The ant matches no rule of the mushroom and gets the plain collision, 1.
    EXPECT_EQ(mushroom->getReactionEffect(turtle.get(), false), 4);
    EXPECT_EQ(mushroom->getReactionEffect(ant.get(), false), 1);
}

}  // namespace
