// Eating, the swallow, damage and death: growth and its cap, the throb, what
// the host is told, the swallow's shrinking pull with its particles, the
// damage period and bite, the particle bursts of death, and when an entity
// is deadly to a goo.
#include "support/TestPlatform.h"
#include "world/EntityAICategories.h"
#include "world/Particle.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"

#include "LifeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// These tests feed, bite and kill entities through eatEntity, takeDamage and destroySelf, then
// read back areas, positions, live particles and the calls the fixture's host recorded. Time moves
// only when a test calls update with the fixture's tick of 0.016 s, so a time limit is checked by
// counting updates on either side of it. The host, the level and the random generator are shared
// by all steps of a test. A table loop that needs a fresh particle count, level target or deadly
// flag therefore sets it at the top of each case.
class EatingTest : public LifeTest {
protected:
    // The pool of 100 holds the largest burst asked for here, the 45 particles of an explosion, so
    // a count is cut short only where a test puts in a smaller pool. Dropping the generator makes
    // the next draw start a new one.
    EatingTest() {
        host.particles = std::make_unique<ParticleEngine>(nullptr, 100);
        ZGUI::Random::deleteInstance();  // the virtual clock seeds it the same every time
    }
    // The generator goes again at the end, so draws made here do not shift the sequence of a test
    // that runs later in the same process.
    ~EatingTest() override { ZGUI::Random::deleteInstance(); }
    // A bodiless eater that grows by eating.
    std::shared_ptr<ElementEntity> eater(double area) {
        auto e = bare(area);
        e->setGrowEat(true);
        return e;
    }
    // Counts the live particles of the current engine. Tests may replace host.particles, so the
    // engine is looked up at each call and not kept.
    int active() const { return host.particles->getNumActive(); }
    // An attacker of the area biting 0.1 of the victim at ratio 1 up to 0.5 at ratio 3.
    std::shared_ptr<ElementEntity> biter(double area) {
        auto a = bare(area);
        a->setFracDamageMin(0.1, 1);
        a->setFracDamageMax(0.5, 3);
        return a;
    }
};

// A meal adds a tenth of the eaten area, here 20 of 200, and the sum is held at 1.25 times the
// level's target area. The hold works on the growth alone: an eater already above the cap keeps
// its area and is not cut down to it.
TEST_F(EatingTest, GrowthIsCappedAtATargetButNeverTakesAreaAway) {
    const struct {
        double area, target, expected;
    } cases[] = {
        {1000, 1100, 1020},  // 1000 + 0.1 x 200
        {1350, 1100, 1370},
        {1370, 1100, 1375},  // the cap, 1.25 x 1100
        {1500, 1100, 1500},  // already past the cap: it stays
        {1000, 0, 1000},     // a target of 0 stops every growth
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        // The target is set before the meal because the cap is worked out from the level when the
        // entity eats. With a target of 0 the cap is 0, every eater is already past it and 1000
        // stays 1000.
        level.targetArea = c.target;
        auto e = eater(c.area);
        e->eatEntity(bare(200), e, &host);
        EXPECT_DOUBLE_EQ(e->getActualArea(), c.expected);
    }
    auto plain = bare(1000);
    plain->eatEntity(bare(200), plain, &host);
    EXPECT_EQ(plain->getActualArea(), 1000) << "an entity that does not grow by eating";
}

// The shown area and the actual area part ways during a meal. The actual area grows by 20, while
// the shown one swells towards the throb area, 1000 + 100, and then comes back to the new actual
// area of 1020.
TEST_F(EatingTest, AMealSwellsTheShownSizeThenSettles) {
    auto e = eater(1000);
    e->setDisplayArea(1000);
    e->eatEntity(bare(200), e, &host);
    EXPECT_EQ(e->getSettings().throbArea, 1100);  // 1000 + half of 200
    EXPECT_EQ(e->getSettings().throbTime, 0);
    // The peak falls somewhere between the first and the last update, so the largest shown area is
    // gathered at every step. The tolerance of 0.5 allows for the peak lying between two steps of
    // 0.016 s.
    double largest = 0;
    for (int i = 0; i < 72; ++i) {  // 1.152 s
        e->update(tick());
        largest = std::max(largest, e->getDisplayArea());
    }
    EXPECT_NEAR(largest, 1100, 0.5);
    EXPECT_NEAR(e->getDisplayArea(), 1020, 0.5);
    EXPECT_EQ(e->getSettings().throbArea, 1020);
}

