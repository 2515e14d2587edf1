// The creatures' controllers in a level world: the attacker's choice of
// target, its shots and its back-off from static prey, the evader's threat,
// and the avoider's look-ahead steering, its hard mode when stuck and its
// standing down. The decisions and the steering are called directly; the
// steering is read from the velocity a creature at rest is given.
#include "world/ControllerAttack.h"
#include "world/ControllerAvoid.h"
#include "world/ControllerEvade.h"
#include "world/ElementEngine.h"
#include "world/ElementWall.h"
#include "world/EntityAICategories.h"
#include "world/EntityController.h"
#include "world/EntityForceHardTurn.h"
#include "world/Layer.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Random.h"

#include "LifeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace {

// A movement look that counts its steps, one by one or taken together.
struct StepCountingLook : TestLook {
    StepCountingLook() : TestLook(VisualRep::movement) {}
    void update(ElementEntity*, const WorldTick&) override { ++steps; }
    bool takeSteps(const WorldTick&, int n) override {
        steps += n;
        ++takenTogether;
        return true;
    }
    int steps = 0, takenTogether = 0;
};

class CreatureControllerTest : public LifeTest {
protected:
    CreatureControllerTest() {
        host.level = &level;
        fresh();
    }
    ~CreatureControllerTest() override {
        entities.clear();
        level.setElementEngine(nullptr);
        EntityAICategories::deleteInstance();
    }

    // A new world of one layer in the level, without the creatures of the last.
    void fresh() {
        entities.clear();
        engine = new ElementEngine(nullptr, &host);
        level.setElementEngine(engine);
        ZGUI::XmlDocument doc;
        doc.loadString("<elementengine><layer/></elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        engine->readXML(root, &level);
    }

    // A round creature of the width at the place in the level's one layer,
    // facing right and at rest; a name registers it as an AI category.
    std::shared_ptr<ElementEntity> creature(ZGUI::Vector2d at, double width = 20, bool staticBody = false,
                                            const char* kind = nullptr) {
        auto e = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        if (kind) e->setName(kind, true);
        e->setNaturalDiameter(50);
        e->setStaticBody(staticBody);
        e->setWidth(width);
        e->setAreaFromWidth();
        e->calcOtherVars();
        e->setPos(at);
        e->setLevel(&level);
        engine->addElement(e, 0);
        entities.push_back(e);
        return e;
    }
    // A controller on the creature, responding to every entity unless told.
    template <class C>
    std::shared_ptr<C> give(ElementEntity& e, bool all = true) {
        auto c = std::make_shared<C>();
        if (all) c->addAffectEntityAll(Condition::always);
        c->setLevel(&level);
        e.addController(c);
        return c;
    }
    // A wall box between x1..x2 and y1..y2 in the layer.
    std::shared_ptr<ElementWall> wall(double x1, double y1, double x2, double y2) {
        const double w = x2 - x1, h = y2 - y1;
        auto made = std::make_shared<ElementWall>();
        char text[512];
        std::snprintf(text, sizeof text,
                      "<wall posx=\"%g\" posy=\"%g\" width=\"%g\" height=\"%g\" walltype=\"everything\"><shapes>"
                      "<shape type=\"poly\"><p x=\"-0.5\" y=\"%g\"/><p x=\"0.5\" y=\"%g\"/><p x=\"0.5\" y=\"%g\"/>"
                      "<p x=\"-0.5\" y=\"%g\"/></shape></shapes></wall>",
                      (x1 + x2) / 2, (y1 + y2) / 2, w, h, -h / w / 2, -h / w / 2, h / w / 2, h / w / 2);
        readXml(*made, text);
        engine->addElement(made, 0);
        return made;
    }
    static void moveTo(ElementEntity& e, ZGUI::Vector2d p) {
        e.getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(p), 0.0f);
        e.setPos(p);
    }
    // The direction a creature at rest was sent in (degrees), or -1 when it
    // was given no speed.
    static double sentTo(const ElementEntity& e) {
        const ZGUI::Vector2d v = e.getVel();
        return v.getR() < 1e-9 ? -1.0 : ZGUI::change0To360(v.getTheta());
    }
    static ZGUI::Vector2d polar(double r, double degrees) {
        ZGUI::Vector2d p;
        p.setPolar(r, degrees);
        return p;
    }
    void stepPhysics() { engine->getB2World()->Step(float(dt()), 8, 3); }
    // Takes the entity out of the level and lets go of the test's hold on
    // it, so that nothing but a controller could keep it alive.
    void release(std::shared_ptr<ElementEntity>& e) {
        e->setRemoveFromEngine(true);
        std::list<Quadtree*> touched;
        engine->getLayer(0)->removeRemoveFromEngines(WorldRect{-100000, -100000, 100000, 100000}, touched);
        ElementEngine::removeEmptyQuadtrees(touched);
        std::erase(entities, e);
        e.reset();
    }

    ElementEngine* engine = nullptr;  // owned by the level
};

// ---------------------------------------------------------------- attacker

