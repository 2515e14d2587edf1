// The hard turn: turn requests, the time spent turning against a creature,
// the plain turning it forces and for how long, and the avoider's override.
#include "world/EntityForceHardTurn.h"

#include "ComponentScene.h"

namespace {

using HardTurnTest = ComponentTest;

// The difference is taken the short way round the circle: 350 from 10 is 20 and does not count,
// 349.9 from 10 is 20.1 and does. 185 from 0 is a turn of 175 the other way.
TEST_F(HardTurnTest, OnlyATurnOfMoreThan20DegreesCounts) {
    struct Case {
        double requested, current;
        bool turning;
    };
    const Case cases[] = {
        {20, 0, false}, {20.1, 0, true}, {0, 20, false}, {0, 20.1, true},
        {350, 10, false}, {349.9, 10, true}, {10, 350, false}, {185, 0, true},
    };
    for (const Case& c : cases) {
        EntityForceHardTurn h;
        h.updateTurning(c.requested, c.current);
        EXPECT_EQ(h.getTurning(), c.turning) << c.requested << " from " << c.current;
    }
}

// A turner 40 wide touching one thing to its right.
struct Turner {
    enum Other { creature, wall, playersGoo };
    explicit Turner(Other other) {
        // The radii are 20 and 10, so at a distance of 29 the two overlap by 1 and touch.
        me = scene.entity({0, 0}, 40);
        me->createEntityForceHardTurn();
        hardTurn = me->getEntityForceHardTurn();
        if (other == wall) {
            touched = scene.wall({29, 0}, 20);
        } else {
            // The player's goo is the same kind of entity as the creature; only the player flag
            // tells them apart.
            auto e = scene.entity({29, 0}, 20);
            e->setPlayer(other == playersGoo);
            touched = e;
        }
        // The contacts must exist before the component's first update looks for them. Nothing
        // moves afterwards, so one pass serves the whole test.
        scene.collide();
        hardTurn->update(me.get(), ZGUI::Timer::kFixedStep);  // the first update runs out the initial time
    }
    // One entity update: the component, then the controllers ask to turn.
    void update(double turnBy) {
        // This order matters: an update sees the request made after the update before it, so a
        // change in turnBy shows one update late. With 0 no request is made at all.
        hardTurn->update(me.get(), ZGUI::Timer::kFixedStep);
        if (turnBy != 0) hardTurn->updateTurning(turnBy, 0);
    }
    ComponentScene scene;
    std::shared_ptr<ElementEntity> me;
    std::shared_ptr<Element> touched;
    EntityForceHardTurn* hardTurn = nullptr;
};

TEST_F(HardTurnTest, TurningAgainstACreatureForMoreThan2sForcesPlainTurningFor61UpdatesMore) {
    Turner t(Turner::creature);
    EXPECT_FALSE(t.hardTurn->forceNonSmoothTurn());
    // Made ahead of the loop so that its first update already finds a request and counts.
    t.hardTurn->updateTurning(90, 0);
    int updates = 0;
    // At 0.016 s an update, 2 s takes about 125 of them; the bound only ends the loop if the turn
    // is never forced.
    while (!t.hardTurn->forceNonSmoothTurn() && updates < 1000) {
        t.update(90);
        ++updates;
    }
    EXPECT_GT(t.hardTurn->getContactTime(), 2.0);
    EXPECT_LE(t.hardTurn->getContactTime() - 0.016, 2.0) << "forced in the first update past 2 s";
    for (int i = 0; i < 100; ++i) t.update(90);
    EXPECT_TRUE(t.hardTurn->forceNonSmoothTurn()) << "forced for as long as it lasts";

    t.update(0);
    EXPECT_GT(t.hardTurn->getContactTime(), 2.0) << "this update still reads the last update's request";
    // Counts the updates after which plain turning is still forced, not the one that ends it: 61 x
    // 0.016 s is just under a second.
    int after = 0;
    for (;;) {
        t.update(0);
        if (!t.hardTurn->forceNonSmoothTurn()) break;
        ++after;
    }
    EXPECT_EQ(after, 61);
}

TEST_F(HardTurnTest, WallsGoosAndRequestsOf20DegreesNeverForceIt) {
    struct Case {
        const char* name;
        Turner::Other other;
        double turnBy;
    };
    const Case cases[] = {
        {"a wall", Turner::wall, 90},
        {"the player's goo", Turner::playersGoo, 90},
        {"a creature, turning by 20", Turner::creature, 20},
        {"a creature, not turning", Turner::creature, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turner t(c.other);
        // 300 updates are 4.8 s, more than twice the time that forces the turn against a creature.
        for (int i = 0; i < 300; ++i) {
            t.update(c.turnBy);
            ASSERT_FALSE(t.hardTurn->forceNonSmoothTurn()) << "update " << i;
        }
        EXPECT_EQ(t.hardTurn->getContactTime(), 0);
    }
}

TEST_F(HardTurnTest, OneUpdateWithoutTurningStartsTheCountAgain) {
    Turner t(Turner::creature);
    t.hardTurn->updateTurning(90, 0);
    for (int i = 0; i < 100; ++i) t.update(90);
    EXPECT_NEAR(t.hardTurn->getContactTime(), 1.6, 1e-9);
    // This update still counts, as it reads the request of the hundredth. It leaves no request
    // behind, so the next one sets the time to 0 although it asks to turn again itself.
    t.update(0);
    t.update(90);
    EXPECT_EQ(t.hardTurn->getContactTime(), 0) << "the update after no request found nothing";
    t.update(90);
    EXPECT_NEAR(t.hardTurn->getContactTime(), 0.016, 1e-12);
}

// Reading the override does not use it up; the update clears it. No turn is requested here, so the
// contact time cannot be what forces it.
TEST_F(HardTurnTest, TheAvoidersOverrideLastsUntilTheNextUpdate) {
    Turner t(Turner::creature);
    t.hardTurn->setOverrideForceHardTurn(true);
    EXPECT_TRUE(t.hardTurn->forceNonSmoothTurn());
    EXPECT_TRUE(t.hardTurn->forceNonSmoothTurn()) << "asked again in the same update";
    t.update(0);
    EXPECT_FALSE(t.hardTurn->forceNonSmoothTurn());
}

TEST_F(HardTurnTest, WithoutABodyNothingIsTouched) {
    ElementEntity lone;
    lone.createEntityForceHardTurn();
    EntityForceHardTurn* h = lone.getEntityForceHardTurn();
    // 3.2 s of steady requests would be enough to force the turn if a creature were touched.
    for (int i = 0; i < 200; ++i) {
        h->updateTurning(90, 0);
        h->update(&lone, ZGUI::Timer::kFixedStep);
    }
    EXPECT_EQ(h->getContactTime(), 0);
    EXPECT_FALSE(h->forceNonSmoothTurn());
}

}  // namespace
