// The entity's data model: its defaults, the copy that makes clones (what is
// copied, shared, made fresh and left out), identity, controllers and
// components, damage fractions and its physics body.
#include "support/TestPlatform.h"
#include "world/ContVarMoveDirection.h"
#include "world/ContVarPathFollow.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "world/EntityAICategories.h"
#include "world/EntityColourModifier.h"
#include "world/EntityController.h"
#include "world/EntityEmitter.h"
#include "world/EntityForceHardTurn.h"
#include "world/EntityGooSounds.h"
#include "world/EntityOnGround.h"
#include "world/EntityPinnedDown.h"
#include "world/EntityReactions.h"
#include "world/EntityTracker.h"
#include "world/EntityYumYumSound.h"
#include "world/GravBuoyPoint.h"
#include "world/Level.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/VisualRep.h"
#include "zgui/core/Colour.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectLoop.h"

#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using ZGUI::Vector2d;

namespace {

// GoogleTest builds a new fixture for each test, so what one test leaves in its entities cannot
// reach the next. The category registry is the exception: it is a singleton that outlives the
// fixture unless it is deleted.
class EntityTest : public ::testing::Test {
protected:
    // Drops the registry of kinds after each test, so that ids start again from 0. Without it, a
    // test expecting the id 0 for its first name would depend on which tests ran before it.
    ~EntityTest() override { EntityAICategories::deleteInstance(); }
    TestPlatform platform;
};

// Pins the starting value of a bare entity. A default changed here may also collide with the
// replacement value chosen in EveryPlainValueReachesTheCopy, which needs the two to differ.
TEST_F(EntityTest, Defaults) {
    ElementEntity e;
    EXPECT_EQ(e.getName(), "");
    EXPECT_EQ(e.getAICategory(), -1);
    EXPECT_EQ(e.getDisplayName(), "");
    EXPECT_FALSE(e.getUseOthersInterVars());
    EXPECT_EQ(e.getEatenEntityIndex(), -1);
    EXPECT_FALSE(e.isPlayer());
    EXPECT_FALSE(e.getSettings().randomCatName);
    EXPECT_EQ(e.getSpecial(), 0);
    EXPECT_EQ(e.getTransferLevels(), 1);
    EXPECT_FALSE(e.getRemoveFromEngine());
    EXPECT_FALSE(e.getBeingEaten());
    EXPECT_TRUE(e.getAlive());
    EXPECT_FALSE(e.getSettings().startAnimAtRandom);
    EXPECT_FALSE(e.recentlyEmitted());
    EXPECT_EQ(e.getLevel(), nullptr);
    EXPECT_EQ(e.getQuadtree(), nullptr);

    EXPECT_EQ(e.getPos().x, 0);
    EXPECT_EQ(e.getAngle(), 0);
    EXPECT_FALSE(e.getFlipY());
    EXPECT_EQ(e.getClipLeft() + e.getClipRight() + e.getClipTop() + e.getClipBottom(), 0);
    for (const ZGUI::Colour& c : {e.getColour(), e.getEffectColour()}) {
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.g, 1.0f);
        EXPECT_EQ(c.b, 1.0f);
        EXPECT_EQ(c.a, 1.0f);
    }
    EXPECT_EQ(e.getSprite(), nullptr);
    EXPECT_EQ(e.getSettings().cellPair, nullptr);
    EXPECT_EQ(e.getAnimationDef(), nullptr);
    EXPECT_TRUE(e.getVisualReps().empty());
    EXPECT_EQ(e.getSettings().currentVisualRep, -1);
    EXPECT_FALSE(e.getSettings().dontUseMini);
    EXPECT_EQ(e.getShadowType(), 0);
    EXPECT_EQ(e.getShadowPair(), nullptr);
    EXPECT_EQ(e.getShadowWidthEnt(), 1);
    EXPECT_EQ(e.getShadowHeightEnt(), 1);
    EXPECT_EQ(e.getShadowOpacity(), 0.3);
    EXPECT_EQ(e.getSettings().minShadowWidth, 25);
    EXPECT_EQ(e.getSettings().animFeetDistFromCenter, 0.4);

    EXPECT_EQ(e.getWidth(), 50);
    EXPECT_EQ(e.getHeight(), 50);
    EXPECT_EQ(e.getNaturalWidth(), 50);
    EXPECT_EQ(e.getNaturalHeight(), 50);
    EXPECT_EQ(e.getAspectRatio(), 1);
    // The natural diameter and the diameter agree because the width equals the natural width: 50 /
    // 50 x 1 = 1. CopyTest shows the same sum with a width that differs.
    EXPECT_EQ(e.getNaturalDiameter(), 1);
    EXPECT_EQ(e.getDiameter(), 1);
    EXPECT_EQ(e.getSettings().drawScale, 1);
    EXPECT_EQ(e.getAreaCoverage(), 0.6);
    EXPECT_FALSE(e.getCustomAreaCoverage());
    EXPECT_EQ(e.getActualArea(), 10);
    EXPECT_EQ(e.getDisplayArea(), 10);
    EXPECT_EQ(e.getInitialArea(), -1);
    EXPECT_EQ(e.getSettings().throbArea, 10);
    EXPECT_EQ(e.getSettings().throbTime, 1000);

