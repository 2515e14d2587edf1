#pragma once
// The one class behind the player's goo and every creature and object of a
// level. What tells one kind from another is data: the entity definitions
// build each prototype with the default constructor and the setters, and a
// level, an emitter or a shot places clones made by cloneEntity.
//
// Units: world units (y down), degrees counter-clockwise on the screen,
// seconds; areas in square world units; the body works in physics units
// through the manager's conversions.
//
// Ownership: the entity owns its sprite, looks, reaction rules, components
// and gravity and buoyancy points; it shares its collision-shape list with
// every copy of its prototype; it holds its controllers, per-instance
// settings and emitter by std::shared_ptr; its body belongs to the level's
// physics world, which the entity keeps alive. The level, the quadtree node
// and the sound effects are not owned.
#include "platform/str.h"
#include "world/Element.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Vector2d.h"
#include "zgui/media/LoopSoundHolder.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class b2Body;
class CellOrAnimation;
class ContVarMoveDirection;
class ContVarPathFollow;
class EntityColourModifier;
class EntityController;
class EntityEmitter;
class EntityForceHardTurn;
class EntityGooSounds;
class EntityOnGround;
class EntityPinnedDown;
class EntityReactions;
class EntityTracker;
class EntityYumYumSound;
class GravBuoyPoint;
class Level;
class ShapeDefs;
class SoundEffect;
class SoundEffectLoop;
class VisualRep;
class VisualRepGoo;

namespace ZGUI {
class AnimationDef;
class ImageMapCellPair;
class Sprite;
}  // namespace ZGUI

class ElementEntity : public Element, public LoopSoundHolder {
public:
    // Every default of the data model, an empty shape list and an empty
    // rule list; no sprite, looks, controllers, components or body.
    ElementEntity();
    // The copy that makes clones: values copied; sprite, looks, rules,
    // gravity and buoyancy points, per-instance settings and emitter copied
    // deeply; fresh components of the kinds the source has; controllers
    // cloned (the clone of the active one active); the shape list shared.
    // The custom-coverage mark, eater, level, quadtree, physics world, body
    // and the entities being eaten are not copied.
    ElementEntity(const ElementEntity& other);
    ElementEntity& operator=(const ElementEntity&) = delete;
    // Deletes what it owns and its body, and silences the looping voices
    // it still holds.
    ~ElementEntity() override;

    // --- Element -----------------------------------------------------------
    str getDebugName() const override;  // "Entity " and the name
    // The sprite's pictures, each look's, then each controller's.
    void setNeededImages() override;
    ZGUI::Vector2d getPos() const override { return pos; }
    // A new position re-places the entity in its quadtree unless it is being eaten.
    void setPos(ZGUI::Vector2d p) override;
    double getAngle() const override { return angle; }
    void setAngle(double a) override { angle = a; }
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    void scaleFromCurrent(double factor) override;
    void rotateFromCurrent(double degrees) override;
    // Height, draw scale and diameter from the width; a body is rebuilt for
    // the new size keeping its motion; with no current look the first
    // movement look becomes current.
    void calcOtherVars() override;
    // A square of the diameter round the position, whatever the angle.
    double getExtentX1() const override { return pos.x - getRadius(); }
    double getExtentX2() const override { return pos.x + getRadius(); }
    double getExtentY1() const override { return pos.y - getRadius(); }
    double getExtentY2() const override { return pos.y + getRadius(); }
    double getExtentCenterX() const override { return pos.x; }
    double getExtentCenterY() const override { return pos.y; }
    double getExtentBigDim() const override;
    double getDiameter() const override { return diameter; }
    double getRadius() const override { return getDiameter() * 0.5; }
    double getBiggerDim() const override;
    int getElementType() const override { return elementEntity; }
    bool getRemoveFromEngine() const override { return removeFromEngine; }
    // Releases the emitter, the entities being eaten and the controllers, so
    // no entity keeps another alive once the engine has dropped it.
    void clearReferences() override;
    void setb2world(std::shared_ptr<b2World> world, std::shared_ptr<Element> self) override;
    // No body with an emitter, without a world or without a shape list.
    void createB2Body() override;
    void setQuadtree(Quadtree* node) override { quadtree = node; }
    Quadtree* getQuadtree() const override { return quadtree; }
    // The XML form of the level record; nothing for an invalid element.
    void readXML(ZGUI::XmlElement& element) override;
    void writeXML(ZGUI::XmlElement& element) override;
    // The entity record of a level's ".bin" file (after the definition name):
    // 92 bytes, then each optional record (wandering settings, path-following
    // settings, emitter) after its flag. A value that is not a usable number
    // (not finite; a negative area) reads as 0.
    void readBinary(ZGUI::BinaryFile& file, int version) override;
    // The definition name and the record.
    void writeBinary(ZGUI::BinaryFile& file, int version) override;
    // With editing false: a path follower from the path-following settings
    // (its path looked up by name in the level), then a wanderer from the
    // wandering settings, each added as a controller; then every
    // controller's initPostLoadVars.
    void initPostLoadVars(bool editing) override;
    // Controllers' postAddElement, a random cat name when asked, the body's
    // starting velocities, and a random start of the look's animation.
    void postAddElement() override;
    // Poses the current look before play (without advancing it).
    void initActiveVisualRep(const WorldTick& tick) override;
    // updateVisible for a static body, else updateAlways.
    int getUpdateType() const override;
    // One update of the entity's life after the physics step: motion from
    // the body, components, the controller in charge, size, swallow, wobble,
    // water, sideways damping, look and looping sounds (in that order), each
    // handed the tick.
    void update(const WorldTick& tick) override;
    // Shadow (high detail, or wider than the least shadow width), then the
    // entity; an emitter only in the level editor.
    void draw(SpriteToScreen* screen) override;
    std::shared_ptr<Element> clone() const override;

