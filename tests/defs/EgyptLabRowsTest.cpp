// The Egypt world's and the laboratory's rows: which copies a rule naming a
// base reaches, the names resolved a row later, the kinds started and
// joined, and the looks and bodies that make these rows different from the
// dinosaur world's.
#include "DefsFixture.h"

#include "defs/CopyRow.h"
#include "world/ControllerAttack.h"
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

using EgyptLabRowsTest = BuiltTable;

// A rule naming a base reaches the copies that keep its category, never the
// copies with categories of their own.
TEST_F(EgyptLabRowsTest, ARuleNamingABaseReachesTheCopiesThatKeepItsCategory) {
    const struct {
        const char* rule;
        std::vector<const char*> matched;
        std::vector<const char*> notMatched;
    } cases[] = {
        {"cat_base", {"cat_base", "mau_egypt1", "mau_egypt2", "mau_kitten_egypt1", "mau_egypt3"}, {"purrel_base"}},
        {"rat_base", {"rat_base", "rat_egypt1", "rat_lab1", "rat_lab2"}, {"rat_laser_base"}},
        {"purrel_base", {"purrel_base", "purrel_lab1", "purrel_labfarattack"}, {"purrel_laser_base", "cat_base"}},
        {"scientist_old_shuffle", {"scientist_old_shuffle", "scientist_old_lab1"}, {"scientist_old_base"}},
        {"scientist_young_shuffle", {"scientist_young_lab1"}, {"scientist_young_lab3"}},
        {"horse_base", {"horse_base", "horse_egypt1", "horse_egypt2"}, {"horse_baby_egypt1"}},
        {"hippo_base", {"hippo_egypt1", "hippo_egypt2"}, {"hippo_baby1"}},
        {"scientist_old_base", {"scientist_old_base", "scientist_old_lab3"}, {"scientist_old_lab2", "scientist_old_lab1"}},
        {"scientist_young_base", {"scientist_young_lab3"}, {"scientist_young_lab2"}},
        {"croc_base", {"croc_egypt1", "croc_egypt2", "croc_egypt3", "deinosuchus_dino1"}, {}},
        {"stoneblock1", {"stoneblock1"}, {"stoneblock1_pushable"}},
    };
    for (const auto& c : cases) expectRuleReaches(c.rule, c.matched, c.notMatched);
}

// The category a rule of a built row resolved to; -2 when the row has no
// such rule.
int reactionCategory(const std::string& row, const std::string& name) {
    for (const auto& r : def(row)->getEntityReactions()->getReactions())
        if (!r->allEntities && r->categoryName == name) return r->category;
    return -2;
}
int affectCategory(const std::string& row, const std::string& name) {
    const auto e = def(row);
    for (int i = 0; i < e->getNumControllers(); ++i)
        for (const auto& a : e->getController(i)->getAffectRules())
            if (!a->all && a->categoryName == name) return a->category;
    return -2;
}

// Categories are resolved once the whole table is built: a name of a row
// built later resolves as well as one built earlier.
TEST_F(EgyptLabRowsTest, RulesResolveNamesOfLaterRows) {
    const struct {
        const char* row;
        const char* names;
        bool controller;
    } cases[] = {
        {"horse_egypt2", "horse_baby_egypt1", true},   // the next row
        {"hippo_egypt2", "hippo_baby1", true},         // the next row
        {"croc_egypt3", "stoneblock1_pushable", true}, // a lab base
        {"mau_egypt3", "rat_base", false},             // an earlier base
        {"scarab_egypt1", "papyrus", true},            // a static object
        {"frog_lab1", "candy_pink", false},
    };
    for (const auto& c : cases) {
        const int resolved = c.controller ? affectCategory(c.row, c.names) : reactionCategory(c.row, c.names);
        EXPECT_EQ(resolved, def(c.names)->getAICategory()) << c.row << " -> " << c.names;
        EXPECT_GE(resolved, 0) << c.row << " -> " << c.names;
    }
}