    EXPECT_EQ(e.getB2Body(), nullptr);
    EXPECT_FALSE(e.getStaticBody());
    EXPECT_EQ(e.getSettings().linearDamping, 4);
    EXPECT_EQ(e.getSettings().angularDamping, 4);
    EXPECT_EQ(e.getInitialVelX(), 0);
    EXPECT_EQ(e.getInitialVelY(), 0);
    EXPECT_EQ(e.getInitialAngularVel(), 0);
    EXPECT_FALSE(e.getDirectedTravel());
    EXPECT_FALSE(e.getMoveToTurn());
    EXPECT_EQ(e.getSettings().turnRadius, 1.5);
    EXPECT_EQ(e.getSettings().maxAngularVel, 360);
    EXPECT_EQ(e.getSettings().angularAccel, 1000);
    EXPECT_TRUE(e.getSettings().smoothTurn);
    EXPECT_FALSE(e.getSettings().allowTurn);
    EXPECT_FALSE(e.getSettings().allowSpin);
    EXPECT_FALSE(e.getWobble());
    EXPECT_TRUE(e.getGoThroughEdge());
    EXPECT_FALSE(e.getApplyForceOnlyInWater());
    EXPECT_TRUE(e.getGravBuoyPoints().empty());
    EXPECT_EQ(e.getIgnoreIfBiggerArea(), 8);
    EXPECT_EQ(e.getOutOfBoundsFor(), 0);

    EXPECT_FALSE(e.getSettings().growEat);
    EXPECT_FALSE(e.getSettings().alwaysDeadlyToGoo);
    EXPECT_FALSE(e.getSettings().hasLifeLength);
    EXPECT_EQ(e.getSettings().lifeLength, 0);
    EXPECT_EQ(e.getLivedFor(), 0);
    EXPECT_EQ(e.getSettings().timeSinceDamage, 1000);
    // With no damage settings given, the fraction is 0 for a victim of area 10, so a bare entity
    // does no harm by default.
    EXPECT_EQ(e.getFracDamage(10, false), 0);
    EXPECT_FALSE(e.getSettings().destroySelfExplosion);
    EXPECT_FALSE(e.getConvertOldToNewParticles());
    EXPECT_TRUE(e.getEater().expired());
    EXPECT_EQ(e.getSettings().swallowLength, 0.5);
    EXPECT_TRUE(e.getEatenEntities().empty());

    EXPECT_EQ(e.getSettings().eatenSound, nullptr);
    EXPECT_EQ(e.getSettings().normalDeathSound, nullptr);
    EXPECT_EQ(e.getAttackSound(), nullptr);
    EXPECT_EQ(e.getSettings().damageSound, nullptr);
    EXPECT_EQ(e.getSettings().loopSound, nullptr);
    EXPECT_EQ(e.getSettings().firstLoopSound, nullptr);
    EXPECT_EQ(e.getSettings().loopSoundVoice, -1);
    EXPECT_EQ(e.getSettings().firstLoopSoundVoice, -1);

    EXPECT_EQ(e.getNumControllers(), 0);
    EXPECT_EQ(e.getActiveController(), nullptr);
    // The flag is true although there is no active controller, so it cannot be read as a sign that
    // one exists; the pointer has to be tested for that.
    EXPECT_TRUE(e.getSettings().activeControllerIsFirst);
    // Asserted rather than expected, since the next line goes through the pointer and a null would
    // crash the whole run instead of failing this test.
    ASSERT_NE(e.getEntityReactions(), nullptr);
    EXPECT_TRUE(e.getEntityReactions()->getReactions().empty());
    EXPECT_EQ(e.getContVarMoveDirection(), nullptr);
    EXPECT_EQ(e.getContVarPathFollow(), nullptr);
    EXPECT_FALSE(e.isEntityEmitter());
    EXPECT_EQ(e.getEntityTracker(), nullptr);
    EXPECT_EQ(e.getEntityOnGround(), nullptr);
    EXPECT_EQ(e.getEntityForceHardTurn(), nullptr);
    EXPECT_EQ(e.getEntityYumYumSound(), nullptr);
    EXPECT_EQ(e.getEntityGooSounds(), nullptr);
    EXPECT_EQ(e.getEntityColourModifier(), nullptr);
    EXPECT_EQ(e.getEntityPinnedDown(), nullptr);
    // The shape list exists from the start, though empty, so callers can add shapes without
    // creating it first.
    ASSERT_NE(e.getShapeDefs(), nullptr);
    EXPECT_TRUE(e.getShapeDefs()->getShapes().empty());

