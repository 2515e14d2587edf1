// The hand-over between the levels of a multi-level, in process over fixture
// multi-levels of the test levels: what sets it off, where the new goos
// enter and how large, what is carried (entities, paths, particles, camera)
// and what stays behind, the old goos during the transition, and the
// hand-overs that cannot be made.
#include "GameFixture.h"

#include "play/HelperArrow.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ElementPath.h"
#include "world/EntityColourModifier.h"
#include "world/EntityGooSounds.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/PathEngine.h"
#include "world/SpriteCamera.h"
#include "world/ControllerPathFollow.h"
#include "world/VisualRepGoo.h"
#include "zgui/media/Path.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class HandOverTest : public GameTest {
protected:
    // Every entity of a level's layer.
    static std::vector<std::shared_ptr<ElementEntity>> entitiesOf(Level* level, int layer) {
        std::vector<std::shared_ptr<Element>> all;
        std::vector<std::shared_ptr<ElementEntity>> out;
        if (Layer* l = level->getElementEngine()->getLayer(layer)) l->getAllEntities(all);
        for (const auto& e : all)
            if (auto entity = std::dynamic_pointer_cast<ElementEntity>(e)) out.push_back(entity);
        return out;
    }
    // The entity of that name nearest the point in any layer; empty without one.
    static std::shared_ptr<ElementEntity> entityNear(Level* level, const std::string& name, ZGUI::Vector2d p) {
        std::shared_ptr<ElementEntity> best;
        double bestDistance = 1e300;
        for (int l = 0; l < level->getElementEngine()->getNumLayers(); ++l)
            for (const auto& e : entitiesOf(level, l)) {
                const double d = (e->getPos() - p).getR();
                if (e->getName() == name && d < bestDistance) {
                    best = e;
                    bestDistance = d;
                }
            }
        return best;
    }
    Level* levelAt(int index) const { return game->getMultiLevel()->getLevel(index); }
    // The path an entity's path follower holds; empty without one.
    static std::shared_ptr<ElementPath> pathOf(const ElementEntity& entity) {
        for (int i = 0; i < entity.getNumControllers(); ++i)
            if (auto f = std::dynamic_pointer_cast<ControllerPathFollow>(entity.getController(i))) return f->getPath();
        return nullptr;
    }
    static void expectNear(ZGUI::Vector2d got, ZGUI::Vector2d want, double tolerance = 1e-6) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
    }
};

// The three ways a hand-over starts: the goo reaching the trigger area, the
// special entities eaten in the level reaching the trigger count, and the
// script function.
TEST_F(HandOverTest, TheTriggersHandOver) {
    const struct {
        const char* what;
        const char* level;
        std::function<void(GameWindow*)> trigger;
    } cases[] = {
        {"trigger area", "fixturethree", [](GameWindow* g) { g->getGreyGoo(0)->setActualArea(500.0); }},
        {"trigger count", "fixturebyspecial", [](GameWindow* g) { g->addSpecialEntitiesEaten(1); }},
        {"script", "fixturethree",
         [](GameWindow*) { ScriptManager::instance()->getScript()->DoLuaString("nextInMultiLevel()"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(play(c.level));
        continuePastTip();
        step();
        ASSERT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 0);
        c.trigger(game);
        step();
        EXPECT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1);
        EXPECT_EQ(game->getLevel(), levelAt(1));
        EXPECT_TRUE(game->getMultiLevel()->getTransitioningLevel());
    }
}

// Same side scroll, no goo starts asked for: through 100 -> 40 -> 10 m/px a
// goo at p enters at p x r + P with its area times r squared; the level
// status takes the new scale and initial area.
TEST_F(HandOverTest, AGooKeepsItsPlaceAndScalesThroughTwoHandOvers) {
    ASSERT_TRUE(play("fixturethree"));
    continuePastTip();
    step();
    const struct {
        double r;
        ZGUI::Vector2d posOnNext;
        double metresPerPixel;
    } handOvers[] = {{100.0 / 40.0, {30, -20}, 40.0}, {40.0 / 10.0, {-50, 10}, 10.0}};
    int index = 0;
    for (const auto& h : handOvers) {
        SCOPED_TRACE(index);
        const std::shared_ptr<ElementEntity> old = game->getGreyGoo(0);
        const ZGUI::Vector2d p(120.0 - 40.0 * index, -70.0);
        moveGoo(old, p);
        // Above the trigger area (500, then 5000), below the next level's
        // once scaled (4375 and 144000).
        const double area = index == 0 ? 700.0 : 9000.0;
        old->setActualArea(area);
        game->nextInMultiLevel();
        ++index;
        ASSERT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), index);
        const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
        ASSERT_NE(goo, old);
        EXPECT_EQ(game->getOldGreyGoos().at(0), old);
        expectNear(goo->getPos(), p * h.r + h.posOnNext);
        EXPECT_NEAR(goo->getActualArea(), area * h.r * h.r, 1e-6 * area * h.r * h.r);
        EXPECT_NEAR(goo->getInitialArea(), goo->getActualArea(), 1e-9);
        EXPECT_DOUBLE_EQ(game->getLevelStatus()->getMeterPerPix(), h.metresPerPixel);
        EXPECT_DOUBLE_EQ(game->getLevelStatus()->getGooInitialArea(), goo->getActualArea());
        // In the layer and at the priority of the new level's first start.
        ElementEngine* engine = game->getLevel()->getElementEngine();
        const auto& first = game->getLevel()->gooStarts.at(0);
        EXPECT_EQ(engine->findElementLayer(goo.get()), engine->findElementLayer(first.get()));
        EXPECT_EQ(goo->getDrawPriority(), first->getDrawPriority());
        EXPECT_EQ(goo->getLevel(), game->getLevel());
        step();
    }
}

