#include "world/VisualRepAnimations.h"

#include "world/ElementEntity.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Random.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

std::unique_ptr<ZGUI::Sprite> spritePlaying(ZGUI::AnimationDef* def) {
    auto sprite = std::make_unique<ZGUI::Sprite>();
    sprite->playAnimation(def, 1.0, nullptr);
    return sprite;
}

}  // namespace

bool spritePriorityCmp(ZGUI::Sprite* a, ZGUI::Sprite* b) { return a->getPriority() < b->getPriority(); }

VisualRepAnimations::VisualRepAnimations() : VisualRep(true) {}

VisualRepAnimations::VisualRepAnimations(const VisualRepAnimations& o)
    : VisualRep(o),
      heldSteps(o.heldSteps),
      laterSteps(o.laterSteps),
      heldDt(o.heldDt),
      lastRun(o.lastRun),
      hasLastRun(o.hasLastRun),
      multiplierKnown(o.multiplierKnown),
      multiplier(o.multiplier),
      earlierRuns(o.earlierRuns),
      miniThreshold(o.miniThreshold),
      miniSprite(o.miniSprite ? std::make_unique<ZGUI::Sprite>(*o.miniSprite) : nullptr),
      miniActive(o.miniActive),
      timedSounds(o.timedSounds) {
    for (const auto& s : o.sprites) sprites.push_back(std::make_unique<ZGUI::Sprite>(*s));
}

VisualRepAnimations::~VisualRepAnimations() = default;

std::unique_ptr<VisualRep> VisualRepAnimations::clone() const {
    return std::unique_ptr<VisualRep>(new VisualRepAnimations(*this));
}

void VisualRepAnimations::init() {
    VisualRep::init();
    catchUp();
    miniThreshold = 0.0;
    miniSprite.reset();
    miniActive = false;
    lastSoundTime = 0.0;
}

template <class F>
void VisualRepAnimations::forEachSprite(F f) {
    for (const auto& s : sprites) f(*s);
    if (miniSprite) f(*miniSprite);
}

void VisualRepAnimations::addAnimation(const str& name) {
    // A new sprite starts at the step where the others stand, at speed 1.
    catchUp();
    multiplierKnown = false;
    if (ZGUI::AnimationDef* def = ZGUI::AnimationDefs::instance()->get(name)) sprites.push_back(spritePlaying(def));
}

void VisualRepAnimations::addAnimationStartColour(const str& name, ZGUI::Colour c) {
    // A new sprite starts at the step where the others stand, at speed 1.
    catchUp();
    multiplierKnown = false;
    ZGUI::AnimationDef* def = ZGUI::AnimationDefs::instance()->get(name);
    if (!def) return;
    sprites.push_back(spritePlaying(def));
    sprites.back()->setBlitColour(c.r, c.g, c.b, c.a);
}

void VisualRepAnimations::addAnimationLockColour(const str& name, ZGUI::Colour c) {
    // A new sprite starts at the step where the others stand, at speed 1.
    catchUp();
    multiplierKnown = false;
    ZGUI::AnimationDef* def = ZGUI::AnimationDefs::instance()->get(name);
    if (!def) return;
    sprites.push_back(spritePlaying(def));
    sprites.back()->setBlitColour(c.r, c.g, c.b, c.a);
    sprites.back()->setLockColour(true);
}

void VisualRepAnimations::setMiniAnimation(double threshold, const str& name) {
    // A new sprite starts at the step where the others stand, at speed 1.
    catchUp();
    multiplierKnown = false;
    miniThreshold = threshold;
    if (ZGUI::AnimationDef* def = ZGUI::AnimationDefs::instance()->get(name)) miniSprite = spritePlaying(def);
}

void VisualRepAnimations::addSound(const str& name, double time) {
    timedSounds.push_back({SoundEffectSystem::instance()->getSoundEffect(name), time});
    setPlaysTimedSounds();
}

void VisualRepAnimations::setMiniVars(double width, bool beingEaten) {
    if (beingEaten) return;
    miniActive = miniSprite && width <= miniThreshold;
}

void VisualRepAnimations::setScaleMultiplier(double m) {
    // An idle entity asks for the same speed at every update.
    if (multiplierKnown && std::bit_cast<uint64_t>(m) == std::bit_cast<uint64_t>(multiplier)) return;
    multiplierKnown = true;
    multiplier = m;
    if (heldSteps == 0 && !hasLastRun) {
        applyMultiplier(m);
        return;
    }
    // Behind the held steps: a change no step has followed yet is replaced.
    if (hasLastRun && lastRun.steps == 0) {
        lastRun.multiplier = m;
        return;
    }
    if (hasLastRun) earlierRuns.push_back(lastRun);
    lastRun = {m, 0};
    hasLastRun = true;
}

