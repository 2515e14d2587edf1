#pragma once
// The one class behind the player's goo and every creature and object of a
// level. What tells one kind from another is data: the entity definitions
// build each prototype with the default constructor and the setters, and a
// level, an emitter or a shot places clones made by cloneEntity.
//
// Units: world units (y down), degrees counter-clockwise on the screen,
// seconds; areas in square world units; the body works in physics units,
// converted by ZGUI::PhysicsUnits.
//
// Include this header only where the whole class is needed (its members
// called, a copy made); elsewhere declare `class ElementEntity;`. Every file
// that includes it is compiled again when it changes.
//
// Its plain values are one EntitySettings, a private base reached by the
// members under their own names and copied whole by the copy constructor.
// Nothing in the game derives from it; the few operations still virtual
// (getVel, getVolumePanLoopSound, the three contact effects, goToPos,
// drawToScreen) are those the tests stand in for.
//
// Ownership: the entity owns its sprite, looks, reaction rules, components
// and gravity and buoyancy points; it shares its collision-shape list with
// every copy of its prototype; it holds its controllers, per-instance
// settings and emitter by std::shared_ptr; its body belongs to the level's
// physics world, which the entity keeps alive. The level, the quadtree node
// and the sound effects are not owned.
#include "platform/str.h"
#include "world/Condition.h"
#include "world/Element.h"
#include "world/EntityReactions.h"
#include "world/EntitySettings.h"
#include "world/WorldRect.h"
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
class EntityGrid;
struct EntityGridSlot;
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

class ElementEntity : public Element, public LoopSoundHolder, private EntitySettings {
public:
    // Every default of the data model, an empty shape list and an empty
    // rule list; no sprite, looks, controllers, components or body.
    ElementEntity();
    // The copy that makes clones: the plain values (EntitySettings) copied
    // as one; sprite, looks, rules, gravity and buoyancy points, per-instance
    // settings and emitter copied deeply; fresh components of the kinds the
    // source has; controllers cloned (the clone of the active one active);
    // the shape list shared. The custom-coverage mark, the particle
    // conversion flag, eater, level, quadtree, physics world, body and the
    // entities being eaten are not copied.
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
    void setAngle(double a) override {
        settleRest();
        angle = a;
    }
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
    // Quadtree::overlaps of the entity's own extents, read without a call.
    bool boxOverlaps(const WorldRect& r) const {
        const double radius = diameter * 0.5;
        return pos.y + radius > r.top && pos.y - radius < r.bottom && pos.x + radius > r.left &&
               pos.x - radius < r.right;
    }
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
    // Whether the last update left the entity at rest: its body asleep (or
    // static) where the entity stands and nothing of its own that moves by
    // the tick (see restHolds). A resting entity's next update reads nothing
    // back from the body and runs only what can change: its clocks, its
    // controllers' decisions (on their own clocks, as always), its look, its
    // looping sound's loudness and the goo's danger check; a controller that
    // takes charge makes it a whole update.
    bool getResting() const { return rest.on; }
    // The steps that updates at rest left owed (their controllers' clocks,
    // look and sprite) taken at once; nothing more is owed until the next
    // whole update at rest counts its quiet updates again. Whatever reads
    // or changes those from outside calls it first.
    void settleRest() const {
        if (owed.updates > 0) takeOwedSteps();
        owed.quiet = 0;
    }
    void fetchAhead(int depth) const override;
    // Whether the next update, at rest, may leave its steps owed: it then
    // reads only what fetchRestVisit asks for (and the body, fetchAhead 1).
    bool restsQuietly() const { return rest.on && owed.quiet > 0; }
    // The two runs of members such a visit reads, a request a line: the
    // front of the entity (the walk's and the settings' first values) and
    // rest through the emitter.
    void fetchRestVisit() const {
        fetchLinesOf(this, &hasLifeLength + 1);
        fetchLinesOf(&rest, &entityEmitter + 1);
    }
    // Shadow (high detail, or wider than the least shadow width), then the
    // entity; an emitter only in the level editor.
    void draw(SpriteToScreen* screen) override;
    std::shared_ptr<Element> clone() const override;

    // --- level, sprite, controllers ---------------------------------------
    // Also hands the level to every controller.
    void setLevel(Level* l);
    Level* getLevel() const { return level; }
    // A new sprite from the cell pair when set, else playing the animation
    // when set, else none.
    void createSpriteFromVars();
    // Gives the controller this entity and appends it; a first controller
    // becomes the active one.
    void addController(std::shared_ptr<EntityController> c);
    // i must be below getNumControllers().
    std::shared_ptr<EntityController> getController(int i) const;
    std::shared_ptr<EntityController> getActiveController() { return activeController; }
    int getNumControllers() const { return int(controllers.size()); }
    bool isAttackingEntity(ElementEntity* e);

