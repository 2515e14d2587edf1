// Pinning: an attacker and another entity touching the goo make it heavier,
// up to its caps; freed, it comes back to its natural mass; a new body gives
// a new natural mass.
#include "world/EntityController.h"
#include "world/EntityPinnedDown.h"
#include "world/EntityTracker.h"
#include "zgui/core/PhysicsUnits.h"

#include "ComponentScene.h"

#include <cmath>

namespace {

using ZGUI::Vector2d;

// A creature's behaviour that attacks one entity.
class AttackOne : public EntityController {
public:
    explicit AttackOne(ElementEntity* target) : target(target) {}
    bool isAttackingEntity(ElementEntity* e) override { return e == target; }
    // Not owned: the target must outlive the behaviour, and it is only compared, never followed.
    ElementEntity* target;
};

// Makes the entity attack the target: the behaviour is the one in charge.
void attack(ElementEntity& attacker, ElementEntity* target) {
    auto behaviour = std::make_shared<AttackOne>(target);
    behaviour->setFirst(true);
    attacker.addController(behaviour);
}

// A goo 40 wide at the origin with things to touch it, each 20 wide: they
// touch from the directions given and wait 200 units away otherwise.
struct Pin {
    // The component is made after the body and so has missed its mass; without the call to
    // newNaturalMass() the natural mass would still be 0.
    Pin() {
        goo = scene.entity({0, 0}, 40);
        goo->createEntityPinnedDown();
        pinned = goo->getEntityPinnedDown();
        pinned->newNaturalMass(goo.get());
    }
    std::shared_ptr<ElementEntity> attacker(bool attacking = true) {
        // Waiting places are 40 apart for things 20 wide, so those that wait do not touch each
        // other.
        auto a = scene.entity({200, 200 + 40.0 * others.size()}, 20);
        if (attacking) attack(*a, goo.get());
        others.push_back(a);
        return a;
    }
    std::shared_ptr<ElementEntity> creature() {
        auto c = scene.entity({200, 200 + 40.0 * others.size()}, 20);
        others.push_back(c);
        return c;
    }
    std::shared_ptr<ElementWall> wall() {
        auto w = scene.wall({200, 200 + 40.0 * others.size()}, 20);
        others.push_back(w);
        return w;
    }
    // Moves a thing to touch the goo from the direction, or away.
    void touch(const std::shared_ptr<Element>& e, double degrees) {
        // Radii of 20 and 10 at a distance of 29 overlap by 1. Moving the body alone makes no
        // contact; that comes with the collide() in update().
        bodyOf(e)->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(ComponentScene::along({0, 0}, degrees, 29)), 0);
    }
    void leave(const std::shared_ptr<Element>& e) {
        // Counts up so that each thing that leaves gets a place of its own, away from the goo and
        // from the waiting ones.
        bodyOf(e)->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2({-300, -300 - 40.0 * leaving++}), 0);
    }
    static b2Body* bodyOf(const std::shared_ptr<Element>& e) {
        // Walls and entities each have their own way to the body, so the type is tried first. The
        // static cast holds because this struct makes nothing else.
        if (auto w = std::dynamic_pointer_cast<ElementWall>(e)) return w->getB2Body();
        return std::static_pointer_cast<ElementEntity>(e)->getB2Body();
    }
    // Gives the goo's body this mass as if it had been built so.
    void setNaturalMass(double mass) {
        // The inertia is carried over as it is and the centre is put on the origin. The component
        // is then told by hand, since no new body was built that would tell it.
        b2MassData data{float(mass), b2Vec2(0, 0), goo->getB2Body()->GetInertia()};
        goo->getB2Body()->SetMassData(&data);
        pinned->newNaturalMass(goo.get());
    }
    // Contacts are found once and then serve all the updates, so things must be moved before this
    // call, not during it.
    void update(int times = 1) {
        scene.collide();
        for (int i = 0; i < times; ++i) pinned->update(goo.get(), ZGUI::Timer::kFixedStep);
    }
    double mass() const { return goo->getB2Body()->GetMass(); }

    ComponentScene scene;
    std::shared_ptr<ElementEntity> goo;
    EntityPinnedDown* pinned = nullptr;
    std::vector<std::shared_ptr<Element>> others;
    int leaving = 0;
};

