// The gameplay screen's play update: pausing (focus, keys, tips), the clocks,
// the last ten seconds' ticks, the camera's following, zoom and view keeping,
// and the two-player size keeping.
#include "GameFixture.h"

#include "platform/TPlatform.h"
#include "platform/TSoundManager.h"
#include "play/GamePaused.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/SpriteCamera.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/ui/Transition.h"

#include <box2d/b2_body.h>

namespace {

// Checks the play update in two ways: by stepping a started level and by calling GameWindow's
// static functions with tables of numbers. A stepped test calls play, changes one thing such as
// the focus, a goo's area or the camera, steps, and reads what the update made of it. The static
// functions for ticks, zoom and edge keeping take all they need as arguments, so their tests run
// without a level. Clocks and sound counts are read just before the action and compared
// afterwards, so a test depends on the change and not on absolute values.
TEST_F(GameTest, FocusLossPausesAndFocusBackDoesNotResume) {
    ASSERT_TRUE(play("fixtureone"));
    step(5);
    // Taken before the focus is lost and later expected unchanged, so even the step that handles
    // the loss must not advance the clock.
    const double levelTime = game->getLevelTime();
    ASSERT_GT(levelTime, 0.0);

    // The first value after the type is the focus state: 0 here for lost, 1 further down for
    // regained.
    send({TEvent::kActivate, 0, 0, 0, 0});
    step();
    EXPECT_TRUE(game->isPaused());
    EXPECT_FALSE(game->isAlwaysActive());
    ZGUI::Window* dialog = screen("gamepaused");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isAlwaysActive());
    const ZGUI::Transition* in = dialog->getTransition();
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getType(), ZGUI::transitionOpacityIn);
    EXPECT_EQ(in->getType2(), ZGUI::transitionSlideFrom);
    EXPECT_DOUBLE_EQ(in->getAngle(), 90.0);
    EXPECT_DOUBLE_EQ(in->getTotalTime(), 0.3);

    send({TEvent::kActivate, 1, 0, 0, 0});
    step(5);
    EXPECT_TRUE(game->isPaused()) << "focus back does not resume";
    EXPECT_DOUBLE_EQ(game->getLevelTime(), levelTime) << "the level clock stands still";
}

TEST_F(GameTest, PauseKeysPauseOnceAndNotWhileATipShows) {
    const int32_t keys[] = {' ', TEvent::kEscape, 'P'};
    for (int32_t k : keys) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(play("fixtureone"));
        // The dialog outlives the restart. A slide-in left from the previous pass would make the
        // game ignore the key under test.
        screen("gamepaused")->setTransition(nullptr);
        step();  // the screen takes the input from its next update on
        key(k);
        ASSERT_TRUE(game->isPaused());
        const ZGUI::Transition* sliding = screen("gamepaused")->getTransition();
        ASSERT_NE(sliding, nullptr);
        key('P');
        // The same pointer means that no second slide-in replaced the running one.
        EXPECT_EQ(screen("gamepaused")->getTransition(), sliding) << "ignored while it slides in";
        // Puts the dialog away without resuming. Nothing slides any more, so only the paused flag
        // can stop the next key, and a second pause would show as a new transition.
        screen("gamepaused")->setTransition(nullptr);
        screen("gamepaused")->setAlwaysActive(false);
        screen("gamepaused")->setVisible(false);
        key('P');
        EXPECT_EQ(screen("gamepaused")->getTransition(), nullptr) << "ignored while paused";
    }

    ASSERT_TRUE(play("fixtureone"));
    step();
    game->setTipVisible(true);
    const double levelTime = game->getLevelTime();
    key(' ');
    EXPECT_FALSE(game->isPaused()) << "ignored while a tip shows";
    // Null can be expected only because the loop above ended with the dialog's transition cleared.
    EXPECT_EQ(screen("gamepaused")->getTransition(), nullptr);
    step(3);
    EXPECT_DOUBLE_EQ(game->getLevelTime(), levelTime) << "play stands still under a tip";
    send({TEvent::kActivate, 0, 0, 0, 0});
    step();
    EXPECT_FALSE(game->isPaused()) << "focus loss under a tip";
    game->setTipVisible(false);
}

// A whole second n from 10 to 1 counts when now <= n < before. From 10.5 to 8.5 that gives 10 and
// 9; from 10.0 to 9.99 nothing, as 10 was reached a step earlier. Zero is not a tick but the buzz,
// which needs a positive time before and none now.
TEST(TimeLeftTicks, EveryWholeSecondFromTenToOnePassedAndTheEnd) {
    const struct {
        double before, now;
        int ticks;
        bool buzz;
    } cases[] = {
        {10.5, 8.5, 2, false},   // 10 and 9
        {10.01, 10.0, 1, false}, // reaching 10
        {10.0, 9.99, 0, false},  // 10 was passed before
        {11.0, 10.5, 0, false},
        {60.0, 0.5, 10, false},  // a long step: every one of them
        {1.2, 0.0, 1, true},     // 1, then the buzz
        {0.5, 0.0, 0, true},     // the buzz alone
        {0.0, 0.0, 0, false},    // after the end
    };
    for (const auto& c : cases) {
        // The functions take the new time first, the reverse of the table's columns.
        EXPECT_EQ(GameWindow::ticksPassed(c.now, c.before), c.ticks) << c.before << " to " << c.now;
        EXPECT_EQ(GameWindow::ranOut(c.now, c.before), c.buzz) << c.before << " to " << c.now;
    }
}