    // --- look ---------------------------------------------------------------
    // Type 1 a cell name, type 2 an animation name, type 0 nothing.
    void setCellOrAnimation(const CellOrAnimation& c);
    // A new sprite showing the registered picture (none for an unknown name).
    void setImageName(const str& cellName);
    // A new sprite playing the animation (none for an unknown name).
    void setAnimationName(const str& name);
    // Takes the look.
    void addVisualRep(VisualRep* rep);
    // Left and right both become 0 when their sum exceeds the sprite's
    // widest source; top and bottom likewise with the tallest.
    void setClip(int left, int top, int right, int bottom);
    void setFlipY(bool f) {
        settleRest();
        flipY = f;
    }
    // Sets the width only; calcOtherVars makes the rest follow.
    void setWidth(double w) {
        settleRest();
        width = w;
    }
    // calcOtherVars, then the area of the width as display and actual area
    // (setActualArea, telling the host, if any).
    void setAreaFromWidth(WorldHost* host = nullptr);
    void setToNaturalWidth() { setWidth(naturalWidth); }
    void setColour(ZGUI::Colour c) { colour = c; }
    void setEffectColour(ZGUI::Colour c) { effectColour = c; }
    ZGUI::Sprite* getSprite() const {
        settleRest();
        return sprite.get();
    }
    // The first goo look, or null.
    VisualRepGoo* getVisualRepGoo() const;

    // --- natural size, shadow, identity --------------------------------------
    void setNaturalWidth(int w) { naturalWidth = w; }
    void setNaturalHeight(int h) { naturalHeight = h; }
    int getNaturalWidth() const { return naturalWidth; }
    int getNaturalHeight() const { return naturalHeight; }
    // 0 none, 1 a shadow picture, 2 the look in black.
    void setShadowType(int t) { shadowType = t; }
    int getShadowType() const { return shadowType; }
    void setShadowPair(ZGUI::ImageMapCellPair* p) { shadowPair = p; }
    ZGUI::ImageMapCellPair* getShadowPair() const { return shadowPair; }
    void setShadowSourceOffsetEnt(ZGUI::Vector2d v) { shadowSourceOffsetEnt = v; }
    ZGUI::Vector2d getShadowSourceOffsetEnt() const { return shadowSourceOffsetEnt; }
    void setShadowOffsetEnt(ZGUI::Vector2d v) { shadowOffsetEnt = v; }
    ZGUI::Vector2d getShadowOffsetEnt() const { return shadowOffsetEnt; }
    void setShadowWidthEnt(double w) { shadowWidthEnt = w; }
    double getShadowWidthEnt() const { return shadowWidthEnt; }
    void setShadowHeightEnt(double h) { shadowHeightEnt = h; }
    double getShadowHeightEnt() const { return shadowHeightEnt; }
    void setShadowOpacity(double o) { shadowOpacity = o; }
    double getShadowOpacity() const { return shadowOpacity; }
    void setSpecial(int s) { special = s; }
    int getSpecial() const { return special; }
    void setRandomCatName(bool on) { randomCatName = on; }
    bool getRandomCatName() const { return randomCatName; }
    void setAspectRatio(double r) { aspectRatio = r; }
    double getAspectRatio() const { return aspectRatio; }
    void setNaturalDiameter(double d) { naturalDiameter = d; }
    double getNaturalDiameter() const { return naturalDiameter; }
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
    // How far the look's farthest covered pixel (alpha 51 or more) lies from
    // its centre, as a share of half its taller natural side: about 1 for a
    // round look filling its square, up to the diagonal's share (1.41 for a
    // square) for a look whose corners are drawn, so the turned picture of
    // any angle stays within that share of half the width drawToScreen is
    // given. Drawn unturned at the world's origin as drawNaturalLook draws
    // it (look 0 becomes the current look; place and angle are kept). 0
    // where nothing is covered (or nothing could be drawn) and without a
    // natural size.
    double measureTurningReach();
    // The width, or less, at which a picture of that turning reach, turned
    // to any angle, stays within the radius of its centre.
    static double widthWithinRadius(double width, double reach, double radius) {
        return reach * width / 2.0 > radius ? 2.0 * radius / reach : width;
    }
    // The natural diameter: the natural size's diagonal, or more where the
    // shadow (its own shape or a picture, offset as set) reaches further at
    // some whole angle.
    void calcDiameter();