// A goo below the trigger area (a hand-over by special entities) enters as
// large as the trigger area times r squared.
// One hand-over an update: the new level's goos are weighed against its
// target from the next update, so two goos already past it never skip a
// level between them.
TEST_F(HandOverTest, TwoGoosPastTwoTargetsHandOverOnceAnUpdate) {
    ASSERT_TRUE(play("fixturetwice", 1, 2));
    continuePastTip();
    step();
    for (int i = 0; i < 2; ++i) game->getGreyGoo(i)->setActualArea(600.0);
    step();
    EXPECT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1);
    step();
    EXPECT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 2) << "the next update hands over again";
}

TEST_F(HandOverTest, ASmallGooEntersAtTheTriggerArea) {
    ASSERT_TRUE(play("fixturebyspecial"));
    continuePastTip();
    step();
    ASSERT_LT(game->getGreyGoo(0)->getActualArea(), 500.0);
    game->addSpecialEntitiesEaten(1);
    step();
    ASSERT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1);
    // 100 -> 50 m/px: r = 2.
    EXPECT_NEAR(game->getGreyGoo(0)->getInitialArea(), 500.0 * 4.0, 1e-6);
    EXPECT_EQ(game->getNumSpecialEatenInLevel(), 0);
    EXPECT_EQ(game->getNumSpecialEaten(), 1) << "the whole multi-level's count goes on";
    game->addSpecialEntitiesEaten(2);
    EXPECT_EQ(game->getNumSpecialEatenInLevel(), 2);
    EXPECT_EQ(game->getNumSpecialEaten(), 3);
}

// Entering at the goo starts ("gootostart", or a change of side scroll):
// one player at the single-player start, two at the multiplayer starts
// (falling back to the single-player one); the previous level is placed so
// the goos' centre maps onto the starts' mean.
TEST_F(HandOverTest, GoosEnterAtTheStarts) {
    const struct {
        const char* level;
        int players;
        ZGUI::Vector2d starts[2];
        ZGUI::Vector2d startsMean;
    } cases[] = {
        {"fixturestarts", 1, {{0, 0}}, {0, 0}},
        {"fixturestarts", 2, {{-100, 50}, {100, 50}}, {0, 50}},
        // The side-scrolling level has only a single-player start at (0, 200).
        {"fixtureturn", 1, {{0, 200}}, {0, 200}},
        {"fixtureturn", 2, {{0, 200}, {0, 200}}, {0, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " with " + std::to_string(c.players));
        ASSERT_TRUE(play(c.level, 1, c.players));
        continuePastTip();
        step();
        for (int i = 0; i < c.players; ++i) moveGoo(game->getGreyGoo(i), {300.0 + 100.0 * i, -200.0});
        const ZGUI::Vector2d centre = game->getAverageGooPos();
        game->nextInMultiLevel();
        ASSERT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1);
        for (int i = 0; i < c.players; ++i) expectNear(game->getGreyGoo(i)->getPos(), c.starts[i]);
        // r = 2: the previous level's position on next moved from the file's (400, 300).
        expectNear(levelAt(0)->posOnNext, c.startsMean - centre * 2.0);
        expectNear(game->getMultiLevel()->oldToCurrentLevelPoint(centre), c.startsMean);
    }
}

