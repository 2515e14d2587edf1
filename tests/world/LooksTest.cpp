// The animated look: its animations' speed by move speed, the drawing order
// by priority, the mini animation of small sizes, sounds timed to the
// animation, the natural extents, the random start, the copy, what each
// kind of look says of itself, and the steps a look holds until its
// animations are read.
#include "world/ElementEntity.h"
#include "world/VisualRepAnimations.h"
#include "world/VisualRepGoo.h"
#include "world/VisualRepImages.h"
#include "world/WorldHost.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/Sprite.h"

#include "WorldFixture.h"
#include "WorldPictures.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An entity that counts the sounds its look plays: each timed sound asks it
// for its looping sounds' volume and pan.
class ListeningEntity : public ElementEntity {
public:
    // Both outputs are set because the caller hands them in by reference and reads them
    // afterwards. The count rises once per call, which makes a played sound visible without any
    // audio output.
    void getVolumePanLoopSound(float& volume, float& pan, WorldHost*) override {
        ++soundsPlayed;
        volume = 1;
        pan = 0;
    }
    // The count runs on over every look updated with this entity, so a test that wants the sounds
    // of a single step takes the difference of two readings.
    int soundsPlayed = 0;
};

class LooksTest : public WorldPictures {
protected:
    // Asking the sprite of a look through getSprite or getMiniSprite counts as a read: steps the
    // look still holds are in the time returned here.
    static double timeOf(ZGUI::Sprite* s) { return s->getAnimation()->getTimePosition(); }
    // The cell width of each sprite drawn, in drawing order ("leg" 32, "eye" 16).
    std::vector<int> drawnWidths(VisualRep& look) {
        // The width of the source cell tells which animation a draw came from, so a list of widths
        // shows both what was drawn and in which order.
        std::vector<int> widths;
        for (const TDrawRecord& r : record([&] { look.draw(nullptr); }))
            widths.push_back(r.spec.mSourceRect.GetWidth());
        return widths;
    }
};

// A fresh look takes one update of 0.016 s, so its time position is the step times the speed
// multiplier, and the multiplier can be read back from it.
TEST_F(LooksTest, AnimationSpeedFollowsTheMoveSpeedWithinItsBounds) {
    struct Case {
        double moveSpeed;
        double multiplier;
    };
    // With the scale 1 and the bounds 0.01 and 100, the speeds 3 and 0.5 pass through as they are,
    // 0 is raised to 0.01, so a creature at rest still moves a little, and 500 is cut to 100.
    const std::vector<Case> cases = {{0, 0.01}, {3, 3}, {0.5, 0.5}, {500, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveSpeed);
        VisualRepAnimations look;
        look.addAnimation("walk");
        look.setMiniAnimation(10, "small");
        look.setScaleToMoveSpeed(true, 1, 0.01, 100);
        look.setMoveSpeed(c.moveSpeed);
        look.update(nullptr, tickWith(nullptr));
        // The animation is one second long and loops, hence the fmod: at the multiplier 100 the
        // step is 1.6 s, which leaves the animation at 0.6.
        EXPECT_NEAR(timeOf(look.getSprite(0)), std::fmod(0.016 * c.multiplier, 1.0), 1e-9);
        EXPECT_NEAR(timeOf(look.getMiniSprite()), std::fmod(0.016 * c.multiplier, 1.0), 1e-9) << "the mini one too";
    }
    // The move speed 3 is set here too, but without setScaleToMoveSpeed it has no effect on the
    // animation: the time is 0.016 and not 0.048.
    VisualRepAnimations fixed;
    fixed.addAnimation("walk");
    fixed.setMoveSpeed(3);
    fixed.update(nullptr, tickWith(nullptr));
    EXPECT_NEAR(timeOf(fixed.getSprite(0)), 0.016, 1e-9) << "without scaling the speed stays";
}