TEST_F(CreatureControllerTest, ATargetGivesWayOnlyToOneMoreThan50UnitsNearer) {
    const struct {
        double nearer;
        bool switches;
    } cases[] = {{40, false}, {60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nearer);
        auto self = creature({0, 0});
        auto attack = give<ControllerAttack>(*self);
        auto first = creature({0, 200});
        attack->updateSelf(tick(), attack.get());
        ASSERT_EQ(attack->getTarget(), first);
        EXPECT_DOUBLE_EQ(attack->getPriority(), 0.6);
        auto nearer = creature({0, -(200 - c.nearer)});
        attack->updateSelf(tick(), attack.get());
        EXPECT_EQ(attack->getTarget(), c.switches ? nearer : first);
        fresh();
    }
}

TEST_F(CreatureControllerTest, ADeadTargetIsDroppedAndNothingInReachLeavesNoTarget) {
    auto self = creature({0, 0});
    auto attack = give<ControllerAttack>(*self);
    auto prey = creature({0, 200});
    attack->updateSelf(tick(), attack.get());
    ASSERT_EQ(attack->getTarget(), prey);

    creature({0, -320});  // a gap of 300: out of reach
    prey->setDead();
    attack->updateSelf(tick(), attack.get());
    EXPECT_EQ(attack->getTarget(), nullptr);
    EXPECT_EQ(attack->getPriority(), 0) << "nothing to attack: it does not ask to run";
}

TEST_F(CreatureControllerTest, ShotsComeAtOnceThenEveryShotPeriodWithinReach) {
    auto self = creature({0, 0});
    self->setDrawPriority(7);
    auto attack = give<ControllerAttack>(*self);
    attack->setShot("spit");
    attack->setShotPeriod(2);
    attack->setShotWidth(0.5);
    attack->setShotSpeed(300);
    attack->setShotPos(1, 0);
    attack->setMaxShootDist(150);
    auto prey = creature({0, 100});
    attack->updateSelf(tick(), attack.get());

    attack->doControl(tick());
    ASSERT_EQ(host.shots.size(), 1u) << "the shot timer starts full";
    const LifeHost::Shot& s = host.shots[0];
    EXPECT_EQ(s.name, "spit");
    EXPECT_EQ(s.layer, 0);
    EXPECT_EQ(s.priority, 8);
    EXPECT_NEAR(s.angle, 270, 1e-9) << "toward the target (y grows downward)";
    EXPECT_NEAR(s.pos.x, 0, 1e-9);
    EXPECT_NEAR(s.pos.y, 20, 1e-9) << "one width along the line to the target";
    EXPECT_DOUBLE_EQ(s.width, 10);
    EXPECT_DOUBLE_EQ(s.speed, 300);

    int calls = 1;
    while (host.shots.size() < 2 && calls < 400) {
        attack->doControl(tick());
        ++calls;
    }
    ASSERT_EQ(host.shots.size(), 2u);
    const int gap = calls - 1;
    EXPECT_GT(gap * dt(), 2.0 - 1e-9);
    EXPECT_LE((gap - 1) * dt(), 2.0 + 1e-9) << "the next shot no sooner than the period";

    // Out of reach the timer runs on but nothing is fired; back in reach, at once.
    moveTo(*prey, {0, 160});
    for (int i = 0; i < 200; ++i) attack->doControl(tick());
    EXPECT_EQ(host.shots.size(), 2u);
    moveTo(*prey, {0, 150});
    attack->doControl(tick());
    EXPECT_EQ(host.shots.size(), 3u);
}

TEST_F(CreatureControllerTest, ADirectedAttackerShootsOnlyFacingItsTargetWithin15Degrees) {
    const struct {
        bool directed;
        double targetAt;  // degrees from the attacker's heading (0)
        bool shoots;
    } cases[] = {{true, 10, true}, {true, 15, true}, {true, 20, false}, {true, -20, false}, {false, 20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.directed << " " << c.targetAt);
        host.shots.clear();
        auto self = creature({0, 0});
        self->setDirectedTravel(c.directed);
        auto attack = give<ControllerAttack>(*self);
        attack->setShot("spit");
        attack->setShotPos(1, 0);
        auto prey = creature(polar(100, c.targetAt));
        attack->updateSelf(tick(), attack.get());
        ASSERT_EQ(attack->getTarget(), prey);
        // The heading is read before the steering turns the body.
        attack->doControl(tick());
        ASSERT_EQ(host.shots.size(), c.shoots ? 1u : 0u);
        if (c.shoots) {
            const double along = c.directed ? 0.0 : c.targetAt;
            EXPECT_NEAR(ZGUI::angleDifference(host.shots[0].angle, ZGUI::change0To360(along)), 0, 1e-6);
            EXPECT_NEAR(host.shots[0].pos.x, polar(20, along).x, 1e-6);
            EXPECT_NEAR(host.shots[0].pos.y, polar(20, along).y, 1e-6);
        }
        fresh();
    }
}

TEST_F(CreatureControllerTest, AnAttackerOutsideTheLevelsLayersDoesNotShoot) {
    auto self = std::make_shared<ElementEntity>();
    self->setWidth(20);
    self->setLevel(&level);
    auto attack = give<ControllerAttack>(*self);
    attack->setShot("spit");
    entities.push_back(self);
    attack->shoot(&host);
    EXPECT_TRUE(host.shots.empty());
}