TEST_F(EatingTest, AnEaterThatDoesNotGrowKeepsItsSizeThroughTheThrob) {
    // Made and fed before its first update: the throb area is still the one
    // it was made with.
    auto plain = bare(1000);
    plain->setDisplayArea(1000);
    // This is the condition the test depends on: with a throb area already at 1000 or more, a
    // throb that started from the old value could not show as a dip and the loop below would prove
    // nothing.
    ASSERT_LT(plain->getSettings().throbArea, 1000);
    plain->eatEntity(bare(200), plain, &host);
    // The throb does start, with its time at 0, even though the eater gains nothing. The loop then
    // runs 80 x 0.016 = 1.28 s, so the whole throb and its end are covered.
    EXPECT_EQ(plain->getSettings().throbTime, 0);
    double smallest = 1000;
    for (int i = 0; i < 80; ++i) {  // past the throb's 1.15 s
        plain->update(tick());
        smallest = std::min(smallest, plain->getDisplayArea());
    }
    EXPECT_EQ(smallest, 1000);
    EXPECT_EQ(plain->getActualArea(), 1000);
}

// The host hears of a meal only from an entity marked as the player's. The growth it is told is
// the area really gained, 0.1 x 200 = 20, and the goo is named by its index in the host's list,
// here 1 because another entity stands before it.
TEST_F(EatingTest, AGooTellsTheHostOfItsMeal) {
    auto other = bare(500);
    auto goo = bare(1000);
    goo->setPlayer(true);
    goo->setGrowEat(true);
    host.goos = {other, goo};
    // Setting the entities up may already have recorded calls, so the list is emptied to leave
    // only those of the meal.
    host.calls.clear();
    auto meal = bare(200);
    goo->eatEntity(meal, goo, &host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"addSinglePlayerGrowth 20", "gooAteEntity 1"}));

    host.calls.clear();
    auto creature = eater(1000);
    creature->eatEntity(bare(200), creature, &host);
    EXPECT_TRUE(host.calls.empty()) << "a creature's meal is its own";
}

// Being eaten ends the victim's life in the world within the call itself: it is dead, marked for
// removal and without a body before any update runs. It lives on only in its eater's list, where
// the swallow is played out.
TEST_F(EatingTest, TheEatenDiesAtOnceAndIsEatenOnce) {
    auto first = bodied(0, 0);
    auto second = bodied(100, 0);
    auto victim = bodied(30, 0);
    first->eatEntity(victim, first, &host);
    EXPECT_TRUE(victim->getDead());
    EXPECT_TRUE(victim->getBeingEaten());
    EXPECT_TRUE(victim->getRemoveFromEngine());
    EXPECT_FALSE(victim->getB2Body());
    EXPECT_EQ(victim->getEater().lock(), first);

    // The second eater meets a victim that is already being eaten, as can happen when one batch of
    // contacts names the same victim twice. The call must leave both lists as they were, or one
    // meal would feed two eaters.
    second->eatEntity(victim, second, &host);
    EXPECT_TRUE(second->getEatenEntities().empty()) << "a second eater in the same batch gets nothing";
    EXPECT_EQ(first->getEatenEntities().size(), 1u);

    // Death particles belong to entities that die in the open. The victim is dead already, so this
    // call returns without a burst.
    victim->destroySelf(&host);
    EXPECT_EQ(active(), 0) << "destroying itself while swallowed does nothing";
}

