// What two touching entities do to each other: the reaction rules and their
// placing, the code one entity shows another, the 6 x 6 table of contact
// effects with its mirror rule, and what each effect carries out.
#include "support/TestPlatform.h"
#include "world/CombineEffect.h"
#include "world/CombineEffects.h"
#include "world/EntityAICategories.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"

#include "RecordingEntity.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// CombineEffects and EntityAICategories are process-wide singletons, and the exact indices and
// objects checked below depend on starting from none. gtest builds a new fixture for each test, so
// the destructor is where both are reset: without it a category registered by one test would shift
// the indices seen in the next.
class ReactionTest : public ::testing::Test {
protected:
    // The body runs before the member platform is destroyed, so both singletons go while the
    // platform still stands. Tests may have deleted them already, since a second delete does
    // nothing.
    ~ReactionTest() override {
        CombineEffects::deleteInstance();
        EntityAICategories::deleteInstance();
    }
    // Naming with true also registers the category with EntityAICategories, which is what lets a
    // rule's category name resolve to an index later. An entity meant as a target therefore has to
    // be made before setAICategoriesFromStrings is called on the one that holds the rules.
    static std::shared_ptr<ElementEntity> entity(const char* category, double area) {
        auto e = std::make_shared<ElementEntity>();
        e->setName(category, true);
        e->setActualArea(area);
        return e;
    }
    // The rules as "category (condition, reaction)", "*" for every entity.
    static std::vector<std::string> rules(const ElementEntity& e) {
        // Condition and reaction are printed as their numbers, in stored order, so a rule to eat a
        // smaller X reads "X (2, 2)" and one to collide with X in every case reads "X (1, 1)".
        std::vector<std::string> out;
        for (const auto& r : e.getEntityReactions()->getReactions())
            out.push_back((r->allEntities ? std::string("*") : r->categoryName) + " (" + std::to_string(r->condition) +
                          ", " + std::to_string(r->reaction) + ")");
        return out;
    }
    TestPlatform platform;
};

// The table as the rules of play give it, written out whole: rows A's code
// toward B, columns B's toward A.
// clang-format off
const int kExpectedKinds[6][6] = {
    //        0   1   2   3   4   5
    /* 0 */ {0,  0,  2,  0,  0,  0},
    /* 1 */ {0,  4,  2,  6,  9, 11},
    /* 2 */ {1,  1,  3,  1,  1,  1},
    /* 3 */ {0,  5,  2,  7,  9, 11},
    /* 4 */ {0,  8,  2,  8, 12, 12},
    /* 5 */ {0, 10,  2, 10, 12, 12},
};
// clang-format on

TEST_F(ReactionTest, EveryCellOfTheTable) {
    CombineEffects* table = CombineEffects::instance();
    // Collects addresses rather than kinds: several cells share a kind, such as kind 1 in most of
    // row 2, and only 36 different pointers show that no object serves two cells.
    std::set<CombineEffect*> cells;
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
            SCOPED_TRACE(testing::Message() << "codes " << a << ", " << b);
            // Asserted, not expected, because the next line goes through the pointer.
            ASSERT_NE(table->getCombineEffect(a, b), nullptr);
            EXPECT_EQ(table->getCombineEffect(a, b)->getKind(), kExpectedKinds[a][b]);
            cells.insert(table->getCombineEffect(a, b));
        }
    EXPECT_EQ(cells.size(), 36u) << "every cell its own object";
    // From here table and the pointers in cells dangle, so the count of cells has to be taken
    // before this and the last check has to ask instance() again.
    CombineEffects::deleteInstance();
    CombineEffects::deleteInstance();  // nothing the second time
    // Row 2, column 0 is kind 1: A eats and B does nothing, so A eats B.
    EXPECT_EQ(CombineEffects::instance()->getCombineEffect(2, 0)->getKind(), 1) << "made again on use";
}