TEST_F(LooksTest, TheLowerPriorityDrawsFirst) {
    VisualRepAnimations look;
    look.addAnimation("walk");   // priority 5, a 32 pixel leg
    look.addAnimation("blink");  // priority 2, a 16 pixel eye
    look.addAnimation("nothing such");
    ASSERT_EQ(look.getNumSprites(), 2) << "an unknown animation adds nothing";
    look.setWidth(20);
    EXPECT_EQ(drawnWidths(look), (std::vector<int>{16, 32}));
    // The order is kept in the sprite list itself and not just applied while drawing: blink was
    // added second, yet it is sprite 0. An index therefore does not follow the order of the
    // addAnimation calls.
    EXPECT_EQ(look.getSprite(0)->getPriority(), 2);
}

TEST_F(LooksTest, TheMiniAnimationShowsAloneAtSmallWidths) {
    VisualRepAnimations look;
    look.addAnimation("walk");
    look.setMiniAnimation(30, "small");
    struct Step {
        double width;
        bool beingEaten;
        bool mini;
    };
    // The steps run on one look, so each starts from the state the one before left. The threshold
    // itself still counts as small: 30 shows the mini animation and 30.5 does not. While being
    // eaten the width is ignored: 10 keeps the mini animation off and 100 keeps it on.
    const std::vector<Step> steps = {
        {30, false, true}, {30.5, false, false}, {10, true, false},  // being eaten keeps what it had
        {30, false, true}, {100, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << (s.beingEaten ? " eaten" : ""));
        look.setMiniVars(s.width, s.beingEaten);
        EXPECT_EQ(look.getMiniActive(), s.mini);
        // One width in the list means one sprite drawn: the mini animation replaces the walk and
        // is not laid over it.
        EXPECT_EQ(drawnWidths(look), (std::vector<int>{s.mini ? 16 : 32}));
    }
    // The width 5 is well under the threshold, but the unknown name left no mini sprite. Were the
    // look to turn active anyway, it would have nothing to draw. The threshold is stored all the
    // same.
    VisualRepAnimations noMini;
    noMini.setMiniAnimation(30, "no such animation");
    noMini.setMiniVars(5, false);
    EXPECT_FALSE(noMini.getMiniActive()) << "no mini sprite to show";
    EXPECT_EQ(noMini.getMiniThreshold(), 30);
}

TEST_F(LooksTest, ATimedSoundPlaysOncePerLoop) {
    RecordingHost host;
    ListeningEntity entity;
    VisualRepAnimations look;
    look.addAnimation("walk");
    look.addSound("tick", 0.5);
    // The walk lasts one second, so 125 steps of 0.016 s take it past 0.5 twice, at 0.5 s and at
    // 1.5 s. A sound that went by the position alone, without the last one, would play on many
    // updates or on none.
    for (int i = 0; i < 125; ++i) look.update(&entity, tickWith(nullptr));  // 2 s
    EXPECT_EQ(entity.soundsPlayed, 2);
}

TEST_F(LooksTest, ALoopedAnimationPlaysTheSoundsItJumpedOver) {
    struct Case {
        double time;
        bool plays;
    };
    // From 0.95 to 0.05: the animation passed its end.
    const std::vector<Case> cases = {{0.98, true}, {0.02, true}, {0.95, true}, {0.05, false}, {0.5, false}};
    // The stretch covered is from 0.95 to the end and from 0 to 0.05. The place it starts from
    // belongs to it and the place it reaches does not, so a sound at 0.95 plays and one at 0.05
    // waits for the next update. Two stretches that follow each other thus never play the same
    // sound twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ListeningEntity entity;
        VisualRepAnimations look;
        look.addAnimation("walk");
        look.addSound("tick", c.time);
        look.getSprite(0)->getAnimation()->setTimePosition(0.95);
        look.updateSounds(&entity, nullptr);
        // The first updateSounds is there to make 0.95 the place the next stretch starts from.
        // Whatever it plays on the way there is taken out by counting from here.
        const int before = entity.soundsPlayed;
        look.getSprite(0)->getAnimation()->setTimePosition(0.05);
        look.updateSounds(&entity, nullptr);
        EXPECT_EQ(entity.soundsPlayed - before, c.plays ? 1 : 0);
    }
}