void VisualRepAnimations::applyMultiplier(double m) const {
    for (const auto& s : sprites)
        if (s->getAnimation()) s->getAnimation()->setSpeedMult(m);
    if (miniSprite && miniSprite->getAnimation()) miniSprite->getAnimation()->setSpeedMult(m);
}

void VisualRepAnimations::catchUp() const {
    if (heldSteps == 0 && !hasLastRun) return;
    // The runs in order, the last one behind the others.
    if (hasLastRun) earlierRuns.push_back(lastRun);
    // Each animation takes every run in one go: the animations are
    // independent of one another, so the order across them does not matter.
    // The parts of a creature mostly play animations of one timing from one
    // place: one that would move with the last one stepped takes where that
    // one ended instead of the same steps again.
    ZGUI::Animation lastBefore(nullptr, nullptr, 0.0);
    const ZGUI::Animation* lastAfter = nullptr;
    const auto advance = [&](const ZGUI::Sprite& s) {
        ZGUI::Animation* a = s.getAnimation();
        if (!a) return;
        if (lastAfter && a->movesWith(lastBefore)) {
            a->takePlaceOf(*lastAfter);
            return;
        }
        lastBefore = *a;
        a->advanceRuns(heldDt, heldSteps, earlierRuns.data(), earlierRuns.size());
        lastAfter = a;
    };
    for (const auto& s : sprites) advance(*s);
    if (miniSprite) advance(*miniSprite);
    heldSteps = 0;
    earlierRuns.clear();
    hasLastRun = false;
    laterSteps = 0;
}

ZGUI::Sprite* VisualRepAnimations::getSprite(int i) const {
    catchUp();
    multiplierKnown = false;
    return sprites[size_t(i)].get();
}

ZGUI::Sprite* VisualRepAnimations::getMiniSprite() const {
    catchUp();
    multiplierKnown = false;
    return miniSprite.get();
}

void VisualRepAnimations::setPos(ZGUI::Vector2d p) {
    forEachSprite([p](ZGUI::Sprite& s) { s.setPos(p); });
}

void VisualRepAnimations::setAngle(double a) {
    forEachSprite([a](ZGUI::Sprite& s) { s.setAngle(a); });
}

void VisualRepAnimations::setClipSource(bool on, int left, int top, int right, int bottom) {
    forEachSprite([=](ZGUI::Sprite& s) { s.setClipSource(on, left, top, right, bottom); });
}

void VisualRepAnimations::setFlip(bool x, bool y) {
    forEachSprite([=](ZGUI::Sprite& s) { s.setFlip(x, y); });
}

void VisualRepAnimations::setWidth(double w) {
    forEachSprite([w](ZGUI::Sprite& s) { s.setWidth(w); });
}

void VisualRepAnimations::setScaleDraw(double scale) {
    forEachSprite([scale](ZGUI::Sprite& s) { s.setScaleDraw(scale); });
}

void VisualRepAnimations::setBlitColour(float r, float g, float b, float a) {
    forEachSprite([=](ZGUI::Sprite& s) { s.setBlitColour(r, g, b, a); });
}

void VisualRepAnimations::setNaturalSize(bool on) {
    forEachSprite([on](ZGUI::Sprite& s) { s.setNaturalSize(on); });
}

void VisualRepAnimations::setNeededImages() {
    catchUp();
    forEachSprite([](ZGUI::Sprite& s) { s.setNeededImages(); });
}

str VisualRepAnimations::getOneNeededImage() const {
    catchUp();
    if (!sprites.empty()) return sprites.front()->getOneNeededImage();
    if (miniSprite) return miniSprite->getOneNeededImage();
    return "";
}

double VisualRepAnimations::getLargestSourceWidth() const {
    int w = 0;
    for (const auto& s : sprites) w = std::max(w, s->getLargestSourceWidth());
    return w;
}

double VisualRepAnimations::getLargestSourceHeight() const {
    int h = 0;
    for (const auto& s : sprites) h = std::max(h, s->getLargestSourceHeight());
    return h;
}

namespace {

}  // namespace

NaturalExtent VisualRepAnimations::getNaturalExtent() const {
    NaturalExtent e;
    for (const auto& s : sprites)
        if (s->getAnimation() && s->getAnimation()->getAnimationDef())
            e.join(NaturalExtent::of(*s->getAnimation()->getAnimationDef()));
    return e;
}

bool VisualRepAnimations::doneAnimation() const {
    catchUp();
    for (const auto& s : sprites)
        if (!s->getAnimation() || !s->getAnimation()->isDone()) return false;
    return true;
}

void VisualRepAnimations::resetAnimation() {
    // Every animation starts afresh at speed 1: the held steps would have
    // moved the ones it replaces.
    heldSteps = 0;
    earlierRuns.clear();
    hasLastRun = false;
    laterSteps = 0;
    multiplierKnown = false;
    forEachSprite([](ZGUI::Sprite& s) {
        if (s.getAnimation()) s.playAnimation(s.getAnimation()->getAnimationDef(), 1.0, nullptr);
    });
}