// Exchanging A and B gives the same outcome: the same entity eats, hurts or
// goes, whichever body the physics library names first.
TEST_F(ReactionTest, TheTableIsMirrorSymmetric) {
    // Runs cell (a, b) with P first and cell (b, a) with Q first, then compares what was recorded.
    // For codes 1 and 3 the forward kind is 6, B damages A, giving "Q damages P"; the exchanged
    // cell is kind 5, A damages B, with Q as A, giving the same line.
    CombineEffects* table = CombineEffects::instance();
    auto log = std::make_shared<std::vector<std::string>>();
    auto p = std::make_shared<RecordingEntity>("P", log);
    auto q = std::make_shared<RecordingEntity>("Q", log);
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
            SCOPED_TRACE(testing::Message() << "codes " << a << ", " << b);
            log->clear();
            table->getCombineEffect(a, b)->runEffect(p, q, nullptr);  // P shows a toward Q
            const std::vector<std::string> forward = *log;
            log->clear();
            table->getCombineEffect(b, a)->runEffect(q, p, nullptr);  // the same pair named the other way round
            std::vector<std::string> backward = *log;
            std::vector<std::string> f = forward;
            // Only the set of acts has to agree, not their order. With codes 4 and 4 (kind 12) the
            // first run logs P's destruction before Q's and the second logs Q's first.
            std::sort(f.begin(), f.end());
            std::sort(backward.begin(), backward.end());
            EXPECT_EQ(f, backward);
            EXPECT_EQ(table->getCombineEffect(a, b)->getNoCollision(), table->getCombineEffect(b, a)->getNoCollision());
            // Mirroring a kind twice has to lead back to it. That the exchanged cell really holds
            // the opposite outcome is what the comparison of the two logs shows.
            EXPECT_EQ(CombineEffects::mirrorKind(CombineEffects::mirrorKind(kExpectedKinds[a][b])),
                      kExpectedKinds[a][b]);
        }
}

// Builds each effect straight from its kind, without the table, so a failure here points to the
// effect and one in the table tests to the choice of kind.
TEST_F(ReactionTest, WhatEachKindDoes) {
    struct Case {
        int kind;
        // The two flags are separate. Kinds 4 to 7 leave the bodies to bounce, kind 4 with no call
        // at all, while kind 3, where both would eat, makes no call either but lets the bodies
        // pass and still does not count as no effect.
        bool noEffect, noCollision;
        // Compared unsorted, so the order matters: in kinds 10 and 11 the damage is dealt before
        // the one who deals it destroys itself.
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {0, true, true, {}},
        {1, false, true, {"A eats B"}},
        {2, false, true, {"B eats A"}},
        {3, false, true, {}},
        {4, false, false, {}},
        {5, false, false, {"A damages B"}},
        {6, false, false, {"B damages A"}},
        {7, false, false, {"A damages B", "B damages A"}},
        {8, false, true, {"A destroys itself"}},
        {9, false, true, {"B destroys itself"}},
        {10, false, true, {"A damages B", "A destroys itself"}},
        {11, false, true, {"B damages A", "B destroys itself"}},
        {12, false, true, {"A destroys itself", "B destroys itself"}},
    };
    auto log = std::make_shared<std::vector<std::string>>();
    auto a = std::make_shared<RecordingEntity>("A", log);
    auto b = std::make_shared<RecordingEntity>("B", log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CombineEffect effect(c.kind);
        EXPECT_EQ(effect.getNoEffect(), c.noEffect);
        EXPECT_EQ(effect.getNoCollision(), c.noCollision);
        log->clear();
        // The host may be null because RecordingEntity ignores it in all three overrides.
        effect.runEffect(a, b, nullptr);
        EXPECT_EQ(*log, c.calls);
    }
}

// With no rule to match, the code falls back to collide, which is 1. Two such entities meet in
// cell (1, 1), kind 4.
TEST_F(ReactionTest, AnEntityWithoutRulesCollides) {
    auto a = entity("a", 10);
    auto b = entity("b", 10);
    EXPECT_EQ(a->getReactionEffect(b.get(), false), EntityReactions::collide);
    EXPECT_EQ(CombineEffects::instance()->getCombineEffect(1, 1)->getKind(), 4) << "they bounce, nothing else";
}

