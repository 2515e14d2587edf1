// The entity emitter: when it emits, what its copies look like, how many it
// keeps, when a goo holds it back, and the order of its random draws.
#include "world/CombineEffects.h"
#include "world/ElementEngine.h"
#include "world/EntityController.h"
#include "world/EntityEmitter.h"
#include "world/LevelReadCheck.h"
#include "world/SpriteCamera.h"
#include "zgui/core/PhysicsUnits.h"

#include "BehaviourFixture.h"
#include "LifeFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test gives an owner entity an emitter and either updates the owner, which runs the
// emitter's timers, or calls emit directly to try one copy at once. Copies go into layer 0 of a
// real element engine held by the level, and the emitter keeps its own list of them. The host's
// goos decide whether a deadly copy may appear. Tests of random values restart the generator just
// before the call, restart it again afterwards and repeat the draws by hand, so their order is
// part of what is checked.
class EmitterTest : public LifeTest {
protected:
    // The engine gets its single layer by reading a small document, and that layer is the 0 that
    // owners and copies are added to.
    EmitterTest() {
        ZGUI::Random::deleteInstance();
        level.setElementEngine(new ElementEngine(nullptr, &host));
        ZGUI::XmlDocument doc;
        doc.loadString("<elementengine><layer/></elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        engine().readXML(root, &level);
        host.level = &level;
    }
    // The host lets go of its goos and of the level before the engine is taken away, so it holds
    // nothing of a level that is being emptied.
    ~EmitterTest() override {
        host.goos.clear();
        host.level = nullptr;
        level.setElementEngine(nullptr);
        CombineEffects::deleteInstance();
        ZGUI::Random::deleteInstance();
    }
    ElementEngine& engine() { return *level.getElementEngine(); }

    // A round owner 40 wide (radius 20) at the place, in the level's layer
    // unless told otherwise, with an emitter of the settings.
    std::shared_ptr<ElementEntity> owner(const std::function<void(EntityEmitter&)>& settings = {}, double x = 0,
                                         double y = 0, bool placed = true) {
        // A circle of radius 0.5 in a shape of natural diameter 50, shown 40 wide, has a radius of
        // 20. The area is derived from the width, so it is set after it. The settings run before
        // the emitter is handed to the owner, and an owner that is not placed has a level but no
        // layer.
        auto e = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        e->setNaturalDiameter(50);
        e->setWidth(40);
        e->setPos(ZGUI::Vector2d(x, y));
        e->setAreaFromWidth();
        e->setLevel(&level);
        auto emitter = std::make_shared<EntityEmitter>();
        emitter->setEntity(e.get());
        if (settings) settings(*emitter);
        e->setEntityEmitter(emitter);
        if (placed) engine().addElement(e, 0);
        return e;
    }
    // A player's goo of the width at the place (radius half the width).
    std::shared_ptr<ElementEntity> goo(double x, double y = 0, double width = 20) {
        // The goo is put in the host's list only and not in the engine, so it holds emitters back
        // without being counted by entityCount.
        auto g = std::make_shared<ElementEntity>();
        g->setNaturalDiameter(50);
        g->setWidth(width);
        g->setPlayer(true);
        g->setPos(ZGUI::Vector2d(x, y));
        g->setAreaFromWidth();
        host.goos.push_back(g);
        return g;
    }
    // Counts what the engine holds, which includes the owners as well as their copies.
    size_t entityCount() {
        std::vector<std::shared_ptr<Element>> all;
        engine().getAllEntities(all);
        return all.size();
    }
    static EntityEmitter& emitterOf(ElementEntity& e) { return *e.getEntityEmitter(); }
    static int spawned(ElementEntity& e) { return emitterOf(e).getNumSpawned(); }
    // There must be at least one copy in the list, so call this only after an emission that
    // succeeded.
    static std::shared_ptr<ElementEntity> last(ElementEntity& e) { return emitterOf(e).getSpawned().back(); }
    // Eats any smaller entity, a goo included: its copies are deadly to a smaller goo.
    static void deadly(ElementEntity& e) { e.addEntityReactionAllEntities(Condition::otherSmaller, EntityReactions::eat); }
};

// Ten copies need at most 10 s for the first and 9 x 10 s for the rest, about 100 s. The run of
// 120 s is therefore long enough to fill the list and to show that an eleventh never comes.
TEST_F(EmitterTest, TheDefaultsMakeExactCopiesInPlaceEveryFiveToTenSeconds) {
    auto o = owner();
    o->setColour(ZGUI::Colour(0.5f, 0.6f, 0.7f, 0.8f));
    o->setDrawPriority(7);
    std::vector<int> emittedAt;
    for (int i = 1; i <= 7500; ++i) {  // 120 s
        const int before = spawned(*o);
        o->update(tick());
        if (spawned(*o) > before) emittedAt.push_back(i);
    }
    ASSERT_EQ(emittedAt.size(), 10u) << "ten alive at most";
    EXPECT_LE(emittedAt[0] * dt(), 10 + dt()) << "the first within the first period";
    for (size_t i = 1; i < emittedAt.size(); ++i) {
        // An emission can only happen at an update, so a gap may be longer than the drawn period
        // by up to one step but not shorter.
        const double gap = (emittedAt[i] - emittedAt[i - 1]) * dt();
        EXPECT_GE(gap, 5 - 1e-9);
        EXPECT_LE(gap, 10 + dt());
    }
    for (const auto& copy : emitterOf(*o).getSpawned()) {
        EXPECT_EQ(copy->getWidth(), o->getWidth());
        EXPECT_EQ(copy->getActualArea(), o->getActualArea());
        EXPECT_EQ(copy->getPos().x, 0);
        EXPECT_EQ(copy->getPos().y, 0);
        // With no colour range set the copy's colour is the owner's to the last bit, so it is
        // compared exactly.
        EXPECT_EQ(copy->getColour().r, 0.5f);
        EXPECT_EQ(copy->getColour().a, 0.8f);
        EXPECT_EQ(copy->getDrawPriority(), 7);
        EXPECT_EQ(copy->getLevel(), &level);
        EXPECT_TRUE(copy->getSettings().wasEmitted);
        EXPECT_FALSE(copy->isEntityEmitter());
        EXPECT_NE(copy->getB2Body(), nullptr);
        EXPECT_EQ(engine().findElementLayer(copy.get()), 0);
    }
}

// A level's emitter with no period and no limit once added a copy every
// update without end; its settings are held to a period of one update and
// a cap on the copies alive, and each change is said.
TEST_F(EmitterTest, AFloodingEmitterFromALevelIsHeldToOneUpdateAndACap) {
    // Each of the six attributes is out of bounds in its own way. Numbers too small or too large
    // are moved to the nearest limit, the negative priority range keeping its sign, while the
    // values that are not finite fall back to 1 for the size and 0 for the width.
    ZGUI::XmlDocument doc;
    doc.loadString("<entemit emitminperiod=\"0\" emitmaxperiod=\"-1\" maxentities=\"2147483647\" "
                   "priorityrange=\"-2147483648\" minsizemult=\"nan\" emitwidth=\"inf\"/>");
    ZGUI::XmlElement settings = doc.getRoot();
    std::vector<std::string> said;
    LevelReadCheck::Scope scope("flood.xml");
    // The collector points at a local list, so it is set only around the reading and taken away
    // again before that list can go.
    LevelReadCheck::setCollector(&said);
    auto o = owner([&](EntityEmitter& m) { m.readXML(settings); });
    LevelReadCheck::setCollector(nullptr);
    const EntityEmitter& m = emitterOf(*o);
    EXPECT_EQ(m.emitMinPeriod, LevelReadCheck::kMinEmitPeriod);
    EXPECT_EQ(m.emitMaxPeriod, LevelReadCheck::kMinEmitPeriod);
    EXPECT_EQ(m.maxEntities, LevelReadCheck::kMaxEmitted);
    EXPECT_EQ(m.priorityRange, -LevelReadCheck::kMaxPriorityRange);
    EXPECT_EQ(m.minSizeMult, 1.0);
    EXPECT_EQ(m.emitWidth, 0.0);
    EXPECT_EQ(said.size(), 6u);
    for (int i = 0; i < 1000; ++i) o->update(tick());
    // At one copy per update 1000 updates are more than enough to reach the cap, and the count
    // then stands still. The engine holds one more, the owner.
    EXPECT_EQ(spawned(*o), LevelReadCheck::kMaxEmitted);
    EXPECT_EQ(entityCount(), size_t(LevelReadCheck::kMaxEmitted) + 1);
}

// The first update draws a period, then a wait between 0 and that period, so owners made together
// do not all emit at once. A third draw sets the time to the next sweep of the list.
TEST_F(EmitterTest, TheFirstWaitIsARandomShareOfOnePeriodAndTheDrawsComeInOrder) {
    auto o = owner([](EntityEmitter& m) {
        m.emitMinPeriod = 4;
        m.emitMaxPeriod = 6;
    });
    // Building the owner may have drawn values, so the generator is restarted after it and not
    // before.
    ZGUI::Random::deleteInstance();
    o->update(tick());
    ZGUI::Random::deleteInstance();
    const double period = ZGUI::randomDouble(4, 6);
    const double wait = ZGUI::randomDouble(0, period);
    const double sweep = ZGUI::randomDouble(2, 3);
    // A wait shorter than one step would make the update emit as well, and the timer would no
    // longer be the plain difference checked below.
    ASSERT_GT(wait, dt()) << "no emission in the first update";
    EXPECT_TRUE(emitterOf(*o).getStarted());
    // The first update already counts down the wait by its own step. The sweep timer is different:
    // it has just been refilled by a sweep, so it still holds the full drawn value.
    EXPECT_DOUBLE_EQ(emitterOf(*o).getEmitTimer(), wait - dt());
    EXPECT_DOUBLE_EQ(emitterOf(*o).getCleanupTimer(), sweep) << "the first update sweeps";
}

TEST_F(EmitterTest, EachCopyDrawsItsSizePlaceColourAndSpinInOrder) {
    auto o = owner([](EntityEmitter& m) {
        m.minSizeMult = 0.5;
        m.maxSizeMult = 1.5;
        m.emitWidth = 100;
        m.emitHeight = 40;
        m.redRange = 0.1;
        m.greenRange = 0.2;
        m.blueRange = 0.3;
        m.opacityRange = 0.4;
        m.initialAngularVelRange = 60;
    });
    o->setColour(ZGUI::Colour(0.5f, 0.5f, 0.5f, 0.5f));
    o->setInitialAngularVel(10);
    ZGUI::Random::deleteInstance();
    ASSERT_TRUE(emitterOf(*o).emit(&host));
    const auto copy = last(*o);
    ZGUI::Random::deleteInstance();
    const double width = 40 * ZGUI::randomDouble(0.5, 1.5);
    // The height is drawn before the width. Swapping these two lines would give each axis the
    // other's random value.
    const double dy = ZGUI::randomDouble(-0.5, 0.5) * 40;
    const double dx = ZGUI::randomDouble(-0.5, 0.5) * 100;
    const float red = 0.5f + float(ZGUI::randomDouble(-0.1, 0.1));
    const float green = 0.5f + float(ZGUI::randomDouble(-0.2, 0.2));
    const float blue = 0.5f + float(ZGUI::randomDouble(-0.3, 0.3));
    const float alpha = 0.5f + float(ZGUI::randomDouble(-0.4, 0.4));
    const double spin = 10 + ZGUI::randomDouble(-30, 30);
    EXPECT_DOUBLE_EQ(copy->getWidth(), width);
    EXPECT_DOUBLE_EQ(copy->getActualArea(), copy->widthToArea(width)) << "its area follows its width";
    EXPECT_DOUBLE_EQ(copy->getPos().x, dx);
    EXPECT_DOUBLE_EQ(copy->getPos().y, dy);
    EXPECT_FLOAT_EQ(copy->getColour().r, red);
    EXPECT_FLOAT_EQ(copy->getColour().g, green);
    EXPECT_FLOAT_EQ(copy->getColour().b, blue);
    EXPECT_FLOAT_EQ(copy->getColour().a, alpha);
    EXPECT_DOUBLE_EQ(copy->getInitialAngularVel(), spin);
    // The body must already turn when it is made. It stores its speed as a float in the physics
    // engine's own units, hence the conversion and the wider tolerance.
    EXPECT_NEAR(copy->getB2Body()->GetAngularVelocity(), ZGUI::PhysicsUnits::spriteToBox2dAngle(spin), 1e-4)
        << "and starts with it";
}

// Red is drawn around 0.9 by up to 0.5 each way. The low end, 0.4, is kept as drawn, while a value
// such as 1.2 is cut to exactly 1, which is why the test can count clamped copies by equality.
TEST_F(EmitterTest, CopiesLandInTheBoxWithTheirColoursClamped) {
    auto o = owner([](EntityEmitter& m) {
        m.emitWidth = 100;
        m.emitHeight = 40;
        m.redRange = 0.5;
    });
    o->setColour(ZGUI::Colour(0.9f, 1, 1, 1));
    float lowest = 1, highest = 0;
    int clamped = 0;
    for (int i = 0; i < 300; ++i) {
        // All 300 calls succeed although the emitter keeps ten alive by default: the limit is
        // applied by the timed update, not by emit itself.
        ASSERT_TRUE(emitterOf(*o).emit(&host));
        const auto copy = last(*o);
        EXPECT_LE(std::fabs(copy->getPos().x), 50);
        EXPECT_LE(std::fabs(copy->getPos().y), 20);
        lowest = std::min(lowest, copy->getColour().r);
        highest = std::max(highest, copy->getColour().r);
        clamped += copy->getColour().r == 1.0f;
    }
    EXPECT_GE(lowest, 0.4f - 1e-6f);
    EXPECT_LT(lowest, 0.45f);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_GT(clamped, 50) << "a fifth of the spread lies above 1";
}

// The offset moves one step per emission, towards the sign of the range, and returns to 0 after
// the end of the range. A range of 2 has three offsets, so seven emissions show two full rounds
// and the start of a third.
TEST_F(EmitterTest, DrawPriorityOffsetsStepThroughTheRange) {
    struct Case {
        int range;
        std::vector<int> offsets;
    };
    const Case cases[] = {
        {2, {0, 1, 2, 0, 1, 2, 0}},
        {-2, {0, -1, -2, 0, -1, -2, 0}},
        {0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Every case has an owner of its own, as the step is kept by the emitter and would
        // otherwise carry on from the case before.
        auto o = owner([&](EntityEmitter& m) { m.priorityRange = c.range; });
        o->setDrawPriority(1010);
        std::vector<int> offsets;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            ASSERT_TRUE(emitterOf(*o).emit(&host));
            offsets.push_back(last(*o)->getDrawPriority() - 1010);
        }
        EXPECT_EQ(offsets, c.offsets) << c.range;
    }
}

// If copies kept an emitter, each would emit in turn and the number would grow without end.
// Copying the owner is a different matter: its copy emits, but for itself and with its own empty
// list.
TEST_F(EmitterTest, CopiesNeverEmitAndACopiedEmitterServesItsCopy) {
    auto o = owner();
    ASSERT_TRUE(emitterOf(*o).emit(&host));
    const auto copy = last(*o);
    EXPECT_FALSE(copy->isEntityEmitter());
    EXPECT_FALSE(copy->cloneEntity()->isEntityEmitter()) << "also when a copy is copied again";

    const auto ownerCopy = o->cloneEntity();
    ASSERT_TRUE(ownerCopy->isEntityEmitter());
    // The emitter holds a plain pointer to its entity. Left pointing at the first owner, it would
    // emit around the wrong entity and dangle once that one is gone.
    EXPECT_EQ(ownerCopy->getEntityEmitter()->getEntity(), ownerCopy.get());
    EXPECT_EQ(ownerCopy->getEntityEmitter()->getNumSpawned(), 0) << "the list of copies starts empty";
}

// Both ways in are tried. Without an owner update returns before it starts the timers, so not even
// the random sequence moves.
TEST_F(EmitterTest, AnEmitterWithoutAnOwnerDoesNothing) {
    EntityEmitter lonely;
    EXPECT_EQ(drawsTaken([&] {
                  for (int i = 0; i < 100; ++i) lonely.update(tick());
              }),
              0);
    EXPECT_FALSE(lonely.getStarted());
    EXPECT_FALSE(lonely.emit(&host));
}

// The gap is the distance of the centres less both radii: 329.5 - 10 - 20 = 299.5 is too near,
// while 330 gives exactly 300 and is allowed. Every goo is looked at, on either side, and an owner
// whose copies are harmless ignores them all.
TEST_F(EmitterTest, ADeadlyCopyIsHeldBackWhileAGoosEdgeIsWithin300OfTheOwners) {
    struct Case {
        const char* name;
        bool deadly;
        std::vector<double> goos;  // x of each goo (radius 10; the owner's radius is 20)
        bool emitted;
    };
    const Case cases[] = {
        {"deadly, gap 299.5", true, {329.5}, false},
        {"deadly, gap 300", true, {330}, true},
        {"deadly, the second goo near", true, {2000, -329.5}, false},
        {"deadly, both goos far", true, {2000, -330}, true},
        {"harmless, goo touching", false, {30}, true},
        {"deadly, no goo", true, {}, true},
    };
    for (const Case& c : cases) {
        host.goos.clear();
        for (double x : c.goos) goo(x);
        auto o = owner();
        if (c.deadly) deadly(*o);
        EXPECT_EQ(emitterOf(*o).emit(&host), c.emitted) << c.name;
        EXPECT_EQ(spawned(*o), c.emitted ? 1 : 0) << c.name;
    }
}

// The goo's edge is 100 - 30 = 70 away. In 300 updates, 4.8 s, several periods of at most 1 s
// pass, and all the failed tries together lead to one copy once the goo is gone, not to a burst of
// missed ones.
TEST_F(EmitterTest, AHeldBackCopyIsTriedEveryUpdateUntilTheGooLeaves) {
    auto g = goo(100);
    auto o = owner([](EntityEmitter& m) {
        m.emitMinPeriod = 0.5;
        m.emitMaxPeriod = 1;
    });
    deadly(*o);
    for (int i = 0; i < 300; ++i) o->update(tick());
    EXPECT_EQ(spawned(*o), 0);
    EXPECT_LE(emitterOf(*o).getEmitTimer(), 0) << "the timer stays run out";
    g->setPos(ZGUI::Vector2d(1000, 0));
    o->update(tick());
    EXPECT_EQ(spawned(*o), 1) << "at the next update";
    EXPECT_GE(emitterOf(*o).getEmitTimer(), 0.5) << "then a new period";
}

// The checks that refuse a copy come after its values have been drawn, so a refused try costs the
// same eight draws as a good one and moves the priority step on.
TEST_F(EmitterTest, AFailedAttemptSpendsItsDrawsAndItsPriorityStep) {
    struct Case {
        const char* name;
        double sizeMult;
        bool gooNear;
    };
    const Case cases[] = {
        {"a goo near", 1, true},
        {"no size", 0, false},
        {"a negative size", -1, false},
    };
    for (const Case& c : cases) {
        host.goos.clear();
        std::shared_ptr<ElementEntity> g = c.gooNear ? goo(50) : nullptr;
        auto o = owner([&](EntityEmitter& m) {
            m.minSizeMult = m.maxSizeMult = c.sizeMult;
            m.priorityRange = 2;
        });
        deadly(*o);
        const size_t before = entityCount();
        // It starts as true so that the false expected below can only come from emit.
        bool result = true;
        EXPECT_EQ(drawsTaken([&] { result = emitterOf(*o).emit(&host); }), 8)
            << c.name << ": width, dy, dx, red, green, blue, alpha, spin";
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(spawned(*o), 0) << c.name;
        EXPECT_EQ(entityCount(), before) << c.name << ": the level gets nothing";
        // The reason for the refusal is taken away, both goo and size, so that the next try
        // succeeds and shows where the priority step stands.
        host.goos.clear();
        emitterOf(*o).minSizeMult = emitterOf(*o).maxSizeMult = 1;
        ASSERT_TRUE(emitterOf(*o).emit(&host));
        EXPECT_EQ(last(*o)->getDrawPriority() - o->getDrawPriority(), 1) << c.name << ": offset 0 was spent";
    }
}

// The limit counts the entries in the emitter's list, dead ones included, and only the sweep every
// 2 to 3 s takes the dead out. With room for one, the next copy has to wait for it although its
// period is just 0.1 s.
TEST_F(EmitterTest, ADeadCopyHoldsItsPlaceUntilTheNextSweep) {
    auto o = owner([](EntityEmitter& m) {
        m.emitMinPeriod = m.emitMaxPeriod = 0.1;
        m.maxEntities = 1;
    });
    int updates = 0;
    while (spawned(*o) == 0 && updates++ < 1000) o->update(tick());
    ASSERT_EQ(spawned(*o), 1);
    // Holding the first copy keeps its address in use, so the comparison with a later copy cannot
    // match by chance.
    const auto first = last(*o);
    first->destroySelf(WorldHost::current());
    ASSERT_TRUE(first->getDead());
    const double sweepIn = emitterOf(*o).getCleanupTimer();
    ASSERT_GT(sweepIn, 0);
    // The loop ends when the list again holds one copy and it is another one. With 2.4 s left on
    // the sweep timer that takes about 150 updates and one more; the limit of 1000 only keeps a
    // failure from looping for ever.
    int waited = 0;
    while (!(spawned(*o) == 1 && last(*o) != first) && waited++ < 1000) o->update(tick());
    ASSERT_EQ(spawned(*o), 1);
    EXPECT_NE(last(*o), first);
    // The sweep comes when its timer runs out; the new copy one update later.
    EXPECT_NEAR(waited, sweepIn / dt() + 1, 1.0);
    EXPECT_LE(waited * dt(), 3 + 2 * dt());
}

// A limit of 0 means no copies, not copies without limit. A copy goes into its owner's layer, so
// an owner that is in no layer, or in no level, has nowhere to put one.
TEST_F(EmitterTest, NoCopyWithoutRoomOrWithoutALayer) {
    auto full = owner([](EntityEmitter& m) { m.maxEntities = 0; });
    for (int i = 0; i < 1000; ++i) full->update(tick());
    EXPECT_EQ(spawned(*full), 0) << "maxentities 0";

    auto outside = owner({}, 0, 0, false);
    EXPECT_FALSE(emitterOf(*outside).emit(&host)) << "an owner in no layer";
    outside->setLevel(nullptr);
    EXPECT_FALSE(emitterOf(*outside).emit(&host)) << "an owner in no level";
    EXPECT_EQ(spawned(*outside), 0);
}

TEST_F(EmitterTest, RecentlyEmittedCopiesAreSkippedByTheAttackersSearch) {
    auto o = owner({}, 100, 0);
    ASSERT_TRUE(emitterOf(*o).emit(&host));
    const auto copy = last(*o);
    auto searcher = std::make_shared<ElementEntity>();
    searcher->setNaturalDiameter(50);
    searcher->setWidth(20);
    searcher->calcOtherVars();
    engine().addElement(searcher, 0);
    // The search works from a controller and takes its entity as the centre. The rule accepts
    // every entity, so only age and being an emitter can keep one from being found.
    auto looking = std::make_shared<EntityController>();
    looking->addAffectEntityAll(Condition::always);
    searcher->addController(looking);

    EXPECT_EQ(engine().getClosestEntity(looking.get(), 1000, false), copy) << "a plain search finds it";
    for (int i = 0; i < 187; ++i) copy->update(tick());  // 2.992 s
    EXPECT_EQ(engine().getClosestEntity(looking.get(), 1000, true), nullptr) << "the owner is never found";
    copy->update(tick());  // 3.008 s
    EXPECT_EQ(engine().getClosestEntity(looking.get(), 1000, true), copy);
}

// The engine decides by the camera whether an entity of this update type is updated, so the test
// updates the engine and not the owner. Out of view the emitter's timers stand still.
TEST_F(EmitterTest, AStaticOwnerEmitsOnlyInsideTheView) {
    auto o = owner(
        [](EntityEmitter& m) {
            m.emitMinPeriod = 0.5;
            m.emitMaxPeriod = 1;
        },
        5000, 5000, false);
    // The owner is made static while it is still outside the engine, so it enters the layer with
    // the update type checked on the next line.
    o->setStaticBody(true);
    ASSERT_EQ(o->getUpdateType(), updateVisible);
    engine().addElement(o, 0);
    SpriteCamera camera;
    for (int i = 0; i < 300; ++i) engine().update(tick(), &camera);
    EXPECT_EQ(spawned(*o), 0) << "out of view";
    camera.setPos(ZGUI::Vector2d(5000, 5000));
    // The first wait is at most the longest period, 1 s, so 100 updates, 1.6 s, must bring at
    // least one copy.
    for (int i = 0; i < 100; ++i) engine().update(tick(), &camera);
    EXPECT_GT(spawned(*o), 0) << "in view";
}

}  // namespace
