/*
 * Builds, copies and tears down an entity and holds the setters for its place, look, sounds,
 * damage, reactions and optional components. An entity may owe steps while it rests, so code that
 * reads or changes what those steps touch calls settleRest first, and changes that could end the
 * rest also clear rest.checked. Moves go through refile, which keeps the quad and the grid in step
 * with the position. A copy gets its own look, reactions and controllers, but shares the source's
 * shape definitions and starts several components afresh.
 */
#include "world/ElementEntity.h"

#include "world/ContVarMoveDirection.h"
#include "world/ContVarPathFollow.h"
#include "world/EntityAICategories.h"
#include "world/EntityColourModifier.h"
#include "world/EntityController.h"
#include "world/EntityEmitter.h"
#include "world/EntityForceHardTurn.h"
#include "world/EntityGooSounds.h"
#include "world/EntityGrid.h"
#include "world/EntityOnGround.h"
#include "world/EntityPinnedDown.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"
#include "world/EntityTracker.h"
#include "world/EntityYumYumSound.h"
#include "world/GravBuoyPoint.h"
#include "world/ShapeDefs.h"
#include "world/VisualRep.h"
#include "world/VisualRepGoo.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/CellOrAnimation.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds during which an emitted entity counts as recently emitted.
constexpr double kRecentlyEmittedTime = 3.0;

// Copies by the static type T, which would slice a derived object. Visual reps and controllers are
// therefore copied through their own clone() instead.
template <class T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T>& p) {
    return p ? std::make_unique<T>(*p) : nullptr;
}

// The result is a separate object with its own reference count, not another owner of the source's
// object. Null stays null.
template <class T>
std::shared_ptr<T> copyOf(const std::shared_ptr<T>& p) {
    return p ? std::make_shared<T>(*p) : nullptr;
}

// A new component of the kind the source has, or none.
template <class T>
std::unique_ptr<T> freshLike(const std::unique_ptr<T>& p) {
    return p ? std::make_unique<T>() : nullptr;
}

}  // namespace

ElementEntity::ElementEntity() { init(); }

// Every other field starts at its default where it is declared.
void ElementEntity::init() {
    // The copy constructor runs this too, then replaces both objects: the reactions with a copy of
    // the source's, the shapes with the source's own pointer.
    shapeDefs = std::make_shared<ShapeDefs>();
    entityReactions = std::make_unique<EntityReactions>();
}

ElementEntity::ElementEntity(const ElementEntity& o) : Element(o), LoopSoundHolder(o), EntitySettings(o) {
    init();

    // The steps the source owes come before its look, sprite and
    // controllers are copied.
    o.settleRest();
    sprite = copyOf(o.sprite);
    // The pending pose is applied to the source before its visual reps are cloned.
    o.applyPendingPose();
    for (const auto& rep : o.visualReps) visualReps.push_back(rep->clone());
    for (const auto& point : o.gravBuoyPoints) gravBuoyPoints.push_back(std::make_unique<GravBuoyPoint>(*point));
    entityReactions = std::make_unique<EntityReactions>(*o.entityReactions);
    contVarMoveDirection = copyOf(o.contVarMoveDirection);
    contVarPathFollow = copyOf(o.contVarPathFollow);
    entityEmitter = copyOf(o.entityEmitter);
    // The copied emitter emits copies of its own entity.
    if (entityEmitter) entityEmitter->setEntity(this);

    // From here on only the presence of a component carries over. The new one is default-built, so
    // no running state of the source's component reaches the copy.
    entityTracker = freshLike(o.entityTracker);
    entityOnGround = freshLike(o.entityOnGround);
    entityForceHardTurn = freshLike(o.entityForceHardTurn);
    entityYumYumSound = freshLike(o.entityYumYumSound);
    entityGooSounds = freshLike(o.entityGooSounds);
    entityColourModifier = freshLike(o.entityColourModifier);
    entityPinnedDown = freshLike(o.entityPinnedDown);

    // The active controller is found by identity: when the source's active one is met, its clone
    // becomes active here. Keeping the source's pointer would leave the copy driven by a
    // controller bound to another entity.
    for (const auto& c : o.controllers) {
        std::shared_ptr<EntityController> copy = c->clone();
        copy->setEntity(this);
        controllers.push_back(copy);
        if (c == o.activeController) activeController = copy;
    }

    // Shared, not copied: a change made to the ShapeDefs object through one entity is seen by the
    // other.
    shapeDefs = o.shapeDefs;
}