    // --- level, sprite, controllers ---------------------------------------
    // Also hands the level to every controller.
    virtual void setLevel(Level* l);
    virtual Level* getLevel() const { return level; }
    // A new sprite from the cell pair when set, else playing the animation
    // when set, else none.
    virtual void createSpriteFromVars();
    // Gives the controller this entity and appends it; a first controller
    // becomes the active one.
    virtual void addController(std::shared_ptr<EntityController> c);
    // i must be below getNumControllers().
    virtual std::shared_ptr<EntityController> getController(int i) const;
    virtual std::shared_ptr<EntityController> getActiveController() { return activeController; }
    virtual int getNumControllers() const { return int(controllers.size()); }
    virtual bool isAttackingEntity(ElementEntity* e);
    bool getActiveControllerIsFirst() const { return activeControllerIsFirst; }

    // --- look ---------------------------------------------------------------
    // Type 1 a cell name, type 2 an animation name, type 0 nothing.
    virtual void setCellOrAnimation(const CellOrAnimation& c);
    // A new sprite showing the registered picture (none for an unknown name).
    virtual void setImageName(const str& cellName);
    // A new sprite playing the animation (none for an unknown name).
    virtual void setAnimationName(const str& name);
    // Takes the look.
    virtual void addVisualRep(VisualRep* rep);
    // Left and right both become 0 when their sum exceeds the sprite's
    // widest source; top and bottom likewise with the tallest.
    virtual void setClip(int left, int top, int right, int bottom);
    virtual void setFlipY(bool f) { flipY = f; }
    // Sets the width only; calcOtherVars makes the rest follow.
    virtual void setWidth(double w) { width = w; }
    // calcOtherVars, then the area of the width as display and actual area.
    virtual void setAreaFromWidth();
    virtual void setToNaturalWidth() { setWidth(naturalWidth); }
    virtual void setColour(ZGUI::Colour c) { colour = c; }
    virtual void setEffectColour(ZGUI::Colour c) { effectColour = c; }
    virtual ZGUI::Sprite* getSprite() const { return sprite.get(); }
    // The first goo look, or null.
    virtual VisualRepGoo* getVisualRepGoo() const;

    // --- natural size, shadow, identity --------------------------------------
    virtual void setNaturalWidth(int w) { naturalWidth = w; }
    virtual void setNaturalHeight(int h) { naturalHeight = h; }
    virtual int getNaturalWidth() const { return naturalWidth; }
    virtual int getNaturalHeight() const { return naturalHeight; }
    // 0 none, 1 a shadow picture, 2 the look in black.
    virtual void setShadowType(int t) { shadowType = t; }
    virtual int getShadowType() const { return shadowType; }
    virtual void setShadowPair(ZGUI::ImageMapCellPair* p) { shadowPair = p; }
    virtual ZGUI::ImageMapCellPair* getShadowPair() const { return shadowPair; }
    virtual void setShadowSourceOffsetEnt(ZGUI::Vector2d v) { shadowSourceOffsetEnt = v; }
    virtual ZGUI::Vector2d getShadowSourceOffsetEnt() const { return shadowSourceOffsetEnt; }
    virtual void setShadowOffsetEnt(ZGUI::Vector2d v) { shadowOffsetEnt = v; }
    virtual ZGUI::Vector2d getShadowOffsetEnt() const { return shadowOffsetEnt; }
    virtual void setShadowWidthEnt(double w) { shadowWidthEnt = w; }
    virtual double getShadowWidthEnt() const { return shadowWidthEnt; }
    virtual void setShadowHeightEnt(double h) { shadowHeightEnt = h; }
    virtual double getShadowHeightEnt() const { return shadowHeightEnt; }
    virtual void setShadowOpacity(double o) { shadowOpacity = o; }
    virtual double getShadowOpacity() const { return shadowOpacity; }
    virtual void setSpecial(int s) { special = s; }
    virtual int getSpecial() const { return special; }
    virtual void setRandomCatName(bool on) { randomCatName = on; }
    virtual void setAspectRatio(double r) { aspectRatio = r; }
    virtual double getAspectRatio() const { return aspectRatio; }
    virtual void setNaturalDiameter(double d) { naturalDiameter = d; }
    virtual double getNaturalDiameter() const { return naturalDiameter; }
    // Measures the look at scale 1, as drawn where the entity stands (meant
    // for an entity at (0, 0)): the natural size is twice the farthest
    // extent of the sprite and the looks on each axis, so the look is
    // centred; the aspect ratio follows, and the coverage is the share of
    // that rectangle's pixels drawn with an alpha of 51 or more. The current
    // look becomes look 0; width, height and draw scale are kept.
    void calcSizeAndCoverage();
    // The look (look 0, else the sprite) drawn at scale 1 into a picture of
    // the natural size, world (0, 0) at its centre: naturalWidth x
    // naturalHeight pixels (0xAARRGGBB) row by row; empty without a natural
    // size. Look 0 becomes the current look.
    std::vector<uint32_t> drawNaturalLook();
    // The natural diameter: the natural size's diagonal, or more where the
    // shadow (its own shape or a picture, offset as set) reaches further at
    // some whole angle.
    void calcDiameter();

