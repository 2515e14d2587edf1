// The controller base: size conditions, the decision clock on the fixed step,
// first mode, the ordering and matching of affect rules, the setters that
// ignore negative values, and the entity's choice of the controller in
// charge.
#include "support/TestPlatform.h"
#include "world/AffectEntity.h"
#include "world/Condition.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "world/ElementWall.h"
#include "world/EntityAICategories.h"
#include "world/EntityController.h"
#include "zgui/core/Timer.h"

#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

// A controller that counts its decisions and steering and gives the
// priority it is told.
class CountingController : public EntityController {
public:
    // The priority goes through setPriority, which ignores a negative number. The log is borrowed:
    // it must outlive the controller, and with null the controller only counts.
    explicit CountingController(double p = 0.0, std::vector<std::string>* log = nullptr, std::string tag = "")
        : log(log), tag(std::move(tag)) {
        setPriority(p);
    }
    // The base class calls this when its decision clock comes round, not at each update, so the
    // count shows how often the clock did so.
    void updateSelf(const WorldTick&, EntityController*) override { ++decisions; }
    // The value in force, not the one set: in first mode the controller competes with its first
    // priority.
    double getPriority() override { return getEffectivePriority(); }
    // The entity calls this on the controller in charge only, so the tags in a shared log tell who
    // steered and in what order.
    void doControl(const WorldTick&) override {
        ++steered;
        if (log) log->push_back(tag);
    }
    // The copy takes over the counts reached so far and the same log pointer, so both write into
    // one log.
    std::shared_ptr<EntityController> clone() const override { return std::make_shared<CountingController>(*this); }

    int decisions = 0;
    int steered = 0;
    std::vector<std::string>* log;
    std::string tag;
};

class ControllerTest : public ::testing::Test {
protected:
    // Categories registered by one test must not be known to the next. The body runs before the
    // member platform is destroyed, so the singletons go while it still stands.
    ~ControllerTest() override {
        EntityAICategories::deleteInstance();
        ZGUI::Timer::deleteInstance();
    }
    // An entity of its own category and area.
    static std::shared_ptr<ElementEntity> entity(const char* category, double area, bool register_ = true) {
        auto e = std::make_shared<ElementEntity>();
        // With register_ false the name is not made a category, and the entity then has the
        // category number -1.
        e->setName(category, register_);
        e->setActualArea(area);
        return e;
    }
    TestPlatform platform;
};

TEST_F(ControllerTest, Conditions) {
    ElementEntity self, smaller, same, bigger;
    self.setActualArea(10);
    smaller.setActualArea(9);
    same.setActualArea(10);
    bigger.setActualArea(11);
    struct Case {
        int condition;
        bool smaller, same, bigger;
    };
    // The condition is about the other entity's area, 9, 10 or 11, against the own area of 10.
    // Code 1 holds for any size, 2 for smaller, 3 for smaller or equal, 4 for bigger and 5 for
    // equal or bigger. Codes outside 1 to 5 hold for none.
    const std::vector<Case> cases = {
        {0, false, false, false}, {1, true, true, true},  {2, true, false, false},  {3, true, true, false},
        {4, false, false, true},  {5, false, true, true}, {6, false, false, false}, {-1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Condition::conditionMet(c.condition, &self, &smaller), c.smaller);
        EXPECT_EQ(Condition::conditionMet(c.condition, &self, &same), c.same);
        EXPECT_EQ(Condition::conditionMet(c.condition, &self, &bigger), c.bigger);
    }
}

