// The behaviours' test level "testbehave", built by the level tool, played
// in process with a recording host and the prototype table built over the
// built data set: the wanderer leaves in its heading, the followers of the
// loop go round it, those of the open path give up near its end, the
// follower placed at the loop's start follows it, and the emitters fill up,
// the one whose copies eat a smaller goo in a deadly game only while the goo
// is far.
#include "defs/DefinitionSingletons.h"
#include "defs/ElementEntityDefs.h"
#include "world/CombineEffects.h"
#include "world/ControllerMoveDirection.h"
#include "world/ControllerPathFollow.h"
#include "world/ElementEngine.h"
#include "world/ElementPath.h"
#include "world/EntityEmitter.h"
#include "world/PathEngine.h"
#include "world/SpriteCamera.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/Path.h"

#include "world/LifeFixture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The table's rows the level places.
constexpr const char* kWanderer = "worm_dino1";
constexpr const char* kFollower = "grasshopper_dino1";
// Its copies damage a smaller goo, and eat it in a deadly game.
constexpr const char* kBiter = "maiasaura_dino2";
// Its copies damage a smaller goo, in every game.
constexpr const char* kHarmless = "larva_dino1";

class BehaveLevelTest : public LifeTest {
protected:
    BehaveLevelTest() {
        ZGUI::Random::deleteInstance();
        ElementEntityDefs::instance();
    }
    ~BehaveLevelTest() override {
        host.goos.clear();
        host.level = nullptr;
        laps.clear();
        goo.reset();
        played.reset();
        CombineEffects::deleteInstance();
        deleteDefinitionSingletons();
    }

    // Loads the level with a clone of the table's goo, of area 400, at the
    // place.
    void load(ZGUI::Vector2d gooAt) {
        played = std::make_unique<Level>();
        played->setElementEngine(new ElementEngine(nullptr, &host));
        host.level = played.get();
        played->load("testbehave", false);
        const std::shared_ptr<ElementEntity> row = ElementEntityDefs::instance()->getDef("goo");
        ASSERT_NE(row, nullptr);
        goo = std::make_shared<ElementEntity>(*row);
        goo->setActualArea(400);
        goo->setDisplayArea(400);
        goo->calcOtherVars();
        goo->setPos(gooAt);
        host.goos = {goo};
        played->getElementEngine()->addElement(goo, 0);
    }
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
        for (const auto& e : named(name))
            if (e->isEntityEmitter()) return e;
        return nullptr;
    }
    EntityEmitter& emitterOf(const std::string& name) {
        std::shared_ptr<ElementEntity> owner = emitter(name);
        EXPECT_NE(owner, nullptr) << name;
        return *owner->getEntityEmitter();
    }
    // The entity's controller of that class; the row brings controllers of
    // its own.
    template <class C>
    static std::shared_ptr<C> controllerOf(const ElementEntity& e) {
        for (int i = 0; i < e.getNumControllers(); ++i)
            if (auto c = std::dynamic_pointer_cast<C>(e.getController(i))) return c;
        return nullptr;
    }
    void play(double seconds) {
        const int updates = int(std::lround(seconds / dt()));
        for (int i = 0; i < updates; ++i) {
            played->getElementEngine()->update(tick(), &camera);
            for (auto& [follower, wraps] : laps) {
                auto c = controllerOf<ControllerPathFollow>(*follower);
                wraps.second += c->getPosition() < wraps.first;
                wraps.first = c->getPosition();
            }
        }
    }

    std::unique_ptr<Level> played;
    std::shared_ptr<ElementEntity> goo;
    SpriteCamera camera;
    // Each follower's last position on its path and how often it wrapped.
    std::map<std::shared_ptr<ElementEntity>, std::pair<double, int>> laps;
};