// The swallow is driven by the eater's updates; the victim is never updated here. Its area and its
// distance from the eater both shrink with the share of the half second still left: after 15
// updates 0.24 / 0.5 = 0.48 is gone and 0.52 remains.
TEST_F(EatingTest, TheSwallowShrinksAndPullsTheVictimIn) {
    auto e = bodied(0, 0);
    auto victim = bodied(40, 0);
    // The share is taken of the area shown when the meal began, so that value is read before
    // eatEntity changes anything.
    const double start = victim->getDisplayArea();
    e->eatEntity(victim, e, &host);
    // 0.24 and 0.256 s of the half-second swallow lie either side of half-way.
    for (int i = 0; i < 15; ++i) e->update(tick());
    EXPECT_NEAR(victim->getActualArea(), 0.52 * start, 1e-6);
    EXPECT_NEAR(victim->getPos().x, 0.52 * 40, 1e-6);
    e->update(tick());
    EXPECT_NEAR(victim->getActualArea(), 0.488 * start, 1e-6);
    EXPECT_NEAR(victim->getPos().x, 0.488 * 40, 1e-6);

    // The count goes on from the 16 updates above: 31 x 0.016 = 0.496 s keeps the victim in the
    // list, and the 32nd update passes 0.5 s and lets it go.
    for (int i = 0; i < 15; ++i) e->update(tick());  // 0.496 s
    EXPECT_EQ(e->getEatenEntities().size(), 1u);
    e->update(tick());  // 0.512 s: the swallow has ended
    EXPECT_TRUE(e->getEatenEntities().empty());
}

// Three tenths of the half-second swallow is 0.15 s, which lies between the ninth update (0.144 s)
// and the tenth (0.16 s). A goo's burst has fewer particles that live longer: 3 of 1 s against 10
// of 0.5 s.
TEST_F(EatingTest, TheSwallowBurstComesOnceJustPastThreeTenths) {
    const struct {
        bool goo;
        int count, type;
    } cases[] = {{false, 10, 5}, {true, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goo);
        // Both cases share one particle engine, so the particles of the first must go before the
        // second counts its own.
        host.particles->clearActive();
        auto e = bodied(0, 0);
        e->setPlayer(c.goo);
        auto victim = bodied(40, 0);
        e->eatEntity(victim, e, &host);
        for (int i = 0; i < 9; ++i) e->update(tick());  // 0.144 s
        EXPECT_EQ(active(), 0);
        e->update(tick());  // 0.16 s
        ASSERT_EQ(active(), c.count);
        for (int i = 0; i < 10; ++i) e->update(tick());
        EXPECT_EQ(active(), c.count) << "only once";
        const Particle& p = *host.particles->getActive()[0];
        EXPECT_NEAR(p.life, c.goo ? 1.0 : 0.5, 1e-6);
    }
}

// The first bite lands at once, since a fresh victim has no wait behind it. Each bite that lands
// starts the wait again, and the wait runs on the victim's own updates, not on the attacker's.
TEST_F(EatingTest, DamageComesAtMostEveryOneAndAHalfSeconds) {
    auto attacker = biter(100);
    auto victim = bodied(0, 0);
    // Bites never take a victim below its initial area. Placing that floor at 1 leaves room for
    // both bites, so an unchanged area can only mean that the wait refused one.
    victim->setInitialArea(1);
    const double start = victim->getActualArea();
    victim->takeDamage(attacker.get(), &host);
    const double once = victim->getActualArea();
    EXPECT_LT(once, start);
    // The steps of 0.016 s pass 1.5 s between the 93rd (1.488 s) and the
    // 94th update (1.504 s): only the first update past it lets a bite in.
    for (int i = 0; i < 93; ++i) victim->update(tick());
    victim->takeDamage(attacker.get(), &host);
    EXPECT_EQ(victim->getActualArea(), once);
    victim->update(tick());
    victim->takeDamage(attacker.get(), &host);
    EXPECT_LT(victim->getActualArea(), once);
}

