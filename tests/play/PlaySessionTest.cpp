// A play session on its own, without any window: the world's host for its
// life; a level started, then played by the players' input alone, handed in
// step by step, until it is won; what it tells its listener on the way; a
// level it cannot play.
#include "GameFixture.h"

#include "defs/DefinitionSingletons.h"
#include "defs/ElementEntityDefs.h"
#include "play/Cheats.h"
#include "play/EatenEntities.h"
#include "play/PlaySession.h"
#include "state/Options.h"
#include "world/CombineEffects.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kStep = ZGUI::Timer::kFixedStep;

// What the session told, in order.
struct RecordingListener : PlaySessionListener {
    void levelStarting() override { told.push_back("level starting"); }
    void gooAte(const std::shared_ptr<ElementEntity>& eaten) override { told.push_back("ate " + eaten->getName()); }
    void levelLost(LevelLoss) override { told.push_back("lost"); }
    std::vector<std::string> told;
};

class PlaySessionTest : protected FixtureDataRoot, public ::testing::Test {
protected:
    PlaySessionTest() : platform(root.str()) {
        // An open field with one goo start: the test lays the meals out.
        // Every meal adds its whole area.
        root.write("levels/sessionfield.xml",
                   R"(<level edgeleft="-1000" edgetop="-800" edgeright="1000" edgebottom="800" growthrate="1">)"
                   R"(<elementengine><layer name="ground" parx="1" pary="1">)"
                   R"(<goostart x="0" y="0" area="400" singleplayer="true"/>)"
                   R"(</layer></elementengine></level>)");
        // A level needs an entity: the test level's first rock, far to the left.
        root.write("levels/sessionfield.bin",
                   header() + rockBlock(std::filesystem::path(NOMLIX_DATA_DIR) / "levels" / "testopen.bin"));
        multiLevel("fixturesession",
                   R"(<multilevel victorytype="0"><level name="sessionfield" triggerarea="550"/></multilevel>)");
        ElementEntityDefs::instance();
        table = PrototypeSource::current();
        if (!PrototypeSource::find("goo")) {
            prototypes = std::make_unique<FixtureGooPrototypes>(table);
            PrototypeSource::setCurrent(prototypes.get());
        }
    }
    ~PlaySessionTest() override {
        PrototypeSource::setCurrent(table);
        prototypes.reset();
        CombineEffects::deleteInstance();
        Cheats::deleteInstance();
        Options::deleteInstance();
        ZGUI::Shapes::deleteInstance();
        ZGUI::Manager::deleteInstance();
        deleteDefinitionSingletons();
    }

    // A copy of the table's small rock of that area, on the goo's layer.
    std::shared_ptr<ElementEntity> meal(PlaySession& session, ZGUI::Vector2d at, double area) {
        const std::shared_ptr<ElementEntity> rock = PrototypeSource::find("rock1");
        EXPECT_NE(rock, nullptr);
        if (!rock) return nullptr;
        std::shared_ptr<ElementEntity> m = rock->cloneEntity();
        m->setWidth(m->areaToWidth(area));
        m->setAreaFromWidth();
        m->setPos(at);
        m->setLevel(session.getLevel());
        session.getLevel()->getElementEngine()->addElement(m, 0);
        return m;
    }

    TestPlatform platform;
    PrototypeSource* table = nullptr;
    std::unique_ptr<FixtureGooPrototypes> prototypes;
};

TEST_F(PlaySessionTest, TheSessionIsTheWorldsHostWhileItExists) {
    EXPECT_EQ(WorldHost::current(), nullptr);
    {
        PlaySession session;
        EXPECT_EQ(WorldHost::current(), &session);
        EXPECT_EQ(session.getLevel(), nullptr);
        EXPECT_NE(session.getParticleEngine(), nullptr) << "its own pool, for its whole life";
        EXPECT_NE(session.getSpriteCamera(), nullptr);
        session.update(kStep, GooInput{});
        EXPECT_DOUBLE_EQ(session.getGameTime(), 0.0) << "no level: nothing moves";
    }
    EXPECT_EQ(WorldHost::current(), nullptr);
}

// Held right, the goo runs into the meals laid out to its right and eats
// them; the second brings it past the level's target: won, with the level
// clock stopped, and half a second later the end is due.
TEST_F(PlaySessionTest, ALevelIsWonByTheInputAlone) {
    RecordingListener listener;
    PlaySession session(&listener);
    ASSERT_TRUE(session.loadLevel("fixturesession", 0, 1, false, kStep));
    EXPECT_EQ(listener.told, std::vector<std::string>{"level starting"});
    ASSERT_EQ(session.getNumGreyGoos(), 1);
    for (int i = 1; i <= 3; ++i) meal(session, {60.0 * i, 0.0}, 100.0);

    GooInput right;
    right.keys[1] = true;
    int steps = 0;
    for (; steps < 1000 && !session.getVictoryAchieved(); ++steps) session.update(kStep, right);
    ASSERT_TRUE(session.getVictoryAchieved()) << "after " << steps << " steps the goo has "
                                              << session.getGreyGoo(0)->getActualArea();
    EXPECT_FALSE(session.getLevelFailed());
    EXPECT_GE(session.getGreyGoo(0)->getActualArea(), 550.0);
    EXPECT_GE(session.getEatenEntities()->entityNums.size(), 1u);
    EXPECT_GE(listener.told.size(), 3u) << "started, then the meals";
    EXPECT_EQ(listener.told.back(), "ate rock1");
    EXPECT_NEAR(session.getLevelTime(), steps * kStep, 1e-9);
    EXPECT_NEAR(session.getGameTime(), steps * kStep, 1e-9);

    const double wonAt = session.getLevelTime();
    EXPECT_FALSE(session.isVictoryRouteDue());
    for (int i = 0; i < 32; ++i) session.update(kStep, GooInput{});
    EXPECT_TRUE(session.isVictoryRouteDue()) << "half a second after the win";
    EXPECT_FALSE(session.isFailureRouteDue());
    EXPECT_DOUBLE_EQ(session.getLevelTime(), wonAt) << "the level clock stopped at the win";
}

// A goo eaten loses the level; the listener hears why.
TEST_F(PlaySessionTest, ALostLevelIsToldWithItsReason) {
    struct LossListener : PlaySessionListener {
        void levelLost(LevelLoss why) override { reasons.push_back(why); }
        std::vector<LevelLoss> reasons;
    } listener;
    PlaySession session(&listener);
    ASSERT_TRUE(session.loadLevel("fixturesession", 0, 1, false, kStep));
    session.getGreyGoo(0)->setDead();
    for (int i = 0; i < 80 && !session.isFailureRouteDue(); ++i) session.update(kStep, GooInput{});
    EXPECT_TRUE(session.getLevelFailed());
    EXPECT_TRUE(session.isFailureRouteDue());
    EXPECT_EQ(listener.reasons, std::vector<LevelLoss>{LevelLoss::gooEaten});
}

TEST_F(PlaySessionTest, ALevelItCannotPlayLeavesItEmpty) {
    RecordingListener listener;
    PlaySession session(&listener);
    for (const char* name : {"", "../fixturesession", "nosuchmultilevel", "fixturenostart"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(session.loadLevel(name, 0, 1, false, kStep));
        EXPECT_EQ(session.getMultiLevel(), nullptr);
        EXPECT_EQ(session.getLevel(), nullptr);
        EXPECT_EQ(session.getNumGreyGoos(), 0);
    }
    EXPECT_TRUE(listener.told.empty()) << "nothing to show";
}

}  // namespace