// The new goos take over the old ones' tint, look (the second goo stays
// one-eyed), devices, sounds and arrows; the camera holds its least zoom
// until it zooms in.
TEST_F(HandOverTest, TheNewGoosTakeOverFromTheOld) {
    for (int players : {1, 2}) {
        SCOPED_TRACE(players);
        ASSERT_TRUE(play("fixturethree", 1, players));
        continuePastTip();
        step();
        std::vector<int> devices;
        std::vector<SoundEffect*> sounds;
        for (int i = 0; i < players; ++i) {
            auto goo = game->getGreyGoo(i);
            devices.push_back(std::dynamic_pointer_cast<ControllerGreyGoo>(goo->getController(0))->getInputDevice());
            sounds.push_back(goo->getEntityGooSounds()->getDieSound());
            if (EntityColourModifier* tint = goo->getEntityColourModifier()) {
                auto meal = std::make_shared<ElementEntity>();
                meal->setColour(ZGUI::Colour(1.0f, 0.0f, 0.0f, 1.0f));
                meal->setActualArea(100.0);
                tint->eatEntity(goo.get(), meal.get());
            }
        }
        ASSERT_EQ(game->getNumHelperArrows(), players);
        std::vector<HelperArrow*> arrows;
        for (int i = 0; i < players; ++i) arrows.push_back(game->getHelperArrow(i));
        game->nextInMultiLevel();
        ASSERT_EQ(game->getNumHelperArrows(), players) << "the level start's arrows, none made anew";
        for (int i = 0; i < players; ++i) {
            SCOPED_TRACE(i);
            auto old = game->getOldGreyGoos().at(size_t(i));
            auto goo = game->getGreyGoo(i);
            EXPECT_EQ(game->getHelperArrow(i), arrows[size_t(i)]);
            EXPECT_EQ(arrows[size_t(i)]->getGoo(), goo);
            EXPECT_EQ(std::dynamic_pointer_cast<ControllerGreyGoo>(goo->getController(0))->getInputDevice(),
                      devices[size_t(i)]);
            EXPECT_EQ(goo->getEntityGooSounds()->getGoo(), goo.get());
            EXPECT_EQ(goo->getEntityGooSounds()->getDieSound(), sounds[size_t(i)]);
            ASSERT_NE(goo->getVisualRepGoo(), nullptr);
            EXPECT_EQ(goo->getVisualRepGoo()->getOneEye(), i == 1);
            if (old->getEntityColourModifier() && goo->getEntityColourModifier()) {
                EXPECT_EQ(goo->getEntityColourModifier()->getMeals().size(),
                          old->getEntityColourModifier()->getMeals().size());
                EXPECT_DOUBLE_EQ(goo->getEntityColourModifier()->getR(), old->getEntityColourModifier()->getR());
            }
        }
        SpriteCamera* camera = game->getSpriteCamera();
        EXPECT_DOUBLE_EQ(camera->getZoomOutAccel(), 3.0);
        const double least = players == 1 ? 0.8 : 1.2;
        // Fast goos would ask for a wider view; the hold keeps the least.
        for (int i = 0; i < players; ++i)
            if (b2Body* body = game->getGreyGoo(i)->getB2Body()) body->SetLinearVelocity({50.0f, 0.0f});
        bool zoomedIn = false;
        for (int n = 0; n < 200 && !zoomedIn; ++n) {
            step();
            zoomedIn = camera->getZoomOutAccel() < 2.0;
            if (!zoomedIn) {
                EXPECT_DOUBLE_EQ(camera->getDesiredZoom(), least);
            }
        }
        EXPECT_TRUE(zoomedIn) << "the camera zooms in from the mapped zoom and lets go";
    }
}