ElementEntity::~ElementEntity() {
    // Leaving the grid comes first, while the entity is still whole, so the grid keeps no pointer
    // to it.
    if (grid) grid->remove(this);
    sprite.reset();
    entityReactions.reset();
    entityTracker.reset();
    entityOnGround.reset();
    entityForceHardTurn.reset();
    entityYumYumSound.reset();
    entityGooSounds.reset();
    entityColourModifier.reset();
    entityPinnedDown.reset();
    gravBuoyPoints.clear();
    pendingPose.look = -1;
    visualReps.clear();
    deleteB2Body();
    eatenEntities.clear();
    // A looping voice keeps a plain pointer to its holder: the voices this
    // entity still holds are silenced, so no voice tells a dead entity later.
    SoundEffectSystem::releaseEntity(this);
}

std::shared_ptr<Element> ElementEntity::clone() const { return cloneEntity(); }

// Runs the copy constructor above, so what a clone shares and what it owns is decided there.
std::shared_ptr<ElementEntity> ElementEntity::cloneEntity() const { return std::make_shared<ElementEntity>(*this); }

// Gives null when self is unset or has expired. The static cast checks nothing and relies on self
// pointing to this very entity.
std::shared_ptr<ElementEntity> ElementEntity::getSelfPointer() const {
    return std::static_pointer_cast<ElementEntity>(self.lock());
}

// ------------------------------------------------------------------ identity

str ElementEntity::getDebugName() const { return "Entity " + name; }

void ElementEntity::setName(const str& n, bool registerCategory) {
    name = n;
    if (!registerCategory) return;
    // Without registerCategory the entity keeps its earlier aiCategory under the new name. With
    // it, the grid is told as well, although the position has not changed.
    aiCategory = EntityAICategories::instance()->addCategory(n);
    if (grid) grid->moved(this);
}

void ElementEntity::setDisplayNameFromTable(const str& key) {
    displayName = ZGUI::StringTable::instance()->getString(key);
}

void ElementEntity::setAICategoriesFromStrings() {
    entityReactions->setAICategoriesFromStrings();
    for (const auto& c : controllers) c->setAICategoriesFromStrings();
}

bool ElementEntity::recentlyEmitted() const { return wasEmitted && livedFor < kRecentlyEmittedTime; }

// The gap between the two circles, negative when they overlap: centres 100 apart with radii 30 and
// 50 give 20, centres 60 apart give -20.
double ElementEntity::distanceToEntityCountRadius(const ElementEntity* other) const {
    return (pos - other->pos).getR() - getRadius() - other->getRadius();
}

void ElementEntity::setNeededImages() {
    settleRest();
    if (sprite) sprite->setNeededImages();
    for (const auto& rep : visualReps) rep->setNeededImages();
    for (const auto& c : controllers) c->setNeededImages();
}

// The sprite is asked first, then the visual reps in order, and the first name that is not empty
// wins. An empty result means none of them named an image.
str ElementEntity::getOneNeededImage() const {
    if (sprite) {
        str image = sprite->getOneNeededImage();
        if (!image.empty()) return image;
    }
    for (const auto& rep : visualReps) {
        str image = rep->getOneNeededImage();
        if (!image.empty()) return image;
    }
    return "";
}

// Any other string, the empty one included, gives 0.
int ElementEntity::shadowTypeStringToInt(const str& n) {
    if (n == "shape") return 1;
    if (n == "self") return 2;
    return 0;
}