    EXPECT_EQ(e.getElementType(), elementEntity);
    // The update type is not fixed: it follows the static body flag. A movable entity is updated
    // always, and the same entity made static a line later is updated when visible.
    EXPECT_EQ(e.getUpdateType(), updateAlways);
    e.setStaticBody(true);
    EXPECT_EQ(e.getUpdateType(), updateVisible);
}

TEST_F(EntityTest, TheDebugNameJoinsEntityAndTheName) {
    ElementEntity e;
    e.setName("goo", false);
    EXPECT_EQ(e.getDebugName(), "Entity goo");
}

// Ids are handed out in order of registration. The unregistered b takes none, so c gets 1 and not
// 2. A lookup by name returns the first match and minds the case of letters, so the second "cat"
// is never found by its name.
TEST_F(EntityTest, SetNameRegistersACategoryOnlyWhenAsked) {
    ElementEntity a, b, c;
    a.setName("cat", true);
    b.setName("cat", false);
    c.setName("cat", true);
    EXPECT_EQ(a.getAICategory(), 0);
    EXPECT_EQ(b.getAICategory(), -1);
    EXPECT_EQ(c.getAICategory(), 1) << "registered again; no check for an equal name";
    EXPECT_EQ(EntityAICategories::instance()->getCategoryFromName("cat"), 0) << "the first equal name";
    EXPECT_EQ(EntityAICategories::instance()->getCategoryFromName("Cat"), -1);
}

// A prototype with something of everything the copy treats in its own way.
class CopyTest : public EntityTest {
protected:
    // Gives the prototype values away from the defaults, so that a copy which lost one would show
    // it. The entity is a plain member, not held by a shared pointer; the test that needs a
    // physics body therefore makes a shared copy of it first.
    CopyTest() {
        proto.setName("cat", true);
        proto.setEatenEntityIndex(4);
        proto.setUseOthersInterVars(true);
        proto.setPlayer(true);
        proto.setDrawPriority(12);
        proto.setPos({3, 4});
        proto.setAngle(30);
        proto.setFlipY(true);
        proto.setColour(ZGUI::Colour(0.5f, 0.25f, 1, 1));
        // Width and natural diameter are set before calcOtherVars, which derives the diameter from
        // them: 20 / 50 x 70 = 28, where 50 is the default natural width.
        proto.setWidth(20);
        proto.setNaturalDiameter(70);
        proto.calcOtherVars();
        proto.setCustomAreaCoverage(0.8);
        proto.setLifeLength(3);
        proto.setFracDamageMax(0.5, 3);
        proto.setIgnoreIfBiggerArea(4);
        proto.setStaticBody(true);
        proto.setInitialVelX(2);
        // The order of these two calls fixes the indices the tests use: the centre point is 0 and
        // the point at (0.5, 0) is 1. The last argument is the buoyancy, 4 for the second.
        proto.addCenterGravBuoy(1, 2);
        proto.addGravBuoyPoint({0.5, 0}, 3, 4);
        // The attack look is added first on purpose of position: the movement look then has index
        // 1, so a current look of 1 differs both from the default -1 and from the first slot.
        proto.addVisualRep(new TestLook(VisualRep::attack, "attack"));
        proto.addVisualRep(new TestLook(VisualRep::movement, "move"));
        proto.calcOtherVars();  // the first movement look becomes current
        proto.addEntityReaction("dog", Condition::otherSmaller, EntityReactions::damage, true);
        proto.getShapeDefs()->addShape(std::make_shared<ShapeDefCircle>());
        proto.setContVarMoveDirection(std::make_shared<ContVarMoveDirection>());
        proto.setContVarPathFollow(std::make_shared<ContVarPathFollow>());
        proto.createEntityTracker();
        proto.createEntityColourModifier();
        proto.createEntityPinnedDown();
        other = std::make_shared<EntityController>();
        active = std::make_shared<ControllerGreyGoo>();
        // Marked as first before it is added, because addController makes a controller active when
        // it carries that mark. The other one lacks it and stays passive.
        active->setFirst(true);
        active->setInputDevice(3);
        // The active controller goes second, at index 1, so a copy that simply took its first
        // controller as the active one would be caught.
        proto.addController(other);
        proto.addController(active);
    }
    ElementEntity proto;
    std::shared_ptr<EntityController> other;
    std::shared_ptr<ControllerGreyGoo> active;
};

