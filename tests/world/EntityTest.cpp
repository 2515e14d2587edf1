// The entity's data model: its defaults, the copy that makes clones (what is
// copied, shared, made fresh and left out), identity, controllers and
// components, damage fractions and its physics body.
#include "support/TestPlatform.h"
#include "world/ContVarMoveDirection.h"
#include "world/ContVarPathFollow.h"
#include "world/ControllerGreyGoo.h"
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

#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

using ZGUI::Vector2d;

namespace {

class EntityTest : public ::testing::Test {
protected:
    ~EntityTest() override { EntityAICategories::deleteInstance(); }
    TestPlatform platform;
};

TEST_F(EntityTest, Defaults) {
    ElementEntity e;
    EXPECT_EQ(e.getName(), "");
    EXPECT_EQ(e.getAICategory(), -1);
    EXPECT_EQ(e.getDisplayName(), "");
    EXPECT_FALSE(e.getUseOthersInterVars());
    EXPECT_EQ(e.getEatenEntityIndex(), -1);
    EXPECT_FALSE(e.isPlayer());
    EXPECT_FALSE(e.getRandomCatName());
    EXPECT_EQ(e.getSpecial(), 0);
    EXPECT_EQ(e.getTransferLevels(), 1);
    EXPECT_FALSE(e.getRemoveFromEngine());
    EXPECT_FALSE(e.getBeingEaten());
    EXPECT_TRUE(e.getAlive());
    EXPECT_FALSE(e.getStartAnimAtRandom());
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
    EXPECT_EQ(e.getCellPair(), nullptr);
    EXPECT_EQ(e.getAnimationDef(), nullptr);
    EXPECT_TRUE(e.getVisualReps().empty());
    EXPECT_EQ(e.getCurrentVisualRep(), -1);
    EXPECT_FALSE(e.getDontUseMini());
    EXPECT_EQ(e.getShadowType(), 0);
    EXPECT_EQ(e.getShadowPair(), nullptr);
    EXPECT_EQ(e.getShadowWidthEnt(), 1);
    EXPECT_EQ(e.getShadowHeightEnt(), 1);
    EXPECT_EQ(e.getShadowOpacity(), 0.3);
    EXPECT_EQ(e.getMinShadowWidth(), 25);
    EXPECT_EQ(e.getAnimFeetDistFromCenter(), 0.4);

    EXPECT_EQ(e.getWidth(), 50);
    EXPECT_EQ(e.getHeight(), 50);
    EXPECT_EQ(e.getNaturalWidth(), 50);
    EXPECT_EQ(e.getNaturalHeight(), 50);
    EXPECT_EQ(e.getAspectRatio(), 1);
    EXPECT_EQ(e.getNaturalDiameter(), 1);
    EXPECT_EQ(e.getDiameter(), 1);
    EXPECT_EQ(e.getDrawScale(), 1);
    EXPECT_EQ(e.getAreaCoverage(), 0.6);
    EXPECT_FALSE(e.getCustomAreaCoverage());
    EXPECT_EQ(e.getActualArea(), 10);
    EXPECT_EQ(e.getDisplayArea(), 10);
    EXPECT_EQ(e.getInitialArea(), -1);
    EXPECT_EQ(e.getThrobArea(), 10);
    EXPECT_EQ(e.getThrobTime(), 1000);

    EXPECT_EQ(e.getB2Body(), nullptr);
    EXPECT_FALSE(e.getStaticBody());
    EXPECT_EQ(e.getLinearDamping(), 4);
    EXPECT_EQ(e.getAngularDamping(), 4);
    EXPECT_EQ(e.getInitialVelX(), 0);
    EXPECT_EQ(e.getInitialVelY(), 0);
    EXPECT_EQ(e.getInitialAngularVel(), 0);
    EXPECT_FALSE(e.getDirectedTravel());
    EXPECT_FALSE(e.getMoveToTurn());
    EXPECT_EQ(e.getTurnRadius(), 1.5);
    EXPECT_EQ(e.getMaxAngularVel(), 360);
    EXPECT_EQ(e.getAngularAccel(), 1000);
    EXPECT_TRUE(e.getSmoothTurn());
    EXPECT_FALSE(e.getAllowTurn());
    EXPECT_FALSE(e.getAllowSpin());
    EXPECT_FALSE(e.getWobble());
    EXPECT_TRUE(e.getGoThroughEdge());
    EXPECT_FALSE(e.getApplyForceOnlyInWater());
    EXPECT_TRUE(e.getGravBuoyPoints().empty());
    EXPECT_EQ(e.getIgnoreIfBiggerArea(), 8);
    EXPECT_EQ(e.getOutOfBoundsFor(), 0);

    EXPECT_FALSE(e.getGrowEat());
    EXPECT_FALSE(e.getAlwaysDeadlyToGoo());
    EXPECT_FALSE(e.getHasLifeLength());
    EXPECT_EQ(e.getLifeLength(), 0);
    EXPECT_EQ(e.getLivedFor(), 0);
    EXPECT_EQ(e.getTimeSinceDamage(), 1000);
    EXPECT_EQ(e.getFracDamage(10), 0);
    EXPECT_FALSE(e.getDestroySelfExplosion());
    EXPECT_FALSE(e.getConvertOldToNewParticles());
    EXPECT_TRUE(e.getEater().expired());
    EXPECT_EQ(e.getSwallowLength(), 0.5);
    EXPECT_TRUE(e.getEatenEntities().empty());

    EXPECT_EQ(e.getEatenSound(), nullptr);
    EXPECT_EQ(e.getNormalDeathSound(), nullptr);
    EXPECT_EQ(e.getAttackSound(), nullptr);
    EXPECT_EQ(e.getDamageSound(), nullptr);
    EXPECT_EQ(e.getLoopSound(), nullptr);
    EXPECT_EQ(e.getFirstLoopSound(), nullptr);
    EXPECT_EQ(e.getLoopSoundVoice(), -1);
    EXPECT_EQ(e.getFirstLoopSoundVoice(), -1);

    EXPECT_EQ(e.getNumControllers(), 0);
    EXPECT_EQ(e.getActiveController(), nullptr);
    EXPECT_TRUE(e.getActiveControllerIsFirst());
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
    ASSERT_NE(e.getShapeDefs(), nullptr);
    EXPECT_TRUE(e.getShapeDefs()->getShapes().empty());

    EXPECT_EQ(e.getElementType(), elementEntity);
    EXPECT_EQ(e.getUpdateType(), updateAlways);
    e.setStaticBody(true);
    EXPECT_EQ(e.getUpdateType(), updateVisible);
}

TEST_F(EntityTest, TheDebugNameJoinsEntityAndTheName) {
    ElementEntity e;
    e.setName("goo", false);
    EXPECT_EQ(e.getDebugName(), "Entity goo");
}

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
        proto.setWidth(20);
        proto.setNaturalDiameter(70);
        proto.calcOtherVars();
        proto.setCustomAreaCoverage(0.8);
        proto.setLifeLength(3);
        proto.setFracDamageMax(0.5, 3);
        proto.setIgnoreIfBiggerArea(4);
        proto.setStaticBody(true);
        proto.setInitialVelX(2);
        proto.addCenterGravBuoy(1, 2);
        proto.addGravBuoyPoint({0.5, 0}, 3, 4);
        proto.addVisualRep(new TestLook(VisualRep::attack, "attack"));
        proto.addVisualRep(new TestLook(VisualRep::movement, "move"));
        proto.calcOtherVars();  // the first movement look becomes current
        proto.addEntityReaction("dog", 2, 3, true);
        proto.getShapeDefs()->addShape(std::make_shared<ShapeDefCircle>());
        proto.setContVarMoveDirection(std::make_shared<ContVarMoveDirection>());
        proto.setContVarPathFollow(std::make_shared<ContVarPathFollow>());
        proto.createEntityTracker();
        proto.createEntityColourModifier();
        proto.createEntityPinnedDown();
        other = std::make_shared<EntityController>();
        active = std::make_shared<ControllerGreyGoo>();
        active->setFirst(true);
        active->setInputDevice(3);
        proto.addController(other);
        proto.addController(active);
    }
    ElementEntity proto;
    std::shared_ptr<EntityController> other;
    std::shared_ptr<ControllerGreyGoo> active;
};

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
    EXPECT_TRUE(copy->getHasLifeLength());
    EXPECT_EQ(copy->getLifeLength(), 3);
    EXPECT_EQ(copy->getIgnoreIfBiggerArea(), 4);
    EXPECT_TRUE(copy->getStaticBody());
    EXPECT_EQ(copy->getInitialVelX(), 2);
    EXPECT_EQ(copy->getCurrentVisualRep(), 1);
}