// The cats' looks name their left leg twice and no right leg; the frog
// shows one look at every speed; the shuffling scientists one slow look.
TEST_F(EgyptLabRowsTest, LooksHoldTheirRowsParts) {
    const struct {
        const char* row;
        size_t looks;
        int partsPerLook;
    } cases[] = {
        {"cat_base", 2, 7},          {"mau_egypt2", 2, 7},           {"purrel_base", 2, 7},
        {"purrel_laser_base", 2, 8}, {"purrel_labfarattack", 2, 7}, {"frog_base", 1, 15},
        {"scientist_old_shuffle", 1, 6}, {"scientist_young_lab1", 1, 6}, {"rat_laser_base", 2, 12},
        {"oscilloscope", 1, 8},      {"timemachine", 1, 2},         {"petridish", 1, 4},
    };
    for (const auto& c : cases) {
        const auto& looks = def(c.row)->getVisualReps();
        ASSERT_EQ(looks.size(), c.looks) << c.row;
        for (const auto& look : looks) {
            auto* animations = dynamic_cast<const VisualRepAnimations*>(look.get());
            ASSERT_NE(animations, nullptr) << c.row;
            EXPECT_EQ(animations->getNumSprites(), c.partsPerLook) << c.row;
        }
    }
    const VisualRep& frog = *def("frog_base")->getVisualReps()[0];
    EXPECT_EQ(frog.getMoveSpeedMin(), 0);
    EXPECT_EQ(frog.getMoveSpeedMax(), 1000000);
    EXPECT_TRUE(frog.getScaleToMoveSpeed());
    EXPECT_EQ(frog.getMoveSpeedDivisor(), 0.65);
    EXPECT_EQ(frog.getAnimSpeedMin(), 0.01);
    EXPECT_EQ(frog.getAnimSpeedMax(), 5);
    const VisualRep& machine = *def("petridish")->getVisualReps()[0];
    EXPECT_EQ(machine.getMoveSpeedMin(), 0) << "the default speeds: shown at every speed";
    EXPECT_EQ(machine.getMoveSpeedMax(), 100000000);
}

// The cobra chases the goo first, and nobles only when nothing else calls.
TEST_F(EgyptLabRowsTest, TheCobrasSecondChaseGivesWayToTheFirst) {
    const auto cobra = def("cobra_egypt1");
    ASSERT_EQ(cobra->getNumControllers(), 4);
    auto first = std::dynamic_pointer_cast<ControllerAttack>(cobra->getController(2));
    auto second = std::dynamic_pointer_cast<ControllerAttack>(cobra->getController(3));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getEffectivePriority(), 0.59);
    EXPECT_EQ(second->getFirstPriority(), 0.59);
    EXPECT_EQ(second->getAffectDist(), 500);
    EXPECT_EQ(first->getAffectDist(), 220);
    EXPECT_GT(first->getEffectivePriority(), second->getEffectivePriority()) << "the attack default";
}

// Houses and candies show stacked still pictures; a candy at most 35 units
// wide shows the one candy picture.
TEST_F(EgyptLabRowsTest, HousesAndCandiesShowStackedPictures) {
    const struct {
        const char* row;
        int layers;
        double mini;
    } cases[] = {
        {"egypt_poor_house_1", 2, 0}, {"egypt_poor_house_eight", 1, 0}, {"egypt_rich_house_4", 3, 0},
        {"egypt_rich_house_four", 1, 0}, {"candy_red", 2, 35}, {"candy_pink", 2, 35},
    };
    for (const auto& c : cases) {
        const auto e = def(c.row);
        ASSERT_EQ(e->getVisualReps().size(), 1u) << c.row;
        auto* images = dynamic_cast<const VisualRepImages*>(e->getVisualReps()[0].get());
        ASSERT_NE(images, nullptr) << c.row;
        EXPECT_EQ(images->getNumLayers(), c.layers) << c.row;
        EXPECT_EQ(images->getMiniThreshold(), c.mini) << c.row;
        EXPECT_EQ(images->getMiniImage() != nullptr, c.mini > 0) << c.row;
        EXPECT_TRUE(e->getStaticBody()) << c.row;
    }
    // A candy sets only its draw colour: its particles take it unchanged.
    EXPECT_EQ(def("candy_red")->getEffectColour().g, 1);
    EXPECT_EQ(def("candy_red")->getColour().g, 0.25f);
}