    // --- size and area --------------------------------------------------------
    // actualArea; the first one of the entity's life also fixes initialArea
    // (and, for a player's goo, the host's single-player growth tracker).
    virtual void setActualArea(double a);
    // Ignores changes of 0.01 or less; otherwise the width follows the area
    // and calcOtherVars runs (rebuilding the body).
    virtual void setDisplayArea(double a);
    virtual void setInitialArea(double a) { initialArea = a; }
    // No throb: the throb ends and its area is the actual area.
    virtual void resetThrobArea();
    // Sets the coverage and fixes it against later setAreaCoverage calls.
    virtual void setCustomAreaCoverage(double c);
    virtual void setAreaCoverage(double c);
    virtual double getAreaCoverage() const { return areaCoverage; }
    // width = sqrt(area / coverage / aspect ratio) and back.
    virtual double areaToWidth(double area) const;
    virtual double widthToArea(double w) const;
    virtual double getActualArea() const { return actualArea; }
    virtual double getDisplayArea() const { return displayArea; }
    virtual double getInitialArea() const { return initialArea; }
    // One update of the shown size: toward the throb area for 1.15 s after a
    // meal, then toward the actual area; climbing by twice the target per
    // second, falling by four times the shown less twice the target per
    // second, never past the target; dt seconds.
    void easeDisplayArea(double dt);
    // A meal's throb: the target swells to at least the area.
    void startThrob(double area);
    double getThrobArea() const { return throbArea; }
    double getThrobTime() const { return throbTime; }
    double getDrawScale() const { return drawScale; }

    // --- getters --------------------------------------------------------------
    virtual int getClipLeft() const { return clipLeft; }
    virtual int getClipTop() const { return clipTop; }
    virtual int getClipRight() const { return clipRight; }
    virtual int getClipBottom() const { return clipBottom; }
    virtual bool getFlipY() const { return flipY; }
    virtual ZGUI::Colour getColour() const { return colour; }
    virtual ZGUI::Colour getEffectColour() const { return effectColour; }
    // The colour times the effect colour, channel by channel.
    virtual ZGUI::Colour getFinalEffectColour() const { return colour * effectColour; }
    virtual CellOrAnimation getCellOrAnimation() const;
    // The body's velocity in world units per second; (0, 0) without a body.
    virtual ZGUI::Vector2d getVel() const;
    // Degrees per second in the entity's sense; 0 without a body.
    virtual double getAngularVel() const;
    // The body's centre of mass, or the position without a body.
    virtual ZGUI::Vector2d getTurningPoint() const;

    // --- life and physics body -------------------------------------------------
    virtual void setRemoveFromEngine(bool on) { removeFromEngine = on; }
    virtual void setTransferLevels(int n) { transferLevels = n; }
    virtual int getTransferLevels() const { return transferLevels; }
    // A bite of the attacker: at most one every 1.5 s, never below the
    // initial area.
    virtual void takeDamage(ElementEntity* attacker);
    // This entity starts being swallowed by the eater: it is dead from now on.
    virtual void setBeingEaten(std::shared_ptr<ElementEntity> eater);
    virtual bool getBeingEaten() const { return beingEaten; }
    double getSwallowTime() const { return swallowTime; }
    virtual void setConvertOldToNewParticles(bool on) { convertOldToNewParticles = on; }
    virtual void setDead() { dead = true; }
    virtual bool getDead() const { return dead; }
    virtual bool getAlive() const { return !dead; }
    // Frees the body's owner data and destroys the body.
    virtual void deleteB2Body();
    virtual b2Body* getB2Body() const { return body; }
    // Touching contacts (with a manifold point) with static bodies.
    virtual int getNumStaticContacts() const;
    // A touching contact joins the body to a body the element owns.
    virtual bool isContactingElement(Element* e) const;