// Two things are needed for a sound to play: an effect of that name, and an animation whose time
// says when. The first look lacks the effect, the second the animation.
TEST_F(LooksTest, SoundsWithoutAnEffectOrAClockPlayNothing) {
    ListeningEntity entity;
    VisualRepAnimations unknown;
    unknown.addAnimation("walk");
    unknown.addSound("no such sound", 0.1);
    VisualRepAnimations noSprite;
    noSprite.addSound("tick", 0.1);
    // 70 updates are 1.12 s, long enough for a one-second loop to pass 0.1 twice, so the zero
    // below does not come from stopping too early.
    for (int i = 0; i < 70; ++i) {
        unknown.update(&entity, tickWith(nullptr));
        noSprite.update(&entity, tickWith(nullptr));
    }
    EXPECT_EQ(entity.soundsPlayed, 0);

    VisualRepAnimations miniClock;  // the mini animation times the sounds while it shows
    miniClock.setMiniAnimation(30, "small");
    miniClock.addSound("tock", 0.1);
    // The width 10 is under the threshold 30, so the mini animation shows and becomes the clock,
    // although this look has no other sprite. Ten updates are 0.16 s, which pass 0.1 once.
    miniClock.setMiniVars(10, false);
    for (int i = 0; i < 10; ++i) miniClock.update(&entity, tickWith(nullptr));
    EXPECT_EQ(entity.soundsPlayed, 1);
}

TEST_F(LooksTest, NaturalExtents) {
    // Without animations the extents stand inside out, the low side at 10000 and the high side at
    // -10000. Such values give way to those of any real sprite when the smallest and largest are
    // taken, but a width computed from them is negative, so callers must not use them as a size.
    VisualRepAnimations none;
    EXPECT_EQ(none.getNaturalExtentX1(), 10000);
    EXPECT_EQ(none.getNaturalExtentY1(), 10000);
    EXPECT_EQ(none.getNaturalExtentX2(), -10000);
    EXPECT_EQ(none.getNaturalExtentY2(), -10000);
    EXPECT_EQ(none.getLargestSourceWidth(), 0);

    VisualRepAnimations look;
    look.addAnimation("walk");
    look.addAnimation("blink");
    look.setMiniAnimation(30, "once");
    EXPECT_EQ(look.getNaturalExtentX1(), -25);
    EXPECT_EQ(look.getNaturalExtentX2(), 30);
    EXPECT_EQ(look.getNaturalExtentY1(), -15);
    EXPECT_EQ(look.getNaturalExtentY2(), 12);
    // The largest source width is that of the widest cell, the 32 pixel leg of the walk beside the
    // 16 pixel eye of the blink, and not their sum.
    EXPECT_EQ(look.getLargestSourceWidth(), 32);
    EXPECT_EQ(look.getLargestSourceHeight(), 16);
}

TEST_F(LooksTest, ARandomStartTakesOneNumberEvenWithoutAnimations) {
    // The number drawn after the given action tells how many numbers the action took: the
    // generator starts from the same seed each time, so each number taken moves the answer one
    // place along the same sequence.
    auto nextNumber = [](const std::function<void()>& before) {
        ZGUI::Random::deleteInstance();  // the virtual clock seeds it the same every time
        before();
        return ZGUI::Random::instance()->getRand32();
    };
    // This is the second number of the sequence, what comes after exactly one has been taken.
    // Taking none or two would give another number.
    const unsigned second = nextNumber([] { ZGUI::Random::instance()->getRand32(); });
    VisualRepAnimations none;
    // One number goes even when there is nothing to place. Otherwise the random values that follow
    // would depend on whether a look has animations.
    EXPECT_EQ(nextNumber([&] { none.randomizeAnimPos(); }), second);

    VisualRepAnimations look;
    look.addAnimation("walk");
    look.addAnimation("blink");
    look.setMiniAnimation(30, "small");
    // Two animations and a mini one still cost a single number, which places all three. That is
    // why their times are equal below, and parts of one creature stay in step.
    EXPECT_EQ(nextNumber([&] { look.randomizeAnimPos(); }), second);
    const double t = timeOf(look.getSprite(0));
    EXPECT_GT(t, 0);
    EXPECT_EQ(timeOf(look.getSprite(1)), t);
    EXPECT_EQ(timeOf(look.getMiniSprite()), t);
}