    // --- size and area --------------------------------------------------------
    // actualArea; the first one of the entity's life also fixes initialArea
    // and, for a player's goo, starts the single-player growth tracker of the
    // host handed in (null, the default: nobody is told).
    void setActualArea(double a, WorldHost* host = nullptr);
    // Ignores changes of 0.01 or less; otherwise the width follows the area
    // and calcOtherVars runs (rebuilding the body).
    void setDisplayArea(double a);
    void setInitialArea(double a) { initialArea = a; }
    // No throb: the throb ends and its area is the actual area.
    void resetThrobArea();
    // Sets the coverage and fixes it against later setAreaCoverage calls.
    void setCustomAreaCoverage(double c);
    void setAreaCoverage(double c);
    double getAreaCoverage() const { return areaCoverage; }
    // width = sqrt(area / coverage / aspect ratio) and back.
    double areaToWidth(double area) const;
    double widthToArea(double w) const;
    double getActualArea() const { return actualArea; }
    double getDisplayArea() const { return displayArea; }
    double getInitialArea() const { return initialArea; }
    // One update of the shown size: toward the throb area for 1.15 s after a
    // meal, then toward the actual area; climbing by twice the target per
    // second, falling by four times the shown less twice the target per
    // second, never past the target; dt seconds.
    void easeDisplayArea(double dt);
    // A meal's throb: the target swells to at least the area.
    void startThrob(double area);

    // --- getters --------------------------------------------------------------
    int getClipLeft() const { return clipLeft; }
    int getClipTop() const { return clipTop; }
    int getClipRight() const { return clipRight; }
    int getClipBottom() const { return clipBottom; }
    bool getFlipY() const { return flipY; }
    ZGUI::Colour getColour() const { return colour; }
    ZGUI::Colour getEffectColour() const { return effectColour; }
    // The colour times the effect colour, channel by channel.
    ZGUI::Colour getFinalEffectColour() const { return colour * effectColour; }
    CellOrAnimation getCellOrAnimation() const;
    // The body's velocity in world units per second; (0, 0) without a body.
    virtual ZGUI::Vector2d getVel() const;
    // Degrees per second in the entity's sense; 0 without a body.
    double getAngularVel() const;
    // The body's centre of mass, or the position without a body.
    ZGUI::Vector2d getTurningPoint() const;

    // --- life and physics body -------------------------------------------------
    void setRemoveFromEngine(bool on) { removeFromEngine = on; }
    void setTransferLevels(int n) { transferLevels = n; }
    int getTransferLevels() const { return transferLevels; }
    // A bite of the attacker: at most one every 1.5 s, never below the
    // initial area. The host (null: none) plays the level and shows the
    // particles.
    void takeDamage(ElementEntity* attacker, WorldHost* host);
    // This entity starts being swallowed by the eater: it is dead from now on.
    // Its sound is placed against the host's goos (null: none).
    void setBeingEaten(std::shared_ptr<ElementEntity> eater, WorldHost* host);
    bool getBeingEaten() const { return beingEaten; }
    void setConvertOldToNewParticles(bool on) { convertOldToNewParticles = on; }
    void setDead() {
        settleRest();
        dead = true;
    }
    bool getDead() const { return dead; }
    bool getAlive() const { return !dead; }
    // Frees the body's owner data and destroys the body.
    void deleteB2Body();
    b2Body* getB2Body() const { return body; }
    // Touching contacts (with a manifold point) with static bodies.
    int getNumStaticContacts() const;
    // A touching contact joins the body to a body the element owns.
    bool isContactingElement(Element* e) const;

    // --- sounds (names of registered effects; an unknown name gives none) ----
    void setEatenSound(const str& name);
    void setNormalDeathSound(const str& name);
    void setAttackSound(const str& name);
    void setDamageSound(const str& name);
    void setLoopSound(const str& name);
    void setFirstLoopSound(const str& name);
    SoundEffect* getAttackSound() const { return attackSound; }
    // The looping effect stopped the voice this entity holds for it.
    void loopSoundStopped(SoundEffectLoop* loop) override;
    // The eaten and the damage sound (the goo's own sounds when it has them),
    // at the volume and pan of getVolumePan.
    void playEatenSound(WorldHost* host);
    void playDamageSound(WorldHost* host);
    // Stops the voice held for the first loop sound, the loop sound, or both.
    void stopFirstLoopSound();
    void stopLoopSound();
    void stopLoopSounds();
    // How loud the entity's sounds are for its size: one-shot sounds 0.3 up
    // to an area of 400, 1 from 4900; looping sounds silent up to 4900, full
    // from 22500.
    double getSoundSizeMultiplier() const;
    double getSoundSizeMultiplierLoopSound() const;
    // Volume (0..1) and pan (-1..1) of its one-shot and its looping sounds:
    // full within 200 units of the nearest goo and falling with the
    // distance, times the size multiplier (1 for a player's goo); the pan from
    // the horizontal offset to that goo, full 500 units to a side. The goos
    // are the host's (null: none, the entity's own place stands in).
    void getVolumePan(float& volume, float& pan, WorldHost* host);
    virtual void getVolumePanLoopSound(float& volume, float& pan, WorldHost* host);
    void getVolumePanHelper(float multiplier, float& volume, float& pan, WorldHost* host);

