// The gameplay screen's play session as the world's host: current from the
// screen's making to its deletion, and with no level in play the answers of
// a screen without a level or goos, not in deadly mode.
#include "app/Startup.h"
#include "play/GameWindow.h"
#include "support/TestPlatform.h"
#include "world/ElementEntity.h"
#include "zgui/core/Input.h"
#include "zgui/ui/Manager.h"

#include <gtest/gtest.h>

namespace {

class GameWindowHostTest : public ::testing::Test {
protected:
    GameWindowHostTest() : platform(data.str()) {}
    // The screen's making starts the framework's registries (pictures,
    // fonts, strings, the folders' prefixes) and the script host over this
    // test's empty data root, without a manager, whose end would delete
    // them. All of it ends as the game's shut-down ends it, so the next test
    // in this process reads its own data root.
    ~GameWindowHostTest() override {
        ZGUI::Manager::instance();
        ZGUIfini();
        ZGUI::Input::deleteInstance();
    }
    TempDir data;
    TestPlatform platform;
};

// A gameplay screen whose goos a test places.
class GooGameWindow : public GameWindow {
public:
    void addGoo(std::shared_ptr<ElementEntity> goo) { setGreyGoo(getNumGreyGoos(), std::move(goo)); }
};

// Its play session is the host, made and gone with the screen.
TEST_F(GameWindowHostTest, TheScreenIsTheHostWhileItExists) {
    EXPECT_EQ(WorldHost::current(), nullptr);
    {
        GameWindow screen;
        ASSERT_NE(screen.getSession(), nullptr);
        EXPECT_EQ(WorldHost::current(), screen.getSession());
        EXPECT_FALSE(screen.getDeadly());
        EXPECT_EQ(screen.getLevel(), nullptr);
        EXPECT_EQ(screen.getMultiLevel(), nullptr);
        EXPECT_NE(screen.getParticleEngine(), nullptr) << "its own pool, for its whole life";
        EXPECT_DOUBLE_EQ(screen.getGrowthRate(), 0.0);
        EXPECT_EQ(screen.getNumGreyGoos(), 0);
        EXPECT_EQ(screen.getGreyGoo(0), nullptr);
        ZGUI::Vector2d target;
        EXPECT_FALSE(screen.getEyeBallTarget(nullptr, target));
        EXPECT_FALSE(screen.getShowCollisionInfo());
        EXPECT_FALSE(screen.getShowGrid());
        EXPECT_FALSE(screen.getShowPaths());
    }
    EXPECT_EQ(WorldHost::current(), nullptr);
}

TEST_F(GameWindowHostTest, GooQueries) {
    GooGameWindow screen;
    auto near = std::make_shared<ElementEntity>();
    near->setPos({10, 0});
    auto far = std::make_shared<ElementEntity>();
    far->setPos({100, 0});
    auto dead = std::make_shared<ElementEntity>();
    dead->setPos({1, 0});
    dead->setDead();
    EXPECT_EQ(screen.getClosestGooPos({3, 4}).x, 0) << "without a goo, the camera's centre";
    screen.addGoo(far);
    screen.addGoo(near);
    screen.addGoo(dead);
    EXPECT_EQ(screen.getClosestGooPos({0, 0}).x, 10) << "the nearest live goo";
    EXPECT_EQ(screen.getGooIndex(near.get()), 1);
    ElementEntity stranger;
    EXPECT_EQ(screen.getGooIndex(&stranger), -1);
}

// Pausing gives up being always active and hands the pointer back; resuming
// takes both again, the pointer only while no tip shows. A pointer held for
// steering reports motion, so a move leaves the pointer's place unchanged.
TEST_F(GameWindowHostTest, PausingAndResumingPlay) {
    struct Case {
        const char* what;
        bool tip, paused;
        bool alwaysActive, pointerHeld;
    };
    const Case cases[] = {
        {"paused", false, true, false, false},
        {"resumed", false, false, true, true},
        {"paused with a tip showing", true, true, false, false},
        {"resumed with a tip showing", true, false, true, false},
    };
    GameWindow screen;
    EXPECT_FALSE(screen.isPaused());
    EXPECT_FALSE(screen.isTipVisible());
    ZGUI::Input* input = ZGUI::Input::instance();
    int place = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++place;  // a place the pointer has not been at
        screen.setPaused(!c.paused);
        screen.setTipVisible(c.tip);
        screen.setPaused(c.paused);
        EXPECT_EQ(screen.isPaused(), c.paused);
        EXPECT_EQ(screen.isTipVisible(), c.tip) << "pausing leaves the tip alone";
        EXPECT_EQ(screen.isAlwaysActive(), c.alwaysActive);
        input->messageMouseMove(place, place);
        EXPECT_EQ(input->getMouseX() == place && input->getMouseY() == place, !c.pointerHeld);
    }
}

}  // namespace