// Checks values set through the ordinary setters, derived ones included. The test of every plain
// value covers the settings one by one without going through those setters.
TEST_F(CopyTest, ValuesAreCopied) {
    auto copy = proto.cloneEntity();
    EXPECT_EQ(copy->getName(), "cat");
    EXPECT_EQ(copy->getAICategory(), proto.getAICategory());
    EXPECT_EQ(copy->getDisplayName(), proto.getDisplayName());
    EXPECT_EQ(copy->getEatenEntityIndex(), 4);
    EXPECT_TRUE(copy->getUseOthersInterVars());
    EXPECT_TRUE(copy->isPlayer());
    EXPECT_EQ(copy->getDrawPriority(), 12);
    EXPECT_EQ(copy->getPos().x, 3);
    EXPECT_EQ(copy->getAngle(), 30);
    EXPECT_TRUE(copy->getFlipY());
    EXPECT_EQ(copy->getColour().g, 0.25f);
    EXPECT_EQ(copy->getWidth(), 20);
    EXPECT_DOUBLE_EQ(copy->getDiameter(), 28) << "20 / 50 x 70";
    EXPECT_EQ(copy->getAreaCoverage(), 0.8);
    EXPECT_TRUE(copy->getSettings().hasLifeLength);
    EXPECT_EQ(copy->getSettings().lifeLength, 3);
    EXPECT_EQ(copy->getIgnoreIfBiggerArea(), 4);
    EXPECT_TRUE(copy->getStaticBody());
    EXPECT_EQ(copy->getInitialVelX(), 2);
    // An index stays meaningful only if the looks are copied in the same order;
    // OwnedPartsAreCopiedDeeply compares their tags position by position.
    EXPECT_EQ(copy->getSettings().currentVisualRep, 1);
}

// One plain value of the entity: a change away from its default, and whether
// two sets of values agree on it.
struct Setting {
    // The field's own identifier as text, made by the SETTING macro and printed when a check
    // fails.
    const char* name;
    // May hold references to local objects of the test that builds the list, so it must not be
    // called after those objects are gone.
    std::function<void(EntitySettings&)> change;
    // Compares this one field and ignores the rest, which is why it can be used both against the
    // defaults and against a set with every listed change applied.
    std::function<bool(const EntitySettings&, const EntitySettings&)> same;
};