TEST_F(ControllerTest, TheFirstDecisionComesAtTheThirteenthStep) {
    CountingController c;
    ASSERT_EQ(c.getUpdatePeriod(), 0.2);
    // A step is 0.016 s, so twelve make 0.192 s, short of the first period of 0.2 s.
    for (int i = 1; i <= 12; ++i) c.update(tickWith(nullptr), false, nullptr);
    EXPECT_EQ(c.decisions, 0) << "0.192 s";
    c.update(tickWith(nullptr), false, nullptr);
    EXPECT_EQ(c.decisions, 1) << "0.208 s";
    // The clock restarts at 0 and not at the 0.008 s left over, so the time between decisions is a
    // whole number of steps and a little longer than the period.
    EXPECT_EQ(c.getTimeSinceUpdate(), 0) << "the excess is dropped";
    // The fixed 0.2 s holds for the first period only. After a decision the next period is drawn
    // anew, from 0.15 s up to but not including 0.25 s.
    EXPECT_GE(c.getUpdatePeriod(), 0.15);
    EXPECT_LT(c.getUpdatePeriod(), 0.25);
}

TEST_F(ControllerTest, NewPeriodBoundsDecideAtTheNextUpdate) {
    CountingController c;
    // Equal bounds leave nothing to draw, so the period is 1.0 exactly. Setting them also puts the
    // clock at its end: the first update decides at once, and the second is only 0.016 s into the
    // new period.
    c.setUpdatePeriodBounds(1.0, 1.0);
    EXPECT_EQ(c.getUpdatePeriod(), 1.0);
    c.update(tickWith(nullptr), false, nullptr);
    EXPECT_EQ(c.decisions, 1);
    c.update(tickWith(nullptr), false, nullptr);
    EXPECT_EQ(c.decisions, 1);
}