// ----------------------------------------------------------------- placement

void ElementEntity::setPos(ZGUI::Vector2d p) {
    // Settled before the comparison, so that p is measured against the position after any owed
    // steps and not a stale one.
    settleRest();
    if (!(p != pos)) return;
    pos = p;
    refile();
}

// Assigns only the EntitySettings part; sprite, controllers and components stay. Owed steps are
// settled under the old settings, and the rest must then be checked anew under the new ones.
void ElementEntity::setSettings(const EntitySettings& settings) {
    settleRest();
    rest.checked = false;
    static_cast<EntitySettings&>(*this) = settings;
    refile();
}

void ElementEntity::refile() {
    // An entity being eaten is not put in a quad, but the grid still hears of the move.
    if (!beingEaten) putInRightQuad();
    if (grid) grid->moved(this);
}

// Works on the present width, so calls compound: a width of 100 scaled twice by 1.5 ends at 225.
void ElementEntity::scaleFromCurrent(double factor) { setWidth(width * factor); }

void ElementEntity::rotateFromCurrent(double degrees) { setAngle(angle + degrees); }

double ElementEntity::getExtentBigDim() const {
    return std::max(getExtentX2() - getExtentX1(), getExtentY2() - getExtentY1());
}

double ElementEntity::getBiggerDim() const { return std::max(getWidth(), getHeight()); }

int ElementEntity::getUpdateType() const { return staticBody ? updateVisible : updateAlways; }

void ElementEntity::clearReferences() {
    if (grid) grid->remove(this);
    entityEmitter.reset();
    eatenEntities.clear();
    // Called before the list changes, as in addController: clearing or growing a vector
    // invalidates the iterators of a walk under way over it.
    keepControllersForWalk();
    controllers.clear();
    activeController.reset();
}

// --------------------------------------------------------------- controllers

void ElementEntity::setLevel(Level* l) {
    // Owed steps are settled before the level changes, so they run against the level they were
    // owed in.
    settleRest();
    rest.checked = false;
    level = l;
    for (const auto& c : controllers) c->setLevel(l);
}

// The controller is bound to this entity before it joins the list. One that reports isFirst takes
// over as active at once, so of several such controllers the last added wins.
void ElementEntity::addController(std::shared_ptr<EntityController> c) {
    settleRest();
    rest.checked = false;
    c->setEntity(this);
    keepControllersForWalk();
    controllers.push_back(c);
    if (c->isFirst()) {
        activeController = c;
        activeControllerIsFirst = true;
    }
}

std::shared_ptr<EntityController> ElementEntity::getController(int i) const {
    settleRest();
    // at() throws on an index out of range. A negative one becomes a huge size_t and throws as
    // well.
    return controllers.at(size_t(i));
}

bool ElementEntity::isAttackingEntity(ElementEntity* e) {
    return activeController ? activeController->isAttackingEntity(e) : false;
}

// ---------------------------------------------------------------------- look

void ElementEntity::createSpriteFromVars() {
    // A cell takes precedence over an animation. With neither, the entity is left with no sprite
    // at all, unlike setImageName and setAnimationName, which make a bare sprite for a name that
    // is not found.
    settleRest();
    sprite.reset();
    if (cellPair) {
        sprite = std::make_unique<ZGUI::Sprite>();
        sprite->setImageMap(cellPair->getImageMap());
        sprite->setCell(cellPair->getCell());
    } else if (animationDef) {
        sprite = std::make_unique<ZGUI::Sprite>();
        sprite->playAnimation(animationDef, 1.0, nullptr);
    }
}

// Type 1 is a cell and type 2 an animation; any other type leaves the present look as it is.
void ElementEntity::setCellOrAnimation(const CellOrAnimation& c) {
    if (c.getType() == 1) setImageName(c.getCellPairName());
    if (c.getType() == 2) setAnimationName(c.getAnimationDefName());
}