// The general comparison, for types with an == of their own. Pointers are compared by address, so
// a copied sound or image setting must point to the very same object.
template <class T>
bool equal(const T& a, const T& b) {
    return a == b;
}
// For a Vector2d the compiler prefers this plain function to the template. It needs no more than
// the type's != operator.
bool equal(Vector2d a, Vector2d b) { return !(a != b); }
// Compares the four channels exactly, without a tolerance: a copied float must come out bit for
// bit the same in value, as no arithmetic is done on it.
bool equal(const ZGUI::Colour& a, const ZGUI::Colour& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Builds one Setting from a field and a value. The change captures by reference so that a value
// can name a local, as &cell does. A value containing commas must keep them inside parentheses, as
// in Vector2d(3, 4); with bare braces the preprocessor would take the comma as the start of
// another argument.
#define SETTING(field, value)                                                                      \
    Setting {                                                                                      \
        #field, [&](EntitySettings& s) { s.field = value; },                                       \
            [](const EntitySettings& a, const EntitySettings& b) { return equal(a.field, b.field); } \
    }

// Every plain value, each away from its default, reaches the copy: a value
// the copy forgot would keep its default there.
TEST_F(EntityTest, EveryPlainValueReachesTheCopy) {
    // These stand in as targets for the pointer settings, whose default is null. They are declared
    // before the list and the entities, so they are destroyed after them and no pointer outlives
    // its target.
    ZGUI::ImageMapCellPair cell(nullptr, 1), shadow(nullptr, 2);
    ZGUI::AnimationDef animation;
    SoundEffect eaten, death, attack, damage;
    SoundEffectLoop loop("loop", 0, 1), firstLoop("first", 0, 1);
    // The test sees the fields listed here and no others, so a field added to EntitySettings needs
    // a line of its own with a value that differs from its default.
    const std::vector<Setting> settings = {
        SETTING(name, "cat"),
        SETTING(aiCategory, 7),
        SETTING(displayName, "Cat"),
        SETTING(useOthersInterVars, true),
        SETTING(eatenEntityIndex, 4),
        SETTING(player, true),
        SETTING(randomCatName, true),
        SETTING(special, 2),
        SETTING(transferLevels, 3),
        SETTING(removeFromEngine, true),
        SETTING(beingEaten, true),
        SETTING(dead, true),
        SETTING(startAnimAtRandom, true),
        SETTING(wasEmitted, true),
        SETTING(pos, Vector2d(3, 4)),
        SETTING(angle, 30.0),
        SETTING(flipY, true),
        SETTING(clipLeft, 1),
        SETTING(clipRight, 2),
        SETTING(clipTop, 3),
        SETTING(clipBottom, 4),
        SETTING(colour, ZGUI::Colour(0.5f, 0.25f, 1, 1)),
        SETTING(effectColour, ZGUI::Colour(1, 0.5f, 0.25f, 0.75f)),
        SETTING(cellPair, &cell),
        SETTING(animationDef, &animation),
        SETTING(currentVisualRep, 1),
        SETTING(dontUseMini, true),
        SETTING(shadowType, 2),
        SETTING(shadowPair, &shadow),
        SETTING(shadowSourceOffsetEnt, Vector2d(0.1, 0.2)),
        SETTING(shadowOffsetEnt, Vector2d(0.3, 0.4)),
        SETTING(shadowWidthEnt, 1.5),
        SETTING(shadowHeightEnt, 0.5),
        SETTING(shadowOpacity, 0.6),
        SETTING(minShadowWidth, 12.0),
        SETTING(animFeetDistFromCenter, 0.2),
        SETTING(width, 20.0),
        SETTING(height, 30.0),
        SETTING(naturalWidth, 64),
        SETTING(naturalHeight, 32),
        SETTING(aspectRatio, 2.0),
        SETTING(naturalDiameter, 70.0),
        SETTING(diameter, 28.0),
        SETTING(drawScale, 0.4),
        SETTING(areaCoverage, 0.8),
        SETTING(actualArea, 120.0),
        SETTING(displayArea, 110.0),
        SETTING(initialArea, 100.0),
        SETTING(throbArea, 130.0),
        SETTING(throbTime, 0.5),
        SETTING(staticBody, true),
        SETTING(linearDamping, 2.0),
        SETTING(angularDamping, 3.0),
        SETTING(initialVel, Vector2d(2, -1)),
        SETTING(initialAngularVel, 45.0),
        SETTING(directedTravel, true),
        SETTING(moveToTurn, true),
        SETTING(turnRadius, 2.5),
        SETTING(maxAngularVel, 180.0),
        SETTING(angularAccel, 500.0),
        SETTING(smoothTurn, false),
        SETTING(allowTurn, true),
        SETTING(allowSpin, true),
        SETTING(wobble, true),
        SETTING(wobbleTurningDown, true),
        SETTING(goThroughEdge, false),
        SETTING(applyForceOnlyInWater, true),
        SETTING(wasUnderwater, true),
        SETTING(ignoreIfBiggerArea, 4.0),
        SETTING(outOfBoundsFor, 1.5),
        SETTING(growEat, true),
        SETTING(alwaysDeadlyToGoo, true),
        SETTING(hasLifeLength, true),
        SETTING(lifeLength, 3.0),
        SETTING(livedFor, 1.0),
        SETTING(timeSinceDamage, 0.25),
        SETTING(fracDamageMax, 0.5),
        SETTING(fracDamageMaxRatio, 3.0),
        SETTING(fracDamageMin, 0.1),
        SETTING(fracDamageMinRatio, 2.0),
        SETTING(destroySelfExplosion, true),
        SETTING(swallowTime, 0.2),
        SETTING(swallowLength, 0.75),
        SETTING(swallowParticlesDone, true),
        SETTING(swallowOffset, Vector2d(5, 6)),
        SETTING(swallowStartArea, 40.0),
        SETTING(eatenSound, &eaten),
        SETTING(normalDeathSound, &death),
        SETTING(attackSound, &attack),
        SETTING(damageSound, &damage),
        SETTING(loopSound, &loop),
        SETTING(firstLoopSound, &firstLoop),
        SETTING(loopSoundVoice, 2),
        SETTING(firstLoopSoundVoice, 3),
        SETTING(activeControllerIsFirst, false),
    };
    const EntitySettings defaults;
    EntitySettings changed;
    for (const Setting& s : settings) {
        // Each change is first tried alone on a fresh set. A replacement equal to the default
        // would let a forgotten field pass unnoticed: ignoreIfBiggerArea is 4 here because 8, its
        // default, would prove nothing.
        EntitySettings one;
        s.change(one);
        EXPECT_FALSE(s.same(one, defaults)) << s.name << " is changed away from its default";
        s.change(changed);
    }
    ElementEntity source;
    // Sets everything at once, so no single setter can recalculate another field. The state of a
    // life in progress goes along too: a clone of an entity that is dead, being eaten or marked
    // for removal has the same marks.
    source.setSettings(changed);
    // Both ways of cloning are tried. The general clone needs a cast back to the entity type,
    // which is valid because the source is itself an ElementEntity.
    const std::shared_ptr<ElementEntity> copies[] = {source.cloneEntity(),
                                                     std::static_pointer_cast<ElementEntity>(source.clone())};
    for (const auto& copy : copies)
        for (const Setting& s : settings) EXPECT_TRUE(s.same(copy->getSettings(), changed)) << s.name;
}

#undef SETTING

TEST_F(CopyTest, OwnedPartsAreCopiedDeeply) {
    auto copy = proto.cloneEntity();
    // The size is asserted before the elements are indexed, since reading past a shorter list
    // would be undefined behaviour. The cast to TestLook below holds because the prototype was
    // given looks of that type alone.
    ASSERT_EQ(copy->getVisualReps().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy->getVisualReps()[i].get(), proto.getVisualReps()[i].get());
        EXPECT_EQ(static_cast<TestLook&>(*copy->getVisualReps()[i]).tag,
                  static_cast<TestLook&>(*proto.getVisualReps()[i]).tag);
    }
    ASSERT_EQ(copy->getGravBuoyPoints().size(), 2u);
    EXPECT_NE(copy->getGravBuoyPoints()[1].get(), proto.getGravBuoyPoints()[1].get());
    EXPECT_TRUE(copy->getGravBuoyPoints()[0]->isCentre());
    EXPECT_EQ(copy->getGravBuoyPoints()[1]->getBuoyancy(), 4);
    EXPECT_NE(copy->getEntityReactions(), proto.getEntityReactions());
    EXPECT_EQ(copy->getEntityReactions()->getReactions().size(), 1u);
    // Different pointers alone do not show a copy, as a null would differ from the prototype's
    // too; the final check against null settles that for the path-following values.
    EXPECT_NE(copy->getContVarMoveDirection(), proto.getContVarMoveDirection());
    EXPECT_NE(copy->getContVarPathFollow(), proto.getContVarPathFollow());
    EXPECT_NE(copy->getContVarPathFollow(), nullptr);
}