// What travels: living entities with transfer levels left, never emitters,
// dead entities or goos; each arrives with one transfer level and one
// special count less, at its mapped place and size, in priority order from
// 0; a path follower keeps its path, which moved into the new level.
TEST_F(HandOverTest, EntitiesTravelByTheirTransferCounts) {
    ASSERT_TRUE(play("fixturethree"));
    continuePastTip();
    step();
    Level* first = levelAt(0);
    // testopen's entities: the rock at (-400, 300) at priority 3, the oak
    // following the loop at 4, the emitting boulder (transfer 2) at 5, the
    // small rock at (-600, -500).
    auto rock = entityNear(first, "rock1", {-400, 300});
    auto oak = entityNear(first, "tree_oak", {350, -300});
    auto boulder = entityNear(first, "boulder1", {600, 500});
    auto small = entityNear(first, "rock1", {-600, -500});
    ASSERT_TRUE(rock && oak && boulder && small);
    ASSERT_TRUE(boulder->isEntityEmitter());
    ASSERT_EQ(boulder->getTransferLevels(), 2);
    rock->setTransferLevels(2);
    rock->setSpecial(1);
    oak->setTransferLevels(1);
    small->setTransferLevels(0);
    auto corpse = rock->cloneEntity();
    corpse->setName("corpse", false);
    corpse->setTransferLevels(2);
    corpse->setDead();
    first->getElementEngine()->addElement(corpse, 0);
    const int layer = first->getElementEngine()->findElementLayer(rock.get());
    const ZGUI::Vector2d rockPos = rock->getPos(), oakPos = oak->getPos();
    const double rockWidth = rock->getWidth();
    const std::shared_ptr<ElementPath> loop = pathOf(*oak);
    ASSERT_NE(loop, nullptr);
    const ZGUI::SplinePoint before = loop->getPath()->getSplinePoint(1);

    game->nextInMultiLevel();
    const double r = 100.0 / 40.0;
    const ZGUI::Vector2d P(30, -20);
    Level* second = levelAt(1);
    auto named = [&](Level* level, const char* name) {
        std::vector<std::shared_ptr<ElementEntity>> out;
        for (const auto& e : entitiesOf(level, layer))
            if (e->getName() == name && e->getDrawPriority() < 1000) out.push_back(e);
        return out;
    };
    // The clones' priorities 0 and 1 tell them from the level's own entities (above 1000).
    const auto rocks = named(second, "rock1");
    const auto oaks = named(second, "tree_oak");
    ASSERT_EQ(rocks.size(), 1u) << "the small rock has no transfer level left";
    ASSERT_EQ(oaks.size(), 1u);
    EXPECT_TRUE(named(second, "boulder1").empty()) << "an emitter never travels";
    EXPECT_TRUE(named(second, "corpse").empty()) << "a dead entity never travels";
    EXPECT_TRUE(named(second, "goo").empty()) << "the goos are made, not copied";
    EXPECT_EQ(rocks[0]->getTransferLevels(), 1);
    EXPECT_EQ(rocks[0]->getSpecial(), 0) << "no longer special";
    EXPECT_EQ(oaks[0]->getTransferLevels(), 0);
    EXPECT_EQ(rocks[0]->getDrawPriority(), 0);
    EXPECT_EQ(oaks[0]->getDrawPriority(), 1);
    expectNear(rocks[0]->getPos(), rockPos * r + P);
    expectNear(oaks[0]->getPos(), oakPos * r + P);
    EXPECT_NEAR(rocks[0]->getWidth(), rockWidth * r, 1e-6);
    EXPECT_EQ(rock->getTransferLevels(), 2) << "the originals stay as they were";
    // The oak's clone follows the same path, now in the new level's units.
    EXPECT_EQ(pathOf(*oaks[0]), loop);
    const ZGUI::SplinePoint after = loop->getPath()->getSplinePoint(1);
    expectNear(after.pos, before.pos * r + P);
    expectNear(after.inHandle, before.inHandle * r);
    expectNear(after.outHandle, before.outHandle * r);

    // Into the third level only the rock with its last transfer level (the
    // second level's own entities kept back).
    step();
    for (int l = 0; l < second->getElementEngine()->getNumLayers(); ++l)
        for (const auto& e : entitiesOf(second, l))
            if (e->getDrawPriority() >= 1000) e->setTransferLevels(0);
    game->nextInMultiLevel();
    Level* third = levelAt(2);
    const auto thirdRocks = named(third, "rock1");
    ASSERT_EQ(thirdRocks.size(), 1u);
    EXPECT_EQ(thirdRocks[0]->getTransferLevels(), 0);
    EXPECT_TRUE(named(third, "tree_oak").empty());
}