TEST_F(CopyTest, OwnedPartsAreCopiedDeeply) {
    auto copy = proto.cloneEntity();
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
    EXPECT_NE(copy->getContVarMoveDirection(), proto.getContVarMoveDirection());
    EXPECT_NE(copy->getContVarPathFollow(), proto.getContVarPathFollow());
    EXPECT_NE(copy->getContVarPathFollow(), nullptr);
}

TEST_F(CopyTest, TheShapeListIsSharedSoLaterShapesReachEveryCopy) {
    auto copy = proto.cloneEntity();
    EXPECT_EQ(copy->getShapeDefs(), proto.getShapeDefs());
    proto.getShapeDefs()->addShape(std::make_shared<ShapeDefCircle>());
    EXPECT_EQ(copy->getShapeDefs()->getShapes().size(), 2u);
}

TEST_F(CopyTest, ComponentsAreFreshAndOfTheSameKinds) {
    proto.getEntityTracker()->setAttemptedTravelDirection({1, 0});
    auto copy = proto.cloneEntity();
    ASSERT_NE(copy->getEntityTracker(), nullptr);
    EXPECT_NE(copy->getEntityTracker(), proto.getEntityTracker());
    EXPECT_EQ(copy->getEntityTracker()->getAttemptedTravelDirection().x, 0) << "its state is not copied";
    EXPECT_NE(copy->getEntityColourModifier(), nullptr);
    EXPECT_NE(copy->getEntityColourModifier(), proto.getEntityColourModifier());
    EXPECT_NE(copy->getEntityPinnedDown(), nullptr);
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
        EXPECT_EQ(copy->getController(i)->getEntity(), copy.get());
    }
    EXPECT_EQ(copy->getActiveController(), copy->getController(1));
    auto goo = std::dynamic_pointer_cast<ControllerGreyGoo>(copy->getActiveController());
    ASSERT_NE(goo, nullptr) << "cloned as its own kind";
    EXPECT_EQ(goo->getInputDevice(), 3);
    EXPECT_EQ(active->getEntity(), &proto);
}