TEST_F(GameTest, TheClockAndTheBuzzerSound) {
    ASSERT_TRUE(play("fixturetimed"));
    TSoundManager* sound = TPlatform::GetInstance()->GetSoundManager();
    int playing = sound->GetPlayingCount();
    // From 10.5 to 9.5 one whole second, the 10, is passed, so exactly one sound is added.
    game->timeLeftTickSound(9.5, 10.5);
    EXPECT_EQ(sound->GetPlayingCount(), playing + 1) << "a clock";
    // Counted afresh, since the clock sound just started is now among those playing.
    playing = sound->GetPlayingCount();
    game->timeLeftTickSound(0.0, 0.5);
    EXPECT_EQ(sound->GetPlayingCount(), playing + 1) << "the buzzer";
}

TEST_F(GameTest, NoTickAfterTheEnd) {
    ASSERT_TRUE(play("fixtureone"));
    game->getGreyGoo(0)->setActualArea(3000.0);
    step();
    ASSERT_TRUE(game->getVictoryAchieved());
    TSoundManager* sound = TPlatform::GetInstance()->GetSoundManager();
    const int playing = sound->GetPlayingCount();
    // From 5.5 to 0 the seconds 5 to 1 and the end are passed, which would sound if the victory
    // did not silence them.
    game->timeLeftTickSound(0.0, 5.5);
    EXPECT_EQ(sound->GetPlayingCount(), playing);
}

TEST_F(GameTest, TheCameraClosesEightTimesItsDistancePerSecond) {
    ASSERT_TRUE(play("fixtureone"));
    step();
    const ZGUI::Vector2d goos = game->getAverageGooPos();
    // The camera is set 100 to the left of the goos, so one step should give it 100 x 8 = 800 to
    // the right.
    game->getSpriteCamera()->setPos(ZGUI::Vector2d(goos.x - 100.0, goos.y));
    step();
    EXPECT_NEAR(game->getSpriteCamera()->getVel().x, 800.0, 1.0);
    EXPECT_NEAR(game->getSpriteCamera()->getVel().y, 0.0, 1.0);

    // The first point is where the camera is, the second where it should go. The unit direction
    // times the distance times the gain gives -1 x 100 x 8.
    const ZGUI::Vector2d far = GameWindow::cameraVelocity({0, 0}, {-100, 0}, 8.0);
    EXPECT_DOUBLE_EQ(far.x, -800.0);
    // Too close to normalise: the offset itself times the gain.
    const ZGUI::Vector2d near = GameWindow::cameraVelocity({0, 0}, {0.0005, 0}, 8.0);
    // The distance still multiplies the offset that was not normalised, so the result is 0.000002
    // and not the 0.004 that distance times gain would give.
    EXPECT_DOUBLE_EQ(near.x, 8.0 * 0.0005 * 0.0005);
}

