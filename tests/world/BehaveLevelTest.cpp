// The behaviours' test level "testbehave", built by the level tool, played
// in process with a recording host and fixture prototypes: the wanderer
// leaves in its heading, the followers of the loop go round it, those of the
// open path give up near its end, the follower placed at the loop's start
// follows it, and the emitters fill up, the deadly one only while the goo is
// far.
#include "world/ControllerPathFollow.h"
#include "world/ElementEngine.h"
#include "world/ElementPath.h"
#include "world/EntityEmitter.h"
#include "world/PathEngine.h"
#include "world/SpriteCamera.h"
#include "world/CombineEffects.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"

#include "BehaviourFixture.h"
#include "LifeFixture.h"

#include <cmath>
#include <map>

namespace {

class BehaveLevelTest : public LifeTest {
protected:
    BehaveLevelTest() {
        // The shared generator is dropped here and again in the destructor, so no random state
        // passes from one test to the next.
        ZGUI::Random::deleteInstance();
        for (const char* name : {"behave_wanderer", "behave_follower", "behave_biter", "behave_snack"}) {
            auto e = std::make_shared<ElementEntity>();
            e->setName(name, false);
            e->setNaturalDiameter(50);
            auto circle = std::make_shared<ShapeDefCircle>();
            circle->setRadius(0.5);
            e->getShapeDefs()->addShape(circle);
            prototypes.defs[name] = e;
        }
        // Eats whatever smaller entity it touches, a goo included.
        prototypes.defs["behave_biter"]->addEntityReactionAllEntities(2, 2);
    }
    // The order matters: the host's goos and its plain pointer to the level, the followers in laps
    // and the goo are let go before the level is destroyed. The current prototype source is
    // cleared here because the prototypes member is destroyed only after this body has run.
    ~BehaveLevelTest() override {
        host.goos.clear();
        host.level = nullptr;
        laps.clear();
        goo.reset();
        played.reset();
        PrototypeSource::setCurrent(nullptr);
        CombineEffects::deleteInstance();
        ZGUI::Random::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }

    // Loads the level with a goo of area 400 at the place.
    void load(ZGUI::Vector2d gooAt) {
        played = std::make_unique<Level>();
        // The engine and the host's level are set before load, which fills the engine with the
        // level's entities; the tests look them up through it straight afterwards.
        played->setElementEngine(new ElementEngine(nullptr, &host));
        host.level = played.get();
        played->load("testbehave", false);
        goo = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        goo->getShapeDefs()->addShape(circle);
        goo->setNaturalDiameter(50);
        goo->setPlayer(true);
        goo->setActualArea(400);
        goo->setDisplayArea(400);
        // Called once the diameter and both areas are set, since it works out the remaining values
        // from what the entity holds at that moment.
        goo->calcOtherVars();
        goo->setPos(gooAt);
        host.goos = {goo};
        played->getElementEngine()->addElement(goo, 0);
    }
    // Searches the engine afresh on each call, so after some play it also finds copies made by
    // emitters. The cast is unchecked and relies on getAllEntities giving entities alone.
    std::vector<std::shared_ptr<ElementEntity>> named(const std::string& name) {
        std::vector<std::shared_ptr<Element>> all;
        played->getElementEngine()->getAllEntities(all);
        std::vector<std::shared_ptr<ElementEntity>> out;
        for (const auto& e : all) {
            auto entity = std::static_pointer_cast<ElementEntity>(e);
            if (entity->getName() == name) out.push_back(entity);
        }
        return out;
    }
    // The one owner of an emitter of that name.
    std::shared_ptr<ElementEntity> emitter(const std::string& name) {
        // Copies carry the same name as their emitter's owner, so the name alone does not pick it
        // out.
        for (const auto& e : named(name))
            if (e->isEntityEmitter()) return e;
        return nullptr;
    }
    void play(double seconds) {
        // Rounded rather than cut off, so a quotient that lands just under a whole number does not
        // lose an update.
        const int updates = int(std::lround(seconds / dt()));
        for (int i = 0; i < updates; ++i) {
            played->getElementEngine()->update(&camera);
            for (auto& [follower, wraps] : laps) {
                auto c = std::static_pointer_cast<ControllerPathFollow>(follower->getController(0));
                // A follower's position runs from 0 to 1 along its path, so a drop, say from 0.98
                // to 0.01, counts as one lap. This has to be checked after every update, and
                // before the stored position is replaced. With laps empty the loop does nothing.
                wraps.second += c->getPosition() < wraps.first;
                wraps.first = c->getPosition();
            }
        }
    }
    EntityEmitter& emitterOf(const std::string& name) {
        std::shared_ptr<ElementEntity> owner = emitter(name);
        EXPECT_NE(owner, nullptr) << name;
        // The reference stays good after the local owner pointer goes, because the engine still
        // holds the entity.
        return *owner->getEntityEmitter();
    }
    // Unchecked cast: the entity's first controller must be a path follower. The test makes sure
    // each follower has exactly one controller before relying on this.
    static std::shared_ptr<ControllerPathFollow> followerOf(const ElementEntity& e) {
        return std::static_pointer_cast<ControllerPathFollow>(e.getController(0));
    }

