// The controllers a placed entity makes from its level record's wandering
// and path-following settings after loading, and what its copies keep.
#include "world/ContVarMoveDirection.h"
#include "world/ContVarPathFollow.h"
#include "world/ControllerMoveDirection.h"
#include "world/ControllerPathFollow.h"
#include "world/PathEngine.h"

#include "BehaviourFixture.h"
#include "LifeFixture.h"

namespace {

// Gives entities both behaviour records, only the path-following one or neither, lets
// initPostLoadVars turn the records into controllers and reads those back. placed() only attaches
// the records, so a test must call initPostLoadVars itself before it asks for a controller. With
// both records the follower stands at index 0 and the wanderer at 1, and the tests rely on that
// order when they cast. The followers look their path up by name among the level's own paths.
class BehaviourSetUpTest : public LifeTest {
protected:
    // Two paths share one name, the first along y = 0 and the second along y = 100, so a look-up
    // that took the last of the name would show. The order of the calls matters: getPath(0) has to
    // be the one along y = 0.
    BehaviourSetUpTest() {
        level.getPathEngine()->addPath(straightPath("road", {{0, 0}, {1000, 0}}));
        level.getPathEngine()->addPath(straightPath("road", {{0, 100}, {1000, 100}}));
    }
    // An entity of the level with the records given.
    std::shared_ptr<ElementEntity> placed(std::shared_ptr<ContVarMoveDirection> wander,
                                          std::shared_ptr<ContVarPathFollow> follow, double x = 10, double y = 0) {
        auto e = bodied(x, y, 30);
        // Either pointer may be null, which leaves the entity without that record.
        e->setContVarMoveDirection(std::move(wander));
        e->setContVarPathFollow(std::move(follow));
        return e;
    }
};

// The numbers differ from setting to setting across both records, so a value copied into the wrong
// field or the wrong controller fails a check.
TEST_F(BehaviourSetUpTest, TheFollowerComesFirstWithItsSettings) {
    auto wander = std::make_shared<ContVarMoveDirection>();
    wander->priority = 0.3;
    wander->firstPriority = 0.4;
    wander->maxSpeed = 3;
    wander->accel = 6;
    wander->direction = 270;
    wander->directionVariation = 15;
    wander->changeDirectionMinPeriod = 1;
    wander->changeDirectionMaxPeriod = 4;
    auto follow = std::make_shared<ContVarPathFollow>();
    follow->priority = 0.7;
    follow->firstPriority = 0.8;
    follow->first = true;
    follow->maxSpeed = 1.5;
    follow->accel = 5;
    follow->pathName = "road";
    follow->loop = true;
    follow->type = 2;
    follow->aimAhead = 2.5;
    auto e = placed(wander, follow);
    e->initPostLoadVars(false);

    ASSERT_EQ(e->getNumControllers(), 2);
    // The dynamic casts give null when the order or the type is wrong, and the ASSERT below then
    // ends the test before either pointer is used.
    auto f = std::dynamic_pointer_cast<ControllerPathFollow>(e->getController(0));
    auto w = std::dynamic_pointer_cast<ControllerMoveDirection>(e->getController(1));
    ASSERT_TRUE(f && w) << "the follower stands before the wanderer";
    EXPECT_EQ(f->getPath(), level.getPathEngine()->getPath(0)) << "the first path of the name";
    EXPECT_EQ(f->getEffectivePriority(), 0.7);
    EXPECT_TRUE(f->isFirst());
    EXPECT_EQ(e->getActiveController(), f) << "a first controller takes charge at once";
    EXPECT_EQ(f->getMaxSpeed(), 1.5);
    EXPECT_EQ(f->getAccel(), 5);
    EXPECT_TRUE(f->getLoop());
    EXPECT_EQ(f->getType(), 2);
    EXPECT_EQ(f->getAimAheadOfEntity(), 2.5);
    EXPECT_EQ(f->getEntity(), e.get());
    EXPECT_EQ(f->getLevel(), &level);

    EXPECT_EQ(w->getEffectivePriority(), 0.3);
    EXPECT_FALSE(w->isFirst());
    EXPECT_EQ(w->getMaxSpeed(), 3);
    EXPECT_EQ(w->getAccel(), 6);
    EXPECT_EQ(w->getBaseDirection(), 270);
    EXPECT_EQ(w->getDirectionVariation(), 15);
    EXPECT_EQ(w->getChangeDirectionMinPeriod(), 1);
    EXPECT_EQ(w->getChangeDirectionMaxPeriod(), 4);
    // Until now the ordinary priorities 0.3 and 0.7 were in force. One update in first mode (the
    // argument true) puts the first priorities 0.4 and 0.8 in their place.
    w->update(tickWith(nullptr), true, nullptr);
    f->update(tickWith(nullptr), true, nullptr);
    EXPECT_EQ(w->getEffectivePriority(), 0.4);
    EXPECT_EQ(f->getEffectivePriority(), 0.8);
}

// The two kinds of controller have different defaults: the wanderer 0.5 in both modes, the
// follower 0 and, in first mode, 0.55. Only a negative number leaves them; 0 is a setting like any
// other and replaces them.
TEST_F(BehaviourSetUpTest, ANegativePriorityInTheRecordLeavesTheDefault) {
    struct Case {
        const char* name;
        double priority, firstPriority;
        double wanderPriority, wanderFirst, followPriority, followFirst;
    };
    const Case cases[] = {
        {"both negative", -1, -1, 0.5, 0.5, 0, 0.55},
        {"zero", 0, 0, 0, 0, 0, 0},
        {"positive", 0.9, 0.1, 0.9, 0.1, 0.9, 0.1},
    };
    for (const Case& c : cases) {
        auto wander = std::make_shared<ContVarMoveDirection>();
        auto follow = std::make_shared<ContVarPathFollow>();
        wander->priority = follow->priority = c.priority;
        wander->firstPriority = follow->firstPriority = c.firstPriority;
        follow->pathName = "road";
        auto e = placed(wander, follow);
        e->initPostLoadVars(false);
        ASSERT_EQ(e->getNumControllers(), 2);
        auto f = e->getController(0), w = e->getController(1);
        // Read before any update, the priority in force is still the ordinary one; the updates
        // below switch to the first priority.
        EXPECT_EQ(f->getEffectivePriority(), c.followPriority) << c.name;
        EXPECT_EQ(w->getEffectivePriority(), c.wanderPriority) << c.name;
        f->update(tickWith(nullptr), true, nullptr);
        w->update(tickWith(nullptr), true, nullptr);
        EXPECT_EQ(f->getEffectivePriority(), c.followFirst) << c.name;
        EXPECT_EQ(w->getEffectivePriority(), c.wanderFirst) << c.name;
    }
}

TEST_F(BehaviourSetUpTest, WithoutRecordsNoControllers) {
    auto plain = placed(nullptr, nullptr);
    plain->initPostLoadVars(false);
    EXPECT_EQ(plain->getNumControllers(), 0);
}

// The controller is made all the same, but without a path its priority is 0, and an entity puts no
// controller of priority 0 in charge.
TEST_F(BehaviourSetUpTest, AFollowerOfAPathTheLevelLacksNeverSteers) {
    auto follow = std::make_shared<ContVarPathFollow>();
    // A follower's priority is 0 by default. Asking for 1 makes sure that the 0 found below comes
    // from the missing path.
    follow->priority = 1;
    follow->pathName = "Road";  // letter case counts
    auto e = placed(nullptr, follow);
    e->initPostLoadVars(false);
    e->postAddElement();
    ASSERT_EQ(e->getNumControllers(), 1);
    auto f = std::static_pointer_cast<ControllerPathFollow>(e->getController(0));
    EXPECT_EQ(f->getPath(), nullptr);
    EXPECT_EQ(f->getPriority(), 0);
    run(20, {e});
    EXPECT_EQ(e->getActiveController(), nullptr);
    EXPECT_EQ(e->getVel().getR(), 0);
}

TEST_F(BehaviourSetUpTest, CopiesKeepTheHeadingThePlaceOnThePathAndThePath) {
    auto wander = std::make_shared<ContVarMoveDirection>();
    // Wide ranges for the heading and the time to its next change: a copy that drew its own values
    // would hardly agree with the original to the last bit.
    wander->directionVariation = 180;
    wander->changeDirectionMinPeriod = 2;
    wander->changeDirectionMaxPeriod = 5;
    auto follow = std::make_shared<ContVarPathFollow>();
    follow->pathName = "road";
    follow->type = 2;
    // The entity starts 20 beside the path along y = 0, which is the side offset expected of the
    // copy. Measured from the other path of the name it would be 80 away.
    auto e = placed(wander, follow, 300, 20);
    e->initPostLoadVars(false);
    e->postAddElement();
    auto f = std::static_pointer_cast<ControllerPathFollow>(e->getController(0));
    auto w = std::static_pointer_cast<ControllerMoveDirection>(e->getController(1));

    auto copy = e->cloneEntity();
    ASSERT_EQ(copy->getNumControllers(), 2);
    auto cf = std::static_pointer_cast<ControllerPathFollow>(copy->getController(0));
    auto cw = std::static_pointer_cast<ControllerMoveDirection>(copy->getController(1));
    EXPECT_NE(cf, f);
    EXPECT_EQ(cf->getPath(), f->getPath()) << "the path is shared";
    EXPECT_EQ(cf->getPosition(), f->getPosition());
    EXPECT_EQ(cf->getSideOffset(), f->getSideOffset());
    EXPECT_NEAR(cf->getSideOffset(), 20, 1e-6);
    EXPECT_EQ(cw->getDirection(), w->getDirection());
    EXPECT_EQ(cw->getTimeToNextChange(), w->getTimeToNextChange());
    EXPECT_NE(copy->getContVarPathFollow(), e->getContVarPathFollow()) << "a record of its own";
    EXPECT_EQ(copy->getContVarPathFollow()->pathName, "road");
}

}  // namespace
