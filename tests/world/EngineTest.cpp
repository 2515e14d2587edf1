// The element engine: the physics step and the contacts found in it (what
// touches, what passes through, what runs after the step and how often), the
// sweep of removed elements, which elements an update reaches, and the
// layers' index range.
#include "support/TestPlatform.h"
#include "world/CombineEffects.h"
#include "world/ElementContactListener.h"
#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/ElementWall.h"
#include "world/EntityAICategories.h"
#include "world/Layer.h"
#include "world/Quadtree.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ImageMaps.h"

#include "RecordingEntity.h"
#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>

namespace {

// A box that counts its updates and may act when it is updated.
class CountingBox : public BoxElement {
public:
    CountingBox(double x, double y, double size, int type) : BoxElement(x, y, size) { updateType = type; }
    void update(const WorldTick&) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    std::function<void()> onUpdate;
};

// A static entity that notes its updates, in order, in a list shared with
// others.
class NotingEntity : public ElementEntity {
public:
    NotingEntity(int tag, std::shared_ptr<std::vector<int>> noted) : tag(tag), noted(std::move(noted)) {
        setStaticBody(true);
        // Its diameter its width.
        setNaturalWidth(50);
        setNaturalDiameter(50);
    }
    void update(const WorldTick&) override { noted->push_back(tag); }
    int tag;
    std::shared_ptr<std::vector<int>> noted;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : log(std::make_shared<std::vector<std::string>>()) { fresh(); }
    ~EngineTest() override {
        CombineEffects::deleteInstance();
        EntityAICategories::deleteInstance();
        ZGUI::Timer::deleteInstance();
        // A goo start asks the image maps for its marker's picture: they
        // were read from no data root of this test's, and a later test's
        // own must not find them made.
        ZGUI::ImageMaps::deleteInstance();
    }