TEST_F(LooksTest, DoneAndRestart) {
    VisualRepAnimations look;
    look.addAnimation("once");
    look.setMiniAnimation(30, "walk");  // the mini sprite does not count
    EXPECT_FALSE(look.doneAnimation());
    // 40 updates are 0.64 s, by which time the animation that plays once has ended. The mini walk
    // loops and never ends, so the look could not be done if it counted.
    for (int i = 0; i < 40; ++i) look.update(nullptr, tickWith(nullptr));
    EXPECT_TRUE(look.doneAnimation());
    look.resetAnimation();
    EXPECT_FALSE(look.doneAnimation());
    EXPECT_EQ(timeOf(look.getSprite(0)), 0);
    EXPECT_EQ(timeOf(look.getMiniSprite()), 0);
    // The restarted animation ends again within the next 40 updates, so it is the added walk that
    // keeps the look from being done: one looping animation is enough.
    look.addAnimation("walk");
    for (int i = 0; i < 40; ++i) look.update(nullptr, tickWith(nullptr));
    EXPECT_FALSE(look.doneAnimation()) << "a looping animation is never done";
}

TEST_F(LooksTest, ACopyHasItsOwnSpritesAndTheSameSounds) {
    ListeningEntity entity;
    VisualRepAnimations look;
    look.setType(VisualRep::attack);
    look.setMoveSpeedBounds(1, 2);
    look.addAnimation("walk");
    look.setMiniAnimation(30, "small");
    look.addSound("tick", 0.5);
    look.setMiniVars(10, false);
    // 20 updates bring the animations to 0.32 s, so the copy is made from a look that is under way
    // and equal times further down mean more than two fresh starts.
    for (int i = 0; i < 20; ++i) look.update(&entity, tickWith(nullptr));
    std::unique_ptr<VisualRep> copy = look.clone();
    auto& c = static_cast<VisualRepAnimations&>(*copy);
    EXPECT_EQ(c.getType(), VisualRep::attack);
    EXPECT_TRUE(c.inMoveSpeedBounds(1.5));
    EXPECT_FALSE(c.inMoveSpeedBounds(2.5));
    ASSERT_EQ(c.getNumSprites(), 1);
    // The sprites must be different objects. If the copy shared them, an update of either look
    // would move the animations of both.
    EXPECT_NE(c.getSprite(0), look.getSprite(0));
    EXPECT_NE(c.getMiniSprite(), look.getMiniSprite());
    EXPECT_TRUE(c.getMiniActive());
    EXPECT_EQ(c.getMiniThreshold(), 30);
    EXPECT_EQ(c.getNumSounds(), 1);
    EXPECT_EQ(timeOf(c.getMiniSprite()), timeOf(look.getMiniSprite()));
    EXPECT_FALSE(c.isGooRep());
}

