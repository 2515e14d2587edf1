// The future world's and space's rows: which copies a rule naming a base
// reaches, the laser bolts and the shooters that fire them, the enemy goo,
// the space bodies' colours, dampings and rules, and the microbes', people's
// and machines' values other than the usual ones.
#include "DefsFixture.h"

#include "../world/WorldFixture.h"

#include "world/AffectEntity.h"
#include "world/ControllerAttack.h"
#include "world/ControllerAvoid.h"
#include "world/ControllerEvade.h"
#include "world/EntityController.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"
#include "world/VisualRep.h"
#include "world/VisualRepAnimations.h"
#include "world/VisualRepImages.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using FutureRowsTest = BuiltTable;

bool sameColour(const ZGUI::Colour& a, const ZGUI::Colour& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

const ZGUI::Colour kWhite(1, 1, 1, 1);

// A controller's rule naming the category (or for all, with ""); null when
// there is none.
const AffectEntity* ruleFor(const EntityController& c, const std::string& category) {
    for (const auto& a : c.getAffectRules())
        if (a->all ? category.empty() : a->categoryName == category) return a.get();
    return nullptr;
}

// A rule naming a base reaches the copies that keep its category; the three
// bolts and the parked shuttlecraft with categories of their own stand apart.
TEST_F(FutureRowsTest, ARuleNamingABaseReachesItsCopies) {
    const struct {
        const char* rule;
        std::vector<const char*> matched;
        std::vector<const char*> notMatched;
    } cases[] = {
        {"laserbolt_base",
         {"laserbolt_base", "laserbolt_ant1", "laserbolt_rat1", "laserbolt_rat2", "laserbolt_purrel1",
          "laserbolt_purrel2", "laserbolt_ufo1", "laserbolt_shuttle1"},
         {"laserbolt_purrel3", "laserbolt_tank1", "laserbolt_tank2"}},
        {"laserbolt_tank1", {"laserbolt_tank1"}, {"laserbolt_tank2", "laserbolt_base", "laserbolt_ant1"}},
        {"laserbolt_purrel3", {"laserbolt_purrel3"}, {"laserbolt_purrel2"}},
        {"shuttlecraft_base", {"shuttlecraft_base", "shuttlecraft_fight1"}, {"shuttlecraft_stationary"}},
        {"hypergiant", {"hypergiant"}, {"hypergiant_moving", "supergiant"}},
        {"goo_enemy_base", {"goo_enemy_base", "goo_enemy_future1"}, {"goo"}},
        {"goo", {"goo"}, {"goo_enemy_future1"}},
        {"ant_laser_base", {"ant_future1"}, {"ant_dino1"}},
        {"rat_laser_base", {"rat_future1", "rat_future2"}, {"rat_lab1"}},
        {"purrel_laser_base", {"purrel_future1", "purrel_future2", "purrel_future3"}, {"purrel_lab1"}},
        {"bacteria1_base", {"bacteria1_base", "bacteria1_future1"}, {"bacteria2_future1", "bacteria3_future1"}},
        {"future_person_white_base", {"future_person_white_base", "future_person_white_1"},
         {"future_person_greyalien_1"}},
        {"asteroid1_base", {"asteroid1_future1", "asteroid1_future2", "asteroid1_future3"}, {"asteroid2_future1"}},
        {"hovercar_base", {"hovercar_float1", "hovercar_stationary1", "hovercar_future1"}, {"hoverboard"}},
        {"hoverguy_base", {"hoverguy_future1"}, {"hoverboard"}},
        {"brain_base", {"brain_watch1", "brain_future1"}, {}},
        {"future_tank_base", {"future_tank_1", "future_tank_2"}, {"laserbolt_tank1"}},
    };
    for (const auto& c : cases) expectRuleReaches(c.rule, c.matched, c.notMatched);
}

// The ten bolts: each passes through its shooter's kind (and the kinds its
// row adds), damages the goo and breaks on it, breaks on anything else; the
// later rules stand first, the rule for all last.
TEST_F(FutureRowsTest, BoltsPassTheirShootersAndBreakOnTheRest) {
    const struct {
        const char* bolt;
        std::vector<Rule> rules;
        bool ownCategory;
    } cases[] = {
        {"laserbolt_ant1", {{"ant_laser_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, false},
        {"laserbolt_rat1", {{"rat_laser_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, false},
        {"laserbolt_rat2", {{"rat_laser_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, false},
        {"laserbolt_purrel1", {{"purrel_laser_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, false},
        {"laserbolt_purrel2", {{"purrel_laser_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, false},
        {"laserbolt_purrel3", {{"purrel_laser_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, true},
        {"laserbolt_tank1", {{"hoverboard", 1, 0}, {"future_tank_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, true},
        {"laserbolt_tank2",
         {{"writingpad", 1, 0}, {"solarpanel", 1, 0}, {"future_tank_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}},
         true},
        {"laserbolt_ufo1", {{"ufo_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, false},
        {"laserbolt_shuttle1", {{"shuttlecraft_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}, false},
    };
    const int baseCategory = def("laserbolt_base")->getAICategory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bolt);
        EXPECT_EQ(rules(c.bolt), c.rules);
        EXPECT_EQ(def(c.bolt)->getAICategory() != baseCategory, c.ownCategory);
    }
    EXPECT_TRUE(rules("laserbolt_base").empty()) << "the base has no rules";

    // What that means between clones, whatever the sizes.
    RecordingHost host;
    const auto tankBolt = def("laserbolt_tank1")->cloneEntity(), ratBolt = def("laserbolt_rat2")->cloneEntity(),
               goo = def("goo")->cloneEntity(), tank = def("future_tank_2")->cloneEntity(),
               rat = def("rat_future1")->cloneEntity(), cat = def("purrel_future1")->cloneEntity(),
               board = def("hoverboard")->cloneEntity(), pad = def("writingpad")->cloneEntity(),
               car = def("hovercar_float1")->cloneEntity();
    goo->setActualArea(1e6);
    const Effect effects[] = {
        {"tank bolt to a tank: passes", tankBolt.get(), tank.get(), 0},
        {"tank bolt to a hoverboard: passes", tankBolt.get(), board.get(), 0},
        {"tank bolt to a writing pad: breaks", tankBolt.get(), pad.get(), 4},
        {"tank bolt to a big goo: hurts and breaks", tankBolt.get(), goo.get(), 5},
        {"hover car to a tank bolt: destroyed", car.get(), tankBolt.get(), 4},
        {"rat bolt to any rat: passes", ratBolt.get(), rat.get(), 0},
        {"rat bolt to a cat: breaks", ratBolt.get(), cat.get(), 4},
        {"cat to a rat bolt: destroyed", cat.get(), ratBolt.get(), 4},
    };
    for (const auto& e : effects) EXPECT_EQ(e.self->getReactionEffect(e.other, false), e.reaction) << e.what;
}

// Every bolt is the base's picture flying 6 s of game time, left behind by
// a multi-level, undamped, of no kind.
TEST_F(FutureRowsTest, BoltsLiveSixSecondsAndStayBehind) {
    for (const char* name : {"laserbolt_base", "laserbolt_ant1", "laserbolt_rat1", "laserbolt_rat2",
                             "laserbolt_purrel1", "laserbolt_purrel2", "laserbolt_purrel3", "laserbolt_tank1",
                             "laserbolt_tank2", "laserbolt_ufo1", "laserbolt_shuttle1"}) {
        SCOPED_TRACE(name);
        const auto e = def(name);
        EXPECT_TRUE(e->getSettings().hasLifeLength);
        EXPECT_EQ(e->getSettings().lifeLength, 6.0);
        EXPECT_EQ(e->getTransferLevels(), 0);
        EXPECT_EQ(e->getEatenEntityIndex(), -1);
        EXPECT_EQ(e->getIgnoreIfBiggerArea(), 2.0);
        EXPECT_EQ(e->getSettings().linearDamping, 0.0);
        EXPECT_EQ(e->getSettings().angularDamping, 0.0);
        EXPECT_EQ(e->getSettings().fracDamageMin, 0.005);
        EXPECT_EQ(e->getSettings().fracDamageMinRatio, 0.02);
        EXPECT_EQ(e->getSettings().fracDamageMax, 0.025);
        EXPECT_EQ(e->getSettings().fracDamageMaxRatio, 0.1);
        EXPECT_TRUE(e->getDirectedTravel());
        EXPECT_EQ(e->getSettings().eatenSound, nullptr);
        EXPECT_EQ(e->getNumControllers(), 0);
        EXPECT_TRUE(e->getVisualReps().empty());
        ASSERT_NE(e->getSprite(), nullptr) << "the bolt's picture";
    }
}

// The ten shooters: each flees a bigger goo first, keeps clear of the rest
// and last closes on a goo of any size, firing its bolt at its period within
// its reach; the shot names a bolt of the table.
TEST_F(FutureRowsTest, ShootersFireTheirOwnBolts) {
    const struct {
        const char* row;
        const char* shot;
        double width, speed, x, period, reach, distance, chase;
    } cases[] = {
        {"ant_future1", "laserbolt_ant1", 0.3, 8, 0.45, 2, 100000, 500, 0.8},
        {"rat_future1", "laserbolt_rat1", 0.2, 8, 0.5, 2, 100000, 500, 0.8},
        {"rat_future2", "laserbolt_rat2", 0.2, 10, 0.5, 2, 100000, 500, 0.8},
        {"purrel_future1", "laserbolt_purrel1", 0.2, 8, 0.4, 2, 100000, 500, 0.8},
        {"purrel_future2", "laserbolt_purrel2", 0.2, 14, 0.4, 0.2, 100000, 700, 1.4},
        {"purrel_future3", "laserbolt_purrel3", 0.2, 14, 0.4, 0.2, 100000, 700, 1.4},
        // The second tank fires the first tank's bolt.
        {"future_tank_1", "laserbolt_tank1", 0.2, 10, 0.57, 2, 550, 1000, 0.3},
        {"future_tank_2", "laserbolt_tank1", 0.3, 10, 0.57, 2, 550, 1000, 5.0},
        {"ufo_future1", "laserbolt_ufo1", 0.4, 10, 0.52, 2, 550, 1000, 1.5},
        {"shuttlecraft_fight1", "laserbolt_shuttle1", 0.3, 16, 0.55, 1.0, 100000, 600, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto e = def(c.row);
        ASSERT_EQ(e->getNumControllers(), 3);
        auto evade = std::dynamic_pointer_cast<ControllerEvade>(e->getController(0));
        ASSERT_NE(evade, nullptr);
        ASSERT_NE(ruleFor(*evade, "goo"), nullptr);
        EXPECT_EQ(ruleFor(*evade, "goo")->condition, 4);
        EXPECT_EQ(evade->getAffectDist(), 250);
        EXPECT_NE(std::dynamic_pointer_cast<ControllerAvoid>(e->getController(1)), nullptr);
        auto attack = std::dynamic_pointer_cast<ControllerAttack>(e->getController(2));
        ASSERT_NE(attack, nullptr);
        ASSERT_NE(ruleFor(*attack, "goo"), nullptr);
        EXPECT_EQ(ruleFor(*attack, "goo")->condition, 1) << "a goo of any size";
        EXPECT_EQ(attack->getShot(), c.shot);
        EXPECT_EQ(attack->getShotWidth(), c.width);
        EXPECT_EQ(attack->getShotSpeed(), c.speed);
        EXPECT_EQ(attack->getShotPos().x, c.x);
        EXPECT_EQ(attack->getShotPos().y, 0.0);
        EXPECT_EQ(attack->getShotPeriod(), c.period);
        EXPECT_EQ(attack->getMaxShootDist(), c.reach);
        EXPECT_EQ(attack->getAffectDist(), c.distance);
        EXPECT_EQ(attack->getMaxSpeed(), c.chase);
        const auto bolt = table()->getDef(attack->getShot());
        ASSERT_NE(bolt, nullptr) << "the shot names a prototype";
        EXPECT_EQ(bolt->getSettings().lifeLength, 6.0) << "a bolt";
        EXPECT_EQ(e->getSettings().alwaysDeadlyToGoo, std::string(c.row) == "purrel_future3");
    }
    // The second tank flees at 0.5 but chases and keeps clear at 5.0, all
    // three speeding up at 2.0.
    const auto tank = def("future_tank_2");
    const double speeds[] = {0.5, 5.0, 5.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tank->getController(i)->getMaxSpeed(), speeds[i]) << i;
        EXPECT_EQ(tank->getController(i)->getAccel(), 2.0) << i;
    }
    // No row fires the second tank bolt; the goo's rules name it.
    for (const auto& [name, e] : table()->getDefs())
        for (int i = 0; i < e->getNumControllers(); ++i)
            if (auto attack = std::dynamic_pointer_cast<ControllerAttack>(e->getController(i))) {
                EXPECT_NE(attack->getShot(), "laserbolt_tank2") << name;
            }
}

// What the shooters go for besides the goo: the second rat the armed cats,
// the first cat smaller rats; the quick third cat keeps clear of its own
// bolts only.
TEST_F(FutureRowsTest, ShootersChaseWhatTheirRowsName) {
    RecordingHost host;
    const auto goo = def("goo")->cloneEntity(), cat = def("purrel_future2")->cloneEntity(),
               rat = def("rat_future1")->cloneEntity(), bolt3 = def("laserbolt_purrel3")->cloneEntity(),
               bolt2 = def("laserbolt_purrel2")->cloneEntity(), leaf = def("leaf")->cloneEntity();
    goo->setActualArea(1e6);
    cat->setActualArea(1e6);
    rat->setActualArea(1);
    bolt3->setActualArea(1);
    bolt2->setActualArea(1);
    leaf->setActualArea(1);
    const struct {
        const char* row;
        int controller;
        ElementEntity* other;
        bool affected;
    } cases[] = {
        {"rat_future2", 2, goo.get(), true},       {"rat_future2", 2, cat.get(), true},
        {"rat_future2", 0, cat.get(), true},       {"rat_future2", 1, cat.get(), false},
        {"rat_future1", 2, cat.get(), false},      {"purrel_future1", 2, rat.get(), true},
        {"purrel_future1", 1, rat.get(), false},   {"purrel_future3", 1, bolt3.get(), false},
        {"purrel_future3", 1, bolt2.get(), true},  {"purrel_future3", 1, leaf.get(), false},
        {"purrel_future2", 1, bolt2.get(), false}, {"ant_future1", 1, leaf.get(), false},
    };
    for (const auto& c : cases) {
        const auto e = def(c.row)->cloneEntity();
        e->setActualArea(100);
        EXPECT_EQ(e->getController(c.controller)->affectEntity(c.other), c.affected)
            << c.row << " controller " << c.controller << " -> " << c.other->getName();
    }
    // The second rat's exception for the armed cats holds whatever the sizes.
    const AffectEntity* cats = ruleFor(*def("rat_future2")->getController(1), "purrel_laser_base");
    ASSERT_NE(cats, nullptr);
    EXPECT_FALSE(cats->affectFlag);
    EXPECT_EQ(cats->condition, 1);
}

// The enemy goo: drawn and tinted as a goo, growing by eating; its copy eats
// what is not bigger, hunts the biggest it can eat, goes for a goo not bigger
// than itself first and flees a bigger one.
TEST_F(FutureRowsTest, TheEnemyGooHuntsBySize) {
    const auto base = def("goo_enemy_base");
    ASSERT_EQ(base->getVisualReps().size(), 1u);
    EXPECT_TRUE(base->getVisualReps()[0]->isGooRep());
    EXPECT_NE(base->getEntityColourModifier(), nullptr);
    EXPECT_TRUE(base->getSettings().growEat);
    EXPECT_TRUE(base->getSettings().destroySelfExplosion);
    EXPECT_EQ(base->getIgnoreIfBiggerArea(), 10000);
    EXPECT_EQ(base->getSettings().angularDamping, 4.0);
    EXPECT_FALSE(base->getDirectedTravel());
    EXPECT_FALSE(base->isPlayer());
    EXPECT_EQ(base->getNumControllers(), 0);

    const auto goo = def("goo_enemy_future1");
    EXPECT_EQ(rules("goo_enemy_future1"), (std::vector<Rule>{{"goo_enemy_base", 1, 1}, {"", 3, 2}}));
    EXPECT_NE(goo->getEntityColourModifier(), nullptr) << "a copy gets its own";
    ASSERT_EQ(goo->getNumControllers(), 3);
    auto flee = std::dynamic_pointer_cast<ControllerEvade>(goo->getController(0));
    auto hunt = std::dynamic_pointer_cast<ControllerAttack>(goo->getController(1));
    auto fight = std::dynamic_pointer_cast<ControllerAttack>(goo->getController(2));
    ASSERT_TRUE(flee && hunt && fight);
    EXPECT_EQ(flee->getAffectRules()[0]->condition, 4);
    // The hunt: all it may eat, the biggest first, within 300.
    EXPECT_TRUE(hunt->getAffectRules()[0]->all);
    EXPECT_EQ(hunt->getAffectRules()[0]->condition, 3);
    EXPECT_TRUE(hunt->getAffectBiggestEdible());
    EXPECT_EQ(hunt->getAffectDist(), 300) << "the distance and the biggest-edible search both set";
    EXPECT_EQ(hunt->getEffectivePriority(), 0.6);
    // The fight: a goo not bigger, just above the hunt.
    EXPECT_EQ(fight->getAffectRules()[0]->categoryName, "goo");
    EXPECT_EQ(fight->getAffectRules()[0]->condition, 3);
    EXPECT_FALSE(fight->getAffectBiggestEdible());
    EXPECT_EQ(fight->getAffectDist(), 300);
    EXPECT_EQ(fight->getEffectivePriority(), 0.601);
    EXPECT_GT(fight->getEffectivePriority(), hunt->getEffectivePriority());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(goo->getController(i)->getMaxSpeed(), 2.5) << i;
        EXPECT_EQ(goo->getController(i)->getAccel(), 10.0) << i;
    }
}

// The space bodies: what each sets of colour, damping, damage, coverage and
// a fixed place, against the body pattern's drift.
TEST_F(FutureRowsTest, SpaceBodiesKeepTheirRowsValues) {
    const double noCoverage = 0, entityDefault = 4;
    const struct {
        const char* row;
        bool staticBody;
        double linearDamping;
        double damage;
        double coverage;
        const char* tint;    // nullptr: white
        const char* effect;  // nullptr: the default white
    } cases[] = {
        {"asteroid1_base", false, 0.25, 0.025, noCoverage, nullptr, "cccccc"},
        {"earth_base", false, entityDefault, 0.025, noCoverage, nullptr, "37647a"},
        {"earth_future1", false, entityDefault, 0.025, noCoverage, nullptr, "37647a"},
        {"earth_future2", false, 0.25, 0.025, noCoverage, nullptr, "37647a"},
        {"moon_base", false, 0.25, 0.025, noCoverage, nullptr, "bbbbbb"},
        {"mercury_base", false, 0.25, 0.025, noCoverage, "e8b36d", nullptr},
        {"venus_base", false, 0.25, 0.025, noCoverage, "e6a14f", nullptr},
        {"mars_future1", false, 0.25, 0.025, noCoverage, "caaa6f", nullptr},
        {"jupiter_base", false, 0.25, 0.025, noCoverage, nullptr, "b88345"},
        {"saturn_base", false, 0.25, 0.025, 0.45, nullptr, "cc9c47"},
        {"uranus_base", false, 0.25, 0.025, noCoverage, "add9f4", nullptr},
        {"neptune_future1", false, 0.25, 0.025, noCoverage, "668ed6", nullptr},
        {"galaxyspiral_base", false, 0.25, 0.025, 0.44, nullptr, "6988a7"},
        {"galaxyelliptical_base", false, 0.25, 0.025, 0.48, nullptr, "fdf9e2"},
        {"nebula1_base", false, 0.25, 0.025, 0.46, nullptr, "69832c"},
        {"nebula2_future1", false, 0.25, 0.025, 0.3, nullptr, "b459bc"},
        {"supercluster_base", false, 0.25, 0.025, noCoverage, nullptr, "b4a5e0"},
        {"spacestation_base", false, 0.25, 0.025, noCoverage, nullptr, "b7b4b6"},
        {"star", true, entityDefault, 0.05, 0.25, "fff840", "ffffff"},
        {"redgiant", true, entityDefault, 0.05, 0.25, nullptr, "ff0000"},
        {"supergiant", true, entityDefault, 0.05, 0.25, nullptr, "ff0000"},
        {"hypergiant", true, entityDefault, 0.05, 0.18, nullptr, "ff0000"},
        {"hypergiant_moving", false, 0.25, 0.05, 0.18, nullptr, "ff0000"},
        {"blackhole", true, entityDefault, 0, noCoverage, nullptr, "613e64"},
        {"fabricspace", true, entityDefault, 0.025, noCoverage, nullptr, "aaaaaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto e = def(c.row);
        EXPECT_EQ(e->getStaticBody(), c.staticBody);
        EXPECT_FALSE(e->getDirectedTravel());
        EXPECT_EQ(e->getSettings().linearDamping, c.linearDamping);
        EXPECT_EQ(e->getSettings().fracDamageMax, c.damage);
        // A copy has its base's coverage; only a base holds it against the
        // intersections file.
        if (!e->getUseOthersInterVars()) {
            EXPECT_EQ(e->getCustomAreaCoverage(), c.coverage != noCoverage);
        }
        if (c.coverage != noCoverage) {
            EXPECT_EQ(e->getAreaCoverage(), c.coverage);
        }
        EXPECT_TRUE(sameColour(e->getColour(), c.tint ? ZGUI::Colour(str(c.tint)) : kWhite));
        EXPECT_TRUE(sameColour(e->getEffectColour(), c.effect ? ZGUI::Colour(str(c.effect)) : kWhite));
        EXPECT_EQ(e->getNumControllers(), 0) << "space bodies drift";
    }
    for (const char* drifting : {"asteroid2_future3", "moon_future1", "galaxygroup_future1", "starcluster_base"})
        EXPECT_EQ(def(drifting)->getSettings().angularDamping, 0.0) << drifting;
}

// The space bodies' rules and what they mean between clones: the black hole
// damages a smaller goo before it eats every other smaller entity; the
// giant planets eat asteroids of any size; the nebulae, clusters and
// galaxies let all but the goo pass; nothing meets the fabric of space.
TEST_F(FutureRowsTest, SpaceBodiesReactAsTheirRowsSay) {
    const std::vector<Rule> giantPlanet = {{"asteroid2_base", 1, 2}, {"asteroid1_base", 1, 2}, {"goo", 2, 3}};
    const std::vector<Rule> passing = {{"goo", 2, 3}, {"", 1, 0}};
    const std::vector<Rule> hurtsASmallerGoo = {{"goo", 2, 3}};
    const struct {
        const char* row;
        std::vector<Rule> rules;
    } cases[] = {
        {"blackhole", {{"goo", 2, 3}, {"", 2, 2}}},
        {"fabricspace", {{"", 1, 0}}},
        {"star", hurtsASmallerGoo},
        {"hypergiant_moving", hurtsASmallerGoo},
        {"jupiter_future1", giantPlanet},
        {"saturn_future1", giantPlanet},
        {"uranus_future1", giantPlanet},
        {"neptune_future1", giantPlanet},
        {"nebula1_future1", passing},
        {"nebula2_future1", passing},
        {"starcluster_future1", passing},
        {"galaxyspiral_future1", passing},
        {"galaxyelliptical_future1", passing},
        {"supercluster_future1", passing},
        {"galaxycluster_future1", passing},
        {"galaxygroup_future1", passing},
        {"asteroid1_future2", {{"moon_base", 1, 4}, {"earth_base", 1, 4}}},
        {"asteroid2_future3", {{"shuttlecraft_base", 1, 4}}},
        {"asteroid1_future1", {}},
        {"spacestation_future1", {}},
        {"jupiter_base", {}},
        {"nebula1_base", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rules(c.row), c.rules) << c.row;

    RecordingHost host;
    const auto hole = def("blackhole")->cloneEntity(), rock = def("asteroid1_future1")->cloneEntity(),
               goo = def("goo")->cloneEntity(), saturn = def("saturn_future1")->cloneEntity(),
               nebula = def("nebula1_future1")->cloneEntity(), fabric = def("fabricspace")->cloneEntity(),
               car = def("hovercar_future1")->cloneEntity();
    hole->setActualArea(1000);
    saturn->setActualArea(10);
    nebula->setActualArea(1000);
    rock->setActualArea(100);
    goo->setActualArea(100);
    car->setActualArea(100);
    const Effect effects[] = {
        {"black hole to a smaller goo: damage", hole.get(), goo.get(), 3},
        {"black hole to a smaller asteroid: eat", hole.get(), rock.get(), 2},
        {"smaller Saturn to an asteroid: eat", saturn.get(), rock.get(), 2},
        {"nebula to a smaller goo: damage", nebula.get(), goo.get(), 3},
        {"nebula to a hover car: none", nebula.get(), car.get(), 0},
        {"fabric to a goo: none", fabric.get(), goo.get(), 0},
        {"fabric to an asteroid: none", fabric.get(), rock.get(), 0},
    };
    for (const auto& e : effects) EXPECT_EQ(e.self->getReactionEffect(e.other, false), e.reaction) << e.what;
}

// Stars, planets and the black hole show their layers as their rows give
// them; the black hole's one look has no speed bounds of its own.
TEST_F(FutureRowsTest, SpaceLooksStackTheirLayers) {
    const ZGUI::Colour red(str("ff0000")), pale(str("ffaaaa"));
    const struct {
        const char* row;
        std::vector<std::pair<const char*, const ZGUI::Colour*>> layers;  // nullptr: plain
    } cases[] = {
        {"star", {{"star_bottom", nullptr}, {"star_top", &kWhite}}},
        {"redgiant", {{"star_bottom", &red}, {"star_top", &pale}}},
        {"hypergiant_moving", {{"star_bottom", &red}, {"star_top", &pale}}},
        {"moon_base", {{"planet_rockey", nullptr}}},
        {"neptune_base", {{"planet_gas", nullptr}}},
        {"hovercar_base", {{"hovercar_body", nullptr}, {"hovercar_windows", &kWhite}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto e = def(c.row);
        ASSERT_EQ(e->getVisualReps().size(), 1u);
        auto* images = dynamic_cast<const VisualRepImages*>(e->getVisualReps()[0].get());
        ASSERT_NE(images, nullptr);
        ASSERT_EQ(images->getNumLayers(), int(c.layers.size()));
        for (int i = 0; i < images->getNumLayers(); ++i) {
            const ZGUI::Sprite& layer = *images->getLayer(i);
            EXPECT_EQ(layer.getCellOrAnimation().getCellPairName(), c.layers[i].first);
            EXPECT_EQ(layer.getLockColour(), c.layers[i].second != nullptr) << i;
            if (!c.layers[i].second) continue;
            float r, g, b, a;
            layer.getBlitColour(r, g, b, a);
            EXPECT_TRUE(sameColour(ZGUI::Colour(r, g, b, a), *c.layers[i].second)) << i;
        }
    }
    const auto& saturn = def("saturn_base")->getVisualReps();
    ASSERT_EQ(saturn.size(), 1u);
    EXPECT_EQ(dynamic_cast<const VisualRepImages*>(saturn[0].get())->getNumLayers(), 3) << "gas, bands and rings";

    const auto& hole = def("blackhole")->getVisualReps();
    ASSERT_EQ(hole.size(), 1u);
    EXPECT_EQ(hole[0]->getMoveSpeedMin(), 0);
    EXPECT_EQ(hole[0]->getMoveSpeedMax(), 100000000) << "the look's defaults: shown at every speed";
    EXPECT_EQ(def("fabricspace")->getVisualReps()[0]->getMoveSpeedMax(), 10000000);
}

// The person's and the hover rider's parts: white clothes, the hair in the
// draw colour, the head in the skin; the rider's head in the white person's.
TEST_F(FutureRowsTest, SkinsLockTheHeads) {
    const struct {
        const char* row;
        ZGUI::Colour skin;
    } cases[] = {
        {"future_person_white_base", {0.914f, 0.734f, 0.575f, 1}},
        {"future_person_greyalien_1", {0.63f, 0.68f, 0.58f, 1}},
        {"future_person_blue_base", {0.25f, 0.63f, 0.97f, 1}},
        {"future_person_green_1", {0.19f, 0.82f, 0.25f, 1}},
        {"hoverguy_base", {0.914f, 0.734f, 0.575f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        for (const auto& rep : def(c.row)->getVisualReps()) {
            auto* look = dynamic_cast<const VisualRepAnimations*>(rep.get());
            ASSERT_NE(look, nullptr);
            int heads = 0;
            for (int i = 0; i < look->getNumSprites(); ++i) {
                const ZGUI::Sprite& part = *look->getSprite(i);
                const std::string name = part.getCellOrAnimation().getAnimationDefName();
                float r, g, b, a;
                part.getBlitColour(r, g, b, a);
                const bool hair = name.ends_with("hair"), head = name.ends_with("head");
                EXPECT_EQ(part.getLockColour(), !hair) << name;
                if (hair) continue;
                heads += head;
                EXPECT_TRUE(sameColour(ZGUI::Colour(r, g, b, a), head ? c.skin : kWhite)) << name;
            }
            EXPECT_EQ(heads, 1);
        }
    }
    EXPECT_TRUE(sameColour(def("hoverguy_base")->getColour(), ZGUI::Colour(str("cc2222"))));
    EXPECT_EQ(def("hoverguy_base")->getVisualReps().size(), 1u);
    EXPECT_EQ(def("future_person_blue_base")->getVisualReps().size(), 2u) << "stand and walk";
}

// The microbes, people and machines: who passes through whom, what differs
// between twin rows, and who moves at all.
TEST_F(FutureRowsTest, MicrobesAndMachinesKeepTheirRowsValues) {
    RecordingHost host;
    const std::vector<std::string> bacteria = {"bacteria1_future1", "bacteria2_future1", "bacteria3_future1"};
    for (const std::string& self : bacteria)
        for (const std::string& other : bacteria)
            EXPECT_EQ(def(self)->cloneEntity()->getReactionEffect(def(other)->cloneEntity().get(), false), 0)
                << self << " -> " << other;
    for (const char* pollen : {"pollen1_future1", "pollen2_future1"})
        EXPECT_EQ(def(pollen)->cloneEntity()->getReactionEffect(def("nanobot_future1")->cloneEntity().get(), false), 0)
            << pollen;

    // The vacuums differ only in their rule toward the goo.
    const auto vacuum1 = def("vacuum_future1"), vacuum2 = def("vacuum_future2");
    const auto& first = vacuum1->getEntityReactions()->getReactions();
    const auto& second = vacuum2->getEntityReactions()->getReactions();
    ASSERT_EQ(first.size(), 9u);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i]->categoryName == "goo") {
            EXPECT_EQ(first[i]->reaction, 3);
            EXPECT_TRUE(first[i]->deadlyEats);
            EXPECT_EQ(second[i]->reaction, 2);
            EXPECT_FALSE(second[i]->deadlyEats);
            continue;
        }
        EXPECT_EQ(first[i]->categoryName, second[i]->categoryName);
        EXPECT_EQ(first[i]->condition, 2) << "smaller debris";
        EXPECT_EQ(first[i]->reaction, second[i]->reaction);
    }
    EXPECT_EQ(def("vacuum_future2")->getIgnoreIfBiggerArea(), 1000);

    // The still ones: no controllers; the parked car cannot be moved.
    const struct {
        const char* row;
        bool staticBody;
        int controllers;
    } still[] = {
        {"hovercar_float1", false, 0},    {"hovercar_stationary1", true, 0}, {"brain_future1", true, 0},
        {"shuttlecraft_stationary", true, 0}, {"pollen1_future1", false, 0},  {"hovercar_future1", false, 2},
    };
    for (const auto& s : still) {
        EXPECT_EQ(def(s.row)->getStaticBody(), s.staticBody) << s.row;
        EXPECT_EQ(def(s.row)->getNumControllers(), s.controllers) << s.row;
    }
    for (const char* car : {"hovercar_float1", "hovercar_stationary1"}) {
        EXPECT_FALSE(def(car)->getDirectedTravel()) << car;
        EXPECT_EQ(def(car)->getSettings().linearDamping, 1.0) << car;
        EXPECT_EQ(def(car)->getSettings().angularDamping, 1.0) << car;
    }
    EXPECT_TRUE(def("hovercar_future1")->getDirectedTravel());

    // The watching brain turns toward a smaller goo and never moves.
    const auto watch = def("brain_watch1");
    ASSERT_EQ(watch->getNumControllers(), 1);
    EXPECT_EQ(watch->getController(0)->getMaxSpeed(), 0.0);
    EXPECT_EQ(watch->getController(0)->getAccel(), 0.0);
    EXPECT_EQ(watch->getController(0)->getAffectDist(), 650);
    EXPECT_NE(watch->getEntityForceHardTurn(), nullptr);
    EXPECT_NE(watch->getDisplayName(), def("brain_base")->getDisplayName()) << "the scientist's brain";
    EXPECT_EQ(rules("brain_future1"), (std::vector<Rule>{{"goo", 1, 3}}));

    // Every other future copy with controllers flees a bigger goo first.
    for (const char* row : {"bacteria1_future1", "bacteria3_future1", "nanobot_future1", "amoeba1_future1",
                            "vacuum_future1", "vacuum_future2", "future_person_white_1", "hovercar_future1",
                            "hoverguy_future1", "goo_enemy_future1"}) {
        auto evade = std::dynamic_pointer_cast<ControllerEvade>(def(row)->getController(0));
        ASSERT_NE(evade, nullptr) << row;
        ASSERT_NE(ruleFor(*evade, "goo"), nullptr) << row;
        EXPECT_EQ(ruleFor(*evade, "goo")->condition, 4) << row;
    }

    // Of the first phase's creatures and machines only the hoverboard has a
    // rule: none toward a writing pad.
    for (const char* row : {"amoeba1_base", "bacteria1_base", "bacteria2_base", "bacteria3_base", "brain_base",
                            "future_person_white_base", "future_person_greyalien_base", "future_person_blue_base",
                            "future_person_green_base", "hoverguy_base", "nanobot_base", "pollen1_base",
                            "pollen2_base", "vacuum_base", "hovercar_base", "goo_enemy_base"})
        EXPECT_TRUE(rules(row).empty()) << row;
    EXPECT_EQ(rules("hoverboard"), (std::vector<Rule>{{"writingpad", 1, 0}}));

    // Wobbling microbes; the bacteria that travel directed turn at their own
    // rates.
    for (const char* row : {"bacteria1_base", "nanobot_future1"}) EXPECT_TRUE(def(row)->getWobble()) << row;
    EXPECT_FALSE(def("bacteria2_base")->getWobble());
    EXPECT_EQ(def("bacteria2_future1")->getSettings().maxAngularVel, 200);
    EXPECT_EQ(def("bacteria3_base")->getSettings().maxAngularVel, 120);
    EXPECT_EQ(def("bacteria1_base")->getSettings().angularDamping, 1.0);
}

}  // namespace