// The pushable block is the static block's movable twin.
TEST_F(EgyptLabRowsTest, ThePushableBlockMovesHeavily) {
    const auto block = def("stoneblock1_pushable"), still = def("stoneblock1");
    EXPECT_FALSE(block->getStaticBody());
    EXPECT_TRUE(still->getStaticBody());
    EXPECT_EQ(block->getSettings().linearDamping, 10);
    EXPECT_EQ(block->getSettings().angularDamping, 10);
    EXPECT_TRUE(block->getVisualReps().empty()) << "no look: its cell is its picture";
    ASSERT_NE(block->getSprite(), nullptr);
    EXPECT_EQ(block->getSprite()->getCellOrAnimation().getCellPairName(), "stone1");
    EXPECT_EQ(block->getDisplayName(), still->getDisplayName());
    EXPECT_EQ(block->getSettings().eatenSound, still->getSettings().eatenSound);
    EXPECT_EQ(block->getEatenEntityIndex(), still->getEatenEntityIndex());
}

// Draw colours: set in the base's place of an effect colour, early, or by
// the copy; the cow's parts start coloured and its eyes and horn stay white.
TEST_F(EgyptLabRowsTest, DrawColoursComeFromTheirRows) {
    const struct {
        const char* row;
        ZGUI::Colour colour;
    } cases[] = {
        {"horse_base", {0.39f, 0.36f, 0.3f, 1}}, {"horse_baby_egypt1", {0.39f, 0.36f, 0.3f, 1}},
        {"rat_laser_base", {0.78f, 0.63f, 0.45f, 1}}, {"rat_egypt1", {0.78f, 0.63f, 0.45f, 1}},
        {"watusi_egypt1", {0.68f, 0.55f, 0.34f, 1}}, {"watusi_egypt2", {1, 1, 1, 1}},
        {"rat_lab1", {1, 1, 1, 1}}, {"rat_base", {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const ZGUI::Colour got = def(c.row)->getColour();
        EXPECT_EQ(got.r, c.colour.r) << c.row;
        EXPECT_EQ(got.g, c.colour.g) << c.row;
        EXPECT_EQ(got.b, c.colour.b) << c.row;
    }
    EXPECT_EQ(def("horse_base")->getEffectColour().r, 1) << "no effect colour of its own";
    EXPECT_TRUE(def("purrel_base")->getRandomCatName());
    EXPECT_TRUE(def("purrel_labfarattack")->getRandomCatName());
    EXPECT_FALSE(def("cat_base")->getRandomCatName());
}

using CopyRowTest = FreshTable;

// A copy whose base is not in the table is left out, never made from an
// empty prototype.
TEST_F(CopyRowTest, ACopyOfAMissingBaseIsLeftOut) {
    ElementEntityDefs* table = ElementEntityDefs::instance();
    const int before = table->getNumDefs();
    const size_t kinds = EatenEntityDefs::instance()->getAddDefs().size();
    using namespace copyop;
    addCopyRow(*table, {.name = "cat_orphan1", .base = "no_such_base", .speed = 1, .accel = 4,
                        .ops = {hardTurn(), react("goo", Condition::otherSmaller, EntityReactions::damage, true), evade({aff("goo", Condition::otherBigger)}), newKind("orphan")}});
    EXPECT_EQ(table->getDef("cat_orphan1"), nullptr);
    EXPECT_EQ(table->getNumDefs(), before);
    EXPECT_EQ(EatenEntityDefs::instance()->getAddDefs().size(), kinds) << "and starts no kind";

    addCopyRow(*table, {.name = "cat_copy1", .base = "cat_base", .speed = 1, .accel = 4,
                        .ops = {colour(0.5f, 0.5f, 0.5f, 1),
                                prioritised(attack({aff("goo", Condition::otherSmaller)}, {dist(30)}), 0.2, 0.3)}});
    const auto copy = table->getDef("cat_copy1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getColour().r, 0.5f);
    ASSERT_EQ(copy->getNumControllers(), 1);
    EXPECT_EQ(copy->getController(0)->getEffectivePriority(), 0.2);
    EXPECT_EQ(copy->getController(0)->getFirstPriority(), 0.3);
    EXPECT_EQ(copy->getController(0)->getAffectDist(), 30);
    EXPECT_EQ(copy->getAICategory(), table->getDef("cat_base")->getAICategory());
}

}  // namespace