// Whether a look is a goo's and whether it plays timed sounds decide
// whether a resting creature may leave its look's steps owed: each kind
// says so, and so does its copy.
TEST_F(LooksTest, EachKindSaysWhetherItIsAGoosAndPlaysTimedSounds) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<VisualRep>()> make;
        bool goo, sounds;
    };
    // Each call makes a new look with the walk and the given sounds, all at 0.5, so the cases
    // differ in nothing but their sounds.
    const auto animations = [](std::vector<const char*> sounds) {
        auto look = std::make_unique<VisualRepAnimations>();
        look->addAnimation("walk");
        for (const char* sound : sounds) look->addSound(sound, 0.5);
        return look;
    };
    // The name of a sound need not have an effect for the look to count as playing timed sounds:
    // the answer is true for the unknown name as well, although nothing would be heard.
    const std::vector<Case> cases = {
        {"still pictures", [] { return std::make_unique<VisualRepImages>(); }, false, false},
        {"animations", [&] { return animations({}); }, false, false},
        {"animations with a timed sound", [&] { return animations({"tick"}); }, false, true},
        {"animations with two", [&] { return animations({"tick", "tock"}); }, false, true},
        {"animations with a sound no effect has", [&] { return animations({"no such sound"}); }, false, true},
        {"a goo's", [] { return std::make_unique<VisualRepGoo>(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<VisualRep> look = c.make();
        look->init();
        const std::unique_ptr<VisualRep> copy = look->clone();
        // The original is asked along with its copy, which was made after init, so a clone that
        // lost its sounds or changed its kind would show here.
        for (const VisualRep* each : {look.get(), copy.get()}) {
            EXPECT_EQ(each->isGooRep(), c.goo);
            EXPECT_EQ(each->playsTimedSounds(), c.sounds);
        }
    }
}

TEST_F(LooksTest, HeldStepsReachTheAnimationsAsSingleStepsWould) {
    // Per update i: the move speed (the animation speed, scaled 1:1 within
    // 0.01..100) and the step; the look is read every readEvery updates.
    struct Case {
        const char* name;
        int updates;
        std::function<double(int)> speed;
        std::function<double(int)> dt;
        int readEvery;
        // Unread, the look holds every step, whatever the speed does, up
        // to its most.
        bool holdsAll = false;
    };
    const auto fixedStep = [](int) { return 0.016; };
    const std::vector<Case> cases = {
        {"idle, read once at the end", 300, [](int) { return 0.5; }, fixedStep, 300, true},
        {"idle, read now and then", 300, [](int) { return 0.5; }, fixedStep, 70},
        {"the speed changing every ten updates", 200, [](int i) { return 0.3 + (i / 10) % 4; }, fixedStep, 45},
        {"the speed changing every update", 100, [](int i) { return 0.1 * (i % 7); }, fixedStep, 100, true},
        {"the speed changing every update, read now and then", 130, [](int i) { return 0.05 + 0.3 * (i % 5); },
         fixedStep, 17},
        {"the game's speed doubled on the way", 150, [](int) { return 1.7; },
         [](int i) { return i < 60 ? 0.016 : 0.032; }, 150},
        {"read at every update", 80, [](int i) { return 0.2 + 0.01 * i; }, fixedStep, 1},
    };
    // Parts of one timing side by side (some from another place), of the
    // same length and frame count but other shares, without looping; the
    // mini animation last.
    struct Part {
        const char* name;
        double startAt;
    };
    // Pace stands here twice, from 0 and from 0.4, so that two sprites with the same animation but
    // different times must not be taken for one. Trot stands twice with the same start.
    const Part parts[] = {{"walk", 0},   {"once", 0}, {"trot", 0},  {"pace", 0},
                          {"pace", 0.4}, {"trot", 0}, {"amble", 0}, {"halt", 0}};
    // One more than the parts, for the mini animation, which is the last index in every list
    // below. It is never made active here, yet it must keep time like the others.
    const size_t count = std::size(parts) + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisualRepAnimations look;
        for (const Part& part : parts) look.addAnimation(part.name);
        look.setMiniAnimation(10, "small");
        look.setScaleToMoveSpeed(true, 1, 0.01, 100);
        // The same animations stepped one update at a time.
        std::vector<ZGUI::Sprite> single(count);
        std::vector<const char*> names;
        for (const Part& part : parts) names.push_back(part.name);
        names.push_back("small");
        for (size_t k = 0; k < count; ++k)
            single[k].playAnimation(ZGUI::AnimationDefs::instance()->get(names[k]), 1.0, nullptr);
        for (size_t k = 0; k < std::size(parts); ++k) {
            if (parts[k].startAt == 0) continue;
            // The start is set on both sides before the first update, so no held step can fall
            // before it. Parts that start at 0 are left as they are.
            look.getSprite(int(k))->getAnimation()->setTimePosition(parts[k].startAt);
            single[k].getAnimation()->setTimePosition(parts[k].startAt);
        }
        for (int i = 0; i < c.updates; ++i) {
            // The single sprites know nothing of the move speed, so its bounds are applied here by
            // hand. In the case 0.1 * (i % 7) every seventh speed is 0 and becomes 0.01. The look
            // gets the unclamped speed and must do the same itself.
            double m = c.speed(i);
            ZGUI::clampDouble(m, 0.01, 100);
            look.setMoveSpeed(c.speed(i));
            look.update(nullptr, WorldTick{c.dt(i), nullptr});
            for (ZGUI::Sprite& s : single) {
                s.getAnimation()->setSpeedMult(m);
                s.update(c.dt(i));
            }
            ASSERT_LE(look.getHeldSteps(), VisualRepAnimations::kMaxHeldSteps);
            if (c.holdsAll) {
                // The count goes 1, 2 and on up to kMaxHeldSteps and then starts again at 1: an
                // update that finds the look full first passes the held steps on and then holds
                // its own. This is checked before any read, since a read empties the store.
                ASSERT_EQ(look.getHeldSteps(), i % VisualRepAnimations::kMaxHeldSteps + 1);
            }
            // The reads come at different intervals because reading is what brings the animations
            // up to date. A check at every update would leave nothing held and would test the
            // plain path alone.
            if ((i + 1) % c.readEvery != 0) continue;
            for (size_t k = 0; k < count; ++k) {
                const ZGUI::Sprite* read = k < std::size(parts) ? look.getSprite(int(k)) : look.getMiniSprite();
                const ZGUI::Animation& a = *read->getAnimation();
                const ZGUI::Animation& b = *single[k].getAnimation();
                // The times are compared bit by bit. Adding 0.016 n times and adding n times 0.016
                // once can round differently, and such a difference could move a frame change or
                // an end by one update, so the held steps must give the same sum as single ones.
                ASSERT_EQ(std::bit_cast<uint64_t>(a.getTimePosition()), std::bit_cast<uint64_t>(b.getTimePosition()))
                    << "part " << k << ", " << names[k] << ", after " << i + 1 << " updates";
                ASSERT_EQ(a.getFrame(), b.getFrame()) << "part " << k << " after " << i + 1 << " updates";
                ASSERT_EQ(a.isDone(), b.isDone()) << "part " << k << " after " << i + 1 << " updates";
            }
        }
    }
}

// Steps taken together are held as the same steps one update at a time
// would be, the given ones given at the same steps: the look's animations
// end where the single updates leave them.
TEST_F(LooksTest, StepsTakenTogetherAreHeldAsOneByOne) {
    // The runs differ in length, and a later run starts with whatever the earlier ones left held.
    // The 0 in the last one is an empty run: it must be accepted and change nothing.
    const std::vector<std::vector<int>> runs = {
        {1, 1, 1}, {63, 1, 1}, {64, 64}, {65, 130, 3}, {200}, {5, 0, 64, 17},
    };
    for (const std::vector<int>& run : runs) {
        SCOPED_TRACE(testing::PrintToString(run));
        VisualRepAnimations one, together;
        for (VisualRepAnimations* look : {&one, &together}) {
            look->addAnimation("trot");
            look->addAnimation("once");
            look->setMiniAnimation(10, "small");
            look->setScaleToMoveSpeed(true, 1, 0.01, 100);
        }
        int n = 0;
        for (int steps : run) {
            // Each run at its own speed.
            const double speed = 0.4 + 0.3 * n++;
            // The first run goes at 0.4, the second at 0.7, the third at 1.0. Steps held from an
            // earlier run must keep the speed they were given at, even when they reach the
            // animations after the speed has changed.
            one.setMoveSpeed(speed);
            together.setMoveSpeed(speed);
            for (int i = 0; i < steps; ++i) one.update(nullptr, tickWith(nullptr));
            ASSERT_TRUE(together.takeSteps(tickWith(nullptr), steps));
            // Equal counts mean that the store was emptied at the same steps on both sides,
            // however long the run. Nothing has been read up to here, as a read would empty it.
            ASSERT_EQ(together.getHeldSteps(), one.getHeldSteps()) << "after " << steps;
        }
        for (int k = 0; k < 2; ++k) {
            const ZGUI::Animation& a = *one.getSprite(k)->getAnimation();
            const ZGUI::Animation& b = *together.getSprite(k)->getAnimation();
            EXPECT_EQ(std::bit_cast<uint64_t>(a.getTimePosition()), std::bit_cast<uint64_t>(b.getTimePosition()));
            EXPECT_EQ(a.getFrame(), b.getFrame());
            EXPECT_EQ(a.isDone(), b.isDone());
        }
        EXPECT_EQ(std::bit_cast<uint64_t>(timeOf(one.getMiniSprite())),
                  std::bit_cast<uint64_t>(timeOf(together.getMiniSprite())));
    }
    // A look with timed sounds takes no steps together: each must play.
    VisualRepAnimations sounding;
    sounding.addAnimation("walk");
    sounding.addSound("tick", 0.5);
    // A refusal leaves the look untouched, as the time 0 below shows, so a caller that gets false
    // can still make the same steps one update at a time without any being taken twice.
    EXPECT_FALSE(sounding.takeSteps(tickWith(nullptr), 3));
    EXPECT_EQ(timeOf(sounding.getSprite(0)), 0.0);
}

// Every kind of look that takes steps together, posed as an entity poses
// it and stepped once, then stepped on one update at a time or all at once:
// both draw the same cells at the same corners in the same order, and their
// animations stand at the same place.
TEST_F(LooksTest, EveryLookThatTakesStepsTogetherEndsAsOneSteppedOneByOne) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<VisualRep>()> make;
        double width;
    };
    const auto pictures = [] {
        auto look = std::make_unique<VisualRepImages>();
        look->addImage("leg");
        look->addImageLockColour("wide", ZGUI::Colour(1, 0, 0, 1));
        // The mini picture shows up to the width 10, so the same look serves two cases: at 40 the
        // two pictures are drawn and at 8 the mini one.
        look->setMiniImage(10, "eye");
        return look;
    };
    const auto animations = [](bool scaled) {
        auto look = std::make_unique<VisualRepAnimations>();
        look->addAnimation("trot");
        look->addAnimation("pace");
        look->addAnimation("once");
        look->setMiniAnimation(10, "small");
        if (scaled) look->setScaleToMoveSpeed(true, 1, 0.01, 100);
        return look;
    };
    const std::vector<Case> cases = {
        {"still pictures", pictures, 40},
        {"still pictures, the mini image showing", pictures, 8},
        {"animations", [&] { return animations(false); }, 40},
        {"animations scaled to the move speed", [&] { return animations(true); }, 40},
        {"animations, the mini one showing", [&] { return animations(false); }, 8},
    };
    // The drawing is turned into lines of text so that a single comparison covers cells, tints,
    // corners and their order, and a failure prints what differs.
    const auto draw = [&](VisualRep& look) {
        std::vector<std::string> out;
        for (const TDrawRecord& r : record([&] { look.draw(nullptr); })) {
            char line[256];
            std::snprintf(line, sizeof line, "%d x %d in %g %g %g:", r.spec.mSourceRect.GetWidth(),
                          r.spec.mSourceRect.GetHeight(), r.spec.mTint.r, r.spec.mTint.g, r.spec.mTint.b);
            std::string text = line;
            for (const TTransformedLitVert& v : r.vertices) {
                // Nine significant digits are enough to tell any two different floats apart, so
                // equal text means equal corners and not just close ones.
                std::snprintf(line, sizeof line, " %.9g %.9g %.9g %.9g", v.pos.x, v.pos.y, v.tex.x, v.tex.y);
                text += line;
            }
            out.push_back(text);
        }
        // Where each animation stands, to the bit.
        if (auto* animated = dynamic_cast<VisualRepAnimations*>(&look)) {
            // The loop goes one past the sprites on purpose: that last index stands for the mini
            // sprite. It relies on every animated look in this test having one, as the pointer is
            // not checked.
            for (int i = 0; i <= animated->getNumSprites(); ++i) {
                const ZGUI::Sprite* s = i < animated->getNumSprites() ? animated->getSprite(i) : animated->getMiniSprite();
                const ZGUI::Animation& a = *s->getAnimation();
                out.push_back(std::to_string(std::bit_cast<uint64_t>(a.getTimePosition())) + " frame " +
                              std::to_string(a.getFrame()) + (a.isDone() ? " done" : ""));
            }
        }
        return out;
    };
    for (const Case& c : cases) {
        for (const int steps : {1, 2, 63, 64, 65, 200}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(steps) + " steps");
            std::unique_ptr<VisualRep> one = c.make(), together = c.make();
            for (VisualRep* look : {one.get(), together.get()}) {
                // Both looks get the same pose in the same order, as the comparison is exact. The
                // speed 0.7 matters just to the case that scales its animations.
                look->setMoveSpeed(0.7);
                look->setPos({120, 80});
                look->setAngle(30);
                look->setFlip(false, true);
                look->setWidth(c.width);
                look->setMiniVars(c.width, false);
                // One ordinary update goes before the steps, so takeSteps is tried on a look
                // already in use, with its pose taken in, and not on a fresh one.
                look->update(nullptr, tickWith(nullptr));
            }
            for (int i = 0; i < steps; ++i) one->update(nullptr, tickWith(nullptr));
            ASSERT_TRUE(together->takeSteps(tickWith(nullptr), steps));
            const std::vector<std::string> drawn = draw(*one);
            // Two looks that draw nothing would compare equal, so an empty drawing has to fail
            // here.
            EXPECT_FALSE(drawn.empty());
            EXPECT_EQ(draw(*together), drawn);
        }
    }
}