    // --- sounds (names of registered effects; an unknown name gives none) ----
    virtual void setEatenSound(const str& name);
    virtual void setNormalDeathSound(const str& name);
    virtual void setAttackSound(const str& name);
    virtual void setDamageSound(const str& name);
    virtual void setLoopSound(const str& name);
    virtual void setFirstLoopSound(const str& name);
    SoundEffect* getAttackSound() const { return attackSound; }
    // The looping effect stopped the voice this entity holds for it.
    void loopSoundStopped(SoundEffectLoop* loop) override;
    // The eaten and the damage sound (the goo's own sounds when it has them),
    // at the volume and pan of getVolumePan.
    virtual void playEatenSound();
    virtual void playDamageSound();
    // Stops the voice held for the first loop sound, the loop sound, or both.
    virtual void stopFirstLoopSound();
    virtual void stopLoopSound();
    virtual void stopLoopSounds();
    // How loud the entity's sounds are for its size: one-shot sounds 0.3 up
    // to an area of 400, 1 from 4900; looping sounds silent up to 4900, full
    // from 22500.
    virtual double getSoundSizeMultiplier() const;
    virtual double getSoundSizeMultiplierLoopSound() const;
    // Volume (0..1) and pan (-1..1) of its one-shot and its looping sounds:
    // full within 200 units of the nearest goo and falling with the
    // distance, times the size multiplier (1 for a player's goo); the pan from
    // the horizontal offset to that goo, full 500 units to a side.
    virtual void getVolumePan(float& volume, float& pan);
    virtual void getVolumePanLoopSound(float& volume, float& pan);
    virtual void getVolumePanHelper(float multiplier, float& volume, float& pan);

    // --- behaviour values ----------------------------------------------------------
    virtual void setGrowEat(bool on) { growEat = on; }
    virtual void setAlwaysDeadlyToGoo(bool on) { alwaysDeadlyToGoo = on; }
    virtual void setLifeLength(double seconds);
    virtual double getLivedFor() const { return livedFor; }
    // Both fractions f at ratio 1.
    virtual void setFracDamage(double f);
    virtual void setFracDamageMax(double fraction, double ratio);
    virtual void setFracDamageMin(double fraction, double ratio);
    // The share of a victim's area this entity bites off (five times as much
    // while the host plays a deadly level).
    virtual double getFracDamage(double victimArea) const;
    virtual void setDestroySelfExplosion(bool on) { destroySelfExplosion = on; }
    virtual void setAnimFeetDistFromCenter(double d) { animFeetDistFromCenter = d; }
    virtual void setDirectedTravel(bool on) { directedTravel = on; }
    virtual bool getDirectedTravel() const { return directedTravel; }
    virtual void setMoveToTurn(bool on) { moveToTurn = on; }
    virtual bool getMoveToTurn() const { return moveToTurn; }

    // --- eating and motion -----------------------------------------------------------
    // The contact effects call these three. This entity eats the first (self
    // is this entity's own pointer, which the eaten one keeps as its eater):
    // the victim dies at once and is swallowed over half a second; an eater
    // that grows by eating grows, capped at 1.25 times the level's target
    // area but never made smaller by the cap.
    virtual void eatEntity(std::shared_ptr<ElementEntity> eaten, std::shared_ptr<ElementEntity> self);
    // The victim takes damage from this entity (takeDamage).
    virtual void damageEntity(ElementEntity* victim);
    // Death sound, loop sounds stopped, a puff or an explosion, and removal;
    // nothing while being eaten or dead.
    virtual void destroySelf();
    // Always deadly by flag; never for a static body; else when its reaction
    // toward any of the host's goos is to eat it (none without a host).
    virtual bool deadlyToGoo(WorldHost* host);
    // The other swallow burst, the damage burst, and the damage burst's colour.
    virtual void emitNonGooEatenParticles();
    virtual void emitDamageParticles(ElementEntity* attacker, double amount);
    virtual void getDamageParticleColour(float& r, float& g, float& b, float& a) const;

    // --- motion (world units, degrees; the body's velocities set directly) ---
    // The steering of every controller: toward the target with speed and
    // acceleration factors in entity widths; with turnFirst, a directed
    // traveller more than 25 degrees off does not push. No force is set more
    // than 10 units above the water line of an entity that acts only in water.
    // The tick's length is the time the steering covers.
    virtual void goToPos(const WorldTick& tick, ZGUI::Vector2d target, double speedFactor, double accelFactor,
                         bool turnFirst);
    // Angular velocity toward the target angle (degrees per second squared
    // and per second): smooth, or at once under a forced hard turn.
    virtual void turnToAngle(const WorldTick& tick, double target, double accel, double maxVel);
    // Never limits.
    virtual bool limitMaxSpeedSmooth(double) { return false; }
    // False only when the entity lies wholly outside the level's edges.
    virtual bool inLevelBounds() const;
    // Counts the time outside the level (dt seconds more); more than 5 s
    // removes a non-goo.
    virtual void updateOutOfBounds(double dt);
    // The level has water (it scrolls sideways) and the position is below its line.
    virtual bool isUnderwater() const;
    // The position's y less the water line's (positive below it).
    virtual double getDistanceUnderwater() const;
    // Turns the entity over (the spin looks) when it faces away from its side.
    virtual void spinIfNeeded();
    // The attack looks, unless an action look plays.
    virtual void playAttackAnimation();
    virtual void setLinearDamping(double d) { linearDamping = d; }
    virtual void setAngularDamping(double d) { angularDamping = d; }