    // A new engine of one layer.
    void fresh() {
        engine = std::make_unique<ElementEngine>(nullptr, &host);
        layers("<layer/>");
    }
    // The layers of an "elementengine" element holding the given ones.
    void layers(const std::string& inner) {
        ZGUI::XmlDocument doc;
        doc.loadString("<elementengine>" + inner + "</elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        engine->readXML(root, nullptr);
    }
    // A round entity of the width at the place, showing the code toward
    // every other entity (-1: no rule, so 1), in layer 0 once set up.
    std::shared_ptr<RecordingEntity> entity(const std::string& tag, ZGUI::Vector2d at, int code, double width = 20,
                                            const std::function<void(RecordingEntity&)>& setUp = {}) {
        auto e = std::make_shared<RecordingEntity>(tag, log);
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        if (code >= 0) e->addEntityReactionAllEntities(Condition::always, EntityReactions::Code(code));
        if (setUp) setUp(*e);
        e->setWidth(width);
        e->calcOtherVars();
        e->setPos(at);
        engine->addElement(e, 0);
        return e;
    }
    // A wall of the type, the size, its box the one shape, at the place.
    std::shared_ptr<ElementWall> wall(const char* type, ZGUI::Vector2d at, double width = 40, double height = 40) {
        auto w = std::make_shared<ElementWall>();
        const std::string half = std::to_string(height / width / 2);
        readXml(*w, "<wall width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                        "\" walltype=\"" + type + "\"><shapes><shape type=\"poly\"><p x=\"-0.5\" y=\"-" + half +
                        "\"/><p x=\"0.5\" y=\"-" + half + "\"/><p x=\"0.5\" y=\"" + half + "\"/><p x=\"-0.5\" y=\"" +
                        half + "\"/></shape></shapes></wall>");
        w->setPos(at);
        engine->addElement(w, 0);
        return w;
    }
    // An always-update box in layer 0 that notes its tag when updated.
    std::shared_ptr<CountingBox> notingBox(int tag, const std::shared_ptr<std::vector<int>>& noted) {
        auto b = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
        b->onUpdate = [noted, tag] { noted->push_back(tag); };
        engine->addElement(b, 0);
        return b;
    }
    int elementsInLayer(int index) {
        std::vector<std::shared_ptr<Element>> out;
        engine->getLayer(index)->getUnsortedElements(WorldRect{-1000000, -1000000, 1000000, 1000000}, out);
        return int(out.size());
    }
    static bool touching(const ElementEntity& e) {
        for (b2ContactEdge* c = e.getB2Body()->GetContactList(); c; c = c->next)
            if (c->contact->IsTouching()) return true;
        return false;
    }

    TestPlatform platform;
    RecordingHost host;
    std::shared_ptr<std::vector<std::string>> log;
    std::unique_ptr<ElementEngine> engine;
};

// ---------------------------------------------------------------- contacts

TEST_F(EngineTest, WhatTwoOverlappingEntitiesDoInOneUpdate) {
    struct Case {
        const char* name;
        int codeA, codeB;
        bool contact;  // the filter lets them touch
        bool pushed;   // the step pushes them apart
        std::vector<std::string> effects;
    };
    const std::vector<Case> cases = {
        {"no effect at all", 0, 0, false, false, {}},
        {"an eater passes into its meal", 2, 1, true, false, {"a eats b"}},
        {"the meal names its eater second", 1, 2, true, false, {"b eats a"}},
        {"two defaults bounce", 1, 1, true, true, {}},
        {"damage bounces and hurts", 3, 1, true, true, {"a damages b"}},
        {"a self-destroyer goes through", 4, 1, true, false, {"a destroys itself"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        log->clear();
        auto a = entity("a", {0, 0}, c.codeA);
        entity("b", {10, 0}, c.codeB);
        SpriteCamera camera;
        engine->update(tickWith(&host), &camera);
        EXPECT_EQ(*log, c.effects);
        EXPECT_EQ(touching(*a), c.contact);
        EXPECT_TRUE(engine->getContactListener()->getQueue().empty()) << "the queue is emptied in the update";
        // Overlapping bodies are pushed apart by the position correction.
        const bool moved = a->getB2Body()->GetPosition().x != 0.0f;
        EXPECT_EQ(moved, c.pushed);
    }
}

// A bite marked to eat in a deadly level: the update's host says whether the
// level is deadly, and the filter, the step and the effects follow it.
TEST_F(EngineTest, ABiteMarkedDeadlyEatsOnlyInAnUpdateOfADeadlyLevel) {
    struct Case {
        const char* name;
        bool deadly;
        bool pushed;
        std::vector<std::string> effects;
    };
    const std::vector<Case> cases = {
        {"a level that is not deadly", false, true, {"a damages b"}},
        {"a deadly level", true, false, {"a eats b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        log->clear();
        // The prey's category named afresh, as in a fresh game.
        EntityAICategories::deleteInstance();
        host.deadly = c.deadly;
        auto a = entity("a", {0, 0}, -1, 20, [](RecordingEntity& e) {
            e.addEntityReaction("prey", Condition::always, EntityReactions::damage, true);
        });
        entity("b", {10, 0}, 1, 20, [](RecordingEntity& e) { e.setName("prey", true); });
        a->setAICategoriesFromStrings();
        SpriteCamera camera;
        engine->update(tickWith(&host), &camera);
        EXPECT_EQ(*log, c.effects);
        EXPECT_EQ(a->getB2Body()->GetPosition().x != 0.0f, c.pushed);
    }
    host.deadly = false;
}

TEST_F(EngineTest, TheWorldStepsByTheFixedStep) {
    // A body moving at 1 physics unit per second, with no damping, moves
    // exactly one step's worth.
    auto e = entity("a", {0, 0}, -1);
    e->getB2Body()->SetLinearDamping(0);
    e->getB2Body()->SetLinearVelocity(b2Vec2(1, 0));
    SpriteCamera camera;
    engine->update(tickWith(&host), &camera);
    EXPECT_FLOAT_EQ(e->getB2Body()->GetPosition().x, 0.016f);
}

TEST_F(EngineTest, AskedMovesWaitForTheNextUpdateWhichCarriesThemOutBeforeItsStep) {
    auto moved = entity("moved", {0, 0}, -1);
    auto slowed = entity("slowed", {500, 0}, -1);
    auto grown = entity("grown", {-500, 0}, -1);
    for (const auto& e : {moved, slowed, grown}) e->getB2Body()->SetLinearDamping(0);
    slowed->getB2Body()->SetLinearVelocity(b2Vec2(5, 0));
    grown->setActualArea(100);
    auto gone = std::make_shared<RecordingEntity>("gone", log);

    engine->requestMove(EntityMove{moved, ZGUI::Vector2d(200, -100), {}, {}});
    engine->requestMove(EntityMove{slowed, {}, ZGUI::PhysicsUnits::box2dToSprite(b2Vec2(1, 0)), {}});
    engine->requestMove(EntityMove{grown, {}, {}, 250.0});
    engine->requestMove(EntityMove{gone, ZGUI::Vector2d(1, 1), ZGUI::Vector2d(1, 1), 1.0});
    gone.reset();
    // Asked, not yet done.
    EXPECT_EQ(moved->getB2Body()->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(slowed->getB2Body()->GetLinearVelocity().x, 5.0f);
    EXPECT_EQ(grown->getActualArea(), 100.0);

    SpriteCamera camera;
    engine->update(tickWith(&host), &camera);
    const b2Vec2 place = ZGUI::PhysicsUnits::spriteToBox2dVec2(ZGUI::Vector2d(200, -100));
    EXPECT_FLOAT_EQ(moved->getB2Body()->GetPosition().x, place.x) << "put there, then stepped at rest";
    EXPECT_FLOAT_EQ(moved->getB2Body()->GetPosition().y, place.y);
    const b2Vec2 start = ZGUI::PhysicsUnits::spriteToBox2dVec2(ZGUI::Vector2d(500, 0));
    EXPECT_FLOAT_EQ(slowed->getB2Body()->GetPosition().x, start.x + 0.016f) << "the step went at the new speed";
    EXPECT_EQ(grown->getActualArea(), 250.0);

    // Carried out once: the next update steps from there.
    moved->getB2Body()->SetTransform(b2Vec2(0, 0), 0);
    engine->update(tickWith(&host), &camera);
    EXPECT_EQ(moved->getB2Body()->GetPosition().x, 0.0f);
}

TEST_F(EngineTest, ThePairQueuedLastIsNotQueuedAgain) {
    auto a = entity("a", {0, 0}, 2);
    auto b = entity("b", {500, 0}, 1);
    auto c2 = entity("c", {1000, 0}, 2);
    auto d = entity("d", {1500, 0}, 1);
    ElementContactListener& listener = *engine->getContactListener();
    struct Case {
        const char* name;
        std::vector<std::pair<std::shared_ptr<Element>, std::shared_ptr<Element>>> pairs;
        std::vector<std::string> effects;
    };
    const std::vector<Case> cases = {
        {"twice in a row", {{a, b}, {a, b}}, {"a eats b"}},
        {"A, B, A", {{a, b}, {c2, d}, {a, b}}, {"a eats b", "c eats d", "a eats b"}},
        {"the same two the other way round", {{a, b}, {b, a}}, {"a eats b", "a eats b"}},
    };
    for (const Case& c : cases) {
        log->clear();
        for (const auto& [first, second] : c.pairs) listener.addContact(first, second);
        listener.runContacts(&host);
        EXPECT_EQ(*log, c.effects) << c.name;
        EXPECT_TRUE(listener.getQueue().empty());
    }
}

TEST_F(EngineTest, APairWhoseElementIsGoneIsNeitherQueuedNorRun) {
    auto a = entity("a", {0, 0}, 2);
    std::weak_ptr<Element> gone;
    {
        auto b = std::make_shared<RecordingEntity>("b", log);
        gone = b;
    }
    ElementContactListener& listener = *engine->getContactListener();
    listener.addContact(a, gone);
    EXPECT_TRUE(listener.getQueue().empty());

    // Queued while alive, gone by the time the queue runs.
    auto b = std::make_shared<RecordingEntity>("b", log);
    listener.addContact(a, b);
    b.reset();
    listener.runContacts(&host);
    EXPECT_TRUE(log->empty());
}

TEST_F(EngineTest, AGooOnlyWallStopsTheGooAndNothingElse) {
    wall("goo_only", {0, 0});
    auto goo = entity("goo", {25, 0}, -1);
    goo->setPlayer(true);
    auto other = entity("other", {0, 25}, -1);
    engine->getB2World()->Step(0.016f, 8, 3);

    const auto& queue = engine->getContactListener()->getQueue();
    ASSERT_EQ(queue.size(), 1u) << "only the goo's pair is queued";
    const bool gooQueued = queue[0].first.lock() == goo || queue[0].second.lock() == goo;
    EXPECT_TRUE(gooQueued);
    EXPECT_TRUE(touching(*goo));
    EXPECT_FALSE(touching(*other)) << "the filter keeps every other entity off the wall";

    engine->getContactListener()->runContacts(&host);
    EXPECT_TRUE(log->empty()) << "a pair with a wall has no effect";
    EXPECT_GT(goo->getB2Body()->GetPosition().x, 25 * 0.03f) << "the wall pushed the goo out";
}

TEST_F(EngineTest, WallTypesAgainstEntities) {
    struct Case {
        const char* type;
        bool player, goThroughEdge, touches;
    };
    const std::vector<Case> cases = {
        {"goo_only", true, true, true},    {"goo_only", false, false, false}, {"everything", false, true, true},
        {"edge", false, false, true},      {"edge", false, true, false},      {"edge", true, true, false},
    };
    for (const Case& c : cases) {
        fresh();
        wall(c.type, {0, 0});
        auto e = entity("e", {25, 0}, -1, 20, [&](RecordingEntity& made) {
            made.setPlayer(c.player);
            made.setGoThroughEdge(c.goThroughEdge);
        });
        engine->getB2World()->Step(0.016f, 8, 3);
        EXPECT_EQ(touching(*e), c.touches) << c.type << " player " << c.player << " through edge " << c.goThroughEdge;
    }
}

TEST_F(EngineTest, AStepRunsWithoutContinuousCollisionWhileABodysSwitchIsOff) {
    // A fast small body would tunnel through a thin wall without continuous
    // collision; with it the wall stops it.
    auto runs = [&](bool switchOn) {
        fresh();
        wall("everything", {0, 0}, 4, 400);
        auto e = entity("e", {-30, 0}, -1, 4, [](RecordingEntity& made) { made.setLinearDamping(0); });
        e->setContinuousCollision(switchOn);
        // At most 2 physics units per step, well past the wall's 0.12.
        e->getB2Body()->SetLinearVelocity(b2Vec2(200, 0));
        engine->update(tickWith(&host), nullptr);
        EXPECT_TRUE(engine->getB2World()->GetContinuousPhysics()) << "switched on again after the step";
        return ZGUI::PhysicsUnits::box2dToSprite(e->getB2Body()->GetPosition()).x;
    };
    EXPECT_LT(runs(true), 0) << "stopped before the wall";
    EXPECT_GT(runs(false), 0) << "through the wall";
}

TEST_F(EngineTest, TheStepConsumesTheAppliedForce) {
    auto e = entity("a", {0, 0}, -1);
    e->applyForce(ZGUI::Vector2d(3, 0));
    engine->update(tickWith(&host), nullptr);
    EXPECT_EQ(e->getAppliedForce().x, 0);
}

TEST_F(EngineTest, EveryStepConsumesTheForcesAppliedSinceTheLastOne) {
    // The step looks only at the entities that told it of a force: each
    // must tell it again after every step, and a force told twice in one
    // update is consumed once, whole.
    auto a = entity("a", {0, 0}, -1);
    auto b = entity("b", {100, 0}, -1);
    for (int update = 0; update < 3; ++update) {
        a->applyForce(ZGUI::Vector2d(3, 0));
        a->applyForce(ZGUI::Vector2d(0, 2), ZGUI::Vector2d(0, 0));
        if (update == 1) b->applyForce(ZGUI::Vector2d(-1, 0));
        const b2Vec2 before = a->getB2Body()->GetLinearVelocity();
        engine->update(tickWith(&host), nullptr);
        EXPECT_EQ(a->getAppliedForce().getRSquared(), 0) << "update " << update;
        EXPECT_EQ(b->getAppliedForce().getRSquared(), 0) << "update " << update;
        EXPECT_GT(a->getB2Body()->GetLinearVelocity().x, before.x) << "the step pushed it, update " << update;
    }
}

TEST_F(EngineTest, AnEntityGoneBeforeTheStepIsPassedOver) {
    auto e = entity("a", {0, 0}, -1);
    e->applyForce(ZGUI::Vector2d(3, 0));
    e->setContinuousCollision(false);
    e->setRemoveFromEngine(true);
    e->deleteB2Body();
    std::weak_ptr<RecordingEntity> gone = e;
    e.reset();
    engine->update(tickWith(&host), nullptr);  // the first update sweeps it out
    ASSERT_TRUE(gone.expired());
    engine->update(tickWith(&host), nullptr);
    EXPECT_TRUE(engine->getB2World()->GetContinuousPhysics());
}

// ------------------------------------------------------------------ sweep

TEST_F(EngineTest, TheFirstUpdateSweepsAndThenEvery625Updates) {
    auto first = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
    first->remove = true;
    engine->addElement(first, 0);
    engine->update(tickWith(&host), nullptr);
    EXPECT_EQ(elementsInLayer(0), 0) << "the first update sweeps";
    EXPECT_EQ(first->referencesCleared, 1);

    auto second = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
    engine->addElement(second, 0);
    second->remove = true;
    for (int i = 1; i < 625; ++i) engine->update(tickWith(&host), nullptr);
    EXPECT_EQ(elementsInLayer(0), 1) << "624 updates after the first sweep";
    engine->update(tickWith(&host), nullptr);
    EXPECT_EQ(elementsInLayer(0), 0) << "the 625th";
    EXPECT_EQ(second->updates, 0) << "an element marked for removal is never updated";
}

TEST_F(EngineTest, TheSweepPrunesTheNodesItEmptied) {
    auto box = std::make_shared<CountingBox>(5000, 5000, 10, updateAlways);
    box->remove = true;
    engine->addElement(box, 0);
    Quadtree* root = engine->getLayer(0)->getUpdateRoot(box.get());
    EXPECT_FALSE(root->isEmpty());
    engine->update(tickWith(&host), nullptr);
    EXPECT_TRUE(root->isEmpty());
}

// ------------------------------------------------------------------ updates

TEST_F(EngineTest, WhichStaticElementsTheViewReaches) {
    // The view of a camera at (0.5, 0.25), zoom 1, on an 800 x 600 screen is
    // -399.5 .. 400.5 by -299.75 .. 300.25, rounded outward to
    // -400 .. 401 by -300 .. 301.
    struct Case {
        const char* name;
        double x, y;
        bool updated;
    };
    const std::vector<Case> cases = {
        {"inside", 0, 0, true},
        {"ends exactly on the left edge", -410, 0, false},
        {"reaches in by half a unit on the left", -409.5, 0, true},
        {"outside the exact view, inside the rounded one", -409.8, 0, true},
        {"starts exactly on the right edge", 411, 0, false},
        {"reaches in on the right", 410.5, 0, true},
        {"ends exactly on the top edge", 0, -310, false},
        {"starts exactly on the bottom edge", 0, 311, false},
        {"reaches in at the bottom", 0, 310.9, true},
    };
    SpriteCamera camera;
    camera.setPos(ZGUI::Vector2d(0.5, 0.25));
    std::vector<std::shared_ptr<CountingBox>> boxes;
    for (const Case& c : cases) {
        boxes.push_back(std::make_shared<CountingBox>(c.x, c.y, 20, updateVisible));
        engine->addElement(boxes.back(), 0);
    }
    engine->update(tickWith(&host), &camera);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(boxes[i]->updates, cases[i].updated ? 1 : 0) << cases[i].name;
}

TEST_F(EngineTest, StaticEntitiesUpdateInTheTreesOrderAsTheyAndTheViewMove) {
    layers("<layer/>");
    auto noted = std::make_shared<std::vector<int>>();
    std::vector<std::shared_ptr<NotingEntity>> all;
    const auto place = [&](ZGUI::Vector2d at, double width, int layer) {
        auto e = std::make_shared<NotingEntity>(int(all.size()), noted);
        e->setWidth(width);
        e->calcOtherVars();
        e->setPos(at);
        engine->addElement(e, layer);
        all.push_back(e);
        return e;
    };
    uint32_t seed = 7;
    const auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 150; ++i)
        place({next(-1500, 1500), next(-1200, 1200)}, i % 10 == 0 ? next(200, 700) : next(4, 60), i % 3 == 0);
    // One at a height that is no number: its node meets views, its box none.
    auto noHeight = place({10, std::numeric_limits<double>::quiet_NaN()}, 40, 0);
    // One grown past twice its node's side without being placed again: its
    // box reaches where its node's grown square does not, so the trees'
    // walk passes it over there.
    auto grown = place({700, 40}, 10, 0);
    grown->setWidth(900);
    grown->calcOtherVars();

    SpriteCamera camera;
    // What the trees' walk gives for the engine's view of the camera, but
    // the ones marked for removal.
    const auto expected = [&] {
        SpriteToScreen view;
        view.setToCamera(&camera, 1.0, 1.0, 0, 0, camera.getViewWidth(), camera.getViewHeight());
        const WorldRect shown{double(ZGUI::roundDownToInt(view.getSpriteLeft())),
                              double(ZGUI::roundDownToInt(view.getSpriteTop())),
                              double(ZGUI::roundUpToInt(view.getSpriteRight())),
                              double(ZGUI::roundUpToInt(view.getSpriteBottom()))};
        std::vector<std::shared_ptr<Element>> elements;
        for (int i = 0; i < engine->getNumLayers(); ++i)
            engine->getLayer(i)->getUnsortedVisUpdateElements(shown, elements);
        std::vector<int> tags;
        for (const auto& e : elements)
            if (!e->getRemoveFromEngine()) tags.push_back(static_cast<NotingEntity&>(*e).tag);
        return tags;
    };
    const auto updateAndCompare = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<int> want = expected();
        noted->clear();
        engine->update(tickWith(&host), &camera);
        EXPECT_EQ(*noted, want);
        return want.size();
    };
    size_t reached = 0;
    for (const ZGUI::Vector2d at : {ZGUI::Vector2d(0, 0), ZGUI::Vector2d(1110.5, 0.25), ZGUI::Vector2d(-800, 700)}) {
        camera.setPos(at);
        reached += updateAndCompare("the view moves");
        updateAndCompare("nothing moves");
    }
    EXPECT_GT(reached, 10u);
    // Where the grown one's box shows but its node does not: the view's
    // left edge between the node's grown square and the box's right edge.
    const Quadtree* node = grown->getQuadtree();
    ASSERT_TRUE(node);
    const double nodeRight = node->getX2() + node->getSize();
    ASSERT_LT(nodeRight + 4, grown->getExtentX2());
    camera.setPos({(nodeRight + grown->getExtentX2()) / 2 + camera.getViewWidth() / 2.0, 40});
    const std::vector<int> beyond = expected();
    EXPECT_EQ(std::count(beyond.begin(), beyond.end(), grown->tag), 0);
    updateAndCompare("beyond the grown one's node");
    const Quadtree* nowhere = noHeight->getQuadtree();
    ASSERT_TRUE(nowhere);
    camera.setPos({double(nowhere->getMidX()), double(nowhere->getMidY())});
    updateAndCompare("over the node of the one at no height");
    // One just outside the view's left edge steps in, and one inside its
    // right edge steps out and shrinks, each staying in its node (nothing
    // put in or taken out).
    camera.setPos({300, 100});
    auto stepsIn = place({300 - camera.getViewWidth() / 2.0 - 30, 100}, 40, 0);
    auto growsOut = place({300 + camera.getViewWidth() / 2.0 - 30, 300}, 40, 0);
    updateAndCompare("before the step");
    const Quadtree* before[] = {stepsIn->getQuadtree(), growsOut->getQuadtree()};
    stepsIn->setPos(stepsIn->getPos() + ZGUI::Vector2d(12, 0));
    growsOut->setPos(growsOut->getPos() + ZGUI::Vector2d(40, 0));
    growsOut->setWidth(20);
    growsOut->calcOtherVars();
    EXPECT_EQ(stepsIn->getQuadtree(), before[0]);
    EXPECT_EQ(growsOut->getQuadtree(), before[1]);
    const std::vector<int> now = expected();
    EXPECT_EQ(std::count(now.begin(), now.end(), stepsIn->tag), 1);
    EXPECT_EQ(std::count(now.begin(), now.end(), growsOut->tag), 0);
    updateAndCompare("one stepped in, one left by moving and shrinking");
    // More moves between two updates than the grid notes one by one.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : all) e->setPos(e->getPos() + ZGUI::Vector2d(next(-20, 20), next(-20, 20)));
    updateAndCompare("every one moved twice");
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < all.size(); i += 4) {
            const auto& e = all[i];
            if (i % 8 == 0)
                e->setPos(e->getPos() + ZGUI::Vector2d(next(-300, 300), next(-300, 300)));
            else
                e->setPos(e->getPos() + ZGUI::Vector2d(next(-2, 2), next(-2, 2)));
            if (i % 12 == 0) {
                e->setWidth(next(4, 500));
                e->calcOtherVars();
            }
        }
        all[size_t(round * 5 + 1)]->setRemoveFromEngine(true);
        place({next(-300, 300), next(-200, 200)}, 30, round % 2);
        updateAndCompare("they moved, grew, shrank, one left, one came");
        updateAndCompare("nothing moves after they did");
    }
    // A few moved and grown in their nodes, then views all over with
    // nothing moving: the boxes as the moves left them.
    for (size_t i = 0; i < all.size(); i += 7) {
        all[i]->setPos(all[i]->getPos() + ZGUI::Vector2d(next(-3, 3), next(-3, 3)));
        all[i]->setWidth(next(4, 800));
        all[i]->calcOtherVars();
    }
    updateAndCompare("a few moved and grew");
    for (int i = 0; i < 12; ++i) {
        camera.setPos({next(-1600, 1600), next(-1300, 1300)});
        updateAndCompare("the view moves over them");
    }
}

TEST_F(EngineTest, AlwaysUpdateElementsUpdateAnywhereAndNeverUpdateOnesNever) {
    layers("<layer/>");
    auto far = std::make_shared<CountingBox>(20000, -20000, 20, updateAlways);
    auto otherLayer = std::make_shared<CountingBox>(0, 0, 20, updateAlways);
    auto never = std::make_shared<CountingBox>(0, 0, 20, updateNever);
    auto unknownType = std::make_shared<CountingBox>(-20000, 0, 20, 7);
    engine->addElement(far, 0);
    engine->addElement(otherLayer, 1);
    engine->addElement(never, 0);
    engine->addElement(unknownType, 0);
    SpriteCamera camera;
    engine->update(tickWith(&host), &camera);
    engine->update(tickWith(&host), nullptr);
    EXPECT_EQ(far->updates, 2);
    EXPECT_EQ(otherLayer->updates, 2);
    EXPECT_EQ(never->updates, 0);
    EXPECT_EQ(unknownType->updates, 2) << "an unknown update type counts as always";
}

// The always-update elements lead every update in the trees' walk order,
// the view's static entities after them, while the view takes in others or
// none and always-update elements come and go between updates.
TEST_F(EngineTest, TheAlwaysUpdateElementsLeadEveryUpdateAsTheViewAndTheirListChange) {
    auto noted = std::make_shared<std::vector<int>>();
    const auto box = [&](int tag) { return notingBox(tag, noted); };
    const auto still = [&](int tag, ZGUI::Vector2d at) {
        auto e = std::make_shared<NotingEntity>(tag, noted);
        e->setWidth(20);
        e->calcOtherVars();
        e->setPos(at);
        engine->addElement(e, 0);
        return e;
    };
    auto first = box(1);
    auto second = box(2);
    still(10, {0, 0});
    still(11, {5000, 0});
    SpriteCamera camera;
    std::shared_ptr<CountingBox> third;
    const struct {
        const char* name;
        std::function<void()> change;
        bool viewed;
        std::vector<int> order;
    } steps[] = {
        {"one static entity in view", [] {}, true, {1, 2, 10}},
        {"the other", [&] { camera.setPos({5000, 0}); }, true, {1, 2, 11}},
        {"none", [&] { camera.setPos({-5000, 0}); }, true, {1, 2}},
        {"no view", [] {}, false, {1, 2}},
        {"an always-update element added", [&] { third = box(3); }, true, {1, 2, 3}},
        {"one in view again", [&] { camera.setPos({0, 0}); }, true, {1, 2, 3, 10}},
        {"one marked for removal", [&] { second->remove = true; }, true, {1, 3, 10}},
        {"and taken out by the sweep (every 625 updates)",
         [&] {
             for (int i = 0; i < 624; ++i) engine->update(tickWith(&host), &camera);
         },
         true, {1, 3, 10}},
        {"another added", [&] { box(4); }, true, {1, 3, 4, 10}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        noted->clear();
        engine->update(tickWith(&host), step.viewed ? &camera : nullptr);
        EXPECT_EQ(*noted, step.order);
    }
    EXPECT_EQ(second->updates, 6);
    EXPECT_EQ(elementsInLayer(0), 5) << "the one marked taken out";
}

// Walls and goo starts, whose updates do nothing, are passed over among
// the always-update elements: every other one still updates once an update,
// in the trees' order, and an entity beyond the level's reach still does not,
// as the list changes.
TEST_F(EngineTest, ElementsWhoseUpdateDoesNothingLeaveTheOthersInTheirOrder) {
    auto noted = std::make_shared<std::vector<int>>();
    const auto box = [&](int tag) { return notingBox(tag, noted); };
    auto start = std::make_shared<ElementGooStart>();
    start->setPos({0, 0});
    engine->addElement(start, 0);
    box(1);
    wall("normal", {0, 0});
    auto beyond = entity("beyond", {3000000, 0}, -1);
    auto near = entity("near", {0, 0}, -1);
    box(2);
    wall("normal", {0, 0});
    ASSERT_TRUE(start->updatesNothing());
    SpriteCamera camera;
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<int> order;
    } steps[] = {
        {"as placed", [] {}, {1, 2}},
        {"a wall added after them", [&] { wall("normal", {0, 0}); }, {1, 2}},
        {"a box added", [&] { box(3); }, {1, 2, 3}},
    };
    double lived = 0.0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (int i = 0; i < 3; ++i) {
            noted->clear();
            engine->update(tickWith(&host), &camera);
            lived += tickWith(&host).dt;
            EXPECT_EQ(*noted, step.order);
        }
        EXPECT_EQ(near->getLivedFor(), lived);
        EXPECT_EQ(beyond->getLivedFor(), 0.0);
    }
}

// Always-update entities moved between the trees' nodes, in both layers,
// some twice between two updates and one away and back (which puts it
// behind the others of its node), still update in the trees' walk order,
// among boxes that never move and a wall whose update does nothing; the
// list follows the moves, and is made again by a walk only when the trees
// change otherwise (an entity added) or moved more than they note.
TEST_F(EngineTest, MovedEntitiesKeepTheTreesWalkOrderWithoutAWalkOfTheTrees) {
    layers("<layer/>");
    ASSERT_EQ(engine->getNumLayers(), 2);
    auto noted = std::make_shared<std::vector<int>>();
    std::map<const Element*, int> tags;
    std::mt19937 random(11);
    const auto anywhere = [&] {
        return ZGUI::Vector2d(double(random() % 6000) - 3000.0, double(random() % 6000) - 3000.0);
    };
    std::vector<std::shared_ptr<NotingEntity>> movers;
    const auto mover = [&](int tag) {
        auto e = std::make_shared<NotingEntity>(tag, noted);
        e->setStaticBody(false);
        // Small ones sink to the smallest nodes, large ones stay higher.
        e->setWidth(tag % 3 == 0 ? 300 : 20);
        e->calcOtherVars();
        e->setPos(anywhere());
        engine->addElement(e, tag % 2);
        tags[e.get()] = tag;
        movers.push_back(e);
    };
    for (int tag = 0; tag < 40; ++tag) mover(tag);
    tags[notingBox(100, noted).get()] = 100;
    wall("normal", {0, 0});
    tags[notingBox(101, noted).get()] = 101;
    const auto walked = [&] {
        std::vector<int> order;
        for (int l = 0; l < engine->getNumLayers(); ++l) {
            std::vector<std::shared_ptr<Element>> all;
            std::vector<uint64_t> keys;
            engine->getLayer(l)->getAllAlwaysUpdateElements(all, keys);
            for (const auto& e : all)
                if (!e->updatesNothing()) order.push_back(tags.at(e.get()));
        }
        return order;
    };
    engine->update(tickWith(&host), nullptr);
    ASSERT_EQ(engine->getAlwaysListsWalked(), 1u);
    uint64_t walks = 1;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("update " + std::to_string(step));
        for (int moved = int(random() % 6); moved > 0; --moved) movers[random() % movers.size()]->setPos(anywhere());
        if (step % 10 == 3) {
            const ZGUI::Vector2d was = movers[0]->getPos();
            movers[0]->setPos(ZGUI::Vector2d(-was.x, -was.y));
            movers[0]->setPos(was);
        }
        if (step % 20 == 9) {
            mover(200 + step);
            ++walks;
        }
        if (step == 30) {
            // More moves than a tree notes: the list is made again.
            const ZGUI::Vector2d was = movers[1]->getPos();
            for (size_t i = 0; i <= Quadtree::kMostNotedMoves / 2; ++i) {
                movers[1]->setPos(ZGUI::Vector2d(was.x + 2000.0, was.y));
                movers[1]->setPos(was);
            }
            ++walks;
        }
        noted->clear();
        engine->update(tickWith(&host), nullptr);
        EXPECT_EQ(*noted, walked());
        EXPECT_EQ(engine->getAlwaysListsWalked(), walks);
    }
}

TEST_F(EngineTest, TheUpdateListIsGatheredBeforeAnyElementRuns) {
    // Three boxes in one node update in the order they were added.
    auto marker = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
    auto victim = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
    std::shared_ptr<CountingBox> added;
    marker->onUpdate = [&] {
        if (added) return;
        victim->remove = true;
        added = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
        engine->addElement(added, 0);
    };
    engine->addElement(marker, 0);
    engine->addElement(victim, 0);
    engine->update(tickWith(&host), nullptr);
    EXPECT_EQ(marker->updates, 1);
    EXPECT_EQ(victim->updates, 0) << "marked for removal by an earlier element";
    EXPECT_EQ(added->updates, 0) << "added meanwhile: waits";
    engine->update(tickWith(&host), nullptr);
    EXPECT_EQ(added->updates, 1);
}

// ------------------------------------------------------------------- layers

TEST_F(EngineTest, LayerIndexesOutsideTheRangeAddNothing) {
    for (int index : {-1, 1, 7}) {
        auto box = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
        engine->addElement(box, index);
        EXPECT_EQ(engine->getLayer(index), nullptr) << index;
        EXPECT_EQ(engine->findElementLayer(box.get()), -1) << index;
        EXPECT_EQ(box->node, nullptr) << index;
    }
    EXPECT_EQ(elementsInLayer(0), 0);
}

TEST_F(EngineTest, FindElementGivesTheFirstLayerHoldingIt) {
    layers("<layer/><layer/>");
    ASSERT_EQ(engine->getNumLayers(), 3);
    auto box = std::make_shared<CountingBox>(0, 0, 10, updateAlways);
    engine->addElement(box, 2);
    int index = 0;
    Quadtree* node = nullptr;
    EXPECT_TRUE(engine->findElement(box.get(), index, node));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(node, box->node);
    EXPECT_EQ(engine->findElementLayer(box.get()), 2);
}

TEST_F(EngineTest, AddElementRunsPostAddElementAfterTheBodyIsMade) {
    // The entity's starting velocity is set in postAddElement on its body.
    auto e = std::make_shared<RecordingEntity>("e", log);
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setRadius(0.5);
    e->getShapeDefs()->addShape(circle);
    e->setWidth(30);
    e->calcOtherVars();
    e->setInitialVelX(2);
    engine->addElement(e, 0);
    ASSERT_NE(e->getB2Body(), nullptr);
    EXPECT_NEAR(ZGUI::PhysicsUnits::box2dToSprite(e->getB2Body()->GetLinearVelocity()).x, 60, 1e-4);
}

TEST_F(EngineTest, AnEngineOutlivedByItsElementsLetsThemGoSafely) {
    auto kept = entity("kept", {0, 0}, -1);
    entity("other", {5, 0}, -1);
    engine->update(tickWith(&host), nullptr);  // the two touch
    engine.reset();
    kept.reset();  // its body goes after the listener: no call into it
    SUCCEED();
}

}  // namespace