// Particles, camera and the level left behind: the particles and the camera
// move by the mapping (the same picture), the previous level keeps its
// entities, and the old goos follow the new while the transition runs.
TEST_F(HandOverTest, TheViewCarriesOverAndTheOldGoosFollow) {
    ASSERT_TRUE(play("fixturethree"));
    continuePastTip();
    step();
    game->getParticleEngine()->clearActive();
    Particle* particle = game->getParticleEngine()->popInactive();
    ASSERT_NE(particle, nullptr);
    particle->pos = {100, 50};
    particle->vel = {10, -20};
    particle->size = 8;
    particle->life = 10;
    game->getParticleEngine()->pushActive(particle);
    SpriteCamera* camera = game->getSpriteCamera();
    camera->setPos({40, -60});
    camera->setZoom(0.9);
    const size_t entitiesBefore = entitiesOf(levelAt(0), 0).size();

    game->nextInMultiLevel();
    const double r = 2.5;
    const ZGUI::Vector2d P(30, -20);
    expectNear(particle->pos, ZGUI::Vector2d(100, 50) * r + P);
    expectNear(particle->vel, ZGUI::Vector2d(10, -20) * r);
    EXPECT_NEAR(particle->size, 8 * r, 1e-5);
    expectNear(camera->getPos(), ZGUI::Vector2d(40, -60) * r + P);
    EXPECT_NEAR(camera->getZoom(), 0.9 * r, 1e-9);
    EXPECT_EQ(entitiesOf(levelAt(0), 0).size(), entitiesBefore) << "the previous level keeps everything";

    MultiLevel* multi = game->getMultiLevel();
    int updates = 0;
    while (multi->getTransitioningLevel() && updates < 100) {
        step();
        ++updates;
        if (!multi->getTransitioningLevel()) break;
        expectNear(game->getOldGreyGoos()[0]->getPos(), multi->currentToOldLevelPoint(game->getGreyGoo(0)->getPos()),
                   1e-6);
    }
    EXPECT_EQ(updates, 32) << "0.5 s of 0.016 s steps: the clock passes 0.5 at the 32nd";
    step();
    EXPECT_TRUE(game->getOldGooUpdaters().empty());
}

// A swallow begun in the old level plays out there: the victim is updated
// through the transition with its particles mapped into the new level, and
// the list is empty once the transition has ended.
TEST_F(HandOverTest, ASwallowBegunInTheOldLevelEndsThere) {
    ASSERT_TRUE(play("fixturethree"));
    continuePastTip();
    step();
    auto goo = game->getGreyGoo(0);
    auto victim = entityNear(levelAt(0), "rock1", {-600, -500});
    ASSERT_NE(victim, nullptr);
    goo->eatEntity(victim, goo, WorldHost::current());
    ASSERT_TRUE(victim->getBeingEaten());
    ASSERT_FALSE(goo->getEatenEntities().empty());
    game->nextInMultiLevel();
    ASSERT_EQ(game->getOldGooUpdaters().size(), 1u);
    EXPECT_EQ(game->getOldGooUpdaters()[0], victim);
    EXPECT_TRUE(victim->getConvertOldToNewParticles());
    const double swallowBefore = victim->getSettings().swallowTime;
    step();
    EXPECT_GT(victim->getSettings().swallowTime, swallowBefore) << "the swallow goes on while the old level stands still";
    ASSERT_TRUE(stepUntil([&] { return !game->getMultiLevel()->getTransitioningLevel(); }, 100));
    step();
    EXPECT_TRUE(game->getOldGooUpdaters().empty());
}