// The fraction runs in a straight line between the attacker's two settings: an area ratio of 200 /
// 100 = 2 is half-way from 1 to 3, so the fraction is half-way from 0.1 to 0.5. A deadly level
// makes the same bite five times as large, 150 for 30.
TEST_F(EatingTest, TheBiteGrowsWithTheAttackersSizeAndNeverPassesTheInitialArea) {
    const struct {
        bool deadly;
        double initial, expected;
    } cases[] = {
        {false, 10, 70},    // ratio 2: fraction 0.3, 30 of 100
        {true, 10, 10},     // deadly: 150, held at the initial area
        {false, 100, 100},  // placed at 100: never smaller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        host.deadly = c.deadly;
        auto attacker = biter(200);
        // The victim is made at its initial area and only then set to 100, so the gap between the
        // two is what it can lose.
        auto victim = bare(c.initial);
        victim->setActualArea(100);
        victim->takeDamage(attacker.get(), &host);
        EXPECT_DOUBLE_EQ(victim->getActualArea(), c.expected);
    }
    // The amount alone is asked for here, without a victim and so without the floor of the initial
    // area. At 50 / 100 = 0.5 the ratio is under the least one, and the fraction stays at 0.1
    // instead of falling further.
    host.deadly = false;
    EXPECT_DOUBLE_EQ(ElementEntity::getDamageAmount(biter(200).get(), 100, host.deadly), 30);
    EXPECT_DOUBLE_EQ(ElementEntity::getDamageAmount(biter(50).get(), 100, host.deadly), 10)
        << "ratio at or below the least";
}

TEST_F(EatingTest, ABittenGooTellsTheHost) {
    auto goo = bare(10);
    goo->setPlayer(true);
    // The goo needs area above its initial 10, or the bite would have nothing to take.
    goo->setActualArea(100);
    host.calls.clear();
    goo->takeDamage(biter(200).get(), &host);
    EXPECT_EQ(host.calls, std::vector<std::string>{"removeSinglePlayerGrowth"});
}

// The burst starts 0.4 x 50 = 20 from the victim's centre on the line to the attacker, which
// stands straight along the x axis. The particles fly back towards it, within 45 degrees to each
// side.
TEST_F(EatingTest, TheDamageBurstFliesFromTheSideOfTheAttacker) {
    auto victim = bodied(0, 0, 50);
    victim->setInitialArea(1);
    auto attacker = biter(4000);
    attacker->setPos(ZGUI::Vector2d(100, 0));
    victim->takeDamage(attacker.get(), &host);
    ASSERT_EQ(active(), 10);
    for (const Particle* p : host.particles->getActive()) {
        EXPECT_NEAR(p->pos.x, 20, 1e-9) << "0.4 widths toward the attacker";
        // The direction is first brought into one turn and then compared as an angle difference,
        // so 350 degrees counts as 10 away from 0 and not as 350.
        EXPECT_LE(std::fabs(ZGUI::angleDifference(ZGUI::change0To360(p->vel.getTheta()), 0)), 45 + 1e-9);
    }
}

// A plain death gives five puffs; an explosion asks for five smoke particles and then 40 of fire.
// The small pool shows that order: of ten places the smoke takes five, and the fire gets what is
// left.
TEST_F(EatingTest, DeathBursts) {
    const struct {
        bool explosion;
        int pool, smoke, fire, puff;
    } cases[] = {
        {false, 100, 0, 0, 5},
        {true, 100, 5, 40, 0},
        {true, 10, 5, 5, 0},  // the pool runs dry: the first ten asked for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pool);
        host.particles = std::make_unique<ParticleEngine>(nullptr, c.pool);
        auto e = bodied(0, 0);
        e->setDestroySelfExplosion(c.explosion);
        e->destroySelf(&host);
        EXPECT_TRUE(e->getDead());
        EXPECT_TRUE(e->getRemoveFromEngine());
        EXPECT_FALSE(e->getB2Body());
        int smoke = 0, fire = 0, puff = 0;
        for (const Particle* p : host.particles->getActive()) {
            // Only fire is drawn additively. Smoke and puffs look alike by that mark, so the case
            // itself decides which of the two a particle is counted as.
            if (p->additive) ++fire;
            else if (c.explosion) ++smoke;
            else ++puff;
        }
        EXPECT_EQ(smoke, c.smoke);
        EXPECT_EQ(fire, c.fire);
        EXPECT_EQ(puff, c.puff);
        const int before = active();
        e->destroySelf(&host);
        EXPECT_EQ(active(), before) << "the dead do not die again";
    }
}