TEST_F(LooksTest, WhatHoldsNoSteps) {
    // A look with timed sounds steps at once: its sounds keep their time.
    ListeningEntity entity;
    VisualRepAnimations sounding;
    sounding.addAnimation("walk");
    sounding.addSound("tick", 0.5);
    sounding.update(&entity, tickWith(nullptr));
    EXPECT_EQ(sounding.getHeldSteps(), 0);

    // A restart drops the held steps: they would have moved the animations
    // it replaces.
    VisualRepAnimations look;
    look.addAnimation("once");
    for (int i = 0; i < 10; ++i) look.update(nullptr, tickWith(nullptr));
    // Ten steps are still held at this point, as nothing has read the look. If they outlived the
    // restart, the time below would be that of 15 steps and not of 5.
    look.resetAnimation();
    for (int i = 0; i < 5; ++i) look.update(nullptr, tickWith(nullptr));
    ZGUI::Sprite fresh;
    fresh.playAnimation(ZGUI::AnimationDefs::instance()->get("once"), 1.0, nullptr);
    for (int i = 0; i < 5; ++i) fresh.update(0.016);
    EXPECT_EQ(timeOf(look.getSprite(0)), timeOf(&fresh));

    // An animation added later starts from its own beginning, and a copy
    // takes the held steps with it.
    look.addAnimation("walk");
    // The time read above has brought the first animation to five steps. These three are held for
    // both animations, the new one having none from before it was added.
    for (int i = 0; i < 3; ++i) look.update(nullptr, tickWith(nullptr));
    const std::unique_ptr<VisualRep> copy = look.clone();
    // The fresh sprite now stands at eight steps, the five before and the three the copy has to
    // make up for.
    for (int i = 0; i < 3; ++i) fresh.update(0.016);
    auto& c = static_cast<VisualRepAnimations&>(*copy);
    EXPECT_EQ(timeOf(c.getSprite(0)), timeOf(&fresh));
    EXPECT_NEAR(timeOf(c.getSprite(1)), 0.048, 1e-12);
    // The original is read after its copy and still gets its own three steps, 3 x 0.016 = 0.048:
    // catching up in one look takes nothing from the other.
    EXPECT_NEAR(timeOf(look.getSprite(1)), 0.048, 1e-12);
}