TEST_F(ControllerTest, FirstModeFreezesControllersWithoutAFirstPriority) {
    struct Case {
        const char* what;
        bool first;
        double firstPriority;
        bool runs;
    };
    const std::vector<Case> cases = {
        {"not first, first priority 0", false, 0, false},
        {"not first, first priority 0.5", false, 0.5, true},
        {"a first controller", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingController controller(0.3);
        controller.setFirst(c.first);
        controller.setFirstPriority(c.firstPriority);
        // Twenty steps are 0.32 s, longer than the longest period that can be drawn, so a
        // controller whose clock runs has decided at least once by then.
        for (int i = 0; i < 20; ++i) controller.update(tickWith(nullptr), true, nullptr);
        EXPECT_EQ(controller.decisions > 0, c.runs);
        // Both parts are needed: a clock that runs may have just been set back to 0 by a decision,
        // and then only the count shows that it ran.
        EXPECT_EQ(controller.getTimeSinceUpdate() > 0 || controller.decisions > 0, c.runs) << "the clock stands still";
        // The switch of priority happens in a frozen controller too. A first controller whose
        // first priority is 0 does run its clock, but it competes at 0.
        EXPECT_EQ(controller.getEffectivePriority(), c.firstPriority) << "competes with its first priority";
        // A single update outside first mode brings the ordinary priority back.
        controller.update(tickWith(nullptr), false, nullptr);
        EXPECT_EQ(controller.getEffectivePriority(), 0.3);
    }
}

// Steps taken at once, and the count of those that may follow before a
// decision, agree to the bit with the clock stepped update by update: from
// a clock just restarted, partway round, at its period (new bounds), on
// the sums of another step length, with periods met exactly and beyond many
// steps, with no time passing, and frozen in first mode.
TEST_F(ControllerTest, StepsTakenAtOnceEndWhereStepsOneByOneDo) {
    // A row fixes the period, moves the clock on by warmUpdates single updates of warmDt, and then
    // compares the two ways of stepping with updates of dt.
    struct Case {
        const char* what;
        double period;
        int warmUpdates;  // of warmDt, after the new bounds
        double warmDt, dt;
        bool frozen;
    };
    const double step = ZGUI::Timer::kFixedStep;
    // Summed one at a time, as the clock sums, because ten times the step may differ from this in
    // the last bit and the tenth step would then miss the period.
    double tenSteps = 0.0;
    for (int i = 0; i < 10; ++i) tenSteps += step;
    // New bounds make the first warm update decide, so n warm updates leave the clock at n - 1
    // steps. The period of 1.0 takes 62.5 steps and so ends on the 63rd, 1.5 takes 93.75 and ends
    // on the 94th. In the rounding row three times 0.1 sums to slightly more than 0.3.
    const std::vector<Case> cases = {
        {"at its new period", 0.2, 0, step, step, false},
        {"just restarted", 0.2, 1, step, step, false},
        {"partway round", 0.2, 7, step, step, false},
        {"partway round a longer period", 0.25, 30, step, step, false},
        {"a period the tenth step reaches exactly", tenSteps, 3, step, step, false},
        {"a period of 63 steps", 1.0, 10, step, step, false},
        {"a period beyond 64 steps", 1.5, 10, step, step, false},
        {"a period of thousands of steps", 3.0, 4, 0.001, 0.001, false},
        {"readings of another length", 0.2, 5, step, 0.001, false},
        {"a sum that passes the period by rounding", 0.3, 1, 0.1, 0.1, false},
        {"a period of 0", 0.0, 3, step, step, false},
        {"no time passing", 0.2, 3, step, 0.0, false},
        {"frozen", 0.2, 3, step, step, true},
    };
    // Compared as bits, since a difference too small to matter in one update could move a later
    // decision by a whole step.
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingController start;
        // Equal bounds again: the copies made below decide separately, and periods drawn at random
        // would drive them apart.
        start.setUpdatePeriodBounds(c.period, c.period);
        for (int i = 0; i < c.warmUpdates; ++i) start.update({c.warmDt, nullptr}, false, nullptr);
        const WorldTick tick{c.dt, nullptr};
        for (int most : {1, 7, 60, 256}) {
            // Counts the updates that pass before the one that decides, up to the limit. In the
            // row with 7 warm updates and a period of 0.2 the clock stands at 6 steps; it decides
            // on its 13th, so 6 updates are quiet, and a limit of 1 gives 1. When frozen, the
            // count runs to the limit.
            CountingController one = start;
            int quiet = 0;
            while (quiet < most) {
                one.update(tick, c.frozen, nullptr);
                if (one.decisions != start.decisions) break;
                ++quiet;
            }
            EXPECT_EQ(start.updatesWithoutDecision(c.dt, c.frozen, most), quiet) << "of at most " << most;
        }
        // The counts lie on both sides of the 13 steps of a 0.2 s period and of 64, and include 0,
        // which must change nothing. The larger ones pass several decisions: from a clock just
        // restarted, 300 steps of a 0.2 s period hold 23.
        for (int count : {0, 1, 2, 5, 12, 13, 40, 63, 64, 65, 100, 300}) {
            CountingController one = start, all = start;
            for (int i = 0; i < count; ++i) one.update(tick, c.frozen, nullptr);
            all.updateTimes(tick, c.frozen, nullptr, count);
            EXPECT_EQ(bits(all.getTimeSinceUpdate()), bits(one.getTimeSinceUpdate())) << count << " steps";
            EXPECT_EQ(all.decisions, one.decisions) << count << " steps";
            EXPECT_EQ(all.getFirstMode(), one.getFirstMode()) << count << " steps";
            // And on from there, one by one.
            for (int i = 0; i < 20; ++i) {
                // Equal clocks alone would not show a difference in the period or the mode; twenty
                // more updates on both sides bring it out.
                one.update(tick, c.frozen, nullptr);
                all.update(tick, c.frozen, nullptr);
            }
            EXPECT_EQ(bits(all.getTimeSinceUpdate()), bits(one.getTimeSinceUpdate())) << count << " steps and 20";
            EXPECT_EQ(all.decisions, one.decisions) << count << " steps and 20";
        }
    }
}