void VisualRepAnimations::randomizeAnimPos() {
    catchUp();
    double length = 0.0;
    bool animated = false;
    for (const auto& s : sprites) {
        if (!s->getAnimation()) continue;
        animated = true;
        length = s->getAnimation()->getAnimationDef() ? s->getAnimation()->getAnimationDef()->getTime() : 0.0;
    }
    const double r = ZGUI::randomDouble(0.0, length);
    if (!animated) return;
    forEachSprite([r](ZGUI::Sprite& s) {
        if (s.getAnimation()) s.getAnimation()->setTimePosition(r);
    });
}

void VisualRepAnimations::holdSteps(double dt, int steps) {
    while (steps > 0) {
        // A step finds the most held, or steps of another length: those
        // are given first. The steps up to the most are held in one go.
        int held = heldSteps + laterSteps;
        if (held > 0 && (held >= kMaxHeldSteps || std::bit_cast<uint64_t>(dt) != std::bit_cast<uint64_t>(heldDt))) {
            catchUp();
            held = 0;
        }
        heldDt = dt;
        const int take = std::min(steps, kMaxHeldSteps - held);
        if (!hasLastRun) {
            heldSteps += take;
        } else {
            lastRun.steps += take;
            laterSteps += take;
        }
        steps -= take;
    }
}

bool VisualRepAnimations::takeSteps(const WorldTick& tick, int steps) {
    if (!timedSounds.empty()) return false;
    holdSteps(tick.dt, steps);
    return true;
}

void VisualRepAnimations::update(ElementEntity* entity, const WorldTick& tick) {
    // The common step is joined here, without a call; the others are made
    // out of line, so that it saves no registers.
    if (!timedSounds.empty()) {
        stepWithSounds(entity, tick);
        return;
    }
    // Mostly one more step of the length held, short of the most: it joins
    // the last run, as holdSteps would join it.
    const int held = heldSteps + laterSteps;
    if (held > 0 && held < kMaxHeldSteps && std::bit_cast<uint64_t>(tick.dt) == std::bit_cast<uint64_t>(heldDt)) {
        if (!hasLastRun) {
            ++heldSteps;
        } else {
            ++lastRun.steps;
            ++laterSteps;
        }
        return;
    }
    holdSteps(tick.dt, 1);
}

void VisualRepAnimations::stepWithSounds(ElementEntity* entity, const WorldTick& tick) {
    catchUp();
    const double dt = tick.dt;
    forEachSprite([dt](ZGUI::Sprite& s) { s.update(dt); });
    updateSounds(entity, tick.host);
}

void VisualRepAnimations::updateSounds(ElementEntity* entity, WorldHost* host) {
    if (timedSounds.empty()) return;
    catchUp();
    ZGUI::Sprite* clock = miniActive ? miniSprite.get() : (sprites.empty() ? nullptr : sprites.front().get());
    if (!clock || !clock->getAnimation()) return;
    const double previous = lastSoundTime;
    const double now = clock->getAnimation()->getTimePosition();
    lastSoundTime = now;
    for (const SoundPos& sound : timedSounds) {
        const double t = sound.time;
        const bool passed = now >= previous ? (previous <= t && t < now) : (t >= previous || t < now);
        if (!passed || !sound.effect) continue;
        float volume = 1.0f, pan = 0.0f;
        if (entity) entity->getVolumePanLoopSound(volume, pan, host);
        sound.effect->play(volume, pan);
    }
}

void VisualRepAnimations::sortSprites() {
    catchUp();
    const auto inOrder = [](const std::unique_ptr<ZGUI::Sprite>& a, const std::unique_ptr<ZGUI::Sprite>& b) {
        return spritePriorityCmp(a.get(), b.get());
    };
    if (!std::is_sorted(sprites.begin(), sprites.end(), inOrder)) std::sort(sprites.begin(), sprites.end(), inOrder);
}

std::vector<ZGUI::Sprite*> VisualRepAnimations::drawnSprites() {
    catchUp();
    if (miniActive) return {miniSprite.get()};
    sortSprites();
    std::vector<ZGUI::Sprite*> out;
    for (const auto& s : sprites) out.push_back(s.get());
    return out;
}

void VisualRepAnimations::draw(SpriteToScreen* screen) {
    for (ZGUI::Sprite* s : drawnSprites()) s->draw(screen);
}

void VisualRepAnimations::drawForceAllColour(SpriteToScreen* screen, ZGUI::Colour& colour, ZGUI::Vector2d& offset) {
    for (ZGUI::Sprite* s : drawnSprites()) {
        const ZGUI::Vector2d at = s->getPos();
        s->setPos(at + offset);
        s->drawForceColour(screen, colour);
        s->setPos(at);
    }
}