// The zoom is 0.8 plus 0.002 per unit of speed, held at 1.3: a speed of 100 gives 1.0, 250 just
// reaches the limit, and 1000 would give 2.8 without it.
TEST(CameraZoom, OneGooZoomsOutWithItsSpeed) {
    const struct {
        double speed, zoom;
    } cases[] = {{0, 0.8}, {100, 1.0}, {250, 1.3}, {1000, 1.3}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(GameWindow::oneGooZoom(c.speed), c.zoom) << c.speed;
}

// The width needed is twice the half-extent plus a margin of 200, divided by the screen's width: 2
// x (300 + 200) / 800 = 1.25. The result is held between 1.2 and 1.5, so 1.75 for the 1000 wide
// box becomes 1.5 and 0.75 for the 200 wide one becomes 1.2.
TEST(CameraZoom, TwoGoosZoomToTheirBoxWithMargins) {
    const struct {
        const char* what;
        ZGUI::Vector2d centre;
        double left, right;
        int screenWidth;
        double zoom;
    } cases[] = {
        {"600 wide, centred", {0, 0}, -300, 300, 800, 1.25},
        {"1000 wide, held at most", {0, 0}, -500, 500, 800, 1.5},
        {"200 wide, held at least", {0, 0}, -100, 100, 800, 1.2},
        // Beside the box the half-extent counts as 1: e_x = 402, over a 300-pixel screen.
        {"centre beside the box", {-600, 0}, -500, 500, 300, 402.0 / 300.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GameWindow::twoGooZoom(c.centre, WorldRect{c.left, -10, c.right, 10}, c.screenWidth, 600),
                         c.zoom)
            << c.what;
    // The vertical extent decides when it needs more: 2 x (200 + 250) / 600.
    EXPECT_DOUBLE_EQ(GameWindow::twoGooZoom({0, 0}, WorldRect{-10, -250, 10, 250}, 800, 600), 1.5);
}

// The view runs from 0 to 1000. Near an edge only speed toward it is cut, here from 800 to 500,
// and speed away is left alone. A box beyond an edge is shifted back by the overlap: a low side at
// -5 gives +5, a high side at 1005 gives -5. The two flags report the two corrections separately.
TEST(CameraView, GoosNearAViewEdgeAreSlowedAndPutBack) {
    const struct {
        const char* what;
        double boxLow, boxHigh, vel;
        double newPos, newVel;
        bool moved, slowed;
    } cases[] = {
        {"50 inside the low edge, 800 toward it", 50, 70, -800, 0, -500, false, true},
        {"50 inside, moving away", 50, 70, 800, 0, 800, false, false},
        {"100 or more inside moves freely", 100, 120, -2000, 0, -2000, false, false},
        {"5 beyond the low edge: put back", -5, 15, 0, 5, 0, true, false},
        {"0.005 beyond: within tolerance", -0.005, 15, 0, 0, 0, false, false},
        {"50 inside the high edge, 800 toward it", 930, 950, 800, 0, 500, false, true},
        {"5 beyond the high edge: put back", 985, 1005, 0, -5, 0, true, false},
    };
    for (const auto& c : cases) {
        // Starting from 0 makes the returned position the shift itself.
        double pos = 0, vel = c.vel;
        bool moved = false, slowed = false;
        GameWindow::keepOnAxis(c.boxLow, c.boxHigh, 0, 1000, pos, vel, moved, slowed);
        EXPECT_DOUBLE_EQ(pos, c.newPos) << c.what;
        EXPECT_DOUBLE_EQ(vel, c.newVel) << c.what;
        EXPECT_EQ(moved, c.moved) << c.what;
        EXPECT_EQ(slowed, c.slowed) << c.what;
    }
}

TEST_F(GameTest, TwoGoosKeptInTheViewInPlay) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    step();
    // Goo 1 far outside the view to the left: the next update asks the
    // world to put it back on the edge, which the world's next update does
    // before its step; here it is done at once.
    auto goo = game->getGreyGoo(1);
    ASSERT_NE(goo->getB2Body(), nullptr);
    const ZGUI::Vector2d camera = game->getSpriteCamera()->getPos();
    // Half the view is 400 times the zoom, at most 600 with the two-goo limit of 1.5, so 900 lies
    // outside at any such zoom. The body works in Box2D units, hence the conversion.
    goo->getB2Body()->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2({camera.x - 900, camera.y}), 0);
    step();
    game->getLevel()->getElementEngine()->applyMoves();
    // Read after the step, as the update may have moved the camera or changed its zoom.
    const double viewLeft = game->getSpriteCamera()->getPos().x - 400 * game->getSpriteCamera()->getZoom();
    EXPECT_NEAR(game->getGooIntersectionExtents(goo).left, viewLeft, 0.5);
}

TEST_F(GameTest, TheLargerOfTwoGoosIsKeptAsBigAsOneAlone) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    game->getGreyGoo(1)->setActualArea(600);
    // The tracker holds the size one goo alone would have. At 1000 it lifts the larger goo from
    // 600, while the smaller keeps its 400; at 500 it lies below the goo and changes nothing.
    game->setSinglePlayerGrowthTracker(1000);
    step();
    EXPECT_DOUBLE_EQ(game->getGreyGoo(1)->getActualArea(), 1000.0) << "the larger goo";
    EXPECT_DOUBLE_EQ(game->getGreyGoo(0)->getActualArea(), 400.0);
    game->setSinglePlayerGrowthTracker(500);
    step();
    EXPECT_DOUBLE_EQ(game->getGreyGoo(1)->getActualArea(), 1000.0) << "never made smaller";
}

TEST_F(GameTest, ClosestGooIsTheNearestLiveOne) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    const ZGUI::Vector2d second = game->getGreyGoo(1)->getPos();
    // On the x axis the point is 10 from the second goo at -100 and 90 from the first at 0. As
    // goos die the answer moves on to the next live one, and at last to the camera.
    EXPECT_DOUBLE_EQ(game->getClosestGooPos({-90, 50}).x, second.x);
    game->getGreyGoo(1)->setDead();
    EXPECT_DOUBLE_EQ(game->getClosestGooPos({-90, 50}).x, game->getGreyGoo(0)->getPos().x);
    game->getGreyGoo(0)->setDead();
    EXPECT_DOUBLE_EQ(game->getClosestGooPos({-90, 50}).x, game->getSpriteCamera()->getPos().x) << "no live goo";
}

}  // namespace
