// Rome's and Japan's rows: which copies a rule naming a base reaches, the
// projectiles' rules and lives, the ballista that cannot turn, the shots the
// attacks fire, and the values these rows give other than the usual ones.
#include "DefsFixture.h"

#include "../world/WorldFixture.h"

#include "world/ControllerAttack.h"
#include "world/ControllerEvade.h"
#include "world/EntityController.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"
#include "world/AffectEntity.h"
#include "world/VisualRep.h"
#include "world/VisualRepAnimations.h"
#include "world/VisualRepImages.h"
#include "zgui/media/Sprite.h"

#include <string>
#include <vector>

namespace {

using RomeJapanRowsTest = BuiltTable;

// A rule naming a base reaches the copies that keep its category: the rat's
// copies in four worlds, every bolt a ballista fires, every star a ninja
// throws, never the static shuriken.
TEST_F(RomeJapanRowsTest, ARuleNamingABaseReachesItsCopies) {
    // An entry pairs the name a rule carries with rows it must reach and rows it must not. The
    // near misses matter most: rat_laser_base shares a prefix with rat_base yet is no copy of it,
    // and shuriken and shuriken_base must not reach each other.
    const struct {
        const char* rule;
        std::vector<const char*> matched;
        std::vector<const char*> notMatched;
    } cases[] = {
        {"rat_base", {"rat_base", "rat_egypt1", "rat_lab1", "rat_rome1", "mouse_japan1"}, {"rat_laser_base"}},
        {"ballistabolt_base", {"ballistabolt_base", "ballistabolt1"}, {"ballista_base", "ballista_rome1"}},
        {"shuriken_base", {"shuriken_base", "shuriken_throw1"}, {"shuriken"}},
        {"shuriken", {"shuriken"}, {"shuriken_throw1", "shuriken_base"}},
        {"ballista_base", {"ballista_rome1", "ballista_rome2", "ballista_rome3"}, {"ballistabolt1"}},
        {"roman_glad_base", {"roman_glad_rome1", "roman_glad_rome2"}, {"roman_soldier_rome1"}},
        {"lion_base", {"lion_rome1", "lion_rome2"}, {"purrel_base"}},
        {"ninja_base", {"ninja_japan1", "ninja_japan2"}, {"samurai_japan1"}},
        {"samurai_base", {"samurai_japan1", "samurai_japan2"}, {"ninja_japan2"}},
        {"japanmonster_base", {"japanmonster_japan1", "japanmonster_japan2"}, {}},
    };
    // The fixture's helper does the checking, so a new copy of a base is covered by adding its
    // name to matched, without touching the loop.
    for (const auto& c : cases) expectRuleReaches(c.rule, c.matched, c.notMatched);
}

// The projectiles' category rules stand before their all-entities rule, the
// one added last first: the ballista's and the goo's win over "destroy self".
TEST_F(RomeJapanRowsTest, TheProjectilesCategoryRulesWinOverTheirRuleForAll) {
    // The whole list is compared, so the order and the number of rules are checked too. The last
    // number of a rule is its effect, on the scale getReactionEffect uses below: 0 passes, 1
    // collides, 4 destroys self, 5 hurts and destroys self. Against a ballista the first rule
    // gives 0 before the rule for all could give 4.
    EXPECT_EQ(rules("ballistabolt1"), (std::vector<Rule>{{"ballista_base", 1, 0}, {"goo", 1, 5}, {"", 1, 4}}));
    // Reordering these thirteen rules fails the test, even where two neighbours both give 0. The
    // rule for all has to stay last, or the star would break on the rocks and ninjas it should
    // pass.
    EXPECT_EQ(rules("shuriken_throw1"),
              (std::vector<Rule>{{"katana", 1, 0},
                                 {"wakizashi", 1, 0},
                                 {"tanto", 1, 0},
                                 {"rock2", 1, 0},
                                 {"rock1", 1, 0},
                                 {"japanfish", 1, 0},
                                 {"teapot", 1, 0},
                                 {"cherry_blossom_petal", 1, 0},
                                 {"cherry_blossom", 1, 0},
                                 {"buddha_statue_1", 1, 0},
                                 {"ninja_base", 1, 0},
                                 {"goo", 1, 5},
                                 {"", 1, 4}}));
    // With no rules on the base, the three rules of ballistabolt1 cannot have come from it.
    EXPECT_TRUE(rules("ballistabolt_base").empty()) << "the base has no rules";
    EXPECT_TRUE(rules("ballista_rome1").empty()) << "a ballista shows plain contact to all";
    EXPECT_EQ(rules("ballista_rome3"), (std::vector<Rule>{{"roman_glad_base", 1, 4}}));

    // What that means between clones.
    RecordingHost host;
    // These pointers own the clones while the cases below borrow raw pointers from them, so they
    // have to live to the end of the test. They are declared after the host and so are destroyed
    // before it.
    const auto bolt = def("ballistabolt1")->cloneEntity(), ballista = def("ballista_rome2")->cloneEntity(),
               lion = def("lion_rome1")->cloneEntity(), goo = def("goo")->cloneEntity(),
               star = def("shuriken_throw1")->cloneEntity(), ninja = def("ninja_japan1")->cloneEntity(),
               samurai = def("samurai_japan2")->cloneEntity(), still = def("shuriken")->cloneEntity(),
               rock = def("rock1")->cloneEntity();
    // A case reads from self to other, and the two directions are separate answers: the bolt
    // meeting the goo gets 5, while the goo meeting the bolt gets 1.
    const Effect cases[] = {
        {"bolt to ballista: passes", bolt.get(), ballista.get(), 0},
        {"bolt to goo: hurts and breaks", bolt.get(), goo.get(), 5},
        {"bolt to lion: breaks", bolt.get(), lion.get(), 4},
        {"lion to bolt: destroyed", lion.get(), bolt.get(), 4},
        {"goo to bolt: collides, never eats", goo.get(), bolt.get(), 1},
        {"star to ninja: passes", star.get(), ninja.get(), 0},
        {"star to rock: passes", star.get(), rock.get(), 0},
        {"star to goo: hurts and breaks", star.get(), goo.get(), 5},
        {"star to samurai: breaks", star.get(), samurai.get(), 4},
        {"samurai to star: destroyed", samurai.get(), star.get(), 4},
        {"samurai to the static shuriken: passes", samurai.get(), still.get(), 0},
        {"ninja to the static shuriken: passes", ninja.get(), still.get(), 0},
        {"ninja to star: passes", ninja.get(), star.get(), 0},
        {"goo to star: collides, never eats", goo.get(), star.get(), 1},
    };
    // At this size the 1 expected of the goo against bolt and star cannot be put down to a goo too
    // small to eat them. It has to be set before the loop asks for the effects.
    goo->setActualArea(100000);
    for (const auto& c : cases) EXPECT_EQ(c.self->getReactionEffect(c.other, false), c.reaction) << c.what;
}

// The projectiles: a cell and no look, no kind, a life of 6 s, left behind
// by a multi-level, undamped, a share of the victim growing with their size.
TEST_F(RomeJapanRowsTest, ProjectilesLiveSixSecondsAndStayBehind) {
    // Bases and copies are checked against the same numbers, so a copy that overrides one of these
    // values fails under its own name in the trace.
    for (const char* name : {"ballistabolt_base", "ballistabolt1", "shuriken_base", "shuriken_throw1"}) {
        SCOPED_TRACE(name);
        const auto e = def(name);
        EXPECT_TRUE(e->getVisualReps().empty());
        // Here -1 stands for no eatable kind; the fruits further down must give 0 or more.
        EXPECT_EQ(e->getEatenEntityIndex(), -1);
        EXPECT_EQ(e->getTransferLevels(), 0);
        // The flag and the length are checked apart because a length alone does not show that the
        // life is limited.
        EXPECT_TRUE(e->getSettings().hasLifeLength);
        EXPECT_EQ(e->getSettings().lifeLength, 6.0);
        EXPECT_EQ(e->getIgnoreIfBiggerArea(), 2.0);
        EXPECT_EQ(e->getSettings().linearDamping, 0.0);
        EXPECT_EQ(e->getSettings().angularDamping, 0.0);
        // Both pairs lie on one line through zero: 0.025 is a quarter of 0.1, and 0.005 is a
        // quarter of 0.02. Changing one number of a pair alone breaks that proportion.
        EXPECT_EQ(e->getSettings().fracDamageMax, 0.025);
        EXPECT_EQ(e->getSettings().fracDamageMaxRatio, 0.1);
        EXPECT_EQ(e->getSettings().fracDamageMin, 0.005);
        EXPECT_EQ(e->getSettings().fracDamageMinRatio, 0.02);
        EXPECT_EQ(e->getSettings().eatenSound, nullptr);
        // Nothing in the row steers a projectile. The speed of a shot is kept on the attack that
        // fires it, and EveryShotNameResolves checks it there.
        EXPECT_EQ(e->getNumControllers(), 0);
    }
    EXPECT_TRUE(def("ballistabolt1")->getDirectedTravel());
    EXPECT_FALSE(def("shuriken_throw1")->getDirectedTravel());
    // Only the thrown star spins, clockwise on screen.
    EXPECT_EQ(def("shuriken_throw1")->getInitialAngularVel(), -360.0);
    // The spin belongs to the thrown star's row alone, so another copy of the base starts without
    // it.
    EXPECT_EQ(def("shuriken_base")->getInitialAngularVel(), 0.0);
    EXPECT_EQ(def("ballistabolt1")->getInitialAngularVel(), 0.0);
}

// The ballista: no turning of its own, a stand look at every speed it may
// reach, and the fire look it plays when it shoots.
TEST_F(RomeJapanRowsTest, TheBallistaCannotTurnAndFiresWithItsOwnLook) {
    for (const char* name : {"ballista_base", "ballista_rome1", "ballista_rome3"}) {
        SCOPED_TRACE(name);
        const auto e = def(name);
        // A zero top turning speed and a zero turning acceleration go together with allowTurn
        // being off. The level test relies on this when it expects the heading to stay at exactly
        // 0.
        EXPECT_EQ(e->getSettings().maxAngularVel, 0.0);
        EXPECT_EQ(e->getSettings().angularAccel, 0.0);
        EXPECT_FALSE(e->getSettings().smoothTurn);
        EXPECT_FALSE(e->getSettings().allowTurn);
        EXPECT_TRUE(e->getDirectedTravel());
        EXPECT_TRUE(e->getSettings().destroySelfExplosion);
        EXPECT_EQ(e->getEntityForceHardTurn(), nullptr) << "no hard turn";
        const auto& looks = e->getVisualReps();
        // This has to be an assertion that stops the test, since the lines below index both looks.
        ASSERT_EQ(looks.size(), 2u);
        EXPECT_EQ(looks[0]->getType(), 0);
        // There is no walk look to take over at speed, so the stand look has to cover it all. Rows
        // that do have a walk look end their stand look at 0.03 instead.
        EXPECT_EQ(looks[0]->getMoveSpeedMax(), 10000000) << "ten million";
        EXPECT_FALSE(looks[0]->getScaleToMoveSpeed());
        EXPECT_EQ(looks[1]->getType(), 1) << "the action look";
        EXPECT_EQ(looks[1]->getMoveSpeedMax(), 100000000) << "its defaults";
        for (const auto& look : looks) {
            // The cast gives null for a look of another class, such as the image layers the fruits
            // use.
            auto* animations = dynamic_cast<const VisualRepAnimations*>(look.get());
            ASSERT_NE(animations, nullptr);
            EXPECT_EQ(animations->getNumSprites(), 8);
        }
    }
}

// Every attack's shot names a built prototype; the ballistas' and the
// ninjas' shots as their rows give them.
TEST_F(RomeJapanRowsTest, EveryShotNameResolves) {
    // The count keeps the loop from passing without having checked a thing. It counts attacks with
    // a shot, not entities, so a row with two such attacks adds two, and a new shooter anywhere in
    // the table means raising the expected 15.
    int shooters = 0;
    for (const auto& [name, e] : table()->getDefs())
        for (int i = 0; i < e->getNumControllers(); ++i) {
            // Controllers of other classes come out of the cast as null and are skipped, as are
            // attacks that name no shot.
            auto attack = std::dynamic_pointer_cast<ControllerAttack>(e->getController(i));
            if (!attack || attack->getShot().empty()) continue;
            ++shooters;
            EXPECT_NE(table()->getDef(attack->getShot()), nullptr) << name << " fires " << attack->getShot();
        }
    EXPECT_EQ(shooters, 15) << "three ballistas, two ninjas and the future world's ten shooters";

    // Width is a share of the shooter's own width: the level test expects a bolt of 0.8 times the
    // ballista's. The period is in seconds, so in 5 s a ballista with a period of 2 shoots at
    // about 0, 2 and 4, three times in all.
    const struct {
        const char* row;
        const char* shot;
        double width, speed, x, period, distance;
    } cases[] = {
        {"ballista_rome1", "ballistabolt1", 0.8, 4.0, 0.0, 2.0, 4000},
        {"ballista_rome2", "ballistabolt1", 0.8, 4.0, 0.0, 2.0, 4000},
        {"ballista_rome3", "ballistabolt1", 0.8, 2.8, 0.0, 4.0, 4000},
        {"ninja_japan1", "shuriken_throw1", 0.35, 14.0, 0.35, 2.0, 600},
        {"ninja_japan2", "shuriken_throw1", 0.35, 14.0, 0.35, 2.0, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto e = def(c.row);
        // The attack is looked up by its place, the last one: index 3 of the ninja's four
        // controllers. A controller added after it in one of these rows would make the cast give
        // null and stop the test.
        auto attack = std::dynamic_pointer_cast<ControllerAttack>(e->getController(e->getNumControllers() - 1));
        ASSERT_NE(attack, nullptr) << "the attack comes last";
        EXPECT_EQ(attack->getShot(), c.shot);
        EXPECT_EQ(attack->getShotWidth(), c.width);
        EXPECT_EQ(attack->getShotSpeed(), c.speed);
        EXPECT_EQ(attack->getShotPos().x, c.x);
        EXPECT_EQ(attack->getShotPos().y, 0.0);
        EXPECT_EQ(attack->getShotPeriod(), c.period);
        EXPECT_EQ(attack->getAffectDist(), c.distance);
        // None of the five rows changes this limit, though their affect distances differ, 4000
        // against 600.
        EXPECT_EQ(attack->getMaxShootDist(), 100000) << "the default";
    }
    // With no top speed and no acceleration, the first controller cannot drive the ballista
    // towards its target.
    for (const char* still : {"ballista_rome1", "ballista_rome3"}) {
        EXPECT_EQ(def(still)->getController(0)->getMaxSpeed(), 0.0) << still;
        EXPECT_EQ(def(still)->getController(0)->getAccel(), 0.0) << still;
    }
}

// The values these rows give other than their neighbours do.
TEST_F(RomeJapanRowsTest, RowsKeepTheirOwnValues) {
    // In these rows the turning acceleration is four times the top turning speed, as 160 and 640
    // or 300 and 1200, except for the ninjas, whose 450 goes with 1400. The lions show a copy
    // departing from its base: lion_base ignores from 8, its two copies from 1000.
    const struct {
        const char* row;
        double ignoreIfBigger;
        double maxAngularVel;
        double angularAccel;
    } cases[] = {
        {"lion_rome1", 1000, 160, 640},          {"lion_rome2", 1000, 160, 640},
        {"rat_rome1", 1000, 160, 640},           {"mouse_japan1", 1000, 160, 640},
        {"japanmonster_japan1", 1000, 140, 560}, {"japanmonster_japan2", 1000, 140, 560},
        {"roman_glad_rome1", 8, 300, 1200},      {"roman_woman_rome1", 8, 300, 1200},
        {"ninja_base", 8, 450, 1400},            {"ninja_japan2", 8, 450, 1400},
        {"samurai_japan1", 8, 300, 1200},        {"lion_base", 8, 160, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(def(c.row)->getIgnoreIfBiggerArea(), c.ignoreIfBigger);
        EXPECT_EQ(def(c.row)->getSettings().maxAngularVel, c.maxAngularVel);
        EXPECT_EQ(def(c.row)->getSettings().angularAccel, c.angularAccel);
    }

    // The second samurai's one chase: 2.4 widths per second, 8 per second
    // squared.
    const auto samurai = def("samurai_japan2");
    // The count is asserted first because the chase is then read at index 1.
    ASSERT_EQ(samurai->getNumControllers(), 2) << "no flight from the goo";
    EXPECT_EQ(samurai->getController(1)->getMaxSpeed(), 2.4);
    // At these values the samurai would need 2.4 / 8 = 0.3 s from rest to its top speed, if
    // nothing slowed it.
    EXPECT_EQ(samurai->getController(1)->getAccel(), 8.0);

    // The second monster goes for big houses first, the goo a whisker after.
    const auto monster = def("japanmonster_japan2");
    ASSERT_EQ(monster->getNumControllers(), 2);
    // The higher priority wins, so a gap of 0.01 is enough to put houses before the goo. Lowering
    // this one to 0.59 or less would lose that order.
    EXPECT_EQ(monster->getController(0)->getEffectivePriority(), 0.6) << "the attack default";
    EXPECT_EQ(monster->getController(1)->getEffectivePriority(), 0.59);
    // The effective and the first priority are separate values: the row lowers the first to 0.59
    // while the second stays at its default.
    EXPECT_EQ(monster->getController(1)->getFirstPriority(), 0.6) << "only the priority is given";
    EXPECT_EQ(def("japanmonster_japan1")->getController(0)->getAffectDist(), 3000);

    // The ninja's flights reach further while each is in charge.
    const auto ninja = def("ninja_japan1");
    // The order is part of what is checked: two flights at 0 and 1, the Avoid at 2 and the attack
    // last at 3.
    ASSERT_EQ(ninja->getNumControllers(), 4);
    const struct {
        int controller;
        double distance, whileInCharge;
    } flights[] = {{0, 150, 300}, {1, 300, 400}};
    for (const auto& f : flights) {
        EntityController* evade = ninja->getController(f.controller).get();
        ASSERT_NE(dynamic_cast<ControllerEvade*>(evade), nullptr);
        // The argument is the controller now in charge. With null, the first flight reaches 150;
        // given itself, it reaches 300. Something 200 away is thus too far to start that flight
        // but near enough to keep it going.
        EXPECT_EQ(evade->getEffectiveAffectDistance(nullptr), f.distance);
        EXPECT_EQ(evade->getEffectiveAffectDistance(evade), f.whileInCharge);
    }
    EXPECT_EQ(ninja->getController(2)->getEffectiveAffectDistance(ninja->getController(2).get()), 0.75)
        << "the Avoid keeps its one distance";
}

// The monster's walk stamps two footsteps a loop; the fruits are the
// shared picture in their own colours with a white highlight.
TEST_F(RomeJapanRowsTest, LooksHoldTheirRowsPartsAndSounds) {
    // The numbers are sprite counts, stand look first and walk look second, in the order the looks
    // have on the prototype.
    const struct {
        const char* row;
        int stand, walk;
    } cases[] = {
        {"roman_glad_base", 9, 17}, {"roman_soldier_rome1", 9, 17}, {"roman_man_base", 4, 23},
        {"roman_woman_rome1", 4, 22}, {"lion_rome2", 7, 7},        {"japanmonster_base", 8, 8},
        {"ninja_japan1", 4, 22},    {"samurai_base", 5, 13},       {"rat_rome1", 11, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto& looks = def(c.row)->getVisualReps();
        ASSERT_EQ(looks.size(), 2u);
        auto* stand = dynamic_cast<const VisualRepAnimations*>(looks[0].get());
        auto* walk = dynamic_cast<const VisualRepAnimations*>(looks[1].get());
        ASSERT_TRUE(stand && walk);
        EXPECT_EQ(stand->getNumSprites(), c.stand);
        EXPECT_EQ(walk->getNumSprites(), c.walk);
        // The two ranges overlap on purpose of the rows' values: a speed of 0.02 lies under the
        // stand look's top and over the walk look's bottom, so no speed between them is left
        // without a look.
        EXPECT_EQ(stand->getMoveSpeedMax(), 0.03);
        EXPECT_EQ(walk->getMoveSpeedMin(), 0.005);
        EXPECT_EQ(stand->getNumSounds(), 0);
    }
    // The divisor is read from index 1, the walk look. The man's and the woman's differ by only
    // 0.05, so they are checked one by one.
    EXPECT_EQ(def("roman_man_base")->getVisualReps()[1]->getMoveSpeedDivisor(), 2.05);
    EXPECT_EQ(def("roman_woman_base")->getVisualReps()[1]->getMoveSpeedDivisor(), 2.0);
    EXPECT_EQ(def("japanmonster_base")->getVisualReps()[1]->getMoveSpeedDivisor(), 0.5);

    auto* steps = dynamic_cast<const VisualRepAnimations*>(def("japanmonster_japan2")->getVisualReps()[1].get());
    ASSERT_NE(steps, nullptr);
    // The count is asserted before the sounds are read by index. The two times are 0.625 apart.
    ASSERT_EQ(steps->getNumSounds(), 2);
    EXPECT_EQ(steps->getSoundTime(0), 0.05);
    EXPECT_EQ(steps->getSoundTime(1), 0.675);
    // This check is needed beside the next one, since two missing sounds would also compare equal.
    EXPECT_NE(steps->getSoundEffect(0), nullptr) << "the shipped footstep";
    EXPECT_EQ(steps->getSoundEffect(0), steps->getSoundEffect(1));

    const struct {
        const char* row;
        ZGUI::Colour colour;
    } fruits[] = {
        {"green_grape", ZGUI::Colour(str("d8ff00"))},
        {"purple_grape", ZGUI::Colour(str("c63049"))},
        {"green_olive", ZGUI::Colour(str("ffe27d"))},
        {"purple_olive", ZGUI::Colour(str("de5d44"))},
    };
    for (const auto& f : fruits) {
        SCOPED_TRACE(f.row);
        const auto e = def(f.row);
        EXPECT_TRUE(e->getStaticBody());
        EXPECT_EQ(e->getColour().r, f.colour.r);
        EXPECT_EQ(e->getColour().g, f.colour.g);
        EXPECT_EQ(e->getColour().b, f.colour.b);
        // The expected colour is a grey with equal channels, so red is taken to stand for it.
        EXPECT_EQ(e->getEffectColour().r, ZGUI::Colour(str("dddddd")).r);
        ASSERT_EQ(e->getVisualReps().size(), 1u);
        auto* images = dynamic_cast<const VisualRepImages*>(e->getVisualReps()[0].get());
        ASSERT_NE(images, nullptr);
        // Both layers are indexed below, so a different count has to stop the test here.
        ASSERT_EQ(images->getNumLayers(), 2) << "the two cells";
        EXPECT_FALSE(images->getLayer(0)->getLockColour()) << "the fruit takes the draw colour";
        EXPECT_TRUE(images->getLayer(1)->getLockColour()) << "the highlight stays white";
        // Index 0 is a valid kind, hence a test for at least 0 and not for more than 0.
        EXPECT_GE(e->getEatenEntityIndex(), 0) << "a kind of its own";
    }
    // Rome's rat takes its colour from its row, Japan's mouse its own.
    EXPECT_EQ(def("rat_rome1")->getColour().g, 0.63f);
    // The comparison is exact and 0.7f is not the same number as the double 0.7, so the suffix has
    // to stay.
    EXPECT_EQ(def("mouse_japan1")->getColour().g, 0.7f);
    EXPECT_NE(def("mouse_japan1")->getDisplayName(), def("rat_base")->getDisplayName()) << "the mouse's own name";
}

// The rows' controllers act on what their rows name: the second gladiator
// chases ballistas and never the goo; the ballistas shoot lions or
// gladiators as told; the rat chases fruit of any size.
TEST_F(RomeJapanRowsTest, AttacksChaseWhatTheirRowsName) {
    RecordingHost host;
    const auto goo = def("goo")->cloneEntity(), ballista = def("ballista_rome1")->cloneEntity(),
               lion = def("lion_rome2")->cloneEntity(), glad = def("roman_glad_rome1")->cloneEntity(),
               grape = def("purple_grape")->cloneEntity(), raisin = def("raisin")->cloneEntity(),
               rice = def("rice")->cloneEntity(), samurai = def("samurai_japan1")->cloneEntity(),
               ninja = def("ninja_japan2")->cloneEntity();
    // The sizes are set against attackers of area 100. A goo of 10 is a tenth of that, so a row
    // that leaves it alone does so by its rules and not for fear of its size. A grape or raisin of
    // a million is ten thousand times the rat, which shows that size does not hold the rat back.
    goo->setActualArea(10);
    grape->setActualArea(1e6);
    raisin->setActualArea(1e6);
    rice->setActualArea(1);
    const struct {
        const char* row;
        ElementEntity* other;
        bool chased;
    } cases[] = {
        {"roman_glad_rome2", ballista.get(), true}, {"roman_glad_rome2", goo.get(), false},
        {"roman_glad_rome1", goo.get(), true},      {"ballista_rome1", lion.get(), false},
        {"ballista_rome2", lion.get(), true},       {"ballista_rome3", glad.get(), true},
        {"ballista_rome3", goo.get(), false},       {"rat_rome1", grape.get(), true},
        {"rat_rome1", raisin.get(), true},          {"mouse_japan1", rice.get(), true},
        {"ninja_japan2", samurai.get(), true},      {"ninja_japan2", goo.get(), false},
        {"samurai_japan2", ninja.get(), true},      {"samurai_japan2", goo.get(), false},
    };
    // A fresh clone is made for each case, so setting its area leaves the shared prototype as it
    // was for the other tests.
    for (const auto& c : cases) {
        const auto e = def(c.row)->cloneEntity();
        e->setActualArea(100);
        // Only the last controller is asked, so the false cases say that this attack ignores the
        // other entity, not that the row's other controllers do.
        auto attack = std::dynamic_pointer_cast<ControllerAttack>(e->getController(e->getNumControllers() - 1));
        ASSERT_NE(attack, nullptr) << c.row;
        EXPECT_EQ(attack->affectEntity(c.other), c.chased) << c.row << " -> " << c.other->getName();
    }
}

}  // namespace