TEST_F(BehaveLevelTest, TheBehavioursPlayOut) {
    load(ZGUI::Vector2d(0, 0));
    const auto wanderers = named(kWanderer);
    ASSERT_EQ(wanderers.size(), 1u);
    const auto wanderer = wanderers[0];
    ASSERT_NE(controllerOf<ControllerMoveDirection>(*wanderer), nullptr);
    const ZGUI::Vector2d wandererStart = wanderer->getPos();
    const auto followers = named(kFollower);
    ASSERT_EQ(followers.size(), 7u);
    std::vector<std::shared_ptr<ElementEntity>> round, open;
    std::shared_ptr<ElementEntity> atStart;
    for (const auto& f : followers) {
        auto c = controllerOf<ControllerPathFollow>(*f);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->getPath(), nullptr);
        laps[f] = {c->getPosition(), 0};
        (c->getLoop() ? round : open).push_back(f);
        if (f->getPos().x == -750 && f->getPos().y == 0) atStart = f;
    }
    ASSERT_EQ(round.size(), 4u);
    ASSERT_EQ(open.size(), 3u);
    ASSERT_NE(atStart, nullptr);
    // Its body's centre, where the search starts, lies a little off its
    // place, so the search gives a point next to the start, not the start.
    const double startPosition = controllerOf<ControllerPathFollow>(*atStart)->getPosition();
    EXPECT_LT(std::min(startPosition, 1 - startPosition), 0.001) << "placed at the loop's start, it starts there";
    EXPECT_LT(startPosition, 1) << "and not at the end point, where it would stall";
    const ZGUI::Vector2d startPlace = atStart->getPos();

    play(10);
    const ZGUI::Vector2d went = wanderer->getPos() - wandererStart;
    EXPECT_GT(went.getR(), 300) << "the wanderer left";
    EXPECT_LE(std::fabs(ZGUI::angleDifference(ZGUI::change0To360(went.getTheta()), 0)), 12) << "in its heading";
    EXPECT_EQ(emitterOf(kBiter).getNumSpawned(), 3) << "the goo is far: full";
    EXPECT_EQ(emitterOf(kHarmless).getNumSpawned(), 4);
    EXPECT_GT((atStart->getPos() - startPlace).getR(), 300) << "the follower placed at the loop's start moves";

    play(15);
    for (const auto& f : round) {
        const auto c = controllerOf<ControllerPathFollow>(*f);
        EXPECT_GE(laps[f].second, 1) << "round the loop, type " << c->getType();
        EXPECT_FALSE(c->getFinished());
        const ZGUI::Vector2d nearest = c->getPath()->getPath()->getPos(c->findClosestPosOnPath());
        EXPECT_LT((f->getPos() - nearest).getR(), 60) << "on the loop, type " << c->getType();
    }
    for (const auto& f : open) {
        const auto c = controllerOf<ControllerPathFollow>(*f);
        EXPECT_TRUE(c->getFinished()) << "type " << c->getType();
        const ZGUI::Vector2d end = c->getPath()->getPath()->getPos(1);
        EXPECT_LT((f->getPos() - end).getR(), 100) << "it gave up near the end, type " << c->getType();
    }
}

// The biter's copies eat a smaller goo only in a deadly game: only there
// does its emitter hold back while the goo is near.
TEST_F(BehaveLevelTest, TheDeadlyEmitterHoldsBackWhileTheGooIsNear) {
    struct Case {
        bool deadly;
        int bitersWhileNear;
    };
    for (const Case c : {Case{.deadly = true, .bitersWhileNear = 0}, Case{.deadly = false, .bitersWhileNear = 3}}) {
        SCOPED_TRACE(c.deadly ? "deadly game" : "plain game");
        host.deadly = c.deadly;
        load(ZGUI::Vector2d(-600, 500));  // 200 from the biters' owner
        play(10);
        EXPECT_EQ(emitterOf(kBiter).getNumSpawned(), c.bitersWhileNear);
        EXPECT_EQ(emitterOf(kHarmless).getNumSpawned(), 4) << "harmless copies come all the same";
        if (c.deadly) {
            EXPECT_LE(emitterOf(kBiter).getEmitTimer(), 0) << "trying every update";
        }

        goo->getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(ZGUI::Vector2d(600, -200)), 0);
        play(4);
        EXPECT_EQ(emitterOf(kBiter).getNumSpawned(), 3) << "once the goo has gone";
        for (const char* name : {kBiter, kHarmless})
            for (const auto& e : named(name))
                if (!e->isEntityEmitter()) {
                    EXPECT_EQ(e->deadlyToGoo(&host), c.deadly && std::string(name) == kBiter) << name << " copy";
                }
    }
}

}  // namespace