CellOrAnimation ElementEntity::getCellOrAnimation() const {
    return sprite ? sprite->getCellOrAnimation() : CellOrAnimation();
}

void ElementEntity::setImageName(const str& cellName) {
    settleRest();
    cellPair = ZGUI::ImageMaps::instance()->getPair(cellName);
    // cellPair and animationDef exclude each other: setting one clears the other, so
    // createSpriteFromVars rebuilds the look chosen last.
    animationDef = nullptr;
    sprite = std::make_unique<ZGUI::Sprite>();
    if (cellPair) {
        sprite->setImageMap(cellPair->getImageMap());
        sprite->setCell(cellPair->getCell());
    }
}

void ElementEntity::setAnimationName(const str& animationName) {
    settleRest();
    animationDef = ZGUI::AnimationDefs::instance()->get(animationName);
    cellPair = nullptr;
    sprite = std::make_unique<ZGUI::Sprite>();
    if (animationDef) sprite->playAnimation(animationDef, 1.0, nullptr);
}

// Takes ownership of rep; the caller must not delete it.
void ElementEntity::addVisualRep(VisualRep* rep) {
    settleRest();
    visualReps.emplace_back(rep);
}

// Opposite clips that together exceed the sprite's largest source size are both dropped. With a
// width of 100, left 60 and right 50 make 110 and both become 0, while 60 and 40 are kept. The two
// axes are judged apart, and without a sprite the values are stored unchecked.
void ElementEntity::setClip(int left, int top, int right, int bottom) {
    settleRest();
    clipLeft = left;
    clipTop = top;
    clipRight = right;
    clipBottom = bottom;
    if (!sprite) return;
    // In 64 bits: the sum of two ints may not fit one.
    if (int64_t(clipLeft) + clipRight > sprite->getLargestSourceWidth()) clipLeft = clipRight = 0;
    if (int64_t(clipTop) + clipBottom > sprite->getLargestSourceHeight()) clipTop = clipBottom = 0;
}

// Returns the first goo rep, or null if there is none. The entity keeps ownership, so the pointer
// lasts no longer than the rep does.
VisualRepGoo* ElementEntity::getVisualRepGoo() const {
    settleRest();
    for (const auto& rep : visualReps)
        if (rep->isGooRep()) return dynamic_cast<VisualRepGoo*>(rep.get());
    return nullptr;
}

bool ElementEntity::getCurrentVisualRepIsAction() const {
    // A negative index means no current rep and must be tested first, since converted to size_t it
    // would index far past the end.
    return currentVisualRep >= 0 && visualReps[size_t(currentVisualRep)]->getType() != VisualRep::movement;
}

// -------------------------------------------------------------------- sounds

namespace {

// An empty name means no sound and gives null without a lookup, so a setter called with one
// switches that sound off.
SoundEffect* effect(const str& name) {
    return name.empty() ? nullptr : SoundEffectSystem::instance()->getSoundEffect(name);
}

SoundEffectLoop* loopEffect(const str& name) {
    return name.empty() ? nullptr : SoundEffectSystem::instance()->getSoundEffectLoop(name);
}

}  // namespace

void ElementEntity::setEatenSound(const str& n) { eatenSound = effect(n); }
void ElementEntity::setNormalDeathSound(const str& n) { normalDeathSound = effect(n); }
void ElementEntity::setAttackSound(const str& n) { attackSound = effect(n); }
void ElementEntity::setDamageSound(const str& n) { damageSound = effect(n); }
void ElementEntity::setLoopSound(const str& n) { loopSound = loopEffect(n); }
void ElementEntity::setFirstLoopSound(const str& n) { firstLoopSound = loopEffect(n); }

void ElementEntity::setLoopSoundVoices(int loopVoice, int firstLoopVoice) {
    loopSoundVoice = loopVoice;
    firstLoopSoundVoice = firstLoopVoice;
}