// Unlike the looks and buoyancy points, the shapes are one object held by prototype and copies
// alike. The constructor added one circle and this test adds another, so the copy sees 2. Changing
// the shapes of a single copy would therefore change them for all that share the list.
TEST_F(CopyTest, TheShapeListIsSharedSoLaterShapesReachEveryCopy) {
    auto copy = proto.cloneEntity();
    EXPECT_EQ(copy->getShapeDefs(), proto.getShapeDefs());
    proto.getShapeDefs()->addShape(std::make_shared<ShapeDefCircle>());
    EXPECT_EQ(copy->getShapeDefs()->getShapes().size(), 2u);
}

TEST_F(CopyTest, ComponentsAreFreshAndOfTheSameKinds) {
    // Gives the prototype's tracker a state other than its initial one; otherwise a copied state
    // and a fresh one would look the same.
    proto.getEntityTracker()->setAttemptedTravelDirection({1, 0});
    auto copy = proto.cloneEntity();
    ASSERT_NE(copy->getEntityTracker(), nullptr);
    EXPECT_NE(copy->getEntityTracker(), proto.getEntityTracker());
    EXPECT_EQ(copy->getEntityTracker()->getAttemptedTravelDirection().x, 0) << "its state is not copied";
    EXPECT_NE(copy->getEntityColourModifier(), nullptr);
    EXPECT_NE(copy->getEntityColourModifier(), proto.getEntityColourModifier());
    EXPECT_NE(copy->getEntityPinnedDown(), nullptr);
    // The prototype was never given these four, so the copy must not have them either: a component
    // is made in the copy just where the source has one.
    EXPECT_EQ(copy->getEntityOnGround(), nullptr);
    EXPECT_EQ(copy->getEntityForceHardTurn(), nullptr);
    EXPECT_EQ(copy->getEntityYumYumSound(), nullptr);
    EXPECT_EQ(copy->getEntityGooSounds(), nullptr);
}

