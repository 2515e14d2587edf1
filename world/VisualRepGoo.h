#pragma once
// The look of a goo (the player's and the enemy goo): a puppet of eight
// sprites. A slowly spinning body animation ("goo"), a head ("goohead") that
// turns smoothly toward the goo's recent direction of travel, two eyes
// ("gooeyes") ahead of the centre, two pupils ("goopupils") that look at the
// point the goo's helper arrow marks, and two eyelids that blink the
// animation "eyelid" at random intervals. In one-eye mode (the second
// player's goo) a single eye, half as big again, sits in the middle, and the
// body plays "goo_spotted" where the data set has it, so that the two
// players' goos tell apart at a glance and not by their eyes alone.
//
// Body, head and lids take the entity's tint; eyes and pupils keep their own
// colours. A picture or animation that is not registered leaves its sprite
// empty: it draws nothing. Units: world units, degrees counter-clockwise on
// the screen, seconds. Owns its sprites; the definitions and image maps
// belong to their registries.
#include "world/VisualRep.h"
#include "zgui/core/Vector2d.h"

#include <array>
#include <memory>
#include <span>

namespace ZGUI {
class AnimationDef;
class Sprite;
}  // namespace ZGUI

class VisualRepGoo : public VisualRep {
public:
    static constexpr double kOneEyeScale = 1.5;
    static constexpr double kSpinRate = 5.0;          // degrees per second
    static constexpr double kMaxTurnRate = 500.0;     // degrees per second
    static constexpr double kTurnAccel = 2000.0;      // degrees per second squared
    static constexpr double kPupilRate = 600.0;       // degrees per second
    static constexpr double kHistorySpeed = 5.0;      // world units per second
    static constexpr int kHistoryLength = 10;

    // The speed multiplier of the body's running animation (and the head's,
    // when it runs one).
    void setScaleMultiplier(double multiplier) override;

    // A new look with random spin, heading and first blink interval.
    VisualRepGoo();
    ~VisualRepGoo() override;

    // Back to a new goo: random spin, heading (also the target) and blink
    // interval; one-eye mode off; new sprites from the registries.
    void init() override;
    // The first non-empty picture of the eight sprites, then the "eyelid"
    // definition's.
    str getOneNeededImage() const override;
    void setNeededImages() override;
    // Kept; the sprites follow at the next update.
    void setPos(ZGUI::Vector2d p) override { position = p; }
    // Ignored: the look keeps its own spin and heading.
    void setAngle(double) override {}
    // Body and head.
    void setClipSource(bool on, int left, int top, int right, int bottom) override;
    void setFlip(bool flipX, bool flipY) override;
    void setNaturalSize(bool on) override;
    // All eight sprites.
    void setWidth(double width) override;
    // Body and head at the scale, the eye parts at 1.5 times it in one-eye mode.
    void setScaleDraw(double scale) override;
    // Body, head and both eyelids.
    void setBlitColour(float r, float g, float b, float a) override;
    // The body's.
    double getLargestSourceWidth() const override;
    double getLargestSourceHeight() const override;
    // The body animation's definition's; 10000 (X1, Y1) and -10000 (X2, Y2)
    // without one.
    NaturalExtent getNaturalExtent() const override;
    // The base's settings, then init: a fresh goo, whatever this one's state.
    std::unique_ptr<VisualRep> clone() const override;
    bool doneAnimation() const override { return false; }
    void resetAnimation() override {}
    // The body animation at a random time of its length.
    void randomizeAnimPos() override;
    // Places everything, turns the head and aims the pupils by the tick
    // without spinning, blinking or advancing the animations.
    void updateDontAnim(ElementEntity* entity, const WorldTick& tick) override { updateAnimPos(entity, false, tick); }
    void update(ElementEntity* entity, const WorldTick& tick) override { updateAnimPos(entity, true, tick); }
    // Ignored: there is no mini picture.
    void setMiniVars(double, bool) override {}
    // Body, head, eyes, pupils, eyelids; one-eye mode skips the second eye's parts.
    void draw(SpriteToScreen* screen) override;
    // Body, head and both eyelids (in either mode), moved by the offset, all in
    // the colour.
    void drawForceAllColour(SpriteToScreen* screen, ZGUI::Colour& colour, ZGUI::Vector2d& offset) override;

    // Switches one-eye mode on for the look's life.
    virtual void setOneEye();
    // Copies from the other look into this one: one-eye mode, spin, target
    // heading, heading, turn rate and pupil angles (not the blink, the
    // direction history or the sprites).
    virtual void copyInto(const VisualRepGoo& other);
    // One step of the puppet by the tick, whose host gives the pupils their
    // target; with animate false nothing spins, blinks or advances.
    virtual void updateAnimPos(ElementEntity* entity, bool animate, const WorldTick& tick);

    // Read by the tests and the gameplay screen.
    bool getOneEye() const { return oneEye; }
    double getSpinAngle() const { return spinAngle; }
    double getTargetHeading() const { return targetHeading; }
    double getHeading() const { return heading; }
    double getHeadTurnRate() const { return headTurnRate; }
    double getPupilAngle(int i) const { return i == 0 ? pupilAngle1 : pupilAngle2; }
    double getBlinkTimer() const { return blinkTimer; }
    double getBlinkInterval() const { return blinkInterval; }
    std::span<const ZGUI::Vector2d> getDirectionHistory() const {
        return {directionHistory.data(), size_t(historySize)};
    }
    ZGUI::Vector2d getPosition() const { return position; }
    ZGUI::Sprite* getBody() const { return body.get(); }
    ZGUI::Sprite* getHead() const { return head.get(); }
    ZGUI::Sprite* getEye(int i) const { return i == 0 ? eye1.get() : eye2.get(); }
    ZGUI::Sprite* getPupil(int i) const { return i == 0 ? pupil1.get() : pupil2.get(); }
    ZGUI::Sprite* getEyelid(int i) const { return i == 0 ? eyelid1.get() : eyelid2.get(); }

protected:
    // Copies the base's settings only, then init.
    VisualRepGoo(const VisualRepGoo& other);

private:
    void makeSprites();
    // The body's animation for the mode: the spotted one with one eye where
    // it exists, else the goo's own.
    void playBody();
    void turnHead(ElementEntity* entity, bool animate, double dt);
    void aimPupils(ElementEntity* entity, ZGUI::Vector2d e1, ZGUI::Vector2d e2, const WorldTick& tick);
    void blink(bool animate, double dt);
    ZGUI::Vector2d eyeOffset(int i, double width) const;

    bool oneEye = false;
    double oneEyeScale = kOneEyeScale;
    std::unique_ptr<ZGUI::Sprite> body, head, eye1, eye2, pupil1, pupil2, eyelid1, eyelid2;
    ZGUI::AnimationDef* eyelidDef = nullptr;
    ZGUI::Vector2d position;
    double spinAngle = 0.0;
    // Unit vectors along the travel, oldest first: the first historySize.
    std::array<ZGUI::Vector2d, kHistoryLength> directionHistory{};
    int historySize = 0;
    double targetHeading = 0.0;
    double heading = 0.0;
    double headTurnRate = 0.0;
    double pupilAngle1 = 0.0, pupilAngle2 = 0.0;
    double blinkTimer = 0.0;
    double blinkInterval = 0.5;
};