TEST_F(ControllerTest, NegativeValuesAreIgnored) {
    EntityController c;
    c.setPriority(0.4);
    c.setFirstPriority(0.6);
    c.setAffectDist(100);
    c.setFirstAffectDist(50);
    // The negative values come after the good ones, so the checks tell ignoring them from setting
    // them to 0 or back to a default.
    c.setPriority(-1);
    c.setFirstPriority(-0.1);
    c.setAffectDist(-5);
    c.setFirstAffectDist(-5);
    EXPECT_EQ(c.getPriority(), 0.4);
    // The distance and the priority in force change only with an update, so the mode has to be
    // passed through one before they are read.
    c.update(tickWith(nullptr), true, nullptr);
    EXPECT_EQ(c.getEffectivePriority(), 0.6);
    EXPECT_EQ(c.getEffectiveAffectDistance(nullptr), 50);
    c.update(tickWith(nullptr), false, nullptr);
    EXPECT_EQ(c.getEffectiveAffectDistance(nullptr), 100);
    // This distance counts only when the controller asked is itself the one in charge, which the
    // argument tells. With null nobody is in charge and the ordinary 100 holds.
    c.setCurrentAffectDist(true, 300);
    EXPECT_EQ(c.getEffectiveAffectDistance(&c), 300) << "in charge, it keeps responding further out";
    EXPECT_EQ(c.getEffectiveAffectDistance(nullptr), 100);
}

TEST_F(ControllerTest, TheRuleOrderExample) {
    auto self = entity("self", 10);
    auto x = entity("x", 10);
    auto y = entity("y", 10);
    EntityController c;
    c.setEntity(self.get());
    // The order of adding is not the order of asking. The refusal of x comes first here, yet the
    // conditional rule for x is placed in front of it, and the rule for all entities stands last.
    c.addDontAffectEntity("x");
    c.addAffectEntityAll(Condition::otherSmaller);
    c.addAffectEntity("x", Condition::otherBigger);
    // Turns the names of the rules into category numbers. It comes after the entities have
    // registered their names and after the rules are added; a name unknown at this moment stays at
    // -1.
    c.setAICategoriesFromStrings();

    const auto& rules = c.getAffectRules();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0]->categoryName, "x");
    EXPECT_TRUE(rules[0]->affectFlag);
    EXPECT_EQ(rules[0]->condition, 4);
    EXPECT_EQ(rules[1]->categoryName, "x");
    EXPECT_FALSE(rules[1]->affectFlag);
    EXPECT_TRUE(rules[2]->all);
    EXPECT_EQ(rules[2]->condition, 2);

    // The first rule whose category and condition both fit decides. An x of 11 fits rule 0 and is
    // affected; at 9 it fails that condition and falls to rule 1, which refuses it before the rule
    // for all is reached. The y skips both x rules and is left to rule 2.
    x->setActualArea(11);
    EXPECT_TRUE(c.affectEntity(x.get())) << "a bigger x";
    x->setActualArea(9);
    EXPECT_FALSE(c.affectEntity(x.get())) << "a smaller x";
    y->setActualArea(9);
    EXPECT_TRUE(c.affectEntity(y.get())) << "a smaller entity of another category";
    y->setActualArea(11);
    EXPECT_FALSE(c.affectEntity(y.get())) << "no rule matches";
}