    // --- physics values ----------------------------------------------------------------
    virtual void setStaticBody(bool on) { staticBody = on; }
    virtual bool getStaticBody() const { return staticBody; }
    // Initial velocity in entity widths per second.
    virtual void setInitialVelX(double v) { initialVel.x = v; }
    virtual double getInitialVelX() const { return initialVel.x; }
    virtual void setInitialVelY(double v) { initialVel.y = v; }
    virtual double getInitialVelY() const { return initialVel.y; }
    virtual void setInitialAngularVel(double v) { initialAngularVel = v; }
    virtual double getInitialAngularVel() const { return initialAngularVel; }
    virtual void setWobble(bool on) { wobble = on; }
    virtual bool getWobble() const { return wobble; }
    virtual double getOutOfBoundsFor() const { return outOfBoundsFor; }
    virtual void setGoThroughEdge(bool on) { goThroughEdge = on; }
    virtual bool getGoThroughEdge() const { return goThroughEdge; }
    virtual void addCenterGravBuoy(double gravity, double buoyancy);
    // offset in entity widths, turning with the entity.
    virtual void addGravBuoyPoint(ZGUI::Vector2d offset, double gravity, double buoyancy);
    virtual void setApplyForceOnlyInWater(bool on) { applyForceOnlyInWater = on; }
    virtual bool getApplyForceOnlyInWater() const { return applyForceOnlyInWater; }

    // --- reactions -----------------------------------------------------------------------
    virtual EntityReactions* getEntityReactions() const { return entityReactions.get(); }
    // This entity's reaction code toward the other.
    virtual int getReactionEffect(const ElementEntity* other) const;
    // A rule toward a category; with deadlyEats its damage becomes eating in
    // copies made while a deadly level is played.
    virtual void addEntityReaction(const str& category, int condition, int effect, bool deadlyEats);
    virtual void addEntityReactionAllEntities(int condition, int effect);

    // --- components, settings, emitter --------------------------------------------------
    // Each create replaces the component of its kind with a new one.
    virtual void createEntityTracker();
    virtual EntityTracker* getEntityTracker() const { return entityTracker.get(); }
    virtual void createEntityOnGround();
    virtual EntityOnGround* getEntityOnGround() const { return entityOnGround.get(); }
    virtual void createEntityForceHardTurn();
    virtual EntityForceHardTurn* getEntityForceHardTurn() const { return entityForceHardTurn.get(); }
    virtual void createEntityYumYumSound();
    virtual EntityYumYumSound* getEntityYumYumSound() const { return entityYumYumSound.get(); }
    virtual void createEntityGooSounds();
    virtual EntityGooSounds* getEntityGooSounds() const { return entityGooSounds.get(); }
    virtual void createEntityColourModifier();
    virtual EntityColourModifier* getEntityColourModifier() const { return entityColourModifier.get(); }
    virtual void createEntityPinnedDown();
    virtual EntityPinnedDown* getEntityPinnedDown() const { return entityPinnedDown.get(); }
    virtual void setContVarMoveDirection(std::shared_ptr<ContVarMoveDirection> c) { contVarMoveDirection = c; }
    virtual std::shared_ptr<ContVarMoveDirection> getContVarMoveDirection() const { return contVarMoveDirection; }
    virtual void setContVarPathFollow(std::shared_ptr<ContVarPathFollow> c) { contVarPathFollow = c; }
    virtual std::shared_ptr<ContVarPathFollow> getContVarPathFollow() const { return contVarPathFollow; }
    virtual std::shared_ptr<EntityEmitter> getEntityEmitter() const { return entityEmitter; }
    // An empty pointer removes the emitter.
    virtual void setEntityEmitter(std::shared_ptr<EntityEmitter> e) { entityEmitter = e; }
    virtual bool isEntityEmitter() const { return entityEmitter != nullptr; }
    // Made by an emitter less than 3 seconds ago.
    virtual bool recentlyEmitted() const;