// The generator is started again from the same seed and the draws are repeated by hand, so a
// change in the order or number of draws in the burst shows up as a different particle. Nothing
// may draw between the fixture's reset and destroySelf.
TEST_F(EatingTest, EachParticleDrawsItsRandomValuesInOrder) {
    host.particles = std::make_unique<ParticleEngine>(nullptr, 6);  // five smoke, one fire
    auto e = bodied(0, 0, 50);
    const double d = e->getDiameter();
    e->setDestroySelfExplosion(true);
    e->destroySelf(&host);
    const Particle& fire = *host.particles->getActive().back();
    ASSERT_TRUE(fire.additive);

    // The five smoke particles took four draws each, so 20 values are thrown away before the first
    // one of the fire particle. Only their number matters, not their range.
    ZGUI::Random::deleteInstance();
    for (int i = 0; i < 5; ++i)
        for (int draw = 0; draw < 4; ++draw) ZGUI::randomDouble(0, 1);  // speed, direction, angle, life
    const double speed = ZGUI::randomDouble(0.2 * d, 2 * d);
    const double direction = ZGUI::randomDouble(0, 360);
    const double angle = ZGUI::randomDouble(0, 360);
    // Declarators in one statement are evaluated from left to right, so red, green and blue are
    // drawn in that order.
    const double red = ZGUI::randomDouble(0.75, 1), green = ZGUI::randomDouble(0, 0.5),
                 blue = ZGUI::randomDouble(0, 0.25);
    const double size = ZGUI::randomDouble(0.08 * d, 0.2 * d);
    const double life = ZGUI::randomDouble(0.3, 0.7);
    EXPECT_NEAR(fire.vel.getR(), speed, 1e-9);
    EXPECT_NEAR(ZGUI::angleDifference(ZGUI::change0To360(fire.vel.getTheta()), direction), 0, 1e-6);
    EXPECT_FLOAT_EQ(fire.angle, float(angle));
    EXPECT_FLOAT_EQ(fire.red, float(red));
    EXPECT_FLOAT_EQ(fire.green, float(green));
    EXPECT_FLOAT_EQ(fire.blue, float(blue));
    EXPECT_FLOAT_EQ(fire.size, float(size));
    EXPECT_FLOAT_EQ(fire.life, float(life));
}

// An entity is deadly when it is marked so outright or when its rules would eat one of the host's
// goos. Size alone does not count: the one marked always deadly is a tenth of the goo.
TEST_F(EatingTest, DeadlyToAGoo) {
    auto goo = bare(100);
    goo->setName("goo", true);
    goo->setPlayer(true);
    host.goos = {goo};

    auto always = bare(10);
    always->setAlwaysDeadlyToGoo(true);
    auto still = bare(1000);
    still->setStaticBody(true);
    // The rule is the same as the eater's below, so the static body is the only thing that can
    // make the answer differ.
    still->addEntityReactionAllEntities(Condition::always, EntityReactions::eat);
    auto eater = bare(1000);
    eater->addEntityReactionAllEntities(Condition::always, EntityReactions::eat);
    auto biterOnly = bare(1000);
    biterOnly->addEntityReactionAllEntities(Condition::always, EntityReactions::damage);
    EXPECT_TRUE(always->deadlyToGoo(&host));
    EXPECT_FALSE(still->deadlyToGoo(&host)) << "a static body never";
    EXPECT_TRUE(eater->deadlyToGoo(&host));
    EXPECT_FALSE(biterOnly->deadlyToGoo(&host));

    // A damage rule marked to eat in a deadly level makes a danger there
    // only; the mark travels with a copy of the entity.
    auto deadlyBiter = bare(1000);
    deadlyBiter->addEntityReaction("goo", Condition::always, EntityReactions::damage, true);
    // Rules that name a kind are matched through categories, so the names must be turned into
    // categories before the rule can meet the goo. The copy is taken after that.
    deadlyBiter->setAICategoriesFromStrings();
    const auto copy = std::static_pointer_cast<ElementEntity>(deadlyBiter->clone());
    for (const bool deadly : {false, true}) {
        host.deadly = deadly;
        EXPECT_EQ(deadlyBiter->deadlyToGoo(&host), deadly) << "deadly level " << deadly;
        EXPECT_EQ(copy->deadlyToGoo(&host), deadly) << "the copy, deadly level " << deadly;
        EXPECT_FALSE(biterOnly->deadlyToGoo(&host)) << "unmarked, deadly level " << deadly;
    }
    host.deadly = false;

    host.goos.clear();
    EXPECT_FALSE(eater->deadlyToGoo(&host)) << "no goo to eat";
}