TEST_F(LooksTest, ALockedColourKeepsItsTintAndTakesTheOpacity) {
    VisualRepAnimations look;
    look.addAnimationLockColour("walk", ZGUI::Colour(1, 0, 0, 1));
    look.addAnimationStartColour("blink", ZGUI::Colour(0, 1, 0, 1));
    // The look's own colour is blue at half opacity, and neither animation was added in blue. Any
    // blue drawn below therefore came from this call.
    look.setBlitColour(0, 0, 1, 0.5f);
    look.setWidth(20);
    const auto records = record([&] { look.draw(nullptr); });
    ASSERT_EQ(records.size(), 2u);
    // blink (priority 2) first: the entity's tint reached it; walk kept red.
    EXPECT_EQ(records[0].spec.mTint.b, 1.0f);
    // The green blink was added with was just a start: the look's colour replaces it whole and is
    // not mixed with it.
    EXPECT_EQ(records[0].spec.mTint.g, 0.0f);
    EXPECT_EQ(records[1].spec.mTint.r, 1.0f);
    EXPECT_EQ(records[1].spec.mTint.b, 0.0f);
    // The lock covers the tint and not the opacity, so a locked part still fades together with the
    // rest of the look.
    EXPECT_EQ(records[1].spec.mAlpha, 0.5f);
}

}  // namespace