    // --- behaviour values ----------------------------------------------------------
    void setGrowEat(bool on) { growEat = on; }
    void setAlwaysDeadlyToGoo(bool on) { alwaysDeadlyToGoo = on; }
    void setLifeLength(double seconds);
    double getLivedFor() const { return livedFor; }
    // Both fractions f at ratio 1.
    void setFracDamage(double f);
    void setFracDamageMax(double fraction, double ratio);
    void setFracDamageMin(double fraction, double ratio);
    // The share of a victim's area this entity bites off (five times as much
    // on a level played deadly).
    double getFracDamage(double victimArea, bool deadly) const;
    void setDestroySelfExplosion(bool on) { destroySelfExplosion = on; }
    void setAnimFeetDistFromCenter(double d) { animFeetDistFromCenter = d; }
    void setDirectedTravel(bool on) { directedTravel = on; }
    bool getDirectedTravel() const { return directedTravel; }
    void setMoveToTurn(bool on) { moveToTurn = on; }
    bool getMoveToTurn() const { return moveToTurn; }

    // --- eating and motion -----------------------------------------------------------
    // The contact effects call these three with the host of the update
    // (null: none). This entity eats the first (self
    // is this entity's own pointer, which the eaten one keeps as its eater):
    // the victim dies at once and is swallowed over half a second; an eater
    // that grows by eating grows, capped at 1.25 times the level's target
    // area but never made smaller by the cap.
    virtual void eatEntity(std::shared_ptr<ElementEntity> eaten, std::shared_ptr<ElementEntity> self,
                           WorldHost* host);
    // The victim takes damage from this entity (takeDamage).
    virtual void damageEntity(ElementEntity* victim, WorldHost* host);
    // Death sound, loop sounds stopped, a puff or an explosion (in the
    // host's particles), and removal; nothing while being eaten or dead.
    virtual void destroySelf(WorldHost* host);
    // Always deadly by flag; never for a static body; else when its reaction
    // toward any of the host's goos is to eat it (none without a host).
    bool deadlyToGoo(WorldHost* host);
    // The other swallow burst, the damage burst, and the damage burst's colour.
    void emitNonGooEatenParticles(WorldHost* host);
    void emitDamageParticles(ElementEntity* attacker, double amount, WorldHost* host);
    void getDamageParticleColour(float& r, float& g, float& b, float& a) const;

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
    void turnToAngle(const WorldTick& tick, double target, double accel, double maxVel);
    // Never limits.
    bool limitMaxSpeedSmooth(double) { return false; }
    // False only when the entity lies wholly outside the level's edges.
    bool inLevelBounds() const;
    // Counts the time outside the level (dt seconds more); more than 5 s
    // removes a non-goo.
    void updateOutOfBounds(double dt);
    // The level has water (it scrolls sideways) and the position is below its line.
    bool isUnderwater() const;
    // The position's y less the water line's (positive below it).
    double getDistanceUnderwater() const;
    // Turns the entity over (the spin looks) when it faces away from its side.
    void spinIfNeeded();
    // The attack looks, unless an action look plays.
    void playAttackAnimation();
    void setLinearDamping(double d) { linearDamping = d; }
    void setAngularDamping(double d) { angularDamping = d; }

    // --- physics values ----------------------------------------------------------------
    void setStaticBody(bool on) { staticBody = on; }
    bool getStaticBody() const { return staticBody; }
    // Initial velocity in entity widths per second.
    void setInitialVelX(double v) { initialVel.x = v; }
    double getInitialVelX() const { return initialVel.x; }
    void setInitialVelY(double v) { initialVel.y = v; }
    double getInitialVelY() const { return initialVel.y; }
    void setInitialAngularVel(double v) { initialAngularVel = v; }
    double getInitialAngularVel() const { return initialAngularVel; }
    void setWobble(bool on) {
        rest.checked = false;
        wobble = on;
    }
    bool getWobble() const { return wobble; }
    double getOutOfBoundsFor() const { return outOfBoundsFor; }
    void setGoThroughEdge(bool on) { goThroughEdge = on; }
    bool getGoThroughEdge() const { return goThroughEdge; }
    void addCenterGravBuoy(double gravity, double buoyancy);
    // offset in entity widths, turning with the entity.
    void addGravBuoyPoint(ZGUI::Vector2d offset, double gravity, double buoyancy);
    void setApplyForceOnlyInWater(bool on) { applyForceOnlyInWater = on; }
    bool getApplyForceOnlyInWater() const { return applyForceOnlyInWater; }