    TestPrototypes prototypes;
    std::unique_ptr<Level> played;
    std::shared_ptr<ElementEntity> goo;
    SpriteCamera camera;
    // Each follower's last position on its path and how often it wrapped.
    std::map<std::shared_ptr<ElementEntity>, std::pair<double, int>> laps;
};

TEST_F(BehaveLevelTest, TheBehavioursPlayOut) {
    load(ZGUI::Vector2d(0, 0));
    const auto wanderers = named("behave_wanderer");
    ASSERT_EQ(wanderers.size(), 1u);
    const auto wanderer = wanderers[0];
    const ZGUI::Vector2d wandererStart = wanderer->getPos();
    const auto followers = named("behave_follower");
    ASSERT_EQ(followers.size(), 7u);
    std::vector<std::shared_ptr<ElementEntity>> round, open;
    std::shared_ptr<ElementEntity> atStart;
    for (const auto& f : followers) {
        ASSERT_EQ(f->getNumControllers(), 1);
        auto c = followerOf(*f);
        ASSERT_NE(c->getPath(), nullptr);
        // Entered before any play, so the first comparison is with the place the follower really
        // started from; play counts laps only for the followers listed here.
        laps[f] = {c->getPosition(), 0};
        (c->getLoop() ? round : open).push_back(f);
        // An exact comparison works because no update has moved anything yet.
        if (f->getPos().x == -750 && f->getPos().y == 0) atStart = f;
    }
    ASSERT_EQ(round.size(), 4u);
    ASSERT_EQ(open.size(), 3u);
    ASSERT_NE(atStart, nullptr);
    EXPECT_EQ(followerOf(*atStart)->getPosition(), 0) << "placed at the loop's start, it starts at 0";
    const ZGUI::Vector2d startPlace = atStart->getPos();

    // The goo at the origin is about 781 from (-600, 500), a point 200 from the biters' owner, so
    // it is at least 581 from that owner.
    play(10);
    const ZGUI::Vector2d went = wanderer->getPos() - wandererStart;
    EXPECT_GT(went.getR(), 300) << "the wanderer left";
    // The difference is taken between angles, so a course of 355 degrees counts as 5 away from
    // heading 0 and not 355.
    EXPECT_LE(std::fabs(ZGUI::angleDifference(ZGUI::change0To360(went.getTheta()), 0)), 12) << "in its heading";
    EXPECT_EQ(emitterOf("behave_biter").getNumSpawned(), 3) << "the goo is far: full";
    EXPECT_EQ(emitterOf("behave_snack").getNumSpawned(), 4);
    EXPECT_GT((atStart->getPos() - startPlace).getR(), 300) << "the follower placed at the loop's start moves";

    // Brings the total to 25 seconds, enough for each loop follower to wrap at least once and for
    // those on the open path to finish.
    play(15);
    for (const auto& f : round) {
        const auto c = followerOf(*f);
        EXPECT_GE(laps[f].second, 1) << "round the loop, type " << c->getType();
        EXPECT_FALSE(c->getFinished());
        // findClosestPosOnPath gives a share of the path, which getPos turns into a place; the
        // distance from there shows how far the follower strays from the line.
        const ZGUI::Vector2d nearest = c->getPath()->getPath()->getPos(c->findClosestPosOnPath());
        EXPECT_LT((f->getPos() - nearest).getR(), 60) << "on the loop, type " << c->getType();
    }
    for (const auto& f : open) {
        const auto c = followerOf(*f);
        EXPECT_TRUE(c->getFinished()) << "type " << c->getType();
        // Position 1 is the path's end. The followers finish near it and need not reach it, hence
        // the allowance of 100.
        const ZGUI::Vector2d end = c->getPath()->getPath()->getPos(1);
        EXPECT_LT((f->getPos() - end).getR(), 100) << "it gave up near the end, type " << c->getType();
    }
}

TEST_F(BehaveLevelTest, TheDeadlyEmitterHoldsBackWhileTheGooIsNear) {
    load(ZGUI::Vector2d(-600, 500));  // 200 from the biters' owner
    play(10);
    EXPECT_EQ(emitterOf("behave_biter").getNumSpawned(), 0);
    EXPECT_EQ(emitterOf("behave_snack").getNumSpawned(), 4) << "harmless copies come all the same";
    // The timer has run out and is not started again while the goo holds the emitter back.
    EXPECT_LE(emitterOf("behave_biter").getEmitTimer(), 0) << "trying every update";

    // By now the goo is in the engine, so it is moved through its physics body, in Box2D's units.
    // The new place is about 1389 from the old one, so at least 1189 from the biters' owner.
    goo->getB2Body()->SetTransform(ZGUI::Manager::spriteToBox2dVec2(ZGUI::Vector2d(600, -200)), 0);
    play(4);
    EXPECT_EQ(emitterOf("behave_biter").getNumSpawned(), 3) << "once the goo has gone";
}

}  // namespace