TEST_F(CreatureControllerTest, AnAttackerSteersToItsTargetAndBacksOffFromStaticPreyFor2Seconds) {
    auto self = creature({0, 0});
    auto attack = give<ControllerAttack>(*self);
    auto avoid = give<ControllerAvoid>(*self);
    auto rock = creature({25, 0}, 40, true, "rock");
    attack->updateSelf(tick(), attack.get());
    ASSERT_EQ(attack->getTarget(), rock);
    avoid->updateSelf(tick(), attack.get());
    EXPECT_EQ(avoid->getObstacle(), rock) << "ahead of it, before the attacker backs off";

    stepPhysics();
    ASSERT_TRUE(self->isContactingElement(rock.get()));
    setVel(*self, {});
    attack->doControl(tick());
    EXPECT_TRUE(attack->getBackingOff());
    EXPECT_FALSE(attack->allowAvoid());
    EXPECT_EQ(sentTo(*self), -1) << "no steering while backing off";
    avoid->updateSelf(tick(), attack.get());
    EXPECT_EQ(avoid->getObstacle(), nullptr);
    EXPECT_EQ(avoid->getPriority(), 0) << "the avoider stands down";

    moveTo(*self, {-200, 0});
    stepPhysics();
    ASSERT_FALSE(self->isContactingElement(rock.get()));
    int calls = 1;
    while (attack->getBackingOff() && calls < 400) {
        attack->doControl(tick());
        ++calls;
    }
    EXPECT_GT(calls * dt(), 2.0 - 1e-9);
    EXPECT_LE((calls - 1) * dt(), 2.0 + 1e-9) << "backs off for 2 s from the last touch";
    EXPECT_NEAR(sentTo(*self), 0, 1e-6) << "then steers to the target again";
}

TEST_F(CreatureControllerTest, ACopyKeepsTheSettingsButNotTheTarget) {
    auto self = creature({0, 0});
    auto attack = give<ControllerAttack>(*self);
    attack->setShot("spit");
    attack->setShotPeriod(3);
    attack->setMaxShootDist(90);
    creature({0, 100});
    attack->updateSelf(tick(), attack.get());
    ASSERT_NE(attack->getTarget(), nullptr);
    auto copy = std::static_pointer_cast<ControllerAttack>(attack->clone());
    EXPECT_EQ(copy->getTarget(), nullptr);
    EXPECT_EQ(copy->getShot(), "spit");
    EXPECT_EQ(copy->getShotPeriod(), 3);
    EXPECT_EQ(copy->getMaxShootDist(), 90);
    EXPECT_DOUBLE_EQ(copy->getPriority(), 0) << "no target yet";
}

// A controller that, when it next decides, runs what it was given once.
class DecidesOnce : public EntityController {
public:
    void updateSelf(const WorldTick&, EntityController*) override {
        if (!act) return;
        auto run = std::move(act);
        act = nullptr;
        run();
    }
    std::function<void()> act;
};

// The entity an attacker chases, an evader flees or an avoider steers round
// leaves the level and is freed in the middle of the creature's update:
// before the controller's decision or after it chose to run, the decision due
// that update or not.
// The controller must not keep it alive nor reach it afterwards, and steers
// nothing that update.
TEST_F(CreatureControllerTest, AControllerWhoseEntityIsFreedMidUpdateDropsItAndSteersNothing) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<EntityController>(ElementEntity&)> give;
        std::function<std::shared_ptr<Element>(EntityController&)> held;
        ZGUI::Vector2d otherAt;  // where the other is within the controller's reach
        bool otherStatic;
    } kinds[] = {
        {"attacker", [this](ElementEntity& e) { return give<ControllerAttack>(e); },
         [](EntityController& c) { return static_cast<ControllerAttack&>(c).getTarget(); }, {0, 150}, false},
        {"evader", [this](ElementEntity& e) { return give<ControllerEvade>(e); },
         [](EntityController& c) { return static_cast<ControllerEvade&>(c).getThreat(); }, {0, 150}, false},
        // Small and clockwise of the heading: held, it would be steered round.
        {"avoider", [this](ElementEntity& e) { return give<ControllerAvoid>(e); },
         [](EntityController& c) { return static_cast<ControllerAvoid&>(c).getObstacle(); }, {25, 12}, true},
    };
    for (const auto& kind : kinds) {
        for (const bool freedFirst : {true, false}) {
            for (const bool decides : {true, false}) {
                SCOPED_TRACE(std::string(kind.name) + (freedFirst ? ", freed before it" : ", freed after it") +
                             (decides ? ", deciding" : ", not deciding"));
                fresh();
                auto self = creature({0, 0});
                auto freer = std::make_shared<DecidesOnce>();
                freer->setFirstPriority(0.01);  // not frozen in the entity's first update (first mode)
                if (freedFirst) self->addController(freer);
                const std::shared_ptr<EntityController> controller = kind.give(*self);
                if (!freedFirst) self->addController(freer);
                auto other = creature(kind.otherAt, 20, kind.otherStatic);
                controller->updateSelf(tick(), controller.get());
                ASSERT_EQ(kind.held(*controller), other);

                const std::weak_ptr<ElementEntity> watch = other;
                freer->act = [this, &other] { release(other); };
                freer->setUpdatePeriodBounds(0.2, 0.2);  // it decides in the next update
                if (decides) controller->setUpdatePeriodBounds(0.2, 0.2);
                self->update(tick());

                EXPECT_TRUE(watch.expired()) << "the controller kept it alive";
                EXPECT_EQ(kind.held(*controller), nullptr);
                EXPECT_EQ(controller->getPriority(), 0);
                EXPECT_EQ(sentTo(*self), -1) << "nothing steered";
            }
        }
    }
}