// In these cases a category rule goes to the front, unless the front rule is for the same category
// with a higher condition number; then it goes behind it. So X (2, 2), X (1, 1) keeps the narrower
// rule first, but with Y (1, 0) added in between, the front is Y and X (1, 1) lands ahead of both.
// All-entities rules stay behind the category rules.
TEST_F(ReactionTest, WhereRulesArePlaced) {
    struct Rule {
        const char* category;  // null: every entity
        int condition, reaction;
    };
    struct Case {
        const char* what;
        std::vector<Rule> added;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"X (2, 2) then X (1, 1)", {{"X", 2, 2}, {"X", 1, 1}}, {"X (2, 2)", "X (1, 1)"}},
        {"X (1, 1) then X (2, 2)", {{"X", 1, 1}, {"X", 2, 2}}, {"X (2, 2)", "X (1, 1)"}},
        {"Y (1, 0), X (2, 2), X (1, 1)", {{"Y", 1, 0}, {"X", 2, 2}, {"X", 1, 1}}, {"X (2, 2)", "X (1, 1)", "Y (1, 0)"}},
        {"X (2, 2), Y (1, 0), X (1, 1)", {{"X", 2, 2}, {"Y", 1, 0}, {"X", 1, 1}}, {"X (1, 1)", "Y (1, 0)", "X (2, 2)"}},
        {"an all-entities rule first",
         {{nullptr, 1, 2}, {"X", 1, 1}, {"Y", 3, 0}},
         {"Y (3, 0)", "X (1, 1)", "* (1, 2)"}},
        {"all-entities rules 1 then 2", {{nullptr, 1, 2}, {nullptr, 2, 3}}, {"* (2, 3)", "* (1, 2)"}},
        {"all-entities rules 2 then 1", {{nullptr, 2, 3}, {nullptr, 1, 2}}, {"* (2, 3)", "* (1, 2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new entity for each case, since added rules pile up on the one they are given to.
        ElementEntity e;
        for (const Rule& r : c.added) {
            if (r.category)
                e.addEntityReaction(r.category, Condition::Code(r.condition), EntityReactions::Code(r.reaction), false);
            else
                e.addEntityReactionAllEntities(Condition::Code(r.condition), EntityReactions::Code(r.reaction));
        }
        EXPECT_EQ(rules(e), c.order);
    }
}

TEST_F(ReactionTest, TheFirstMatchingRuleGivesTheCode) {
    auto self = entity("self", 10);
    auto x = entity("X", 10);
    // X (2, 2), Y (1, 0), X (1, 1) ends as [X (1, 1), Y (1, 0), X (2, 2)]:
    // toward an X the entity always collides, the eating rule is never reached.
    self->addEntityReaction("X", Condition::otherSmaller, EntityReactions::eat, false);
    // This rule for Y is what separates the two X rules: with Y at the front, the next X rule no
    // longer meets the earlier one and goes ahead of it.
    self->addEntityReaction("Y", Condition::always, EntityReactions::none, false);
    self->addEntityReaction("X", Condition::always, EntityReactions::collide, false);
    // Rules are matched by category index, so the names have to be resolved after the target
    // category is registered and before the first getReactionEffect.
    self->setAICategoriesFromStrings();
    // Smaller, equal and larger than self's 10: even at 5, where the eating rule would hold, the
    // answer stays 1.
    for (double area : {5.0, 10.0, 20.0}) {
        x->setActualArea(area);
        EXPECT_EQ(self->getReactionEffect(x.get(), false), 1) << area;
    }
    // The same two X rules without the Y between them end as eat, then collide, so here the eating
    // rule gets its turn.
    auto eater = entity("eater", 10);
    eater->addEntityReaction("X", Condition::otherSmaller, EntityReactions::eat, false);
    eater->addEntityReaction("X", Condition::always, EntityReactions::collide, false);
    eater->setAICategoriesFromStrings();
    x->setActualArea(5);
    EXPECT_EQ(eater->getReactionEffect(x.get(), false), 2) << "a smaller X is eaten";
    // An equal area is not smaller, so the first rule fails and the collide rule behind it
    // answers.
    x->setActualArea(10);
    EXPECT_EQ(eater->getReactionEffect(x.get(), false), 1);
}

TEST_F(ReactionTest, MovingEntitiesPassThroughMuchSmallerStaticOnes) {
    struct Case {
        const char* what;
        double otherArea;
        bool selfStatic, otherStatic, selfPlayer;
        int code;
    };
    // The pass-through needs a moving self that is no player, a static other, and an area of self
    // strictly above eight times the other's. Self has 100: against 12 the limit is 96 and the
    // code becomes 0, against 12.5 it is exactly 100 and the rules decide. Each of the last three
    // cases breaks one of the other requirements.
    const std::vector<Case> cases = {
        {"static, area 12: 100 > 96", 12, false, true, false, 0},
        {"static, area 12.5: 100 is not above 100", 12.5, false, true, false, 2},
        {"the other moves", 12, false, false, false, 2},
        {"self static", 12, true, true, false, 2},
        {"self a player", 12, false, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto self = entity("self", 100);
        self->setStaticBody(c.selfStatic);
        self->setPlayer(c.selfPlayer);
        // A rule that eats in every case makes 2 the ordinary answer, so a 0 can come only from
        // the pass-through.
        self->addEntityReactionAllEntities(Condition::always, EntityReactions::eat);
        auto other = entity("other", c.otherArea);
        other->setStaticBody(c.otherStatic);
        EXPECT_EQ(self->getReactionEffect(other.get(), false), c.code);
    }
}

// A damage rule marked deadlyEats eats in a deadly level: whoever asks (the
// contact path, the eat warnings) says whether the level is deadly. The rule
// itself, and every copy of it, keeps its code.
TEST_F(ReactionTest, DamageMarkedDeadlyEatsOnlyInADeadlyLevel) {
    struct Case {
        const char* what;
        bool deadly, deadlyEats;
        // reaction is what the rule stores, seen is what getReactionEffect answers. They differ in
        // just one case: plain damage, marked, in a deadly level.
        EntityReactions::Code reaction, seen;
    };
    const std::vector<Case> cases = {
        {"a level that is not deadly", false, true, EntityReactions::damage, EntityReactions::damage},
        {"a deadly level", true, true, EntityReactions::damage, EntityReactions::eat},
        {"a deadly level, the flag clear", true, false, EntityReactions::damage, EntityReactions::damage},
        {"a deadly level, damage and destroy self", true, true, EntityReactions::damageDestroySelf,
         EntityReactions::damageDestroySelf},
    };
    // One goo: each naming of a category anew gives it a new index.
    auto goo = entity("goo", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto proto = entity("self", 10);
        proto->addEntityReaction("goo", Condition::otherSmaller, c.reaction, c.deadlyEats);
        // Cloned before the names are resolved, so the copy has to carry the deadlyEats mark and
        // the category name, and is resolved on its own in the loop below.
        auto copy = proto->cloneEntity();
        for (ElementEntity* e : {proto.get(), copy.get()}) {
            e->setAICategoriesFromStrings();
            EXPECT_EQ(e->getEntityReactions()->getReactions()[0]->reaction, c.reaction) << "the rule keeps its code";
            EXPECT_EQ(e->getReactionEffect(goo.get(), c.deadly), c.seen);
        }
    }
}

TEST_F(ReactionTest, CategoryNamesResolveOnce) {
    ElementEntity e;
    e.addEntityReaction("dog", Condition::always, EntityReactions::eat, false);
    e.addEntityReaction("ghost", Condition::always, EntityReactions::eat, false);
    e.addEntityReactionAllEntities(Condition::always, EntityReactions::damage);
    // A reference to the live list, so the checks below see the indices change once the names are
    // resolved.
    const auto& r = e.getEntityReactions()->getReactions();
    // ghost, added later, goes ahead of dog, and the all-entities rule stays last. The positions
    // 0, 1 and 2 used below rest on this order.
    ASSERT_EQ(rules(e), (std::vector<std::string>{"ghost (1, 2)", "dog (1, 2)", "* (1, 3)"}));
    EXPECT_EQ(r[1]->category, -1) << "unresolved until asked";
    // The first category registered in this test, hence index 0. Until now the rule for dog had
    // nothing to resolve to.
    auto dog = entity("dog", 10);
    e.setAICategoriesFromStrings();
    EXPECT_EQ(r[1]->category, 0);
    EXPECT_EQ(r[0]->category, -1) << "an unknown category";
    EXPECT_EQ(r[2]->category, -1) << "an all-entities rule keeps -1";
    auto copy = e.cloneEntity();
    EXPECT_EQ(copy->getEntityReactions()->getReactions()[1]->category, 0) << "copies carry resolved indices";
}

TEST_F(ReactionTest, AICategoriesAreIndicesInOrderOfRegistration) {
    EntityAICategories::deleteInstance();  // nothing when never made
    EntityAICategories* categories = EntityAICategories::instance();
    EXPECT_EQ(categories->addCategory("cat"), 0);
    EXPECT_EQ(categories->addCategory("dog"), 1);
    // An equal name gets an index of its own, yet a search by name stops at the first, so index 2
    // cannot be reached by name.
    EXPECT_EQ(categories->addCategory("cat"), 2) << "no check for an equal name";
    EXPECT_EQ(categories->getCategoryFromName("cat"), 0) << "the first equal name";
    EXPECT_EQ(categories->getCategoryFromName("dog"), 1);
    EXPECT_EQ(categories->getCategoryFromName("Dog"), -1) << "compared exactly";
    EXPECT_EQ(categories->getCategoryFromName(""), -1);
    // The pointer held in categories is dead after this, so the last check fetches a new instance.
    EntityAICategories::deleteInstance();
    EXPECT_EQ(EntityAICategories::instance()->getCategoryFromName("cat"), -1) << "made empty again";
}

}  // namespace