    // --- turning and looks ------------------------------------------------------------------
    virtual void setTurnRadius(double r) { turnRadius = r; }
    virtual void setMaxAngularVel(double v) { maxAngularVel = v; }
    virtual void setAngularAccel(double a) { angularAccel = a; }
    virtual void setSmoothTurn(bool on) { smoothTurn = on; }
    virtual void setAllowTurn(bool on) { allowTurn = on; }
    virtual void setAllowSpin(bool on) { allowSpin = on; }
    virtual void setDontUseMini(bool on) { dontUseMini = on; }
    virtual void setIgnoreIfBiggerArea(double f) { ignoreIfBiggerArea = f; }
    virtual double getIgnoreIfBiggerArea() const { return ignoreIfBiggerArea; }
    virtual void setWasEmitted(bool on) { wasEmitted = on; }
    // A current look whose type is not movement.
    virtual bool getCurrentVisualRepIsAction() const;
    // Poses the current look and advances it by the tick; moveSpeed in
    // entity widths per second.
    virtual void updateActiveVisualRep(const WorldTick& tick, double moveSpeed);

    // --- drawing and copy -----------------------------------------------------------------------
    // The passes of draw: the shadow by its type (2 the look in black, 1 the
    // shadow picture), the entity over the victims it is swallowing, and its
    // collision shapes.
    virtual void drawShadow(SpriteToScreen* screen);
    virtual void drawShadowSelf(SpriteToScreen* screen);
    virtual void drawShadowShape(SpriteToScreen* screen);
    virtual void drawBase(SpriteToScreen* screen);
    virtual void drawShapes(SpriteToScreen* screen);
    // The entity as a picture on the screen, outside any level: centred on
    // screenPos (pixels), its taller side width pixels; the entity's place,
    // angle, width and small-form flag are put back afterwards. The last two
    // arguments are not used.
    virtual void drawToScreen(ZGUI::Vector2d screenPos, double angle, double width, double opacity, bool shadowOnly,
                              float, ZGUI::Vector2d);
    // The definitions table calls it after building a prototype; it does nothing.
    virtual void computeInitialVars() {}
    virtual std::shared_ptr<ElementEntity> cloneEntity() const;

    // --- not virtual -------------------------------------------------------------------------------
    const str& getName() const { return name; }
    // With registerCategory, the name is also appended to the AI categories
    // (no check for an equal one) and the entity takes the new index.
    void setName(const str& n, bool registerCategory);
    int getAICategory() const { return aiCategory; }
    const str& getDisplayName() const { return displayName; }
    // The string table's text for the key.
    void setDisplayNameFromTable(const str& key);
    void setUseOthersInterVars(bool on) { useOthersInterVars = on; }
    bool getUseOthersInterVars() const { return useOthersInterVars; }
    int getEatenEntityIndex() const { return eatenEntityIndex; }
    void setEatenEntityIndex(int i) { eatenEntityIndex = i; }
    bool isPlayer() const { return player; }
    void setPlayer(bool on) { player = on; }
    // The new, empty shape list and rule list every entity starts from; the
    // other fields start at the defaults of their declarations.
    void init();
    // The reaction rules' category names, then each controller's, resolved.
    void setAICategoriesFromStrings();
    // The distance between the centres less both radii.
    double distanceToEntityCountRadius(const ElementEntity* other) const;
    // The sprite's one needed picture, else the first look's; else "".
    str getOneNeededImage() const;

    // area times the attacker's bite for that area.
    static double getDamageAmount(const ElementEntity* attacker, double area);
    // The area of an eater of that area after a meal of eatenArea at that
    // growth rate: growth stops at 1.25 times the level's target area (no
    // cap without a level) and never takes area away.
    static double areaAfterMeal(double area, double eatenArea, double rate, const Level* level);
    // "none" 0, "shape" 1, "self" 2, any other text 0.
    static int shadowTypeStringToInt(const str& name);