    // --- reactions -----------------------------------------------------------------------
    EntityReactions* getEntityReactions() const { return entityReactions.get(); }
    // This entity's reaction code toward the other, in a deadly level or not.
    int getReactionEffect(const ElementEntity* other, bool deadly) const;
    // A rule toward a category; with deadlyEats its damage is eating in a
    // deadly level.
    void addEntityReaction(const str& category, Condition::Code condition, EntityReactions::Code effect,
                           bool deadlyEats);
    void addEntityReactionAllEntities(Condition::Code condition, EntityReactions::Code effect);

    // --- components, settings, emitter --------------------------------------------------
    // Each create replaces the component of its kind with a new one.
    void createEntityTracker();
    EntityTracker* getEntityTracker() const { return entityTracker.get(); }
    void createEntityOnGround();
    EntityOnGround* getEntityOnGround() const { return entityOnGround.get(); }
    void createEntityForceHardTurn();
    EntityForceHardTurn* getEntityForceHardTurn() const { return entityForceHardTurn.get(); }
    void createEntityYumYumSound();
    EntityYumYumSound* getEntityYumYumSound() const { return entityYumYumSound.get(); }
    void createEntityGooSounds();
    EntityGooSounds* getEntityGooSounds() const { return entityGooSounds.get(); }
    void createEntityColourModifier();
    EntityColourModifier* getEntityColourModifier() const { return entityColourModifier.get(); }
    void createEntityPinnedDown();
    EntityPinnedDown* getEntityPinnedDown() const { return entityPinnedDown.get(); }
    void setContVarMoveDirection(std::shared_ptr<ContVarMoveDirection> c) { contVarMoveDirection = c; }
    std::shared_ptr<ContVarMoveDirection> getContVarMoveDirection() const { return contVarMoveDirection; }
    void setContVarPathFollow(std::shared_ptr<ContVarPathFollow> c) { contVarPathFollow = c; }
    std::shared_ptr<ContVarPathFollow> getContVarPathFollow() const { return contVarPathFollow; }
    std::shared_ptr<EntityEmitter> getEntityEmitter() const { return entityEmitter; }
    // An empty pointer removes the emitter.
    void setEntityEmitter(std::shared_ptr<EntityEmitter> e) {
        rest.checked = false;
        entityEmitter = e;
    }
    bool isEntityEmitter() const { return entityEmitter != nullptr; }
    // Made by an emitter less than 3 seconds ago.
    bool recentlyEmitted() const;

    // --- turning and looks ------------------------------------------------------------------
    void setTurnRadius(double r) { turnRadius = r; }
    void setMaxAngularVel(double v) { maxAngularVel = v; }
    void setAngularAccel(double a) { angularAccel = a; }
    void setSmoothTurn(bool on) { smoothTurn = on; }
    void setAllowTurn(bool on) { allowTurn = on; }
    void setAllowSpin(bool on) { allowSpin = on; }
    void setDontUseMini(bool on) {
        settleRest();
        dontUseMini = on;
    }
    void setIgnoreIfBiggerArea(double f) { ignoreIfBiggerArea = f; }
    double getIgnoreIfBiggerArea() const { return ignoreIfBiggerArea; }
    void setWasEmitted(bool on) { wasEmitted = on; }
    // A current look whose type is not movement.
    bool getCurrentVisualRepIsAction() const;
    // Poses the current look and advances it by the tick; moveSpeed in
    // entity widths per second. Nothing without a look (many entities have
    // none): asked here, before any call.
    void updateActiveVisualRep(const WorldTick& tick, double moveSpeed) {
        if (currentVisualRep >= 0) updateCurrentLook(tick, moveSpeed);
    }