// Grows with the square root of the area, from 0.3 at a root of 20 or less to 1.0 at 70 or more.
// An area of 2025 has root 45, so f is 0.5 and the result 0.65.
double ElementEntity::getSoundSizeMultiplier() const {
    double f = (std::sqrt(actualArea) - 20.0) / 50.0;
    ZGUI::clampDouble(f, 0.0, 1.0);
    return 0.3 + 0.7 * f;
}

// Unlike the multiplier above, this one falls to silence: 0 up to a root of 70, 1 from 150 on. An
// area of 12100 has root 110 and gives 0.5.
double ElementEntity::getSoundSizeMultiplierLoopSound() const {
    double f = (std::sqrt(actualArea) - 70.0) / 80.0;
    ZGUI::clampDouble(f, 0.0, 1.0);
    return f;
}

void ElementEntity::getVolumePan(float& volume, float& pan, WorldHost* host) {
    // The player's sounds skip the size scaling and only fade with distance.
    getVolumePanHelper(player ? 1.0f : float(getSoundSizeMultiplier()), volume, pan, host);
}

void ElementEntity::getVolumePanLoopSound(float& volume, float& pan, WorldHost* host) {
    getVolumePanHelper(player ? 1.0f : float(getSoundSizeMultiplierLoopSound()), volume, pan, host);
}

void ElementEntity::getVolumePanHelper(float multiplier, float& volume, float& pan, WorldHost* host) {
    // Without a host the entity is its own listening point: distance and dx are 0, which gives the
    // full multiplier and a centred pan.
    const ZGUI::Vector2d goo = host ? host->getClosestGooPos(pos) : pos;
    // The distance (Vector2d::getR) and the clamps (ZGUI::clampDouble)
    // written out, the same operations in the same order: a looping sound
    // asks at every update.
    const double dx = pos.x - goo.x, dy = pos.y - goo.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Full volume within 200 units, then falling as the inverse of the distance: 0.5 at 400, 0.25
    // at 800. The test keeps a distance of 0 out of the division.
    double v = distance > 0.0 ? 200.0 / distance : 1.0;
    if (0.0 > v) v = 0.0;
    if (1.0 < v) v = 1.0;
    // Pan follows the horizontal offset alone: 250 to the right of the goo gives 0.5, and from 500
    // on either side it stays at the limit.
    double p = dx / 500.0;
    if (-1.0 > p) p = -1.0;
    if (1.0 < p) p = 1.0;
    volume = float(v) * multiplier;
    pan = float(p);
}

// The two tests are independent because both fields may name the same loop, in which case both
// voices are forgotten. A voice of -1 means none.
void ElementEntity::loopSoundStopped(SoundEffectLoop* loop) {
    if (loop == firstLoopSound) firstLoopSoundVoice = -1;
    if (loop == loopSound) loopSoundVoice = -1;
}

// ---------------------------------------------------------- behaviour values

void ElementEntity::setLifeLength(double seconds) {
    lifeLength = seconds;
    hasLifeLength = true;
}

// Makes the fraction the same for every size ratio. In getFracDamage a ratio above 1 then divides
// by a zero span, giving infinity, which is clamped to 1 and multiplied by a zero difference; a
// ratio of exactly 1 skips the division, so 0/0 never arises.
void ElementEntity::setFracDamage(double f) {
    fracDamageMax = fracDamageMin = f;
    fracDamageMaxRatio = fracDamageMinRatio = 1.0;
}

void ElementEntity::setFracDamageMax(double fraction, double ratio) {
    fracDamageMax = fraction;
    fracDamageMaxRatio = ratio;
}

void ElementEntity::setFracDamageMin(double fraction, double ratio) {
    fracDamageMin = fraction;
    fracDamageMinRatio = ratio;
}