    // Read by the tests and the later steps of the entity's life.
    // The looks, each posed as the entity last posed it.
    const std::vector<std::unique_ptr<VisualRep>>& getVisualReps() const {
        applyPendingPose();
        return visualReps;
    }
    int getCurrentVisualRep() const { return currentVisualRep; }
    const std::vector<std::unique_ptr<GravBuoyPoint>>& getGravBuoyPoints() const { return gravBuoyPoints; }
    const std::shared_ptr<ShapeDefs>& getShapeDefs() const { return shapeDefs; }
    const std::shared_ptr<b2World>& getB2World() const { return b2world; }
    bool getCustomAreaCoverage() const { return customAreaCoverage; }
    bool getRandomCatName() const { return randomCatName; }
    bool getStartAnimAtRandom() const { return startAnimAtRandom; }
    bool getWasEmitted() const { return wasEmitted; }
    double getLinearDamping() const { return linearDamping; }
    double getAngularDamping() const { return angularDamping; }
    double getTurnRadius() const { return turnRadius; }
    double getMaxAngularVel() const { return maxAngularVel; }
    double getAngularAccel() const { return angularAccel; }
    bool getSmoothTurn() const { return smoothTurn; }
    bool getAllowTurn() const { return allowTurn; }
    bool getAllowSpin() const { return allowSpin; }
    bool getDontUseMini() const { return dontUseMini; }
    bool getGrowEat() const { return growEat; }
    bool getAlwaysDeadlyToGoo() const { return alwaysDeadlyToGoo; }
    bool getHasLifeLength() const { return hasLifeLength; }
    double getLifeLength() const { return lifeLength; }
    bool getDestroySelfExplosion() const { return destroySelfExplosion; }
    double getAnimFeetDistFromCenter() const { return animFeetDistFromCenter; }
    double getFracDamageMax() const { return fracDamageMax; }
    double getFracDamageMaxRatio() const { return fracDamageMaxRatio; }
    double getFracDamageMin() const { return fracDamageMin; }
    double getFracDamageMinRatio() const { return fracDamageMinRatio; }
    double getMinShadowWidth() const { return minShadowWidth; }
    double getSwallowLength() const { return swallowLength; }
    double getTimeSinceDamage() const { return timeSinceDamage; }
    ZGUI::ImageMapCellPair* getCellPair() const { return cellPair; }
    ZGUI::AnimationDef* getAnimationDef() const { return animationDef; }
    SoundEffect* getEatenSound() const { return eatenSound; }
    SoundEffect* getNormalDeathSound() const { return normalDeathSound; }
    SoundEffect* getDamageSound() const { return damageSound; }
    SoundEffectLoop* getLoopSound() const { return loopSound; }
    SoundEffectLoop* getFirstLoopSound() const { return firstLoopSound; }
    int getLoopSoundVoice() const { return loopSoundVoice; }
    int getFirstLoopSoundVoice() const { return firstLoopSoundVoice; }
    void setLoopSoundVoices(int loopVoice, int firstLoopVoice);
    bool getConvertOldToNewParticles() const { return convertOldToNewParticles; }
    std::weak_ptr<ElementEntity> getEater() const { return eater; }
    const std::list<std::shared_ptr<ElementEntity>>& getEatenEntities() const { return eatenEntities; }
    // The continuous-collision switch of the body: off on a goo's body rebuilt
    // while it touches a static body, until its next update.
    bool getContinuousCollision() const { return continuousCollision; }
    void setContinuousCollision(bool on) { continuousCollision = on; }
    // The force applied to the body since the last physics step (physics
    // units); a rebuilt body gets it back.
    ZGUI::Vector2d getAppliedForce() const { return appliedForce; }
    // Applies the force at the body's centre and remembers it.
    void applyForce(ZGUI::Vector2d force);
    // Applies the force at the point (physics units) and remembers it.
    void applyForce(ZGUI::Vector2d force, ZGUI::Vector2d point);
    // The physics step consumed the applied force.
    void clearAppliedForce() { appliedForce = ZGUI::Vector2d(); }

private:
    // The steps of update.
    void updateBodyAndComponents(const WorldTick& tick);
    void runControllers(const WorldTick& tick);
    // Before the controller list changes during runControllers.
    void keepControllersForWalk();
    void swallowStep(double dt);
    void wobbleStep(double dt);
    void waterStep(const WorldTick& tick);
    void dampSideways(double dt);
    double chooseLook();
    void updateLoopSounds();
    void updateSprite();
    // Death by life length or by staying outside: removed, silently.
    void dieQuietly();
    // The one-shot sound at the entity's volume and pan; nothing for none.
    void playOneShot(SoundEffect* sound);
    // Every look of the type made current in turn and restarted.
    void playLooksOfType(int type);
    // The entity's sprite posed for drawing at the angle (flipped entities
    // at minus the angle).
    void poseSprite(ZGUI::Vector2d position);

    // Identity and bookkeeping.
    str name;
    int aiCategory = -1;
    str displayName;
    bool useOthersInterVars = false;
    int eatenEntityIndex = -1;
    bool player = false;
    bool randomCatName = false;
    int special = 0;
    int transferLevels = 1;
    bool removeFromEngine = false;
    bool beingEaten = false;
    bool dead = false;
    bool startAnimAtRandom = false;
    bool wasEmitted = false;
    Level* level = nullptr;
    Quadtree* quadtree = nullptr;

    // Place and look.
    ZGUI::Vector2d pos;
    double angle = 0.0;
    bool flipY = false;
    int clipLeft = 0, clipRight = 0, clipTop = 0, clipBottom = 0;
    ZGUI::Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    ZGUI::Colour effectColour{1.0f, 1.0f, 1.0f, 1.0f};
    std::unique_ptr<ZGUI::Sprite> sprite;
    ZGUI::ImageMapCellPair* cellPair = nullptr;
    ZGUI::AnimationDef* animationDef = nullptr;
    std::vector<std::unique_ptr<VisualRep>> visualReps;
    int currentVisualRep = -1;
    // A look that only drawing reads the pose of (VisualRep::posedOnlyToDraw)
    // is posed when it is next drawn or read, not at every update: an entity
    // out of view is not posed at all. The pose the update gave it waits here.
    struct PendingPose {
        int look = -1;  // none
        ZGUI::Vector2d pos;
        double angle = 0.0;
        bool flipY = false;
        double drawScale = 1.0;
    };
    mutable PendingPose pendingPose;
    // Gives the waiting pose to its look.
    void applyPendingPose() const;
    bool dontUseMini = false;
    int shadowType = 0;
    ZGUI::ImageMapCellPair* shadowPair = nullptr;
    ZGUI::Vector2d shadowSourceOffsetEnt;
    ZGUI::Vector2d shadowOffsetEnt;
    double shadowWidthEnt = 1.0;
    double shadowHeightEnt = 1.0;
    double shadowOpacity = 0.3;
    double minShadowWidth = 25.0;
    double animFeetDistFromCenter = 0.4;