TEST_F(CopyTest, ControllersAreClonedWithTheActiveOneMapped) {
    auto copy = proto.cloneEntity();
    ASSERT_EQ(copy->getNumControllers(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(copy->getController(i), proto.getController(i));
        // Each cloned controller must refer to the copy. One still pointing to the prototype would
        // act on the wrong entity and dangle once that was gone.
        EXPECT_EQ(copy->getController(i)->getEntity(), copy.get());
    }
    // The active controller has to be the copy's own object at the matching index, not the
    // prototype's pointer carried over.
    EXPECT_EQ(copy->getActiveController(), copy->getController(1));
    // The controllers are held as pointers to the base class, so copying through the base type
    // would lose the derived part. The cast would then give null, and the input device 3 would be
    // lost with it.
    auto goo = std::dynamic_pointer_cast<ControllerGreyGoo>(copy->getActiveController());
    ASSERT_NE(goo, nullptr) << "cloned as its own kind";
    EXPECT_EQ(goo->getInputDevice(), 3);
    // Cloning must leave the source as it was: its controller still belongs to the prototype.
    EXPECT_EQ(active->getEntity(), &proto);
}

TEST_F(CopyTest, WhatTheCopyLeavesOut) {
    Level level;
    proto.setLevel(&level);
    auto world = std::make_shared<b2World>(b2Vec2(0, 0));
    // setb2world takes a shared pointer to the entity along with the world, which the plain member
    // proto cannot supply.
    auto self = std::make_shared<ElementEntity>(proto);  // an entity of the world, with a body
    self->setb2world(world, self);
    self->createB2Body();
    ASSERT_NE(self->getB2Body(), nullptr);
    // Set away from its default of false, so that the false found in the copy shows the value was
    // left out.
    self->setConvertOldToNewParticles(true);

    auto copy = self->cloneEntity();
    EXPECT_EQ(copy->getLevel(), nullptr);
    EXPECT_EQ(copy->getB2Body(), nullptr);
    EXPECT_EQ(copy->getB2World(), nullptr);
    EXPECT_FALSE(copy->getConvertOldToNewParticles());
    EXPECT_TRUE(copy->getEater().expired());
    EXPECT_FALSE(copy->getCustomAreaCoverage()) << "the value is copied, the mark is not";
    // The mark decides what setAreaCoverage does. The copy has none, so 0.5 replaces the copied
    // 0.8; the prototype still has its mark, so the same call leaves it at 0.8.
    copy->setAreaCoverage(0.5);
    EXPECT_EQ(copy->getAreaCoverage(), 0.5);
    proto.setAreaCoverage(0.5);
    EXPECT_EQ(proto.getAreaCoverage(), 0.8);
    // Still one body after cloning: the copy has neither shared the source's body nor made another
    // in the world.
    EXPECT_EQ(world->GetBodyCount(), 1);
    // This drops the last owner of the entity. The count below reaches 0 only because neither the
    // world nor the body keeps the entity alive; a strong pointer from either would hold both
    // forever.
    self.reset();
    EXPECT_EQ(world->GetBodyCount(), 0) << "the entity's body goes with it";
}

TEST_F(CopyTest, AnEmitterIsCopiedForTheCopy) {
    auto emitter = std::make_shared<EntityEmitter>();
    emitter->maxEntities = 3;
    // The emitter starts out tied to the prototype, so a plain copy of its fields would leave the
    // copy's emitter tied to it as well. Cloning has to point it at the new entity while keeping
    // settings such as maxEntities.
    emitter->setEntity(&proto);
    proto.setEntityEmitter(emitter);
    auto copy = proto.cloneEntity();
    ASSERT_TRUE(copy->isEntityEmitter());
    EXPECT_NE(copy->getEntityEmitter(), emitter);
    EXPECT_EQ(copy->getEntityEmitter()->maxEntities, 3);
    EXPECT_EQ(copy->getEntityEmitter()->getEntity(), copy.get()) << "it emits copies of its own entity";
}

TEST_F(EntityTest, AddControllerMakesOnlyAFirstControllerActive) {
    ElementEntity e;
    auto plain = std::make_shared<EntityController>();
    auto first = std::make_shared<EntityController>();
    first->setFirst(true);
    auto later = std::make_shared<EntityController>();

    e.addController(plain);
    // Being the sole controller is not enough to become active, but the link back to the entity is
    // set all the same.
    EXPECT_EQ(e.getActiveController(), nullptr);
    EXPECT_EQ(plain->getEntity(), &e);
    e.addController(first);
    EXPECT_EQ(e.getActiveController(), first);
    EXPECT_TRUE(e.getSettings().activeControllerIsFirst);
    e.addController(later);
    EXPECT_EQ(e.getActiveController(), first) << "a controller that is not first leaves it as it was";
    EXPECT_EQ(e.getNumControllers(), 3);
    EXPECT_EQ(e.getController(2), later);
}

TEST_F(EntityTest, CreateReplacesAComponent) {
    ElementEntity e;
    e.createEntityForceHardTurn();
    // Puts the component into a state that a new one does not have, so the second create can be
    // told from a call that keeps the existing object.
    e.getEntityForceHardTurn()->updateTurning(90, 0);
    EXPECT_TRUE(e.getEntityForceHardTurn()->getTurning());
    e.createEntityForceHardTurn();
    EXPECT_FALSE(e.getEntityForceHardTurn()->getTurning()) << "a new one in its initial state";
}

// The fraction depends on the attacker's area divided by the victim's, and moves evenly between
// the two set points. At ratio 2 it is 0.1 + (2 - 1) / (3 - 1) x (0.5 - 0.1) = 0.3. Outside the
// ratios 1 to 3 it stays at the nearer end: 0.5 gives 0.1, and 10 gives 0.5.
TEST_F(EntityTest, DamageFraction) {
    RecordingHost host;
    struct Case {
        const char* what;
        double attackerArea, victimArea;
        bool deadly;
        // The expected share of the victim's area. It is not capped at 1: the deadly case gives
        // 1.5, five times the plain 0.3.
        double fraction;
    };
    // Min 0.1 at ratio 1, max 0.5 at ratio 3.
    const std::vector<Case> cases = {
        {"ratio 2: half-way", 200, 100, false, 0.3},     {"ratio 2 in deadly mode", 200, 100, true, 1.5},
        {"at the lower ratio", 100, 100, false, 0.1},    {"below the lower ratio", 50, 100, false, 0.1},
        {"past the upper ratio", 1000, 100, false, 0.5},
    };
    ElementEntity attacker;
    attacker.setFracDamageMin(0.1, 1);
    attacker.setFracDamageMax(0.5, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag merely holds the case's mode here; both calls below receive it as an argument.
        host.deadly = c.deadly;
        attacker.setActualArea(c.attackerArea);
        EXPECT_NEAR(attacker.getFracDamage(c.victimArea, host.deadly), c.fraction, 1e-12);
        // The amount is the fraction times the victim's area: 0.3 x 100 = 30, or 150 in deadly
        // mode, more than the victim has. The tolerance is wider than above because the area
        // scales the rounding error too.
        EXPECT_NEAR(ElementEntity::getDamageAmount(&attacker, c.victimArea, host.deadly), c.fraction * c.victimArea,
                    1e-9);
    }
    ElementEntity flat;
    // One fraction for all sizes leaves no distance between the two ratios, where plain
    // interpolation would divide by zero. The result must still be 0.2, here at a ratio of 500 /
    // 100 = 5.
    flat.setFracDamage(0.2);
    flat.setActualArea(500);
    host.deadly = false;
    EXPECT_NEAR(flat.getFracDamage(100, host.deadly), 0.2, 1e-12) << "equal ratios: the same fraction at every size";
}

// The match is exact, capitals included. Unknown or empty text gives 0, the same as "none", so a
// misspelt type yields no shadow and no error.
TEST_F(EntityTest, ShadowTypeNames) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"none", 0}, {"shape", 1}, {"self", 2}, {"Shape", 0}, {"", 0}};
    for (const auto& [text, type] : cases) EXPECT_EQ(ElementEntity::shadowTypeStringToInt(text), type) << text;
}