    // --- drawing and copy -----------------------------------------------------------------------
    // The passes of draw: the shadow by its type (2 the look in black, 1 the
    // shadow picture), the entity over the victims it is swallowing, and its
    // collision shapes.
    void drawShadow(SpriteToScreen* screen);
    void drawShadowSelf(SpriteToScreen* screen);
    void drawShadowShape(SpriteToScreen* screen);
    void drawBase(SpriteToScreen* screen);
    void drawShapes(SpriteToScreen* screen);
    // The entity as a picture on the screen, outside any level: centred on
    // screenPos (pixels), its taller side width pixels; the entity's place,
    // angle, width and small-form flag are put back afterwards. The last two
    // arguments are not used.
    virtual void drawToScreen(ZGUI::Vector2d screenPos, double angle, double width, double opacity, bool shadowOnly,
                              float, ZGUI::Vector2d);
    // The definitions table calls it after building a prototype; it does nothing.
    void computeInitialVars() {}
    std::shared_ptr<ElementEntity> cloneEntity() const;
    // The shared pointer its layer holds it by; empty outside a layer.
    std::shared_ptr<ElementEntity> getSelfPointer() const;

    // --- identity and bookkeeping --------------------------------------------------------------------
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
    void setPlayer(bool on) {
        rest.checked = false;
        player = on;
    }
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
    static double getDamageAmount(const ElementEntity* attacker, double area, bool deadly);
    // The area of an eater of that area after a meal of eatenArea at that
    // growth rate: growth stops at 1.25 times the level's target area (no
    // cap without a level) and never takes area away.
    static double areaAfterMeal(double area, double eatenArea, double rate, const Level* level);
    // "none" 0, "shape" 1, "self" 2, any other text 0.
    static int shadowTypeStringToInt(const str& name);

    // The plain values as one, and all of them replaced at once: the
    // quadtree and the grid then hold the entity where it now stands, at its
    // size and of its kind.
    const EntitySettings& getSettings() const { return *this; }
    void setSettings(const EntitySettings& settings);