    // Size.
    double width = 50.0;
    double height = 50.0;
    int naturalWidth = 50;
    int naturalHeight = 50;
    double aspectRatio = 1.0;
    double naturalDiameter = 1.0;
    double diameter = 1.0;
    double drawScale = 1.0;
    double areaCoverage = 0.6;
    bool customAreaCoverage = false;
    double actualArea = 10.0;
    double displayArea = 10.0;
    double initialArea = -1.0;
    double throbArea = 10.0;
    double throbTime = 1000.0;

    // Motion and physics.
    b2Body* body = nullptr;
    std::shared_ptr<b2World> b2world;
    std::weak_ptr<Element> self;
    bool staticBody = false;
    double linearDamping = 4.0;
    double angularDamping = 4.0;
    ZGUI::Vector2d initialVel;
    double initialAngularVel = 0.0;
    bool directedTravel = false;
    bool moveToTurn = false;
    double turnRadius = 1.5;
    double maxAngularVel = 360.0;
    double angularAccel = 1000.0;
    bool smoothTurn = true;
    bool allowTurn = false;
    bool allowSpin = false;
    bool wobble = false;
    bool wobbleTurningDown = false;
    bool goThroughEdge = true;
    bool applyForceOnlyInWater = false;
    bool wasUnderwater = false;
    std::vector<std::unique_ptr<GravBuoyPoint>> gravBuoyPoints;
    double ignoreIfBiggerArea = 8.0;
    double outOfBoundsFor = 0.0;
    bool continuousCollision = true;
    ZGUI::Vector2d appliedForce;

    // Damage and life.
    bool growEat = false;
    bool alwaysDeadlyToGoo = false;
    bool hasLifeLength = false;
    double lifeLength = 0.0;
    double livedFor = 0.0;
    double timeSinceDamage = 1000.0;
    double fracDamageMax = 0.0, fracDamageMaxRatio = 1.0;
    double fracDamageMin = 0.0, fracDamageMinRatio = 1.0;
    bool destroySelfExplosion = false;
    bool convertOldToNewParticles = false;
    std::weak_ptr<ElementEntity> eater;
    double swallowTime = 0.0;
    double swallowLength = 0.5;
    bool swallowParticlesDone = false;
    ZGUI::Vector2d swallowOffset;
    double swallowStartArea = 10.0;
    std::list<std::shared_ptr<ElementEntity>> eatenEntities;

    // Sounds (effects of the registry).
    SoundEffect* eatenSound = nullptr;
    SoundEffect* normalDeathSound = nullptr;
    SoundEffect* attackSound = nullptr;
    SoundEffect* damageSound = nullptr;
    SoundEffectLoop* loopSound = nullptr;
    SoundEffectLoop* firstLoopSound = nullptr;
    int loopSoundVoice = -1;
    int firstLoopSoundVoice = -1;

    // Controllers and components.
    std::vector<std::shared_ptr<EntityController>> controllers;
    // While runControllers walks the list: a change to it first keeps the
    // list as the walk began in walkedControllers, which the walk then reads.
    bool walkingControllers = false;
    bool controllersKept = false;
    std::vector<std::shared_ptr<EntityController>> walkedControllers;
    std::shared_ptr<EntityController> activeController;
    bool activeControllerIsFirst = true;
    std::unique_ptr<EntityReactions> entityReactions;
    std::shared_ptr<ContVarMoveDirection> contVarMoveDirection;
    std::shared_ptr<ContVarPathFollow> contVarPathFollow;
    std::shared_ptr<EntityEmitter> entityEmitter;
    std::unique_ptr<EntityTracker> entityTracker;
    std::unique_ptr<EntityOnGround> entityOnGround;
    std::unique_ptr<EntityForceHardTurn> entityForceHardTurn;
    std::unique_ptr<EntityYumYumSound> entityYumYumSound;
    std::unique_ptr<EntityGooSounds> entityGooSounds;
    std::unique_ptr<EntityColourModifier> entityColourModifier;
    std::unique_ptr<EntityPinnedDown> entityPinnedDown;
    std::shared_ptr<ShapeDefs> shapeDefs;
};