// The hand-overs the level data cannot support: the last level (the script
// function does not check), a level without a start for the goo, a layer the
// new level lacks. (A next level whose files are missing refuses the whole
// sequence at its start: GameStartTest.)
TEST_F(HandOverTest, HandOversThatCannotBeMadeAreSafe) {
    // The last level: nothing moves, no goo is duplicated.
    ASSERT_TRUE(play("fixtureone"));
    continuePastTip();
    step();
    auto goo = game->getGreyGoo(0);
    ScriptManager::instance()->getScript()->DoLuaString("nextInMultiLevel()");
    game->nextInMultiLevel();
    EXPECT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 0);
    EXPECT_EQ(game->getGreyGoo(0), goo);
    EXPECT_TRUE(game->getOldGreyGoos().empty());
    EXPECT_FALSE(game->getMultiLevel()->getTransitioningLevel());

    // No start for the goo and no layer 1 in the new level: the goo enters
    // at its mapped place in the last layer; an entity of layer 1 stays.
    ASSERT_TRUE(play("fixturelayers"));
    continuePastTip();
    step();
    goo = game->getGreyGoo(0);
    ASSERT_EQ(levelAt(0)->getElementEngine()->findElementLayer(goo.get()), 1);
    auto traveller = std::make_shared<ElementEntity>();
    traveller->setName("traveller", false);
    traveller->setTransferLevels(1);
    traveller->setPos({50, 50});
    traveller->setLevel(levelAt(0));
    levelAt(0)->getElementEngine()->addElement(traveller, 1);
    moveGoo(goo, {20, -30});
    game->nextInMultiLevel();
    ASSERT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1);
    auto entered = game->getGreyGoo(0);
    ElementEngine* engine = levelAt(1)->getElementEngine();
    ASSERT_EQ(engine->getNumLayers(), 1);
    EXPECT_EQ(engine->findElementLayer(entered.get()), 0) << "the goo is in the level, not dropped";
    expectNear(entered->getPos(), game->getMultiLevel()->oldToCurrentLevelPoint({20, -30}));
    // Without a start the file's position on next stays.
    expectNear(levelAt(0)->posOnNext, {0, 0});
    for (const auto& e : entitiesOf(levelAt(1), 0)) EXPECT_NE(e->getName(), "traveller");
}

// A real hand-over between the two levels that fade through black does so.
TEST_F(HandOverTest, TheFadeThroughBlackFollowsARealHandOver) {
    ASSERT_TRUE(play("fixturefade"));
    continuePastTip();
    step();
    EXPECT_FALSE(game->requireFadingToBlackLevelTransition());
    game->getGreyGoo(0)->setActualArea(3000.0);
    step();
    ASSERT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1);
    EXPECT_TRUE(game->requireFadingToBlackLevelTransition());
    ASSERT_TRUE(stepUntil([&] { return !game->getMultiLevel()->getTransitioningLevel(); }, 100));
    EXPECT_FALSE(game->requireFadingToBlackLevelTransition());
}

// The shipped whole journey goes dark once, where the city's last level
// hands over to the first of space, and cross-fades everywhere else; each
// level is entered by a goo as large in metres as the last level's target
// made it (its area in the level's own units follows the scales' ratio).
TEST_F(HandOverTest, TheWholeJourneyFadesThroughBlackOnlyFromTheCityIntoSpace) {
    ASSERT_TRUE(play("futurefull"));
    continuePastTip();
    MultiLevel* multi = game->getMultiLevel();
    std::vector<std::string> dark;
    while (multi->hasNextLevel()) {
        const std::string from = game->getLevel()->getFilename();
        game->getGreyGoo(0)->setActualArea(multi->getCurrentLevel()->targetArea);
        game->nextInMultiLevel();
        const std::string to = game->getLevel()->getFilename();
        SCOPED_TRACE(from + " to " + to);
        ASSERT_TRUE(multi->getTransitioningLevel());
        if (game->requireFadingToBlackLevelTransition()) dark.push_back(from + " to " + to);
        const double ratio = multi->getLastLevel()->meterPerPix / multi->getCurrentLevel()->meterPerPix;
        const double expected = multi->getLastLevel()->targetArea * ratio * ratio;
        EXPECT_NEAR(game->getGreyGoo(0)->getActualArea(), expected, expected * 1e-9);
        ASSERT_TRUE(stepUntil([&] { return !multi->getTransitioningLevel(); }, 300));
        EXPECT_FALSE(game->requireFadingToBlackLevelTransition());
    }
    EXPECT_EQ(dark, std::vector<std::string>{"future1zk to future1zl"});
}

}  // namespace