TEST_F(CopyTest, WhatTheCopyLeavesOut) {
    Level level;
    proto.setLevel(&level);
    auto world = std::make_shared<b2World>(b2Vec2(0, 0));
    auto self = std::make_shared<ElementEntity>(proto);  // an entity of the world, with a body
    self->setb2world(world, self);
    self->createB2Body();
    ASSERT_NE(self->getB2Body(), nullptr);
    self->setConvertOldToNewParticles(true);

    auto copy = self->cloneEntity();
    EXPECT_EQ(copy->getLevel(), nullptr);
    EXPECT_EQ(copy->getB2Body(), nullptr);
    EXPECT_EQ(copy->getB2World(), nullptr);
    EXPECT_FALSE(copy->getConvertOldToNewParticles());
    EXPECT_TRUE(copy->getEater().expired());
    EXPECT_FALSE(copy->getCustomAreaCoverage()) << "the value is copied, the mark is not";
    copy->setAreaCoverage(0.5);
    EXPECT_EQ(copy->getAreaCoverage(), 0.5);
    proto.setAreaCoverage(0.5);
    EXPECT_EQ(proto.getAreaCoverage(), 0.8);
    EXPECT_EQ(world->GetBodyCount(), 1);
    self.reset();
    EXPECT_EQ(world->GetBodyCount(), 0) << "the entity's body goes with it";
}

TEST_F(CopyTest, AnEmitterIsCopiedForTheCopy) {
    auto emitter = std::make_shared<EntityEmitter>();
    emitter->maxEntities = 3;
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
    EXPECT_EQ(e.getActiveController(), nullptr);
    EXPECT_EQ(plain->getEntity(), &e);
    e.addController(first);
    EXPECT_EQ(e.getActiveController(), first);
    EXPECT_TRUE(e.getActiveControllerIsFirst());
    e.addController(later);
    EXPECT_EQ(e.getActiveController(), first) << "a controller that is not first leaves it as it was";
    EXPECT_EQ(e.getNumControllers(), 3);
    EXPECT_EQ(e.getController(2), later);
}

TEST_F(EntityTest, CreateReplacesAComponent) {
    ElementEntity e;
    e.createEntityForceHardTurn();
    e.getEntityForceHardTurn()->updateTurning(90, 0);
    EXPECT_TRUE(e.getEntityForceHardTurn()->getTurning());
    e.createEntityForceHardTurn();
    EXPECT_FALSE(e.getEntityForceHardTurn()->getTurning()) << "a new one in its initial state";
}

TEST_F(EntityTest, DamageFraction) {
    RecordingHost host;
    struct Case {
        const char* what;
        double attackerArea, victimArea;
        bool deadly;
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
        host.deadly = c.deadly;
        attacker.setActualArea(c.attackerArea);
        EXPECT_NEAR(attacker.getFracDamage(c.victimArea), c.fraction, 1e-12);
        EXPECT_NEAR(ElementEntity::getDamageAmount(&attacker, c.victimArea), c.fraction * c.victimArea, 1e-9);
    }
    ElementEntity flat;
    flat.setFracDamage(0.2);
    flat.setActualArea(500);
    host.deadly = false;
    EXPECT_NEAR(flat.getFracDamage(100), 0.2, 1e-12) << "equal ratios: the same fraction at every size";
}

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
    e->createB2Body();
    EXPECT_EQ(e->getB2Body(), nullptr) << "no world yet";
    e->setb2world(world, e);
    e->createB2Body();
    b2Body* b = e->getB2Body();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ShapeDefs::getBodyOwner(b), e);
    EXPECT_FLOAT_EQ(b->GetPosition().x, 3.0f);
    EXPECT_NEAR(b->GetAngle(), -M_PI / 2, 1e-5) << "physics angles turn the other way";
    EXPECT_NEAR(b->GetFixtureList()->GetShape()->m_radius, 0.3, 1e-6) << "0.5 widths of 20 units";
    EXPECT_EQ(b->GetType(), b2_dynamicBody);
    e->deleteB2Body();
    EXPECT_EQ(e->getB2Body(), nullptr);
    EXPECT_EQ(world->GetBodyCount(), 0);

    e->setEntityEmitter(std::make_shared<EntityEmitter>());
    e->createB2Body();
    EXPECT_EQ(e->getB2Body(), nullptr) << "an emitter has no body";
}

}  // namespace