    // Read by the tests and the later steps of the entity's life.
    // The looks, each posed as the entity last posed it.
    const std::vector<std::unique_ptr<VisualRep>>& getVisualReps() const {
        settleRest();
        applyPendingPose();
        return visualReps;
    }
    const std::vector<std::unique_ptr<GravBuoyPoint>>& getGravBuoyPoints() const { return gravBuoyPoints; }
    const std::shared_ptr<ShapeDefs>& getShapeDefs() const { return shapeDefs; }
    const std::shared_ptr<b2World>& getB2World() const { return b2world; }
    bool getCustomAreaCoverage() const { return customAreaCoverage; }
    ZGUI::AnimationDef* getAnimationDef() const { return animationDef; }
    void setLoopSoundVoices(int loopVoice, int firstLoopVoice);
    bool getConvertOldToNewParticles() const { return convertOldToNewParticles; }
    std::weak_ptr<ElementEntity> getEater() const { return eater; }
    const std::list<std::shared_ptr<ElementEntity>>& getEatenEntities() const { return eatenEntities; }
    // The continuous-collision switch of the body: off on a goo's body rebuilt
    // while it touches a static body, until its next update.
    bool getContinuousCollision() const { return continuousCollision; }
    void setContinuousCollision(bool on) {
        continuousCollision = on;
        if (!on) markForStep();
    }
    // The force applied to the body since the last physics step (physics
    // units); a rebuilt body gets it back.
    ZGUI::Vector2d getAppliedForce() const { return appliedForce; }
    // Applies the force at the body's centre and remembers it.
    void applyForce(ZGUI::Vector2d force);
    // Applies the force at the point (physics units) and remembers it.
    void applyForce(ZGUI::Vector2d force, ZGUI::Vector2d point);
    // The physics step consumed the applied force.
    void clearAppliedForce() { appliedForce = ZGUI::Vector2d(); }
    // The list of the engine whose step the entity's body takes (the layer
    // that holds the entity sets it). An entity that applies a force or
    // switches off continuous collision puts itself on it once before the
    // next step, which then looks at those alone instead of at every body.
    using StepMarks = std::vector<std::weak_ptr<ElementEntity>>;
    void setStepMarks(const std::shared_ptr<StepMarks>& marks);
    void markForStep();
    void stepTookMark() { markedForStep = false; }

private:
    // A request to the processor for each cache line from from up to to,
    // without waiting for them (between members, the count is known to the
    // compiler, which writes the requests out).
    static void fetchLinesOf(const void* from, const void* to) {
        const char* first = static_cast<const char*>(from);
        const char* end = static_cast<const char*>(to);
#pragma GCC unroll 8
        for (size_t at = 0; at < size_t(end - first); at += 64) __builtin_prefetch(first + at);
        __builtin_prefetch(end - 1);
    }
    // The quadtree (unless the entity is being eaten) and the grid told
    // where the entity now stands, at its size and of its kind.
    void refile();
    // The steps of update.
    void updateBodyAndComponents(const WorldTick& tick);
    void runControllers(const WorldTick& tick);
    // Before the controller list changes during runControllers.
    void keepControllersForWalk();
    void swallowStep(const WorldTick& tick);
    void wobbleStep(double dt);
    void waterStep(const WorldTick& tick);
    void dampSideways(double dt);
    // The cosine and sine of the body's angle (physics units) the sideways
    // damping last turned by.
    struct SideTurn {
        bool known = false;
        float angle = 0.0f;
        double cos = 1.0, sin = 0.0;
    } sideTurn;
    // The cosine and sine of the heading (degrees) steering last pushed
    // along: a body that has not turned since pushes along the same.
    struct PushTurn {
        bool known = false;
        double heading = 0.0;
        double cos = 1.0, sin = 0.0;
    } pushTurn;
    double chooseLook();
    // Rest: whether it is on, and where the body and the entity stood when
    // it began (the body's place and angle in physics units, bit for bit).
    // checked: what restHoldsKept asks held when it began and none of the
    // setters of those values has been called since (each clears it);
    // inBounds: the entity then lay inside the level's edges, which hold
    // it there while it stands where it began and checked stays.
    struct Rest {
        bool on = false;
        float bodyX = 0.0f, bodyY = 0.0f;
        float bodyAngle = 0.0f;
        ZGUI::Vector2d pos;
        double angle = 0.0;
        int look = -1;
        bool flipY = false;
        double width = 0.0;
        bool checked = false;
        bool inBounds = false;
    };
    // Updates at rest in which no controller decides (each controller's
    // clock only runs, the look only holds a step, the sprite's clock only
    // runs) leave those three steps owed: they are taken, in order and with
    // the same tick, before the entity's next other update and before
    // anything reads or changes the look, the sprite, the controllers or
    // what their steps read (settleRest). quiet is how many more such
    // updates may follow (no controller's clock comes round in them), at
    // the tick's length dt and host; anything from outside ends it. An
    // update at rest in which a clock comes round brings the clocks on and
    // runs the controllers as a whole update does, and leaves its look's and
    // sprite's steps owed too while the entity stays at rest: clocksTaken is
    // how many of the owed updates the clocks have already taken.
    struct Owed {
        int updates = 0;
        int quiet = 0;
        double dt = 0.0;
        WorldHost* host = nullptr;
        int clocksTaken = 0;
    };
    void takeOwedSteps() const;
    // Whether this update at rest, in which a clock comes round, may leave
    // the look's and sprite's steps owed (some are owed already).
    bool decidesWithLookOwed(const WorldTick& tick) const;
    // The clocks' owed steps alone, before such an update.
    void takeOwedClockSteps();
    // The steps after the controllers' of such an update that stays at rest:
    // restAfterControllers' but the look's and the sprite's, which are owed.
    void restWithLookOwed(const WorldTick& tick);
    // Whether this update at rest may leave its steps owed.
    bool mayOweSteps(const WorldTick& tick) const;
    // Whether the current look's steps may be owed: they neither draw
    // numbers nor play sounds.
    bool lookStepsMayWait() const;
    // After an update that leaves the entity at rest: how many updates of
    // the tick's length may follow in which no controller decides.
    void countQuietUpdates(const WorldTick& tick);
    // With lookHoldsStill and a body (dynamic or static) where the entity
    // stands, whether the entity may rest: every step of update but the
    // controllers' would do nothing while the body sleeps where it is (a
    // static body never wakes). It is the two below.
    bool restHolds() const { return restHoldsNow() && restHoldsKept(); }
    // What changes without the entity's setters: the body's sleep, eating,
    // the forces and the sizes.
    bool restHoldsNow() const;
    // What only setters that clear rest.checked change (and
    // updateOutOfBounds, which clears it too when the entity is outside).
    bool restHoldsKept() const;
    // The entity rests where it began inside the level's edges: its time
    // outside stays 0 without being asked.
    bool restInBounds() const;
    // Whether chooseLook would keep the current look, at no speed.
    bool lookHoldsStill() const;
    // Whether the entity still rests: nothing has moved it, woken its body
    // or changed what restHolds asks since.
    bool stillResting() const;
    void beginRestIfMay(const WorldTick& tick);
    // The steps of update after the controllers', at rest.
    void restAfterControllers(const WorldTick& tick);
    void updateLoopSounds(WorldHost* host);
    // The danger check's answers toward the first two goos, each with what
    // it was worked out from (the two entities' values that the reaction
    // toward the goo reads, the rules' mark and the level's deadliness):
    // asked again with all of them the same to the bit, the rules give the
    // same answer.
    struct KeptDanger {
        bool known = false;
        bool eats = false;
        bool deadly = false;
        bool selfPlayer = false;
        bool selfStatic = false;
        bool gooPlayer = false;
        bool gooStatic = false;
        int gooCategory = 0;
        uint64_t rules = 0;
        uint64_t selfArea = 0, ignoreIfBigger = 0, gooArea = 0;
    };
    KeptDanger keptDanger[2];
    // Whether the rules eat the goo (getReactionEffect gives eat), the kept
    // answer where it holds.
    bool eatsGoo(const ElementEntity* goo, int index, bool deadly);
    // Whether updateLoopSounds would return at once by its first tests: no
    // looping sound, or an entity holding no voice too small to be heard.
    bool loopSoundsUnheard() const;
    // Whether deadlyToGoo may answer yes: false where it would answer no by
    // its first tests, before looking at any goo (a static body, or no rule
    // that can eat in the host's level as it is), without the call.
    bool mayBeDeadlyToGoo(WorldHost* host) const;
    // easeDisplayArea, which only runs the throb's clock while the shown
    // area is the actual one and the throb's is that to the bit.
    void easeSettledDisplayArea(double dt);
    void updateSprite(double dt);
    // Death by life length or by staying outside: removed, silently.
    void dieQuietly();
    // The one-shot sound at the entity's volume and pan; nothing for none.
    void playOneShot(SoundEffect* sound, WorldHost* host);
    // Every look of the type made current in turn and restarted.
    void playLooksOfType(int type);
    // The entity's sprite posed for drawing at the angle (flipped entities
    // at minus the angle).
    void poseSprite(ZGUI::Vector2d position);

