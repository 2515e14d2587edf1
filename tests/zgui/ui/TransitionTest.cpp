// Transitions: every type and the combined second type, the fade overlay as
// drawn, slides with their easing and distance, opacity fades through the
// tree, the minimum time, and the hand-over of the next window and
// transition at the end, on replacement and on deletion.
#include "UiFixture.h"
#include "zgui/core/Functions.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ZGUI;

namespace {

// Runs transitions on windows tick by tick and checks position, opacity, overlay and log on the
// way. A test makes a transition, keeps its raw pointer and hands ownership to a window with
// setTransition. Updates carry it to done; the next update deletes it, sets the final visibility
// and calls the finished hook, so the raw pointer must not be used after that. A next window and
// next transition travel as a pair through the manager's queue and start in a later tick; without
// a next window or a manager, the next transition is deleted with its owner.
class TransitionTest : public UiTest {
protected:
    // A transition of the given types and time, not yet bound.
    static Transition* make(int type, double seconds, int type2 = 0) {
        // Nothing owns the result until the caller wraps it in a unique_ptr, normally in the call
        // to setTransition.
        Transition* t = new Transition();
        t->setType(type);
        t->setType2(type2);
        t->setTotalTime(seconds);
        return t;
    }
};

// Counts live instances so tests can see deletions.
struct Counted : Transition {
    // Shared by all tests in the program, so each test that reads it sets it to 0 first.
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

// The overlay records of a frame: untextured full rectangles.
std::vector<TDrawRecord> overlays(const std::vector<TDrawRecord>& records) {
    std::vector<TDrawRecord> out;
    // Two triangles of three vertices make one rectangle, hence the 6.
    for (const TDrawRecord& r : records)
        if (r.kind == TDrawRecord::kTriangles && r.vertices.size() == 6) out.push_back(r);
    return out;
}

// ---------------------------------------------------------------- types

TEST_F(TransitionTest, TypesDecideInOrOutAndTheEnd) {
    struct Case {
        int type, type2;
        bool in;
        bool visibleAtEnd;
    };
    // The plain numbers 3 and 4 behave as an in and an out type, while 0 and the unknown 42 count
    // as in and leave the window visible.
    const std::vector<Case> cases = {
        {transitionIn, 0, true, true},           {transitionOut, 0, false, false},
        {3, 0, true, true},                      {4, 0, false, false},
        {transitionFadeOut, 0, false, false},    {transitionFadeIn, 0, true, true},
        {transitionSlideTo, 0, false, false},    {transitionSlideFrom, 0, true, true},
        {transitionOpacityIn, 0, true, true},    {transitionOpacityOut, 0, false, false},
        {0, 0, true, true},                      {42, 0, true, true},
        // The second type never changes in or out, nor the end.
        {transitionIn, transitionOut, true, true}, {transitionOut, transitionFadeIn, false, false},
        {transitionSlideFrom, transitionOpacityOut, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", type2 " << c.type2);
        Log log;
        ProbeWindow w(&log, "w", 0, 0, 100, 100);
        root()->addWindow(&w);
        // Starts from the opposite of the expected end, so a transition that never touched the
        // visibility would fail the check.
        w.setVisible(!c.visibleAtEnd);
        Transition* t = make(c.type, 0.05, c.type2);
        EXPECT_EQ(t->isIn(), c.in);
        EXPECT_EQ(t->isOut(), !c.in);
        w.setTransition(std::unique_ptr<Transition>(t));
        EXPECT_TRUE(w.isVisible()) << "binding shows the window";
        tick(4);  // 0.064 s: done
        // Done does not mean deleted: the window still holds the transition for one more update,
        // so the pointer can still be read here.
        EXPECT_TRUE(t->isDone());
        EXPECT_EQ(w.getTransition(), t);
        // Leaves only what the final update logs, whose last entry must be the finished hook.
        log.clear();
        tick();
        EXPECT_EQ(w.getTransition(), nullptr) << "deleted at the next update";
        EXPECT_EQ(w.isVisible(), c.visibleAtEnd);
        EXPECT_EQ(log.back(), c.in ? "w:finishedIn" : "w:finishedOut");
        root()->removeWindow(&w);
    }
}

TEST_F(TransitionTest, TotalTimeHasAMinimum) {
    struct Case {
        double asked;
        int ticksToDone;  // 16 ms each
    };
    // The first five cases all need 4 ticks, so times too short, negative or NaN are raised to a
    // minimum above 0.048 s and at most 0.064 s. Longer times round up to whole ticks: 0.1 / 0.016
    // = 6.25 gives 7, and 1.0 / 0.016 = 62.5 gives 63.
    const std::vector<Case> cases = {{0, 4}, {-1, 4}, {NAN, 4}, {0.05, 4}, {0.06, 4}, {0.1, 7}, {1.0, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Window w;
        root()->addWindow(&w);
        Transition* t = make(transitionIn, c.asked);
        w.setTransition(std::unique_ptr<Transition>(t));
        int ticks = 0;
        // The limit of 1000 makes a transition that never ends fail the count below instead of
        // hanging the test.
        while (!t->isDone() && ticks < 1000) {
            tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksToDone);
        root()->removeWindow(&w);
    }
}

// On the clock play runs on: the fixed step times the game speed, whatever
// the real time between the ticks.
TEST_F(TransitionTest, TransitionsRunOnTheGameStepNotRealTime) {
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.what);
        setPace(pace);
        const double step = 0.016 * pace.speed;
        Window w;
        root()->addWindow(&w);
        // Not a whole number of 0.016 s steps (about 6.4), so rounding errors cannot decide which
        // tick is the last at normal speed.
        Transition* t = make(transitionOpacityIn, 0.1025);
        w.setTransition(std::unique_ptr<Transition>(t));
        tick();
        expectSteps(pace);
        // The window's own opacity is 1 here, so its opacity equals the progress: 0.016 / 0.1025,
        // about 0.156, at speed 1.
        EXPECT_NEAR(w.getOpacity(), step / 0.1025, 1e-9) << "one game step of progress";
        int ticks = 1;
        while (!t->isDone() && ticks < 1000) {
            tick();
            ++ticks;
        }
        // The first whole tick past the total time: at speed 1, 0.1025 / 0.016 is 6.4, so the
        // seventh. The count starts at 1 for the tick already run above.
        EXPECT_EQ(ticks, int(std::floor(0.1025 / step)) + 1);
        root()->removeWindow(&w);
    }
}

// ---------------------------------------------------------------- fades

TEST_F(TransitionTest, FadeOverlayCoversTheParentArea) {
    struct Case {
        const char* what;
        int type, type2;
        bool white;
        bool rising;  // alpha = progress, else 1 - progress
    };
    // The last two cases show that the overlay may come from either type, and that fade-out
    // decides its direction even when it is only the second type.
    const std::vector<Case> cases = {
        {"fade-out through white", transitionFadeOut, 0, true, true},
        {"fade-in from black", transitionFadeIn, 0, false, false},
        {"fade-out as the second type of a slide", transitionSlideTo, transitionFadeOut, false, true},
        {"fade-out wins over fade-in", transitionFadeIn, transitionFadeOut, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A screen inside a panel: the overlay covers the panel, its parent.
        Window panel;
        panel.setPixAlPos(100, 50);
        panel.setPixSize(300, 200);
        Window screen;
        // Smaller than the panel, so an overlay that covered just the screen would miss the
        // expected corners.
        screen.setPixSize(100, 100);
        root()->addWindow(&panel);
        panel.addWindow(&screen);
        // Ends within the tenth tick: nine ticks make 0.144 s, ten make 0.16 s.
        Transition* t = make(c.type, 0.155, c.type2);
        if (c.white) t->setColour(1, 1, 1);
        screen.setTransition(std::unique_ptr<Transition>(t));
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(k);
            const auto found = overlays(tickRecorded());
            ASSERT_EQ(found.size(), 1u);
            const TDrawRecord& r = found[0];
            EXPECT_EQ(r.vertices[0].pos, TVec2(100, 50));
            // The panel's far corner: 100 + 300 and 50 + 200.
            EXPECT_EQ(r.vertices[4].pos, TVec2(400, 250));
            // Capped because the tenth tick passes the total time. At k = 5 progress is 0.08 /
            // 0.155 = 0.516, so a rising alpha is near 132 and a falling one near 123.
            const double progress = std::min(1.0, k * 0.016 / 0.155);
            const double alpha = c.rising ? progress : 1 - progress;
            EXPECT_NEAR(r.vertices[0].color.Alpha(), alpha * 255, 1.0);
            const uint8_t rgb = c.white ? 255 : 0;
            EXPECT_EQ(r.vertices[0].color.Red(), rgb);
            EXPECT_EQ(r.vertices[0].color.Green(), rgb);
            EXPECT_EQ(r.vertices[0].color.Blue(), rgb);
        }
        // The tenth frame still had its overlay although the transition was done, so a fade-out
        // stays covered until the update that hides the screen.
        EXPECT_TRUE(t->isDone());
        const auto last = overlays(tickRecorded());
        EXPECT_TRUE(last.empty()) << "finished: no overlay";
        // Holds for fade-in with fade-out as second type too: the overlay follows the fade-out,
        // but the first type alone decides the end.
        EXPECT_EQ(screen.isVisible(), c.type == transitionFadeIn);
        root()->removeWindow(&panel);
    }
}

// ---------------------------------------------------------------- slides

TEST_F(TransitionTest, SlideDistancesToLeaveTheScreen) {
    struct Case {
        const char* what;
        double angle;
        int x, y, width, height;
        int distX, distY;
        int endX, endY;  // at the end of a slide-to
    };
    // Distances are signed and reach until the window is fully outside 800 x 600: right 800 - 100
    // = 700, left -(100 + 200) = -300, up -(50 + 100) = -150, down 600 - 50 = 550. Both axes get a
    // value even when the angle moves only one of them.
    const std::vector<Case> cases = {
        {"right: until the left edge reaches 800", 0, 100, 50, 200, 100, 700, 550, 800, 50},
        {"left: until the right edge reaches 0", 180, 100, 50, 200, 100, -300, 550, -200, 50},
        {"up", 90, 100, 50, 200, 100, -300, -150, 100, -100},
        {"down", 270, 100, 50, 200, 100, -300, 550, 100, 600},
        {"down, given as -90", -90, 100, 50, 200, 100, -300, 550, 100, 600},
        // 45 degrees: up and right; the top edge comes first (150 up against 700 right).
        {"up and right, through the top", 45, 100, 50, 200, 100, 700, -150, 250, -100},
        // 10 degrees: 200 to the right edge, 300 up; the right edge comes first, 35 pixels higher.
        {"shallow, through the right", 10, 600, 200, 100, 100, 200, -300, 800, 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.setPixAlPos(c.x, c.y);
        w.setPixSize(c.width, c.height);
        root()->addWindow(&w);
        tick();
        Transition* t = make(transitionSlideTo, 0.15);
        t->setAngle(c.angle);
        w.setTransition(std::unique_ptr<Transition>(t));
        tick();  // the first update takes the start position
        EXPECT_EQ(t->getDistXToLeave(), c.distX);
        EXPECT_EQ(t->getDistYToLeave(), c.distY);
        // With the tick above this makes ten, 0.16 s for a time of 0.15 s. The transition is done
        // but not yet deleted, so the window still stands at its end position.
        tick(9);
        ASSERT_TRUE(t->isDone());
        // On a diagonal the nearer edge sets the path and the other axis follows the angle: at 45
        // degrees 150 up also means 150 right, so x ends at 250; at 10 degrees 200 right means 200
        // * tan 10 = 35 up, so y ends at 165.
        EXPECT_EQ(w.getPixPosX(), c.endX);
        EXPECT_EQ(w.getPixPosY(), c.endY);
        root()->removeWindow(&w);
    }
}

TEST_F(TransitionTest, SlideSpeedIsThePathThroughTheNearerEdgeOverTheTime) {
    Window w;
    w.setPixAlPos(100, 50);
    w.setPixSize(200, 100);
    root()->addWindow(&w);
    Transition* t = make(transitionSlideTo, 0.5);
    t->setAngle(45);
    w.setTransition(std::unique_ptr<Transition>(t));
    // The distances are taken in the first update, so the speed is asked for only after it.
    tick();
    // 150 up at 45 degrees is a path of 150 / sin 45 = 212.13.
    EXPECT_NEAR(t->getTransitionSpeed(), 150 / std::sin(D_PI / 4) / 0.5, 1e-6);
    // The speed follows a change of angle without another update: 700 to the right over 0.5 s is
    // 1400 pixels per second.
    t->setAngle(0);
    EXPECT_NEAR(t->getTransitionSpeed(), 700 / 0.5, 1e-6);
}

TEST_F(TransitionTest, SlideToAcceleratesAndSlideFromDecelerates) {
    const double total = 0.32;  // 20 ticks
    for (int type : {transitionSlideTo, transitionSlideFrom}) {
        SCOPED_TRACE(type);
        Log log;
        ProbeWindow w(&log, "w", 100, 50, 200, 100);
        w.logDraws = true;
        root()->addWindow(&w);
        // Hidden until the transition is bound, so the draws counted below come from the slide
        // alone.
        w.setVisible(false);
        tick();
        Transition* t = make(type, total);
        w.setTransition(std::unique_ptr<Transition>(t));
        if (type == transitionSlideFrom) {
            EXPECT_EQ(w.getPixPosY(), -2000) << "parked off the screen when bound";
        }
        log.clear();
        for (int k = 1; k <= 20; ++k) {
            tick();
            const double p = k * 0.016 / total;
            // Slide-to covers p squared of the way and slide-from has 1 - sqrt(p) still to go.
            // Half-way, at p = 0.5, the first stands at 100 + 700 * 0.25 = 275 and the second near
            // 100 + 700 * 0.293 = 305.
            const double f = type == transitionSlideTo ? p * p : std::sqrt(p);
            const double travelled = type == transitionSlideTo ? f : 1 - f;
            // Positions are whole pixels, so up to half a pixel of rounding is allowed.
            EXPECT_NEAR(w.getPixPosX(), 100 + 700 * travelled, 0.5 + 1e-6) << k;
            EXPECT_EQ(w.getPixPosY(), 50) << k;
        }
        // Drawn from the frame after its first update, already placed.
        EXPECT_EQ(log.size(), 20u);
        EXPECT_EQ(w.getPixPosX(), type == transitionSlideTo ? 800 : 100);
        root()->removeWindow(&w);
    }
}

// ---------------------------------------------------------------- opacity

TEST_F(TransitionTest, OpacityFadesReachTheChildren) {
    Window screen, child;
    root()->addWindow(&screen);
    screen.addWindow(&child);
    // The opacity read back is the window's own value times the progress times the parent's
    // result, so the two own values differ to show each factor.
    screen.setOpacitySelf(0.8);
    child.setOpacitySelf(0.5);
    screen.setTransition(std::unique_ptr<Transition>(make(transitionOpacityIn, 0.32)));
    EXPECT_EQ(screen.getOpacity(), 0.0) << "starts transparent";
    tick(10);  // half-way
    // 0.8 * 0.5 of progress = 0.4, and the child's 0.5 of that is 0.2.
    EXPECT_NEAR(screen.getOpacity(), 0.4, 1e-9);
    EXPECT_NEAR(child.getOpacity(), 0.2, 1e-9);
    tick(10);
    EXPECT_NEAR(screen.getOpacity(), 0.8, 1e-9);
    tick(2);
    EXPECT_EQ(screen.getTransition(), nullptr);
    EXPECT_NEAR(screen.getOpacity(), 0.8, 1e-9) << "its own opacity again";

    screen.setTransition(std::unique_ptr<Transition>(make(transitionOpacityOut, 0.32)));
    tick(5);
    // Five of 20 ticks leave three quarters: 0.8 * 0.75 = 0.6, and 0.3 for the child.
    EXPECT_NEAR(screen.getOpacity(), 0.6, 1e-9);
    EXPECT_NEAR(child.getOpacity(), 0.3, 1e-9);
    tick(15);
    EXPECT_NEAR(screen.getOpacity(), 0.0, 1e-9);
    // Fully transparent is not yet hidden: visibility changes only in the update that removes the
    // finished transition.
    EXPECT_TRUE(screen.isVisible());
    tick(2);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(TransitionTest, SecondTypeCombinesEffects) {
    struct Case {
        const char* what;
        int type, type2;
        bool moves, fades;
    };
    const std::vector<Case> cases = {
        {"slide-from with opacity-in", transitionSlideFrom, transitionOpacityIn, true, true},
        {"opacity-out with slide-to", transitionOpacityOut, transitionSlideTo, true, true},
        {"a plain in stops every effect", transitionSlideTo, transitionIn, false, false},
        {"a plain out as second type too", transitionOpacityIn, transitionOut, false, false},
        {"fade overlay only", transitionFadeOut, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.setPixAlPos(100, 50);
        w.setPixSize(200, 100);
        root()->addWindow(&w);
        tick();
        Transition* t = make(c.type, 0.32, c.type2);
        w.setTransition(std::unique_ptr<Transition>(t));
        // Stops half-way, where a slide has clearly left x = 100 and an opacity fade stands near
        // 0.5, so both checks below are unambiguous.
        tick(10);
        EXPECT_EQ(w.getPixPosX() != 100, c.moves) << w.getPixPosX();
        // A fade overlay is drawn over the window and leaves the window's own opacity alone, which
        // is why the last case expects no fade here.
        EXPECT_EQ(w.getOpacity() < 0.99, c.fades) << w.getOpacity();
        root()->removeWindow(&w);
    }
}

// ---------------------------------------------------------------- hand-over

TEST_F(TransitionTest, OutTransitionHandsOverAtItsEnd) {
    Log log;
    ProbeWindow leaving(&log, "leaving", 0, 0, 800, 600), target(&log, "target", 0, 0, 800, 600);
    for (ProbeWindow* w : {&leaving, &target}) {
        w->logDraws = true;
        root()->addWindow(w);
    }
    // Hidden, so its first appearance in the log can come only from the hand-over.
    target.setVisible(false);
    Transition* out = make(transitionOut, 0.05);
    Transition* in = make(transitionIn, 0.05);
    out->setNextTransition(std::unique_ptr<Transition>(in));
    out->setNextWindow(&target);
    leaving.setTransition(std::unique_ptr<Transition>(out));
    // Three ticks make 0.048 s, just short of 0.05 s, so the next tick is the one that ends the
    // transition.
    tick(3);
    log.clear();
    tick();  // the end is reached: the pair goes to the manager's queue
    EXPECT_TRUE(out->isDone());
    EXPECT_TRUE(leaving.isVisible());
    EXPECT_FALSE(target.isVisible());
    EXPECT_EQ(log, (Log{"leaving:draw"}));
    log.clear();
    tick();  // the queue starts the pair before the windows update
    EXPECT_FALSE(leaving.isVisible());
    EXPECT_TRUE(target.isVisible());
    EXPECT_EQ(target.getTransition(), in);
    // The order matters: the target becomes visible before the leaving window hides, and only the
    // target is drawn, so no frame is left without a screen.
    EXPECT_EQ(log, (Log{"target:visible", "leaving:invisible", "leaving:finishedOut", "target:draw"}))
        << "the target shows in the tick the leaving screen hides";
    // The starting tick already counted as the first update of the new transition, so four more
    // are enough to finish and delete it; its raw pointer is invalid from here on.
    tick(4);
    EXPECT_EQ(target.getTransition(), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "target:finishedIn"), log.end());
}

TEST_F(TransitionTest, ReplacingOrDeletingAnUnfinishedTransitionStillStartsItsSuccessor) {
    Window target;
    root()->addWindow(&target);
    target.setVisible(false);

    // Replaced before its end.
    {
        Window w;
        root()->addWindow(&w);
        // Ten seconds is far longer than the test runs, so the successor can start only through
        // replacement or deletion, never because the time is up.
        Transition* first = make(transitionOut, 10);
        Transition* next = make(transitionIn, 10);
        first->setNextTransition(std::unique_ptr<Transition>(next));
        first->setNextWindow(&target);
        w.setTransition(std::unique_ptr<Transition>(first));
        tick();
        // Deletes the first transition, which passes its pair to the manager's queue; the queue
        // now owns the next transition until the following tick.
        w.setTransition(std::unique_ptr<Transition>(make(transitionIn, 10)));
        EXPECT_FALSE(target.isVisible()) << "queued, not started";
        tick();
        EXPECT_EQ(target.getTransition(), next);
        EXPECT_TRUE(target.isVisible());
        root()->removeWindow(&w);
    }
    // Takes the target back to its state before the first part, deleting the transition it
    // received, so the second part cannot pass on old results.
    target.setTransition(nullptr);
    target.setVisible(false);

    // Deleted with its window.
    Transition* next = make(transitionIn, 10);
    {
        // Never added to the root: leaving this scope deletes the window and its transition, and
        // that alone has to queue the pair.
        Window w;
        Transition* first = make(transitionOut, 10);
        first->setNextTransition(std::unique_ptr<Transition>(next));
        first->setNextWindow(&target);
        w.setTransition(std::unique_ptr<Transition>(first));
    }
    tick();
    EXPECT_EQ(target.getTransition(), next);
}

TEST_F(TransitionTest, NextTransitionsAreOwnedUntilHandedOver) {
    Counted::alive = 0;
    {
        Transition t;
        t.setNextTransition(std::unique_ptr<Transition>(new Counted()));
        EXPECT_EQ(Counted::alive, 1);
        t.setNextTransition(std::unique_ptr<Transition>(new Counted()));
        EXPECT_EQ(Counted::alive, 1) << "setting a second deletes the first";
        // No next window: deleted with its owner.
    }
    EXPECT_EQ(Counted::alive, 0);

    // A pair still queued when the manager goes is deleted with it.
    Window w;
    {
        Transition t;
        t.setNextTransition(std::unique_ptr<Transition>(new Counted()));
        t.setNextWindow(&w);
    }
    // With a next window set, the destructor queued the pair instead of deleting it, so the
    // instance outlives its first owner.
    EXPECT_EQ(Counted::alive, 1);
    Manager::deleteInstance();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(TransitionTest, DeletedAfterTheManagerItDeletesItsNextPair) {
    // Screens, and so their transitions, are deleted after the manager has
    // gone: the hand-over must not make a new manager (and a new window).
    Counted::alive = 0;
    Window target;
    // Must come before the transition is deleted, so that the destructor finds no queue to put the
    // pair in.
    Manager::deleteInstance();
    {
        Window w;
        Transition* t = new Transition();
        t->setNextTransition(std::unique_ptr<Transition>(new Counted()));
        t->setNextWindow(&target);
        w.setTransition(std::unique_ptr<Transition>(t));
        EXPECT_EQ(Counted::alive, 1);
    }
    // Asking for the manager's instance during the hand-over would have made one, and this check
    // would then fail.
    EXPECT_FALSE(Manager::exists());
    EXPECT_EQ(Counted::alive, 0);
    // The pair is dropped as a whole: the next transition is deleted and never bound to the
    // target.
    EXPECT_EQ(target.getTransition(), nullptr);
}

TEST_F(TransitionTest, TheFinishedHookMayStartAnotherTransition) {
    Counted::alive = 0;
    struct Chaining : Window {
        Transition* started = nullptr;
        void transitionFinished(bool) override {
            // Chains only once; without this check the end of the second transition would start a
            // third.
            if (started) return;
            started = new Counted();
            started->setTotalTime(10);
            // Replaces the window's transition from inside the hook, while the window is still
            // dealing with the finished one. The window must neither clear the new one afterwards
            // nor delete the old one twice.
            setTransition(std::unique_ptr<Transition>(started));
        }
    } w;
    root()->addWindow(&w);
    Counted* first = new Counted();
    first->setTotalTime(0.05);
    w.setTransition(std::unique_ptr<Transition>(first));
    EXPECT_EQ(Counted::alive, 1);
    // Four ticks finish the 0.05 s transition and the fifth runs the hook, so the ten-second
    // successor has only just begun.
    tick(5);
    EXPECT_EQ(w.getTransition(), w.started) << "the new one is kept";
    EXPECT_EQ(Counted::alive, 1) << "the finished one was deleted once";
    w.setTransition(nullptr);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(TransitionTest, UnboundTransitionDoesNothing) {
    Transition t;
    t.setType(transitionSlideTo);
    // None of these calls has a window to work on, so each must return without using one, and
    // finish() must not mark the transition as done.
    t.update();
    t.drawOnTop();
    t.finish();
    t.updateSlideTo();
    t.updateSlideFrom();
    EXPECT_EQ(t.getDistXToLeave(), 0);
    EXPECT_FALSE(t.isDone());
    // The flag can be set by hand, without a window or any elapsed time.
    t.setDone(true);
    EXPECT_TRUE(t.isDone());
    t.setWindow(nullptr);
}

}  // namespace