// ------------------------------------------------------------------ evader

TEST_F(CreatureControllerTest, AnEvaderFleesOnlyFromWhatComesWithin200) {
    const struct {
        double gap;
        bool flees;
    } cases[] = {{190, true}, {210, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        auto self = creature({0, 0});
        auto evade = give<ControllerEvade>(*self);
        auto threat = creature({c.gap + 20, 0});
        evade->updateSelf(tick(), evade.get());
        EXPECT_EQ(evade->getThreat(), c.flees ? threat : nullptr);
        EXPECT_DOUBLE_EQ(evade->getPriority(), c.flees ? 0.7 : 0.0);
        evade->doControl(tick());
        EXPECT_NEAR(sentTo(*self), c.flees ? 180 : -1, 1e-6) << "straight away from the threat";
        fresh();
    }
}

TEST_F(CreatureControllerTest, TheHighestAskingControllerRuns) {
    auto self = creature({0, 0});
    give<ControllerAttack>(*self);
    auto evade = give<ControllerEvade>(*self);
    creature({100, 0});
    for (int i = 0; i < 13; ++i) self->update(tick());  // the first decisions come after 0.2 s
    EXPECT_EQ(self->getActiveController(), evade) << "0.7 over 0.6";
}

// An evader whose rules take one kind only is answered without a search
// while no entity of that kind is near; what it finds is what the search
// finds: others of other kinds never, one of the kind that came since the
// engine last listed its kinds, one moved near, the nearest of two.
TEST_F(CreatureControllerTest, AnEvaderOfOneKindFindsWhatTheSearchWould) {
    auto self = creature({0, 0}, 20, false, "prey");
    auto evade = give<ControllerEvade>(*self, false);
    evade->addAffectEntity("hunter");
    auto far = creature({230, 0}, 20, false, "hunter");
    auto other = creature({30, 0}, 20, false, "bird");
    self->setAICategoriesFromStrings();
    const auto decide = [&] {
        evade->updateSelf(tick(), nullptr);
        return evade->getThreat();
    };
    EXPECT_EQ(decide(), nullptr) << "a hunter 210 off and a bird alongside";
    // Made as an emitter makes its copies: a category is registered once.
    std::shared_ptr<ElementEntity> come = far->cloneEntity();
    come->setPos({0, 170});
    engine->addElement(come, 0);
    entities.push_back(come);
    EXPECT_EQ(decide(), come) << "a hunter that has come since, 150 off";
    moveTo(*far, {120, 0});
    EXPECT_EQ(decide(), far) << "the hunter moved 100 off is the nearer";
    release(come);
    moveTo(*far, {500, 0});
    EXPECT_EQ(decide(), nullptr);
}

// ------------------------------------------------------------------ avoider

TEST_F(CreatureControllerTest, AnAvoiderSteersRoundWhatLiesAhead) {
    const struct {
        const char* name;
        ZGUI::Vector2d obstacle;
        double width;
        double heading;  // -1: no steering
    } cases[] = {
        // y grows downward: (25, 12) lies clockwise of the heading 0.
        {"small, clockwise of the heading", {25, 12}, 20, 90},
        {"small, anticlockwise", {25, -12}, 20, 270},
        {"small, dead ahead", {25, 0}, 20, -1},
        {"wide, hit dead ahead: along the normal", {70, 0}, 100, 180},
        {"wide, hit off the heading", {70, 30}, 100, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto self = creature({0, 0});
        auto avoid = give<ControllerAvoid>(*self);
        EntityController leader;
        auto obstacle = creature(c.obstacle, c.width, true);
        avoid->updateSelf(tick(), &leader);
        ASSERT_EQ(avoid->getObstacle(), obstacle);
        EXPECT_DOUBLE_EQ(avoid->getPriority(), 0.8);
        avoid->doControl(tick());
        if (c.heading < 0)
            EXPECT_EQ(sentTo(*self), -1);
        else
            EXPECT_NEAR(ZGUI::angleDifference(sentTo(*self), c.heading), 0, 1e-6);
        fresh();
    }
}

TEST_F(CreatureControllerTest, AStuckAvoiderGoesHardFor4SecondsAfter5) {
    const struct {
        double moved;  // sideways along the wall at 2 s
        bool hardAt5_5;
    } cases[] = {{25, true}, {35, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        auto self = creature({0, 0});
        self->createEntityForceHardTurn();
        auto avoid = give<ControllerAvoid>(*self);
        EntityController leader;
        auto w = wall(25, -200, 45, 200);
        const auto at = [&](double t) {
            host.gameTime = t;
            avoid->updateSelf(tick(), &leader);
        };
        at(0);
        ASSERT_EQ(avoid->getObstacle(), w);
        at(2);
        moveTo(*self, {0, c.moved});
        at(3);
        at(5);
        EXPECT_FALSE(avoid->getHardAvoid()) << "5 s is not more than 5";
        at(5.5);
        EXPECT_EQ(avoid->getHardAvoid(), c.hardAt5_5);
        if (c.hardAt5_5) {
            setVel(*self, {});
            avoid->doControl(tick());
            const ZGUI::Vector2d fromHit = self->getPos() - avoid->getHitPoint();
            EXPECT_NEAR(ZGUI::angleDifference(sentTo(*self), ZGUI::change0To360(fromHit.getTheta())), 0, 1e-6)
                << "straight away from the hit point";
            EXPECT_TRUE(self->getEntityForceHardTurn()->forceNonSmoothTurn());
            at(9.5);
            EXPECT_TRUE(avoid->getHardAvoid()) << "4 s is not more than 4";
            at(9.75);
            EXPECT_FALSE(avoid->getHardAvoid());
        } else {
            at(8);
            EXPECT_FALSE(avoid->getHardAvoid());
            at(8.5);
            EXPECT_TRUE(avoid->getHardAvoid()) << "5 s after the new record at 3 s";
        }
        fresh();
    }
}

TEST_F(CreatureControllerTest, AnAvoiderStandsDownUnderNoControllerOrOneThatForbidsIt) {
    auto self = creature({0, 0});
    auto avoid = give<ControllerAvoid>(*self);
    wall(25, -100, 45, 100);
    avoid->updateSelf(tick(), nullptr);
    EXPECT_EQ(avoid->getObstacle(), nullptr);
    EXPECT_EQ(avoid->getPriority(), 0);
}

TEST_F(CreatureControllerTest, CreaturesOfOneKindCrowdingStaticPreyDoNotAvoidEachOther) {
    const struct {
        const char* name;
        const char* otherKind;  // null: the avoider's own (none)
        bool staticPrey;
        bool avoids;
    } cases[] = {
        {"same kind, static prey", nullptr, true, false},
        {"other kind, static prey", "eel", true, true},
        {"same kind, moving prey", nullptr, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto self = creature({0, 0});
        auto attack = give<ControllerAttack>(*self, false);
        attack->addAffectEntity("weed");
        auto avoid = give<ControllerAvoid>(*self);
        auto prey = creature({0, 40}, 20, c.staticPrey, "weed");
        auto other = creature({25, -12}, 20, false, c.otherKind);
        self->setAICategoriesFromStrings();
        attack->updateSelf(tick(), attack.get());
        ASSERT_EQ(attack->getTarget(), prey);
        avoid->updateSelf(tick(), attack.get());
        EXPECT_EQ(avoid->getObstacle(), c.avoids ? other : nullptr);
        EXPECT_DOUBLE_EQ(avoid->getPriority(), c.avoids ? 0.8 : 0.0);
        fresh();
        EntityAICategories::deleteInstance();
    }
}

// ------------------------------------------------------------------- rest

// A creature whose body sleeps rests: its updates read nothing back from
// the body and run only its clocks, its controllers' decisions and its look.
// Played once with sleep allowed and once without, it decides the same on
// every tick (its decision clock, which draws from the game's generator,
// its threat, where it stands and how it flees), whether the threat is
// another creature that comes near, or its body is carried off without
// being woken.
TEST_F(CreatureControllerTest, ARestingCreatureDecidesAsAnAwakeOneWould) {
    const auto play = [&](bool maySleep, int& rested) {
        fresh();
        EntityAICategories::deleteInstance();
        ZGUI::Random::deleteInstance();
        auto self = creature({0, 0}, 20, false, "prey");
        auto evade = give<ControllerEvade>(*self, false);
        evade->addAffectEntity("hunter");
        auto hunter = creature({1000, 0}, 20, false, "hunter");
        self->setAICategoriesFromStrings();
        self->getB2Body()->SetSleepingAllowed(maySleep);
        hunter->getB2Body()->SetSleepingAllowed(maySleep);
        std::vector<std::string> seen;
        rested = 0;
        for (int i = 0; i < 160; ++i) {
            if (i == 60) self->getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2({0, 30}), 0.0f);
            if (i == 100) moveTo(*hunter, {150, 30});
            stepPhysics();
            self->update(tick());
            rested += self->getResting();
            const ZGUI::Vector2d p = self->getPos(), v = self->getVel();
            char line[256];
            std::snprintf(line, sizeof line, "%d: clock %.17g of %.17g, threat %d, in charge %d, at %.17g %.17g, going %.17g %.17g",
                          i, evade->getTimeSinceUpdate(), evade->getUpdatePeriod(), evade->getThreat() != nullptr,
                          self->getActiveController() == evade, p.x, p.y, v.x, v.y);
            seen.push_back(line);
        }
        return seen;
    };
    int restedAwake = 0, restedAsleep = 0;
    const std::vector<std::string> awake = play(false, restedAwake);
    const std::vector<std::string> asleep = play(true, restedAsleep);
    EXPECT_EQ(restedAwake, 0);
    EXPECT_GT(restedAsleep, 60) << "asleep within a second, before and after being carried off";
    ASSERT_EQ(asleep.size(), awake.size());
    for (size_t i = 0; i < awake.size(); ++i) EXPECT_EQ(asleep[i], awake[i]);
    EXPECT_NE(awake.back().find("in charge 1"), std::string::npos) << "it flees the hunter at the end";
}

// Updates at rest in which no controller decides take none of the
// controllers' steps at once: each clock is brought on when read, and stands
// where the updates one by one would leave it; every decision comes on the
// same update, drawing the same numbers. Played once with the clocks read
// after every update (nothing left owed), once drawn after every update (as
// the game does) and once read at the end alone, by a plain creature and by
// one whose hard turn counts down at every update. Its look steps at every
// update all the same, the owed steps taken at once. A drawing takes the
// owed steps and reads the look, and the rest goes on leaving them owed.
TEST_F(CreatureControllerTest, AtRestTheControllersClocksRunAsIfTakenOneByOne) {
    struct Counting : EntityController {
        std::vector<int> decided;
        const int* now = nullptr;
        int asked = 0;
        void updateSelf(const WorldTick&, EntityController*) override { decided.push_back(*now); }
        double getPriority() override {
            ++asked;
            return 0.0;
        }
    };
    struct Played {
        std::vector<std::vector<int>> decided;
        std::vector<double> clocks;
        double nextDraw = 0.0;
        double hardTurnTime = 0.0;
        int asked = 0, rested = 0, lookSteps = 0, lookStepsTogether = 0;
        std::vector<int> drawnSteps;  // the look's steps each drawing found
    };
    enum Reading { readEachUpdate, drawEachUpdate, readAtEnd };
    const auto play = [&](Reading reading, bool hardTurn) {
        fresh();
        ZGUI::Random::deleteInstance();
        SpriteToScreen screen;
        auto self = creature({0, 0});
        if (hardTurn) self->createEntityForceHardTurn();
        auto* look = new StepCountingLook;
        self->addVisualRep(look);
        self->calcOtherVars();
        int now = 0;
        std::vector<std::shared_ptr<Counting>> controllers;
        for (const auto& [lo, hi] : {std::pair{0.15, 0.25}, std::pair{0.5, 0.9}, std::pair{2.0, 2.0}}) {
            auto c = give<Counting>(*self);
            c->now = &now;
            c->setUpdatePeriodBounds(lo, hi);
            controllers.push_back(c);
        }
        Played out;
        for (now = 0; now < 400; ++now) {
            stepPhysics();
            self->update(tick());
            out.rested += self->getResting();
            if (reading == readEachUpdate)
                for (const auto& c : controllers) out.clocks.push_back(c->getTimeSinceUpdate());
            if (reading == drawEachUpdate) {
                self->draw(&screen);
                out.drawnSteps.push_back(look->steps);
            }
        }
        for (const auto& c : controllers) {
            out.clocks.push_back(c->getTimeSinceUpdate());
            out.decided.push_back(c->decided);
            out.asked += c->asked;
        }
        if (hardTurn) out.hardTurnTime = self->getEntityForceHardTurn()->getHardTurnTime();
        self->settleRest();
        out.lookSteps = look->steps;
        out.lookStepsTogether = look->takenTogether;
        out.nextDraw = ZGUI::randomDouble(0.0, 1.0);
        return out;
    };
    for (const bool hardTurn : {false, true}) {
        SCOPED_TRACE(hardTurn ? "with a hard turn" : "plain");
        const Played eachRead = play(readEachUpdate, hardTurn);
        const Played endRead = play(readAtEnd, hardTurn);
        const Played eachDrawn = play(drawEachUpdate, hardTurn);
        EXPECT_GT(endRead.rested, 300);
        EXPECT_EQ(endRead.rested, eachRead.rested);
        EXPECT_EQ(endRead.decided, eachRead.decided);
        ASSERT_EQ(endRead.decided.size(), 3u);
        EXPECT_GT(endRead.decided[0].size(), 20u) << "a decision every 0.15 to 0.25 s";
        EXPECT_EQ(endRead.clocks.back(), eachRead.clocks.back());
        EXPECT_EQ(endRead.clocks[endRead.clocks.size() - 2], eachRead.clocks[eachRead.clocks.size() - 2]);
        EXPECT_EQ(endRead.clocks[endRead.clocks.size() - 3], eachRead.clocks[eachRead.clocks.size() - 3]);
        EXPECT_EQ(endRead.nextDraw, eachRead.nextDraw) << "the decisions drew the same numbers";
        EXPECT_EQ(endRead.hardTurnTime, eachRead.hardTurnTime) << "the hard turn counted down at every update";
        EXPECT_EQ(eachRead.lookSteps, 400);
        EXPECT_EQ(endRead.lookSteps, 400) << "the look stepped at every update";
        EXPECT_GT(endRead.lookStepsTogether, 0);
        EXPECT_LT(endRead.asked, eachRead.asked / 2) << "most updates at rest left the controllers untouched";
        // Drawn after every update.
        EXPECT_EQ(eachDrawn.rested, eachRead.rested);
        EXPECT_EQ(eachDrawn.decided, eachRead.decided);
        EXPECT_EQ(eachDrawn.clocks, std::vector<double>(eachRead.clocks.end() - 3, eachRead.clocks.end()));
        EXPECT_EQ(eachDrawn.nextDraw, eachRead.nextDraw);
        EXPECT_EQ(eachDrawn.hardTurnTime, eachRead.hardTurnTime);
        ASSERT_EQ(eachDrawn.drawnSteps.size(), 400u);
        for (int i = 0; i < 400; ++i) EXPECT_EQ(eachDrawn.drawnSteps[size_t(i)], i + 1) << "drawn after update " << i;
        EXPECT_LT(eachDrawn.asked, eachRead.asked / 2) << "the drawings did not end the quiet updates";
    }
}

// A creature whose rules may eat the goo rests too, and at rest it warns of
// its danger at every update as a whole update does: played with sleep
// allowed and without, the warnings come on the same updates while the goo
// outgrows it and shrinks again and the level turns deadly and back.
TEST_F(CreatureControllerTest, AnEaterAtRestWarnsOfItsDangerAsAnAwakeOneWould) {
    const struct {
        const char* name;
        std::function<void(ElementEntity&)> give;
        int warnedAwake;  // updates of the 200 with a warning
    } cases[] = {
        {"eats a smaller goo",
         [](ElementEntity& e) { e.addEntityReaction("goo", Condition::otherSmaller, EntityReactions::eat, false); },
         130},
        {"bites, and eats in a deadly level",
         [](ElementEntity& e) { e.addEntityReaction("goo", Condition::always, EntityReactions::damage, true); }, 70},
        {"always deadly, its rules only bite",
         [](ElementEntity& e) {
             e.setAlwaysDeadlyToGoo(true);
             e.addEntityReaction("goo", Condition::always, EntityReactions::damage, false);
         },
         200},
    };
    const auto play = [&](const auto& c, bool maySleep, int& rested) {
        fresh();
        EntityAICategories::deleteInstance();
        auto goo = creature({5000, 0}, 20, false, "goo");
        goo->setPlayer(true);
        host.goos = {goo};
        auto self = creature({0, 0}, 40, false, "eater");
        c.give(*self);
        self->setAICategoriesFromStrings();
        self->getB2Body()->SetSleepingAllowed(maySleep);
        std::vector<int> warned;
        rested = 0;
        for (int i = 0; i < 200; ++i) {
            if (i == 70) goo->setActualArea(self->getActualArea() * 2);
            if (i == 100) host.deadly = true;
            if (i == 140) goo->setActualArea(self->getActualArea() / 2);
            if (i == 170) host.deadly = false;
            const int before = host.eatWarnings;
            stepPhysics();
            self->update(tick());
            rested += self->getResting();
            warned.push_back(host.eatWarnings - before);
        }
        host.goos.clear();
        return warned;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int restedAwake = 0, restedAsleep = 0;
        const std::vector<int> awake = play(c, false, restedAwake);
        const std::vector<int> asleep = play(c, true, restedAsleep);
        EXPECT_EQ(restedAwake, 0);
        EXPECT_GT(restedAsleep, 100) << "asleep within a second";
        EXPECT_EQ(asleep, awake);
        EXPECT_EQ(std::count(awake.begin(), awake.end(), 1), c.warnedAwake);
    }
}

// An entity with a static body rests as one whose body sleeps: its updates
// at rest run its clocks and its look, and warn of its danger, as whole
// ones do; a place set ends the rest, and the whole update that follows
// takes the body's place back.
TEST_F(CreatureControllerTest, AStaticBodyRests) {
    // Counts its steps, always taken one by one.
    struct OneByOneLook : TestLook {
        OneByOneLook() : TestLook(VisualRep::movement) {}
        void update(ElementEntity*, const WorldTick&) override { ++steps; }
        int steps = 0;
    };
    auto self = creature({0, 0}, 20, true);
    self->setAlwaysDeadlyToGoo(true);
    auto* look = new OneByOneLook;
    self->addVisualRep(look);
    self->calcOtherVars();
    int rested = 0;
    double lived = 0.0;
    for (int i = 0; i < 100; ++i) {
        self->update(tick());
        rested += self->getResting();
        lived += dt();
    }
    EXPECT_EQ(rested, 100) << "resting from its first update on";
    EXPECT_EQ(host.eatWarnings, 100);
    EXPECT_EQ(self->getLivedFor(), lived);
    self->settleRest();
    EXPECT_EQ(look->steps, 100);
    self->setPos({5, 0});
    self->update(tick());
    EXPECT_EQ(self->getPos().x, 0.0) << "the body's place, read back by a whole update";
    EXPECT_EQ(host.eatWarnings, 101);
}

// A creature at rest whose controllers' clocks come round leaves its look's
// steps owed across their decisions: the look steps at every update all the
// same, and a controller that takes charge steers after the look has taken
// every step of the updates before (a whole update steps it after the
// steering). Played once with the look read after every update (nothing
// left owed) and once read at the end alone.
TEST_F(CreatureControllerTest, AtRestTheLookStaysOwedAcrossDecisionsUntilAControllerTakesCharge) {
    // Takes charge at its first decision from each of the updates in
    // chargeAt, and lets go after steering once.
    struct TakesCharge : EntityController {
        const int* now = nullptr;
        const StepCountingLook* look = nullptr;
        std::vector<int> chargeAt;
        std::vector<int> decided;
        std::vector<std::pair<int, int>> steered;  // the update, the look's steps then
        bool inCharge = false;
        void updateSelf(const WorldTick&, EntityController*) override {
            decided.push_back(*now);
            if (!chargeAt.empty() && *now >= chargeAt.front()) {
                chargeAt.erase(chargeAt.begin());
                inCharge = true;
            }
        }
        double getPriority() override { return inCharge ? 0.5 : 0.0; }
        void doControl(const WorldTick&) override {
            steered.emplace_back(*now, look->steps);
            inCharge = false;
        }
    };
    struct Played {
        std::vector<int> decided;
        std::vector<std::pair<int, int>> steered;
        int rested = 0, lookSteps = 0, lookStepsTogether = 0;
        double nextDraw = 0.0;
    };
    const auto play = [&](bool readEachUpdate) {
        fresh();
        ZGUI::Random::deleteInstance();
        auto self = creature({0, 0});
        auto* look = new StepCountingLook;
        self->addVisualRep(look);
        self->calcOtherVars();
        int now = 0;
        auto charge = give<TakesCharge>(*self);
        charge->now = &now;
        charge->look = look;
        charge->chargeAt = {120, 310};
        charge->setUpdatePeriodBounds(0.15, 0.25);
        auto other = give<TakesCharge>(*self);
        other->now = &now;
        other->setUpdatePeriodBounds(0.3, 0.5);
        Played out;
        for (now = 0; now < 400; ++now) {
            stepPhysics();
            self->update(tick());
            out.rested += self->getResting();
            if (readEachUpdate) self->getVisualReps();
        }
        self->settleRest();
        out.decided = charge->decided;
        out.steered = charge->steered;
        out.lookSteps = look->steps;
        out.lookStepsTogether = look->takenTogether;
        out.nextDraw = ZGUI::randomDouble(0.0, 1.0);
        return out;
    };
    const Played eachRead = play(true);
    const Played endRead = play(false);
    EXPECT_GT(endRead.rested, 300);
    EXPECT_EQ(endRead.rested, eachRead.rested);
    EXPECT_EQ(endRead.decided, eachRead.decided);
    EXPECT_EQ(endRead.nextDraw, eachRead.nextDraw) << "the decisions drew the same numbers";
    ASSERT_EQ(eachRead.steered.size(), 2u);
    EXPECT_EQ(endRead.steered, eachRead.steered);
    for (const auto& [update, lookSteps] : endRead.steered)
        EXPECT_EQ(lookSteps, update) << "every update before the steering has stepped the look";
    EXPECT_EQ(eachRead.lookSteps, 400);
    EXPECT_EQ(endRead.lookSteps, 400) << "the look stepped at every update";
    EXPECT_GT(endRead.decided.size(), 20u);
    EXPECT_LT(endRead.lookStepsTogether, int(endRead.decided.size()) / 4)
        << "the look's steps were taken together far fewer times than the controllers decided";
}

// What ends a rest at once: anything a whole update would answer otherwise.
// The update after it is a whole one.
TEST_F(CreatureControllerTest, ARestEndsWhenTheCreatureIsWokenMovedOrChanged) {
    const auto notResting = [](ElementEntity& e) { return !e.getResting(); };
    Level water;
    water.sideScroll = true;
    Level narrow;
    narrow.edgeLeft = 100;
    const struct {
        const char* name;
        std::function<void(ElementEntity&)> change;
        std::function<bool(ElementEntity&)> wholeUpdateRan;
        bool staticToo = true;
    } cases[] = {
        {"its body woken", [](ElementEntity& e) { e.getB2Body()->SetAwake(true); },
         [](ElementEntity& e) { return !e.getResting(); }, false},
        {"its place set", [](ElementEntity& e) { e.setPos({5, 0}); },
         [](ElementEntity& e) { return e.getPos().x == 0.0; }},
        {"its area changed", [](ElementEntity& e) { e.setActualArea(e.getActualArea() * 2); },
         [](ElementEntity& e) { return !e.getResting() && e.getDisplayArea() > e.getActualArea() / 2; }},
        {"a force applied", [](ElementEntity& e) { e.applyForce({1, 0}); },
         [](ElementEntity& e) { return e.getAppliedForce().getRSquared() == 0.0; }},
        // What the rest checks once when it begins, and again only after one
        // of these.
        {"made the player's", [](ElementEntity& e) { e.setPlayer(true); }, notResting},
        {"made to wobble", [](ElementEntity& e) { e.setWobble(true); }, notResting},
        {"given a controller in charge",
         [](ElementEntity& e) {
             struct InCharge : EntityController {
                 InCharge() {
                     setFirst(true);
                     setPriority(0.5);
                 }
             };
             e.addController(std::make_shared<InCharge>());
         },
         notResting},
        {"given a tracker", [](ElementEntity& e) { e.createEntityTracker(); }, notResting},
        {"given a ground check", [](ElementEntity& e) { e.createEntityOnGround(); }, notResting},
        {"given a meal sound", [](ElementEntity& e) { e.createEntityYumYumSound(); }, notResting},
        {"given a colour change", [](ElementEntity& e) { e.createEntityColourModifier(); }, notResting},
        {"pinned down", [](ElementEntity& e) { e.createEntityPinnedDown(); }, notResting},
        {"its settings replaced",
         [](ElementEntity& e) {
             EntitySettings s = e.getSettings();
             s.player = true;
             e.setSettings(s);
         },
         notResting},
        {"put in a level with water", [&](ElementEntity& e) { e.setLevel(&water); }, notResting},
        {"put in a level whose edges leave it outside", [&](ElementEntity& e) { e.setLevel(&narrow); },
         [](ElementEntity& e) { return e.getOutOfBoundsFor() > 0.0; }},
    };
    for (const bool staticBody : {false, true}) {
        for (const auto& c : cases) {
            if (staticBody && !c.staticToo) continue;
            SCOPED_TRACE(std::string(c.name) + (staticBody ? ", a static body" : ""));
            auto self = creature({0, 0}, 20, staticBody);
            give<ControllerEvade>(*self);
            for (int i = 0; i < 60; ++i) {
                stepPhysics();
                self->update(tick());
            }
            ASSERT_TRUE(self->getResting());
            c.change(*self);
            self->update(tick());
            EXPECT_TRUE(c.wholeUpdateRan(*self));
            fresh();
        }
    }
}

}  // namespace