TEST_F(ControllerTest, WhereRulesGo) {
    struct Step {
        bool all;
        const char* name;
        int condition;
    };
    struct Case {
        const char* what;
        std::vector<Step> added;
        std::vector<std::string> order;  // name:condition, "*" for all
    };
    // In the third case y:1 goes in front of x:2 because the list does not begin with a y. The
    // list then begins with y, so x:1 finds no leading rule of its own name to follow and goes to
    // the front as well. In the last case the later rule for all entities stands before the
    // earlier one, but still behind x:1.
    const std::vector<Case> cases = {
        {"an unconditional rule follows the leading rules of its name",
         {{false, "x", 2}, {false, "x", 1}},
         {"x:2", "x:1"}},
        {"a conditional category rule goes to the front", {{false, "x", 1}, {false, "x", 2}}, {"x:2", "x:1"}},
        {"an unconditional rule behind another name goes to the front",
         {{false, "x", 2}, {false, "y", 1}, {false, "x", 1}},
         {"x:1", "y:1", "x:2"}},
        {"all-entities rules stand after every category rule",
         {{true, "", 1}, {false, "x", 1}, {true, "", 2}},
         {"x:1", "*:2", "*:1"}},
    };
    auto text = [](const AffectEntity& r) {
        return (r.all ? std::string("*") : r.categoryName) + ":" + std::to_string(r.condition);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntityController controller;
        for (const Step& s : c.added) {
            if (s.all)
                controller.addAffectEntityAll(Condition::Code(s.condition));
            else
                controller.addAffectEntity(s.name, Condition::Code(s.condition));
        }
        // The order is read without resolving the categories, since the placing of a rule goes by
        // its name.
        std::vector<std::string> order;
        for (const auto& r : controller.getAffectRules()) order.push_back(text(*r));
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(ControllerTest, MovingEntitiesIgnoreMuchSmallerStaticOnes) {
    struct Case {
        const char* what;
        double otherArea;
        bool otherStatic, selfStatic, otherPlayer;
        bool affected;
    };
    // A static entity is passed over when eight times its area is less than the own area of 100:
    // 12 gives 96 and is ignored, 13 gives 104 and is not. This is settled ahead of the rules, as
    // the rule added below would accept anything. It does not apply when the own entity is static
    // or the other is a player.
    const std::vector<Case> cases = {
        {"static, area 12: 100 > 96", 12, true, false, false, false},
        {"static, area 13: its rules decide", 13, true, false, false, true},
        {"a moving one of area 12", 12, false, false, false, true},
        {"self static", 12, true, true, false, true},
        {"the other a player", 12, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto self = entity("self", 100, false);
        self->setStaticBody(c.selfStatic);
        auto other = entity("other", c.otherArea, false);
        other->setStaticBody(c.otherStatic);
        other->setPlayer(c.otherPlayer);
        EntityController controller;
        controller.setEntity(self.get());
        controller.addAffectEntityAll(Condition::always);
        EXPECT_EQ(controller.affectEntity(other.get()), c.affected);
    }
}

TEST_F(ControllerTest, UnknownCategoriesAndConditions) {
    auto self = entity("self", 10);
    auto cat = entity("cat", 10);
    auto uncategorised = entity("thing", 10, false);
    EntityController c;
    c.setEntity(self.get());
    c.addAffectEntity("nobody");
    c.addAffectEntity("cat", static_cast<Condition::Code>(7));
    // The rule for nobody was added first but stands at 1, because the conditional rule for cat
    // went to the front.
    ASSERT_EQ(c.getAffectRules()[1]->category, -1) << "unresolved until asked";
    c.setAICategoriesFromStrings();
    EXPECT_EQ(c.getAffectRules()[0]->category, EntityAICategories::instance()->getCategoryFromName("cat"));
    EXPECT_EQ(c.getAffectRules()[1]->category, -1) << "a name that is no category";
    EXPECT_FALSE(c.affectEntity(cat.get())) << "a condition outside 1-5 never holds";
    // The unresolved name and the entity without a category both carry -1, and the rule compares
    // only the numbers, so the rule for nobody applies to this entity.
    EXPECT_TRUE(c.affectEntity(uncategorised.get())) << "-1 matches an entity of no category";
}

TEST_F(ControllerTest, AffectElementAsksWallsAboutTheOwnEntity) {
    auto self = entity("self", 10, false);
    auto goo = entity("goo", 10, false);
    goo->setPlayer(true);
    EntityController c;
    c.setEntity(self.get());
    ElementWall wall;
    struct Case {
        int type;
        bool player, goThroughEdge, stopped;
    };
    // The wall is asked about the controller's own entity, not about another one, so the rows
    // change the own entity's player and edge settings. No rule has been added yet: walls do not
    // need one.
    const std::vector<Case> cases = {
        {ElementWall::gooOnly, false, true, false},   {ElementWall::gooOnly, true, true, true},
        {ElementWall::everything, false, true, true}, {ElementWall::edge, false, true, false},
        {ElementWall::edge, false, false, true},      {7, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << " player " << k.player);
        wall.setWallType(k.type);
        self->setPlayer(k.player);
        self->setGoThroughEdge(k.goThroughEdge);
        EXPECT_EQ(c.affectElement(&wall), k.stopped);
    }
    // An element that is neither a wall nor an entity has no effect. For an entity the rules
    // decide, so the goo counts only once a rule for all has been added.
    BoxElement decoration(0, 0, 1);
    EXPECT_FALSE(c.affectElement(&decoration));
    c.addAffectEntityAll(Condition::always);
    EXPECT_TRUE(c.affectElement(goo.get()));
}

TEST_F(ControllerTest, ACloneCopiesTheFieldsAndSharesTheRules) {
    EntityController c;
    c.setPriority(0.7);
    c.setMaxSpeed(5);
    c.setAccel(3);
    c.setFirst(true);
    c.addAffectEntity("x");
    auto copy = c.clone();
    EXPECT_EQ(copy->getPriority(), 0.7);
    EXPECT_EQ(copy->getMaxSpeed(), 5);
    EXPECT_EQ(copy->getAccel(), 3);
    EXPECT_TRUE(copy->isFirst());
    ASSERT_EQ(copy->getAffectRules().size(), 1u);
    // The same rule object, not an equal one: a change made to it through one controller is seen
    // by the other.
    EXPECT_EQ(copy->getAffectRules()[0], c.getAffectRules()[0]);
    EXPECT_EQ(ControllerGreyGoo().getPriority(), 1.0);
}

TEST_F(ControllerTest, TheEntityRunsTheFirstControllerOfTheHighestPriority) {
    struct Case {
        const char* what;
        std::vector<double> priorities;
        std::string runs;  // the tag of the controller that steers, "" for none
    };
    // A later controller takes over only with a strictly higher priority, which gives a tie to the
    // earlier one. The search starts from 0, so a priority of 0 cannot win even when there is no
    // rival.
    const std::vector<Case> cases = {
        {"a tie: the earlier one", {0.5, 0.5}, "0"},
        {"the higher one", {0.2, 0.6, 0.4}, "1"},
        {"all at 0: none", {0, 0}, ""},
        {"a single controller at 0 never runs", {0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        ElementEntity e;
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            auto controller = std::make_shared<CountingController>(c.priorities[i], &log, std::to_string(i));
            controller->setFirstPriority(c.priorities[i]);  // the first update runs in first mode
            e.addController(controller);
        }
        e.update(tickWith(nullptr));
        EXPECT_EQ(log, c.runs.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.runs});
        EXPECT_EQ(e.getActiveController() != nullptr, !c.runs.empty());
        // The flag tells whether the controller in charge is a first one, not which mode the
        // update ran in. None of these was made first, so it is false although the update ran in
        // first mode.
        EXPECT_FALSE(e.getSettings().activeControllerIsFirst);
    }
}

TEST_F(ControllerTest, TheFirstUpdateRunsInFirstMode) {
    ElementEntity e;
    std::vector<std::string> log;
    // No first priority is set, so in first mode this controller competes at 0 despite its 0.9,
    // and chase wins with 0.8.
    auto wander = std::make_shared<CountingController>(0.9, &log, "wander");
    auto chase = std::make_shared<CountingController>(0.5, &log, "chase");
    chase->setFirst(true);
    chase->setFirstPriority(0.8);
    e.addController(wander);
    e.addController(chase);
    e.update(tickWith(nullptr));
    EXPECT_EQ(log, std::vector<std::string>{"chase"}) << "wander has no first priority: 0";
    EXPECT_TRUE(e.getSettings().activeControllerIsFirst);
    e.update(tickWith(nullptr));
    EXPECT_EQ(log.back(), "chase") << "still in first mode";
    // The mode of an update follows from who was in charge after the one before. Chase was, so the
    // third update is still in first mode; with both at 0 nobody wins, the flag falls, and the
    // fourth update compares the ordinary 0.9 and 0.5.
    chase->setFirstPriority(0);
    e.update(tickWith(nullptr));
    EXPECT_EQ(log.size(), 2u) << "in first mode both compete at 0: none steers";
    EXPECT_EQ(e.getActiveController(), nullptr);
    EXPECT_FALSE(e.getSettings().activeControllerIsFirst);
    e.update(tickWith(nullptr));
    EXPECT_EQ(log.back(), "wander") << "out of first mode 0.9 beats 0.5";
    EXPECT_FALSE(e.getSettings().activeControllerIsFirst);
}

// A controller that, at its first decision, adds a controller to its own
// entity or lets all of them go.
class ChangingController : public CountingController {
public:
    // With null for the controller to add, the first decision lets all of the entity's controllers
    // go instead.
    ChangingController(double p, std::vector<std::string>* log, std::string tag, std::shared_ptr<EntityController> add)
        : CountingController(p, log, std::move(tag)), added(std::move(add)) {}
    void updateSelf(const WorldTick& tick, EntityController* active) override {
        CountingController::updateSelf(tick, active);
        // The base call above has already counted this decision, so 1 means the first. Later
        // decisions change nothing more, or the controller would be added again at each one.
        if (decisions != 1) return;
        if (added)
            getEntity()->addController(added);
        else
            getEntity()->clearReferences();
    }
    std::shared_ptr<EntityController> added;
};

TEST_F(ControllerTest, AControllerAddedOrLetGoDuringTheWalkWaitsOrIsStillAsked) {
    struct Case {
        const char* what;
        bool adds;                       // else the first controller lets every controller go
        std::vector<std::string> first;  // who steers after the first update, then the second
        std::vector<std::string> second;
    };
    const std::vector<Case> cases = {
        {"added: asked from the next update on", true, {"after"}, {"after", "new"}},
        {"let go: this walk still asks them all", false, {"after"}, {"after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        // Its 0.9 is the highest priority, so it steers as soon as it is asked at all. It needs no
        // first priority: the second update is out of first mode, because the controller in charge
        // after the first is not a first one.
        auto fresh = std::make_shared<CountingController>(0.9, &log, "new");
        fresh->setUpdatePeriodBounds(0, 0);  // a decision at every update
        ElementEntity e;
        auto changer = std::make_shared<ChangingController>(0.2, &log, "changer", c.adds ? fresh : nullptr);
        auto after = std::make_shared<CountingController>(0.5, &log, "after");
        // The changer is added before after, so the list changes while after is still waiting to
        // be asked.
        for (const auto& controller : std::vector<std::shared_ptr<CountingController>>{changer, after}) {
            controller->setUpdatePeriodBounds(0, 0);
            // The first update runs in first mode, where a controller without a first priority is
            // frozen and would not decide.
            controller->setFirstPriority(controller->getPriority());
            e.addController(controller);
        }
        e.update(tickWith(nullptr));
        EXPECT_EQ(log, c.first);
        EXPECT_EQ(after->decisions, 1) << "the controller after the change is asked in the same walk";
        EXPECT_EQ(fresh->decisions, 0) << "the added one is not";
        EXPECT_EQ(e.getNumControllers(), c.adds ? 3 : 0);
        // It stays in charge even when the entity has let its controllers go; the test's own
        // pointers keep them alive.
        EXPECT_EQ(e.getActiveController(), after);
        // With the controller added, 0.9 beats 0.5 and new steers. After letting go there is
        // nobody left to ask, so the log and the count of after stay as they were.
        e.update(tickWith(nullptr));
        EXPECT_EQ(log, c.second);
        EXPECT_EQ(fresh->decisions, c.adds ? 1 : 0);
        EXPECT_EQ(after->decisions, c.adds ? 2 : 1);
    }
}

TEST_F(ControllerTest, ADeadEntityRunsNoController) {
    ElementEntity e;
    std::vector<std::string> log;
    auto c = std::make_shared<CountingController>(0.5, &log, "c");
    c->setFirst(true);
    e.addController(c);
    // The entity dies after the controller is added, so it is the update that has to leave the
    // controller out.
    e.setDead();
    e.update(tickWith(nullptr));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.getActiveController(), nullptr);
}

}  // namespace