    // The links to the level, which a copy does not carry.
    Level* level = nullptr;
    Quadtree* quadtree = nullptr;
    std::weak_ptr<StepMarks> stepMarks;
    bool markedForStep = false;
    // Where the engine's entity grid keeps the entity (EntityGrid's to set).
    EntityGrid* grid = nullptr;
    int64_t gridKey = 0;
    int gridSlot = -1;
    // The list the slot is in (a square's lists stay where they are).
    std::vector<EntityGridSlot>* gridList = nullptr;
    // The kind the grid lists the entity under, and its place in that list.
    int gridKind = -1;
    int gridKindSlot = -1;
    friend class EntityGrid;

    // Look.
    std::unique_ptr<ZGUI::Sprite> sprite;
    std::vector<std::unique_ptr<VisualRep>> visualReps;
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
    // updateActiveVisualRep with a current look.
    void updateCurrentLook(const WorldTick& tick, double moveSpeed);

    // Values a copy starts afresh.
    bool customAreaCoverage = false;
    bool convertOldToNewParticles = false;
    // (continuousCollision and appliedForce are with what every update
    // reads, below.)

    // Physics body (the body itself below).
    std::shared_ptr<b2World> b2world;
    std::weak_ptr<Element> self;
    std::vector<std::unique_ptr<GravBuoyPoint>> gravBuoyPoints;

    // Eating (the entities being eaten below).
    std::weak_ptr<ElementEntity> eater;

    // Controllers and components.
    std::vector<std::shared_ptr<EntityController>> controllers;
    // While runControllers walks the list: a change to it first keeps the
    // list as the walk began in walkedControllers, which the walk then reads.
    bool walkingControllers = false;
    bool controllersKept = false;
    std::vector<std::shared_ptr<EntityController>> walkedControllers;
    std::shared_ptr<EntityController> activeController;
    std::shared_ptr<ContVarMoveDirection> contVarMoveDirection;
    std::shared_ptr<ContVarPathFollow> contVarPathFollow;
    // What every update reads, an update at rest included, beside the
    // emitter and the components after it: kept together, in a few cache
    // lines (the values that start the settings are the others).
    Rest rest;
    mutable Owed owed;
    b2Body* body = nullptr;
    ZGUI::Vector2d appliedForce;
    bool continuousCollision = true;
    std::list<std::shared_ptr<ElementEntity>> eatenEntities;
    std::unique_ptr<EntityReactions> entityReactions;
    std::unique_ptr<EntityForceHardTurn> entityForceHardTurn;
    std::shared_ptr<EntityEmitter> entityEmitter;
    std::unique_ptr<EntityTracker> entityTracker;
    std::unique_ptr<EntityOnGround> entityOnGround;
    std::unique_ptr<EntityYumYumSound> entityYumYumSound;
    std::unique_ptr<EntityGooSounds> entityGooSounds;
    std::unique_ptr<EntityColourModifier> entityColourModifier;
    std::unique_ptr<EntityPinnedDown> entityPinnedDown;
    std::shared_ptr<ShapeDefs> shapeDefs;
};