TEST_F(ComponentTest, AnAttackerAndAnotherEntityPinTheGooDown) {
    enum Thing { attacker, harmless, creature, wall };
    struct Case {
        const char* name;
        std::vector<Thing> touching;
        bool pinned;
    };
    const Case cases[] = {
        {"an attacker and a creature", {attacker, creature}, true},
        {"a creature, then an attacker", {creature, attacker}, true},
        {"two attackers: the second is the other", {attacker, attacker}, true},
        {"an attacker alone", {attacker}, false},
        {"an attacker and a wall", {attacker, wall}, false},
        {"two creatures", {creature, creature}, false},
        {"a creature attacking someone else, and a creature", {harmless, creature}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pin p;
        const double natural = p.mass();
        double direction = 0;
        for (Thing t : c.touching) {
            std::shared_ptr<Element> e = t == attacker ? std::shared_ptr<Element>(p.attacker())
                                         : t == harmless ? std::shared_ptr<Element>(p.attacker(false))
                                         : t == creature ? std::shared_ptr<Element>(p.creature())
                                                         : std::shared_ptr<Element>(p.wall());
            p.touch(e, direction);
            // Puts the second thing on the opposite side, so that the two touch the goo but not
            // each other.
            direction += 180;
        }
        // 12 x 0.016 = 0.192 s is still short of 0.2 s. The 13th update reaches 0.208 s, so all of
        // the next 18 add 2 x 0.016 each, giving 1.576.
        p.update(12);
        EXPECT_EQ(p.pinned->getMassMultiplier(), 1) << "not before 0.2 s";
        p.update(18);
        if (c.pinned) {
            EXPECT_NEAR(p.pinned->getMassMultiplier(), 1 + 18 * 2 * 0.016, 1e-9);
            EXPECT_NEAR(p.mass(), natural * p.pinned->getMassMultiplier(), 1e-4);
        } else {
            EXPECT_EQ(p.pinned->getPinnedTime(), 0);
            EXPECT_EQ(p.pinned->getMassMultiplier(), 1);
            EXPECT_NEAR(p.mass(), natural, 1e-6);
        }
    }
}

TEST_F(ComponentTest, EachFindingHoldsForOneUpdateMore) {
    Pin p;
    auto a = p.attacker();
    auto c = p.creature();
    p.touch(a, 0);
    p.update();
    EXPECT_EQ(p.pinned->getPinnedTime(), 0) << "the attacker alone";
    // Attacker and creature never touch the goo at the same time in this test. The pinned time
    // comes only from the attacker remembered for one update, and is gone in the one after.
    p.leave(a);
    p.touch(c, 180);
    p.update();
    EXPECT_NEAR(p.pinned->getPinnedTime(), 0.016, 1e-12) << "the attacker of the last update still counts";
    p.update();
    EXPECT_EQ(p.pinned->getPinnedTime(), 0) << "but not for two";
}

TEST_F(ComponentTest, TheMultiplierStopsAtTenTimesAndAt60MassUnits) {
    struct Case {
        double naturalMass;
        double cap;
    };
    // The cap is the smaller of 10 and 60 / mass, but never below 1: 12 gives 5, and 100 would
    // give 0.6 but stays at 1, so a heavy goo is not made lighter.
    const Case cases[] = {{1, 10}, {6, 10}, {12, 5}, {30, 2}, {60, 1}, {100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naturalMass);
        Pin p;
        p.setNaturalMass(c.naturalMass);
        p.touch(p.attacker(), 0);
        p.touch(p.creature(), 180);
        // 11.2 s is ample: from 1 to 10 at 2 a second takes 4.5 s after the first 0.2 s.
        p.update(700);
        EXPECT_NEAR(p.pinned->getMassMultiplier(), c.cap, 1e-9);
        EXPECT_NEAR(p.mass(), c.naturalMass * c.cap, 1e-3);
    }
}

TEST_F(ComponentTest, FreedFromTenTimesItsMassTheGooIsBackIn141Updates) {
    Pin p;
    // At 6 both caps meet, as 6 x 10 = 60, so the fall starts from the full ten times.
    p.setNaturalMass(6);
    auto a = p.attacker();
    auto c = p.creature();
    p.touch(a, 0);
    p.touch(c, 180);
    p.update(700);
    ASSERT_NEAR(p.pinned->getMassMultiplier(), 10, 1e-9);
    const float inertia = p.goo->getB2Body()->GetInertia();
    p.leave(a);
    p.leave(c);
    int falling = 0;
    for (int i = 0; i < 1000 && p.pinned->getMassMultiplier() > 1; ++i) {
        p.update();
        // The first update after leaving still counts as pinned, because findings hold for one
        // more, so it is left out. The rest is 9 / 141, about 0.064 an update or 4 a second: twice
        // as fast as it rose.
        if (p.pinned->getPinnedTime() == 0) ++falling;
    }
    EXPECT_EQ(falling, 141);
    EXPECT_EQ(p.pinned->getMassMultiplier(), 1);
    EXPECT_NEAR(p.mass(), 6, 1e-5);
    EXPECT_FLOAT_EQ(p.goo->getB2Body()->GetInertia(), inertia) << "a round body keeps its inertia";
}

// A body whose centre of mass lies off its origin: the library would stop
// on an inertia about the centre that is not positive.
TEST_F(ComponentTest, AnOffCentreBodyGetsHeavierToo) {
    ComponentScene scene;
    auto goo = std::make_shared<ElementEntity>();
    auto circle = std::make_shared<ShapeDefCircle>();
    // At a width of 40 this circle has a radius of 8 and its centre 16 to the right of the origin,
    // which is where the 16 and 8 in the positions below come from.
    circle->setRadius(0.2);
    circle->setCenter({0.4, 0});
    goo->getShapeDefs()->addShape(circle);
    goo->setNaturalDiameter(50);
    goo->setWidth(40);
    goo->setb2world(scene.world, goo);
    goo->calcOtherVars();
    // Made before the body, so that building the body hands over the natural mass without a call
    // from here.
    goo->createEntityPinnedDown();
    goo->createB2Body();
    // A distance of 17 from the circle's centre against radii of 8 and 10: an overlap of 1, as on
    // the other side.
    auto attacker = scene.entity({16 + 8 + 9, 0}, 20);
    attack(*attacker, goo.get());
    auto other = scene.entity({16 - 8 - 9, 0}, 20);
    scene.collide();
    EntityPinnedDown* pinned = goo->getEntityPinnedDown();
    for (int i = 0; i < 700; ++i) pinned->update(goo.get(), ZGUI::Timer::kFixedStep);
    EXPECT_NEAR(pinned->getMassMultiplier(), 10, 1e-9);
    EXPECT_NEAR(goo->getB2Body()->GetMass(), pinned->getNaturalMass() * 10, 1e-4);
    const b2Vec2 c = goo->getB2Body()->GetLocalCenter();
    // Box2D gives the inertia about the origin; taking off mass x distance squared leaves the one
    // about the centre. For a solid disc with these sizes that is 288 - 256 = 32 for each unit of
    // mass. Ten times the mass with the old inertia would give 288 - 2560, below 0, so the inertia
    // has to grow with the mass.
    EXPECT_GT(goo->getB2Body()->GetInertia() - goo->getB2Body()->GetMass() * b2Dot(c, c), 0);
}

TEST_F(ComponentTest, EveryNewBodyGivesANewNaturalMass) {
    ComponentScene scene;
    auto goo = scene.entity({0, 0}, 40);
    goo->createEntityPinnedDown();
    goo->createEntityTracker();
    EntityPinnedDown* pinned = goo->getEntityPinnedDown();
    EXPECT_EQ(pinned->getNaturalMass(), 0) << "made after the body";
    // Building the body again, with the component now there, is what sets the natural mass.
    goo->createB2Body();
    EXPECT_FLOAT_EQ(float(pinned->getNaturalMass()), goo->getB2Body()->GetMass());
    const double small = pinned->getNaturalMass();
    goo->setWidth(80);
    // The new width reaches the body here. Twice the width is four times the area, and so four
    // times the mass.
    goo->calcOtherVars();
    EXPECT_NEAR(pinned->getNaturalMass(), 4 * small, 1e-4) << "a body twice as wide";

    ElementEntity lone;
    lone.createEntityPinnedDown();
    lone.getEntityPinnedDown()->newNaturalMass(&lone);
    EXPECT_EQ(lone.getEntityPinnedDown()->getNaturalMass(), 0) << "no body, no mass";
}

}  // namespace