// The danger check keeps its answer toward each goo while nothing that the
// rules read of the two changes: after each change below, asked again, it
// answers as the rules do.
TEST_F(EatingTest, TheDangerCheckAnswersAsTheRulesAfterEveryChange) {
    // The test needs "rival" to be unknown when the rules are first read, and categories left over
    // from an earlier test could already hold it.
    EntityAICategories::deleteInstance();
    auto goo = bare(100);
    goo->setName("goo", true);
    goo->setPlayer(true);
    // A second goo of the same kind.
    auto other = std::static_pointer_cast<ElementEntity>(goo->clone());
    host.goos = {goo, other};
    // With an area of 150 it starts larger than both goos of 100, so the rule for smaller ones
    // holds at first.
    auto self = bare(150);
    self->setName("eater", true);
    self->addEntityReaction("goo", Condition::otherSmaller, EntityReactions::eat, false);
    // Not a kind yet: it takes the goo only once the rules' kinds are read
    // again after the goo has become one.
    self->addEntityReaction("rival", Condition::always, EntityReactions::damage, true);
    self->setAICategoriesFromStrings();
    // The steps build on each other and must stay in this order. For example, 300 against 200
    // makes the goo food again in the fifth step, and the later steps on kinds and levels all
    // start from those areas.
    const struct {
        const char* name;
        std::function<void()> change;
        bool dangerous;
    } steps[] = {
        {"the goos smaller", [] {}, true},
        {"the first goo outgrows it", [&] { goo->setActualArea(200); }, true},
        {"the second too", [&] { other->setActualArea(200); }, false},
        {"the second goo gone", [&] { host.goos = {goo}; }, false},
        {"it outgrows the goo", [&] { self->setActualArea(300); }, true},
        {"the goo no longer the player's, and static",
         [&] {
             goo->setPlayer(false);
             goo->setStaticBody(true);
         },
         true},
        {"a goo that little ignored", [&] { self->setIgnoreIfBiggerArea(1.0); }, false},
        {"it the player's", [&] { self->setPlayer(true); }, true},
        {"the goo of another kind", [&] { goo->setName("rival", true); }, false},
        {"a rule for every entity added",
         [&] { self->addEntityReactionAllEntities(Condition::always, EntityReactions::eat); }, true},
        {"its rules' kinds read again", [&] { self->setAICategoriesFromStrings(); }, false},
        {"a deadly level", [&] { host.deadly = true; }, true},
        {"it made static", [&] { self->setStaticBody(true); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        bool rules = false;
        // One goo that would be eaten is enough, so the answers are joined with or. This asks the
        // rules afresh each time and gives the value that the kept answer has to match.
        for (const auto& g : host.goos) rules = rules || self->getReactionEffect(g.get(), host.deadly) == EntityReactions::eat;
        // The rules themselves do not look at the static body; the danger check does, so the
        // comparison has to add it.
        if (self->getStaticBody()) rules = false;
        EXPECT_EQ(rules, step.dangerous) << "the rules' own answer";
        EXPECT_EQ(self->deadlyToGoo(&host), step.dangerous);
        // The second call comes with nothing changed in between and so tests the kept answer,
        // while the first one tests that the change was noticed.
        EXPECT_EQ(self->deadlyToGoo(&host), step.dangerous) << "asked again";
    }
    host.deadly = false;
    host.goos.clear();
    EntityAICategories::deleteInstance();
}

}  // namespace
