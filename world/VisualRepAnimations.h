#pragma once
// A look made of key-frame animations: one sprite per animation, drawn in
// the order of their current frames' priorities; an optional simplified mini
// animation shown alone while the entity is no wider than a threshold; and
// sounds timed to the animation, played when its time passes theirs. Owns
// its sprites and timed-sound records (the effects belong to the sound
// registry).
//
// A look without timed sounds holds the steps of its updates, and the
// changes of speed between them, and gives them to its animations when
// something next reads them (a draw, whether it is done, a sprite asked
// for), or after kMaxHeldSteps of them, in runs that end where as many
// single steps would: a look out of view, walking or idle, leaves its
// sprites untouched in between.
#include "world/VisualRep.h"
#include "zgui/core/Colour.h"
#include "zgui/media/Animation.h"

#include <memory>
#include <vector>

class SoundEffect;

namespace ZGUI {
class Sprite;
}

// A priority order of sprites: a's current frame priority is below b's.
bool spritePriorityCmp(ZGUI::Sprite* a, ZGUI::Sprite* b);

class VisualRepAnimations : public VisualRep {
public:
    // The speed multiplier of every animation, the mini one included.
    void setScaleMultiplier(double multiplier) override;

    VisualRepAnimations();
    ~VisualRepAnimations() override;

    // Back to no mini animation; the sprites stay.
    void init() override;
    // The first sprite's picture, else the mini sprite's, else "".
    str getOneNeededImage() const override;
    void setNeededImages() override;
    // These pass their values to every sprite and the mini sprite.
    void setPos(ZGUI::Vector2d p) override;
    void setAngle(double angle) override;
    void setClipSource(bool on, int left, int top, int right, int bottom) override;
    void setFlip(bool flipX, bool flipY) override;
    void setWidth(double width) override;
    void setScaleDraw(double scale) override;
    void setBlitColour(float r, float g, float b, float a) override;
    void setNaturalSize(bool on) override;
    // Over the sprites (not the mini sprite); 0 without sprites.
    double getLargestSourceWidth() const override;
    double getLargestSourceHeight() const override;
    // Over the sprites' animations; 10000 (X1, Y1) and -10000 (X2, Y2)
    // without any.
    NaturalExtent getNaturalExtent() const override;
    std::unique_ptr<VisualRep> clone() const override;
    // Every sprite's animation is done (the mini sprite does not count).
    bool doneAnimation() const override;
    // Every animation starts again from its beginning.
    void resetAnimation() override;
    // One random time position within the last animated sprite's length for
    // every animation; one number is drawn even without animations.
    void randomizeAnimPos() override;
    // Advances every sprite and the mini sprite, then the timed sounds.
    void update(ElementEntity* entity, const WorldTick& tick) override;
    // A look without timed sounds holds the steps as its updates would.
    bool takeSteps(const WorldTick& tick, int steps) override;
    // The most steps held before they are given to the animations.
    static constexpr int kMaxHeldSteps = 64;
    // While being eaten nothing changes; otherwise the mini sprite alone
    // shows at a width of at most the threshold.
    void setMiniVars(double width, bool beingEaten) override;
    void draw(SpriteToScreen* screen) override;
    void drawForceAllColour(SpriteToScreen* screen, ZGUI::Colour& colour, ZGUI::Vector2d& offset) override;

    // A sprite playing the animation; nothing for an unknown name.
    virtual void addAnimation(const str& name);
    // The same, its sprite tinted.
    virtual void addAnimationStartColour(const str& name, ZGUI::Colour colour);
    // The same, its sprite tinted and its colour locked against later tints
    // (which then change only its opacity).
    virtual void addAnimationLockColour(const str& name, ZGUI::Colour colour);
    // The threshold in any case; a new mini sprite when the animation exists.
    virtual void setMiniAnimation(double threshold, const str& name);
    // A sound of the registry played each time the animation passes time
    // (seconds); a name no effect has plays nothing.
    virtual void addSound(const str& name, double time);
    // Plays the sounds whose time the animation passed since the last call,
    // at the entity's volume and pan for its looping sounds against the
    // host's goos (null: none). The mini sprite's animation is the clock while
    // it shows, else the first sprite's; without either nothing plays.
    virtual void updateSounds(ElementEntity* entity, WorldHost* host);

    // Sorts the sprites by their current priorities when they are out of order.
    void sortSprites();

    int getNumSprites() const { return int(sprites.size()); }
    // A sprite brought up to date; the caller may change it.
    ZGUI::Sprite* getSprite(int i) const;
    ZGUI::Sprite* getMiniSprite() const;
    // The steps held for the animations (see the top).
    int getHeldSteps() const { return heldSteps + laterSteps; }
    bool getMiniActive() const { return miniActive; }
    double getMiniThreshold() const { return miniThreshold; }
    int getNumSounds() const { return int(timedSounds.size()); }
    // The effect (null for an unknown name) and time of timed sound i.
    SoundEffect* getSoundEffect(int i) const { return timedSounds[size_t(i)].effect; }
    double getSoundTime(int i) const { return timedSounds[size_t(i)].time; }

protected:
    VisualRepAnimations(const VisualRepAnimations& other);

private:
    struct SoundPos {
        SoundEffect* effect;
        double time;
    };

    // The sprites that draw now: the mini sprite alone, or the sorted sprites.
    std::vector<ZGUI::Sprite*> drawnSprites();
    template <class F>
    void forEachSprite(F f);
    // Gives the held steps to every animation, and the speeds between them.
    void catchUp() const;
    // Holds that many steps of dt seconds, as as many updates of a look
    // without timed sounds would.
    [[gnu::noinline]] void holdSteps(double dt, int steps);
    // An update of a look with timed sounds: every sprite steps, then the
    // sounds play.
    [[gnu::noinline]] void stepWithSounds(ElementEntity* entity, const WorldTick& tick);
    // Sets every animation's speed multiplier.
    void applyMultiplier(double m) const;

    // What every update reads comes first, in the lines fetched ahead of it.
    // Updates not yet given to the animations, each of heldDt seconds: first
    // heldSteps at the animations' own speed, then each later run's steps
    // after its speed was set (laterSteps in all). The last run (while
    // hasLastRun) is kept here, where an update adds to it without reading
    // the list of the runs before it.
    mutable int heldSteps = 0;
    mutable int laterSteps = 0;
    mutable double heldDt = 0.0;
    mutable ZGUI::Animation::SpeedRun lastRun{0.0, 0};
    mutable bool hasLastRun = false;
    // Every animation's speed multiplier is this one (while known), once
    // the held runs are given.
    mutable bool multiplierKnown = false;
    double multiplier = 0.0;
    mutable std::vector<ZGUI::Animation::SpeedRun> earlierRuns;
    std::vector<std::unique_ptr<ZGUI::Sprite>> sprites;
    double miniThreshold = 0.0;
    std::unique_ptr<ZGUI::Sprite> miniSprite;
    bool miniActive = false;
    std::vector<SoundPos> timedSounds;
    double lastSoundTime = 0.0;
};