TEST_F(EntityTest, ClearReferencesLetsGoOfOtherEntities) {
    ElementEntity e;
    auto c = std::make_shared<EntityController>();
    c->setFirst(true);
    e.addController(c);
    e.setEntityEmitter(std::make_shared<EntityEmitter>());
    e.clearReferences();
    EXPECT_EQ(e.getNumControllers(), 0);
    EXPECT_EQ(e.getActiveController(), nullptr);
    EXPECT_FALSE(e.isEntityEmitter());
    // A count of 1 means this test's pointer is the last one. It would be higher if the entity had
    // emptied its list but kept the controller as the active one, or the other way round.
    EXPECT_EQ(c.use_count(), 1);
}

TEST_F(EntityTest, TheBodyFollowsTheEntitysValues) {
    auto world = std::make_shared<b2World>(b2Vec2(0, 0));
    auto e = std::make_shared<ElementEntity>();
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setRadius(0.5);
    e->getShapeDefs()->addShape(circle);
    e->setPos({100, 50});
    e->setAngle(90);
    e->setWidth(20);
    // Asking for a body before there is a world is allowed and does nothing, so the call has to be
    // repeated once the world is set.
    e->createB2Body();
    EXPECT_EQ(e->getB2Body(), nullptr) << "no world yet";
    e->setb2world(world, e);
    e->createB2Body();
    b2Body* b = e->getB2Body();
    ASSERT_NE(b, nullptr);
    // The body can be traced back to the shared pointer given to setb2world, which is how code
    // holding just a body finds its entity.
    EXPECT_EQ(ShapeDefs::getBodyOwner(b), e);
    // 100 units become 3 in the physics world, a scale of 0.03. The radius below follows from the
    // same scale: 0.5 x 20 x 0.03 = 0.3.
    EXPECT_FLOAT_EQ(b->GetPosition().x, 3.0f);
    // The entity's angle is in degrees and the body's in radians, with the sign reversed: 90
    // becomes about -1.5708.
    EXPECT_NEAR(b->GetAngle(), -M_PI / 2, 1e-5) << "physics angles turn the other way";
    EXPECT_NEAR(b->GetFixtureList()->GetShape()->m_radius, 0.3, 1e-6) << "0.5 widths of 20 units";
    EXPECT_EQ(b->GetType(), b2_dynamicBody);
    // Deleting must both clear the entity's pointer and take the body out of the world; either
    // alone would leave a dangling pointer or a stray body.
    e->deleteB2Body();
    EXPECT_EQ(e->getB2Body(), nullptr);
    EXPECT_EQ(world->GetBodyCount(), 0);

    // The world is still set from before and a body was made in it earlier, so the emitter is the
    // one thing that can stop this call from making another.
    e->setEntityEmitter(std::make_shared<EntityEmitter>());
    e->createB2Body();
    EXPECT_EQ(e->getB2Body(), nullptr) << "an emitter has no body";
}

}  // namespace
