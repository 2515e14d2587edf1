// The world-to-screen mapping and the camera: mapping values and parallax,
// braking near the level's edges, zoom acceleration and arrival, the zoom
// limit, keeping a rectangle in view and staying inside the level.
#include "platform/TPlatform.h"
#include "support/TestPlatform.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/LuaCall.h"
#include "zgui/core/Settings.h"
#include "zgui/core/Timer.h"

#include <gtest/gtest.h>

#include <cmath>

using ZGUI::Vector2d;

namespace {

class SpriteCameraTest : public ::testing::Test {
protected:
    void SetUp() override { deleteSingletons(); }
    void TearDown() override { deleteSingletons(); }
    static void deleteSingletons() {
        ZGUI::Timer::deleteInstance();
        ZGUI::Settings::setCurrent(ZGUI::Settings());  // the display settings back to their defaults
    }

    // One game update over a level, without a rectangle to keep in view.
    static void update(SpriteCamera& c, double left, double right, double top, double bottom) {
        c.update(ZGUI::Timer::instance()->getDeltaT(), WorldRect{left, top, right, bottom});
    }

    TestPlatform platform;
};

constexpr double kHuge = 1e7;  // a level so large that no edge is near

// ---------------------------------------------------------------- mapping

TEST_F(SpriteCameraTest, NewMappingDefaults) {
    SpriteToScreen m;
    EXPECT_EQ(m.getSpriteLeft(), 0.0);
    EXPECT_EQ(m.getSpriteBottom(), 0.0);
    EXPECT_EQ(m.getDisplayRight(), 0);
    EXPECT_EQ(m.scaleX, 1.0);
    EXPECT_EQ(m.scaleY, 1.0);
    EXPECT_EQ(m.getOpacity(), 1.0);
    EXPECT_FALSE(m.getIsLevelEditor());
    EXPECT_TRUE(m.shouldDrawElement(nullptr));
    EXPECT_EQ(m.screenToSpriteWidth(10), 0.0) << "no screen rectangle yet";
}

TEST_F(SpriteCameraTest, MappingFromACamera) {
    SpriteCamera camera;
    camera.setPos(Vector2d(1000, 400));
    camera.setZoom(2);
    camera.setOpacity(0.25);

    struct Case {
        double parallaxX, parallaxY;
        int left, top, width, height;
        double spriteLeft, spriteTop, spriteRight, spriteBottom;
    };
    const std::vector<Case> cases = {
        {1, 1, 0, 0, 800, 600, 200, -200, 1800, 1000},
        // Parallax 0.5 centres the view on (500, 200).
        {0.5, 0.5, 0, 0, 800, 600, -300, -400, 1300, 800},
        {0, 1, 0, 0, 800, 600, -800, -200, 800, 1000},
        // A smaller screen rectangle shows less of the world at the same zoom.
        {1, 1, 100, 50, 200, 100, 800, 300, 1200, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parallaxX << " " << c.width);
        SpriteToScreen m;
        m.setToCamera(&camera, c.parallaxX, c.parallaxY, c.left, c.top, c.width, c.height);
        EXPECT_DOUBLE_EQ(m.getSpriteLeft(), c.spriteLeft);
        EXPECT_DOUBLE_EQ(m.getSpriteTop(), c.spriteTop);
        EXPECT_DOUBLE_EQ(m.getSpriteRight(), c.spriteRight);
        EXPECT_DOUBLE_EQ(m.getSpriteBottom(), c.spriteBottom);
        EXPECT_DOUBLE_EQ(m.spriteWidth, c.spriteRight - c.spriteLeft);
        EXPECT_DOUBLE_EQ(m.scaleX, 0.5) << "pixels per world unit";
        EXPECT_DOUBLE_EQ(m.scaleY, 0.5);
        EXPECT_EQ(m.getDisplayLeft(), c.left);
        EXPECT_EQ(m.getDisplayTop(), c.top);
        EXPECT_EQ(m.getDisplayRight(), c.left + c.width);
        EXPECT_EQ(m.getDisplayBottom(), c.top + c.height);
        // The visible rectangle's edges land on the screen rectangle's.
        EXPECT_DOUBLE_EQ(m.spriteToScreenX(m.getSpriteLeft()), c.left);
        EXPECT_DOUBLE_EQ(m.spriteToScreenX(m.getSpriteRight()), c.left + c.width);
        EXPECT_DOUBLE_EQ(m.spriteToScreenY(m.getSpriteTop()), c.top);
        EXPECT_DOUBLE_EQ(m.spriteToScreenY(m.getSpriteBottom()), c.top + c.height);
        EXPECT_DOUBLE_EQ(m.spriteToScreenWidth(100), 50);
        EXPECT_DOUBLE_EQ(m.spriteToScreenHeight(100), 50);
        EXPECT_DOUBLE_EQ(m.screenToSpriteWidth(50), 100);
        EXPECT_EQ(m.getOpacity(), 0.25);
    }
}

// ---------------------------------------------------------------- braking

TEST_F(SpriteCameraTest, BrakesNearTheLevelEdges) {
    // The view is 800 x 600 at zoom 1: its left edge is pos.x - 400.
    struct Case {
        const char* what;
        double distance;  // from the view's edge to the level's, world units
        Vector2d vel;     // toward that edge
        double wantSpeed;
    };
    const std::vector<Case> cases = {
        {"half-way into the band: 6 units per second per unit", 100, {-1000, 0}, 600},
        {"at the band's inner side only above 1200", 200, {-1000, 0}, 1000},
        {"further away", 300, {-1500, 0}, 1200},
        {"deep in the band", 10, {-1000, 0}, 60},
        {"at the edge", 0, {-50, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Toward each of the four edges in turn, the level 10000 square.
        struct Edge {
            Vector2d pos, dir;
        };
        const double d = c.distance;
        const std::vector<Edge> edges = {
            {{400 + d, 5000}, {1, 0}},           // left: velocity negative x
            {{10000 - 400 - d, 5000}, {-1, 0}},  // right
            {{5000, 300 + d}, {0, 1}},           // top
            {{5000, 10000 - 300 - d}, {0, -1}},  // bottom
        };
        for (const Edge& e : edges) {
            SpriteCamera camera;
            camera.setPos(e.pos);
            const double speed = -c.vel.x;
            camera.setVel(Vector2d(-e.dir.x * speed, -e.dir.y * speed));
            update(camera, 0, 10000, 0, 10000);
            const Vector2d v = camera.getVel();
            EXPECT_NEAR(-(v.x * e.dir.x + v.y * e.dir.y), c.wantSpeed, 1e-9);
            EXPECT_NEAR((camera.getPos() - e.pos).getR(), c.wantSpeed * 0.016, 1e-9) << "moved by the braked speed";
        }
    }

    // At the top-left corner, moving away from it below the limit: not braked.
    SpriteCamera camera;
    camera.setPos(Vector2d(400, 300));
    camera.setVel(Vector2d(1000, 1000));
    update(camera, 0, 10000, 0, 10000);
    EXPECT_EQ(camera.getVel().x, 1000);
    EXPECT_EQ(camera.getVel().y, 1000);
}

TEST_F(SpriteCameraTest, MovesByTheFixedStepWhateverTheRealTime) {
    // Real milliseconds between updates and the script's game speed: the
    // camera moves by the fixed step (0.016 s x speed) alone, while the
    // windowing step follows the real time.
    struct Case {
        uint32_t msPerTick;
        double speed;
        double windowingStep;
    };
    const std::vector<Case> cases = {{16, 1, 0.016}, {30, 1, 0.030}, {100, 1, 0.04}, {0, 1, 0.001},
                                     {16, 3, 0.016}, {30, 0.5, 0.030}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.msPerTick << " ms, speed " << c.speed);
        LuaCall lua;
        ASSERT_EQ(lua.call(&ZGUI::Timer::luaSetSpeed, c.speed), 0);
        platform.platform()->AdvanceVirtualClock(c.msPerTick);
        ZGUI::Timer::instance()->update(false);
        ASSERT_DOUBLE_EQ(ZGUI::Timer::instance()->getWindowingDeltaT(), c.windowingStep);
        const double step = 0.016 * c.speed;

        SpriteCamera camera;
        camera.setPos(Vector2d(0, 0));
        camera.setVel(Vector2d(1000, -500));
        camera.setZoom(1);
        camera.setDesiredZoom(2);
        update(camera, -kHuge, kHuge, -kHuge, kHuge);
        EXPECT_NEAR(camera.getPos().x, 1000 * step, 1e-9);
        EXPECT_NEAR(camera.getPos().y, -500 * step, 1e-9);
        EXPECT_NEAR(camera.getZoomVel(), 0.2 * step, 1e-12) << "one step of acceleration from rest";
        EXPECT_NEAR(camera.getZoom(), 1 + 0.2 * step * step, 1e-12);
    }
}

// ---------------------------------------------------------------- zoom

TEST_F(SpriteCameraTest, ZoomAcceleratesBrakesAndArrivesExactly) {
    struct Case {
        const char* what;
        int type;
        double from, to, accel;
        bool zoomingIn;
    };
    const std::vector<Case> cases = {
        {"out, type 0", 0, 1, 2, 0.2, false},
        {"in, type 0", 0, 2, 1, 0.2, true},
        {"out, type 1", 1, 1, 3, 0.3, false},
        {"a long way out", 0, 1, 40, 0.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCamera camera;
        camera.setZoomType(c.type);
        camera.setZoom(c.from);
        camera.setDesiredZoom(c.to);
        update(camera, -kHuge, kHuge, -kHuge, kHuge);
        EXPECT_NEAR(std::fabs(camera.getZoomVel()), c.accel * 0.016, 1e-12) << "from rest: one step of acceleration";
        EXPECT_EQ(camera.getZoomingIn(), c.zoomingIn);
        double maxVel = 0;
        double furthest = 0;  // past the target
        int updates = 1;
        const double dir = c.to > c.from ? 1 : -1;
        double halfWay = 0;  // the speed when half the distance is covered
        while (camera.getZoom() != c.to && updates < 100000) {
            update(camera, -kHuge, kHuge, -kHuge, kHuge);
            ++updates;
            maxVel = std::max(maxVel, std::fabs(camera.getZoomVel()));
            furthest = std::max(furthest, (camera.getZoom() - c.to) * dir);
            if (halfWay == 0 && (camera.getZoom() - (c.from + c.to) / 2) * dir >= 0)
                halfWay = std::fabs(camera.getZoomVel());
        }
        EXPECT_EQ(camera.getZoom(), c.to) << "ends exactly on the target";
        EXPECT_EQ(camera.getZoomVel(), 0.0);
        EXPECT_LE(maxVel, 2.0);
        EXPECT_LT(furthest, 0.001) << "at most a step's worth past the target before it settles";
        // Braking near the target: the speed at the end is far below the speed half-way.
        EXPECT_GT(halfWay, 10 * c.accel * 0.016);
        if (std::fabs(c.to - c.from) > 30) {
            EXPECT_EQ(maxVel, 2.0) << "a long way reaches the speed limit";
        }
        update(camera, -kHuge, kHuge, -kHuge, kHuge);
        EXPECT_EQ(camera.getZoom(), c.to) << "stays there";
    }
}

TEST_F(SpriteCameraTest, ZoomSpeedIsLimitedAndTurnsRound) {
    SpriteCamera camera;
    camera.setZoom(10);
    camera.setDesiredZoom(1000);
    camera.setZoomVel(5);
    update(camera, -kHuge, kHuge, -kHuge, kHuge);
    EXPECT_EQ(camera.getZoomVel(), 2.0);
    EXPECT_NEAR(camera.getZoom(), 10 + 2 * 0.016, 1e-12);

    // Zooming out while the target is further in: the speed turns round at
    // the zoom-in acceleration.
    camera.setDesiredZoom(1);
    camera.setZoomVel(0.5);
    update(camera, -kHuge, kHuge, -kHuge, kHuge);
    EXPECT_NEAR(camera.getZoomVel(), 0.5 - 0.2 * 0.016, 1e-12);
    EXPECT_TRUE(camera.getZoomingIn());
    // Zooming in while the target is further out: it turns round at the zoom-out acceleration.
    camera.setDesiredZoom(100);
    camera.setZoomVel(-0.5);
    camera.setZoomOutAccel(1.0);
    update(camera, -kHuge, kHuge, -kHuge, kHuge);
    EXPECT_NEAR(camera.getZoomVel(), -0.5 + 1.0 * 0.016, 1e-12);
    EXPECT_FALSE(camera.getZoomingIn());
}

TEST_F(SpriteCameraTest, ZoomTypesAndTheZoomOutAcceleration) {
    struct Case {
        int type;
        double out;  // zoom-out acceleration after setZoomType, then after a change and reset
        double reset;
    };
    const std::vector<Case> cases = {{0, 0.2, 0.2}, {1, 0.3, 0.3}, {7, 0.2, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SpriteCamera camera;
        camera.setZoomType(c.type);
        EXPECT_EQ(camera.getZoomOutAccel(), c.out);
        camera.setZoomOutAccel(0.9);
        EXPECT_EQ(camera.getZoomOutAccel(), 0.9);
        camera.resetZoomOutAccel();
        EXPECT_EQ(camera.getZoomOutAccel(), c.reset) << "another type leaves it";
    }
    // Type 0 after type 1 sets both accelerations back.
    SpriteCamera camera;
    camera.setZoomType(1);
    camera.setZoomType(0);
    camera.setZoom(2);
    camera.setDesiredZoom(1);
    update(camera, -kHuge, kHuge, -kHuge, kHuge);
    EXPECT_NEAR(camera.getZoomVel(), -0.2 * 0.016, 1e-12);
}

TEST_F(SpriteCameraTest, ViewNeverGrowsLargerThanTheLevel) {
    // 4000 x 2000 on an 800 x 600 screen: min(5, 3.33...).
    SpriteCamera camera;
    camera.setPos(Vector2d(2000, 1000));
    camera.setDesiredZoom(10);
    for (int i = 0; i < 2000; ++i) update(camera, 0, 4000, 0, 2000);
    EXPECT_DOUBLE_EQ(camera.getZoom(), 2000.0 / 600.0);
    SpriteToScreen m;
    m.setToCamera(&camera, 1, 1, 0, 0, 800, 600);
    EXPECT_NEAR(m.getSpriteTop(), 0, 1e-9);
    EXPECT_NEAR(m.getSpriteBottom(), 2000, 1e-9);
    EXPECT_GE(m.getSpriteLeft(), 0);
    EXPECT_LE(m.getSpriteRight(), 4000);

    camera.setZoom(50);
    update(camera, 0, 4000, 0, 2000);
    EXPECT_DOUBLE_EQ(camera.getZoom(), 2000.0 / 600.0) << "cut at once";
}

// ---------------------------------------------------------------- position

TEST_F(SpriteCameraTest, KeepsARectangleInView) {
    // The view spans x 600..1400 and y 700..1300.
    struct Case {
        const char* what;
        double left, right, top, bottom;
        double dx, dy;
    };
    const std::vector<Case> cases = {
        {"inside: no shift", 700, 800, 800, 900, 0, 0},
        {"50 units left of the view", 550, 650, 800, 900, -50, 0},
        {"right and below", 1300, 1450, 1250, 1310, 50, 10},
        {"above", 700, 800, 600, 650, 0, -100},
        // Wider than the view: both shifts, which partly cancel (-100 + 200).
        {"wider than the view", 500, 1600, 800, 900, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCamera camera;
        camera.setPos(Vector2d(1000, 1000));
        camera.update(ZGUI::Timer::instance()->getDeltaT(), WorldRect{-kHuge, -kHuge, kHuge, kHuge},
                      WorldRect{c.left, c.top, c.right, c.bottom});
        EXPECT_NEAR(camera.getPos().x, 1000 + c.dx, 1e-9);
        EXPECT_NEAR(camera.getPos().y, 1000 + c.dy, 1e-9);
    }
    // The level clamp comes after and may push the view back.
    SpriteCamera camera;
    camera.setPos(Vector2d(400, 300));
    camera.update(ZGUI::Timer::instance()->getDeltaT(), WorldRect{0, 0, 2000, 2000}, WorldRect{-100, 100, 0, 200});
    EXPECT_NEAR(camera.getPos().x, 400, 1e-9);
}

TEST_F(SpriteCameraTest, StaysInsideTheLevel) {
    struct Case {
        const char* what;
        Vector2d pos;
        Vector2d want;
    };
    // A 2000 x 2000 level: the view centre stays within 400..1600 and 300..1700.
    const std::vector<Case> cases = {
        {"inside", {1000, 1000}, {1000, 1000}},
        {"past the top-left", {100, 100}, {400, 300}},
        {"past the bottom-right", {1900, 1950}, {1600, 1700}},
        {"far outside", {-50000, 80000}, {400, 1700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCamera camera;
        camera.setPos(c.pos);
        update(camera, 0, 2000, 0, 2000);
        EXPECT_NEAR(camera.getPos().x, c.want.x, 1e-9);
        EXPECT_NEAR(camera.getPos().y, c.want.y, 1e-9);
    }
    // A view wider than a narrow level is centred on it.
    SpriteCamera camera;
    camera.setPos(Vector2d(0, 1000));
    update(camera, 0, 500, 0, 2000);
    EXPECT_LE(camera.getZoom(), 500.0 / 800.0);
}

}  // namespace