// Blends from the minimum to the maximum fraction as the attacker's area grows relative to the
// victim's. With 0.1 at ratio 1 and 0.5 at ratio 3, areas 200 against 100 give ratio 2, t 0.5 and
// a fraction of 0.3. A deadly attack makes that 1.5: the factor comes after the clamp, so the
// result may exceed the whole area. victimArea is a divisor and must not be zero.
double ElementEntity::getFracDamage(double victimArea, bool deadly) const {
    const double ratio = actualArea / victimArea;
    double t = 0.0;
    if (ratio > fracDamageMinRatio) {
        t = (ratio - fracDamageMinRatio) / (fracDamageMaxRatio - fracDamageMinRatio);
        ZGUI::clampDouble(t, 0.0, 1.0);
    }
    double fraction = fracDamageMin + (fracDamageMax - fracDamageMin) * t;
    if (deadly) fraction *= 5.0;
    return fraction;
}

// area is the victim's, used both for the size ratio and as the amount the fraction is taken of:
// 100 at a fraction of 0.3 gives 30.
double ElementEntity::getDamageAmount(const ElementEntity* attacker, double area, bool deadly) {
    return area * attacker->getFracDamage(area, deadly);
}

void ElementEntity::addCenterGravBuoy(double gravity, double buoyancy) {
    gravBuoyPoints.push_back(std::make_unique<GravBuoyPoint>(gravity, buoyancy));
}

void ElementEntity::addGravBuoyPoint(ZGUI::Vector2d offset, double gravity, double buoyancy) {
    gravBuoyPoints.push_back(std::make_unique<GravBuoyPoint>(offset, gravity, buoyancy));
}

// ---------------------------------------------------------------- meals

void ElementEntity::damageEntity(ElementEntity* victim, WorldHost* host) {
    // The victim works out its own loss, with this entity as the attacker; a null victim is
    // ignored.
    if (victim) victim->takeDamage(this, host);
}

// ----------------------------------------------------------------- reactions

int ElementEntity::getReactionEffect(const ElementEntity* other, bool deadly) const {
    return entityReactions->getReactionEffect(this, other, deadly);
}

void ElementEntity::addEntityReaction(const str& category, Condition::Code condition, EntityReactions::Code effectCode,
                                      bool deadlyEats) {
    // The rule is handed to entityReactions as a raw pointer and is not deleted here. It carries
    // the category as a name, not as a category number.
    auto* rule = new EntityReaction;
    rule->categoryName = category;
    rule->condition = condition;
    rule->reaction = effectCode;
    rule->deadlyEats = deadlyEats;
    entityReactions->addEntityReaction(rule);
}

void ElementEntity::addEntityReactionAllEntities(Condition::Code condition, EntityReactions::Code effectCode) {
    auto* rule = new EntityReaction;
    // allEntities stands in for a category name, which is left unset, as deadlyEats is left at its
    // default.
    rule->allEntities = true;
    rule->condition = condition;
    rule->reaction = effectCode;
    entityReactions->addEntityReaction(rule);
}

// ---------------------------------------------------------------- components

// A component that moves the entity ends a rest (restHoldsKept).
void ElementEntity::createEntityTracker() {
    rest.checked = false;
    // Creating a component again replaces the earlier one and discards its state; the other create
    // methods here do the same.
    entityTracker = std::make_unique<EntityTracker>();
}
void ElementEntity::createEntityOnGround() {
    rest.checked = false;
    entityOnGround = std::make_unique<EntityOnGround>();
}
void ElementEntity::createEntityForceHardTurn() { entityForceHardTurn = std::make_unique<EntityForceHardTurn>(); }
void ElementEntity::createEntityYumYumSound() {
    rest.checked = false;
    entityYumYumSound = std::make_unique<EntityYumYumSound>();
}
void ElementEntity::createEntityGooSounds() { entityGooSounds = std::make_unique<EntityGooSounds>(); }
void ElementEntity::createEntityColourModifier() {
    rest.checked = false;
    entityColourModifier = std::make_unique<EntityColourModifier>();
}
void ElementEntity::createEntityPinnedDown() {
    rest.checked = false;
    entityPinnedDown = std::make_unique<EntityPinnedDown>();
}
