#pragma once
// One look of an entity: a set of sprites the entity moves, turns, flips,
// tints and sizes as one. Its type says how the entity uses it: 0 a movement
// look, chosen while the entity's move speed (entity widths per second) lies
// within the look's bounds; 1 attack, 2 spin, 3 turn: action looks that stay
// active until their animation is done. The entity owns its looks and
// clones them with itself.
#include "platform/str.h"
#include "world/WorldTick.h"

#include <memory>

class ElementEntity;
class SpriteToScreen;

namespace ZGUI {
class AnimationDef;
class Colour;
class Vector2d;
}  // namespace ZGUI

// A look's natural extents in pixels round its position: x1 left, x2 right,
// y1 top, y2 bottom. The extent of nothing lies inside out (10000 to
// -10000 on each axis), so joining it to another extent changes nothing.
struct NaturalExtent {
    static constexpr int kNone = 10000;
    int x1 = kNone, x2 = -kNone, y1 = kNone, y2 = -kNone;

    // The extent of the animation's frames.
    static NaturalExtent of(const ZGUI::AnimationDef& def);
    // Grows to take in the other extent.
    void join(const NaturalExtent& other);
};

class VisualRep {
public:
    enum Type { movement = 0, attack = 1, spin = 2, turn = 3 };

    // The speed multiplier of the look's animations.
    virtual void setScaleMultiplier(double multiplier) = 0;

    VisualRep() = default;
    virtual ~VisualRep();

    // Back to the defaults below.
    virtual void init();
    virtual str getOneNeededImage() const = 0;
    virtual void setNeededImages() = 0;
    // Read at every rest of a creature: a flag, not a call.
    bool isGooRep() const { return gooLook; }
    void setType(int t) { type = t; }
    int getType() const { return type; }
    virtual void setMoveSpeedBounds(double min, double max);
    // With on, the animation speed is the move speed / divisor, kept within
    // min..max.
    virtual void setScaleToMoveSpeed(bool on, double divisor, double min, double max);
    bool inMoveSpeedBounds(double speed) const { return moveSpeedMin <= speed && speed <= moveSpeedMax; }
    // Sets the speed multiplier by the move speed while the look scales to it.
    void setMoveSpeed(double speed) {
        if (scaleToMoveSpeed) scaleToSpeed(speed);
    }

    virtual void setPos(ZGUI::Vector2d p) = 0;
    virtual void setAngle(double angle) = 0;
    virtual void setClipSource(bool on, int left, int top, int right, int bottom) = 0;
    virtual void setFlip(bool flipX, bool flipY) = 0;
    virtual void setWidth(double width) = 0;
    virtual void setScaleDraw(double scale) = 0;
    virtual void setBlitColour(float r, float g, float b, float a) = 0;
    virtual double getLargestSourceWidth() const = 0;
    virtual double getLargestSourceHeight() const = 0;
    // The look's natural extents in pixels round its position, the empty
    // extent when it shows nothing; and each of its four sides.
    virtual NaturalExtent getNaturalExtent() const = 0;
    int getNaturalExtentX1() const { return getNaturalExtent().x1; }
    int getNaturalExtentX2() const { return getNaturalExtent().x2; }
    int getNaturalExtentY1() const { return getNaturalExtent().y1; }
    int getNaturalExtentY2() const { return getNaturalExtent().y2; }
    virtual void setNaturalSize(bool on) = 0;
    // A copy of the same kind.
    virtual std::unique_ptr<VisualRep> clone() const = 0;
    virtual bool doneAnimation() const = 0;
    virtual void resetAnimation() = 0;
    // Starts the animations at one random time position.
    virtual void randomizeAnimPos() = 0;
    // Whether only drawing reads the pose (position, angle, clip, flip and
    // scale), so the entity may set it just before a draw; the mini
    // variables are set at every update all the same.
    bool posedOnlyToDraw() const { return onlyDrawReadsPose; }
    // Poses the look without advancing it.
    virtual void updateDontAnim(ElementEntity*, const WorldTick&) {}
    // Advances the look by the tick.
    virtual void update(ElementEntity* entity, const WorldTick& tick) = 0;
    // Whether its updates play sounds timed to its animation.
    bool playsTimedSounds() const { return soundsTimed; }
    // The same as that many more updates by the tick, right after one that
    // posed the look as nothing since has changed, when the look can take
    // them without being posed again: false, and nothing done, otherwise.
    virtual bool takeSteps(const WorldTick&, int) { return false; }
    // The entity's width and whether it is being eaten choose the small form.
    virtual void setMiniVars(double width, bool beingEaten) = 0;
    virtual void draw(SpriteToScreen* screen) = 0;
    // Draws the look moved by offset, all in one colour (shadows).
    virtual void drawForceAllColour(SpriteToScreen* screen, ZGUI::Colour& colour, ZGUI::Vector2d& offset) = 0;

    double getMoveSpeedMin() const { return moveSpeedMin; }
    double getMoveSpeedMax() const { return moveSpeedMax; }
    bool getScaleToMoveSpeed() const { return scaleToMoveSpeed; }
    double getMoveSpeedDivisor() const { return moveSpeedDivisor; }
    double getAnimSpeedMin() const { return animSpeedMin; }
    double getAnimSpeedMax() const { return animSpeedMax; }

protected:
    VisualRep(const VisualRep&) = default;
    VisualRep& operator=(const VisualRep&) = default;
    // A look that reads its pose only to draw says so once, when made.
    explicit VisualRep(bool readsPoseOnlyToDraw) : onlyDrawReadsPose(readsPoseOnlyToDraw) {}
    // A goo's look says so once, when made.
    void setGooRep() { gooLook = true; }
    // A look says so when it is given its first timed sound.
    void setPlaysTimedSounds() { soundsTimed = true; }

    int type = movement;
    double moveSpeedMin = 0.0;
    double moveSpeedMax = 100000000.0;
    bool scaleToMoveSpeed = false;
    double moveSpeedDivisor = 1.0;
    double animSpeedMin = 0.0001;
    double animSpeedMax = 10000.0;

private:
    void scaleToSpeed(double speed);

    bool onlyDrawReadsPose = false;
    bool gooLook = false;
    bool soundsTimed = false;
};
