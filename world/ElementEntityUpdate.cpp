// ElementEntity: the update after each physics step, and the motion
// primitives the controllers steer with.
#include "world/ElementEntity.h"

#include "world/EntityColourModifier.h"
#include "world/EntityController.h"
#include "world/EntityEmitter.h"
#include "world/EntityForceHardTurn.h"
#include "world/EntityOnGround.h"
#include "world/EntityPinnedDown.h"
#include "world/EntityTracker.h"
#include "world/EntityYumYumSound.h"
#include "world/GravBuoyPoint.h"
#include "world/Level.h"
#include "world/VisualRep.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/Sprite.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

// The body's angular velocity (physics units, radians per second with the
// physics library's sign) above which a falling turn is held back.
constexpr double kMaxFallingAngularVel = 15.725153;
// Seconds outside the level after which an entity other than a goo is removed.
constexpr double kOutOfBoundsLength = 5.0;
// A wobbling entity tilts up to this many degrees with its travel and rocks
// this far either side of the tilt, turning at kWobbleRate degrees per second
// squared.
constexpr double kWobbleTilt = 20.0;
constexpr double kWobbleSwing = 5.0;
constexpr double kWobbleRate = 60.0;
// Dampings of a body under and above water.
constexpr double kWaterLinearDamping = 2.0;
constexpr double kAirLinearDamping = 0.0;
constexpr double kWaterAngularDamping = 4.0;
// An entity that acts only in water still steers this far above the line.
constexpr double kForceAboveWater = 10.0;
// A directed traveller asked to turn first does not push while the target
// lies this many degrees or more off its heading.
constexpr double kTurnFirstAngle = 25.0;
// Beyond this many degrees an entity that may turn round does so at once.
constexpr double kTurnRoundAngle = 120.0;
// Beyond this many degrees from its side an entity that may spin turns over.
constexpr double kSpinAngle = 110.0;
constexpr double kPi = 3.14159265359;
// At most this many updates at rest in a row leave their steps owed.
constexpr int kMostQuietUpdates = 256;

}  // namespace

// Asked at every update of a creature: written out there.
[[gnu::always_inline]] inline bool ElementEntity::mayBeDeadlyToGoo(WorldHost* host) const {
    return alwaysDeadlyToGoo ||
           (!staticBody && (!entityReactions || entityReactions->mayEatAsked([host] { return host->getDeadly(); })));
}

void ElementEntity::update(const WorldTick& tick) {
    if (entityEmitter) {
        entityEmitter->update(tick);
        return;
    }
    if (rest.on && mayOweSteps(tick) && stillResting()) {
        // At rest, and no controller decides: what the entity's own clocks
        // do runs as in a whole update at rest (the hard turn's, then those
        // of restAfterControllers), and the steps of the controllers'
        // clocks, the look and the sprite are owed.
        livedFor += tick.dt;
        ++owed.updates;
        --owed.quiet;
        if (entityForceHardTurn) entityForceHardTurn->update(this, tick.dt);
        // Where the rest began (stillResting): restInBounds without the place.
        if (!(rest.checked && rest.inBounds)) updateOutOfBounds(tick.dt);
        timeSinceDamage += tick.dt;
        easeSettledDisplayArea(tick.dt);
        if (!loopSoundsUnheard()) updateLoopSounds(tick.host);
        if (tick.host && mayBeDeadlyToGoo(tick.host) && deadlyToGoo(tick.host)) tick.host->addGooEatWarning(this);
        startAnimAtRandom = false;
        return;
    }
    // A clock comes round at rest while the look's steps are owed: the
    // clocks alone are brought on; the look's steps stay owed unless the
    // update turns out a whole one.
    const bool deciding = rest.on && decidesWithLookOwed(tick) && stillResting();
    if (deciding)
        takeOwedClockSteps();
    else
        settleRest();
    livedFor += tick.dt;
    if (hasLifeLength && livedFor > lifeLength) dieQuietly();

    const bool resting = deciding || (rest.on && stillResting());
    rest.on = false;
    if (resting) {
        // What updateBodyAndComponents does to a body that sleeps where it
        // stood: no force to take back, the place and angle as they are.
        continuousCollision = true;
        if (entityForceHardTurn) entityForceHardTurn->update(this, tick.dt);
    } else {
        updateBodyAndComponents(tick);
        if (entityColourModifier) {
            entityColourModifier->update(this, tick.dt);
            colour.r = float(entityColourModifier->getR());
            colour.g = float(entityColourModifier->getG());
            colour.b = float(entityColourModifier->getB());
        }
        for (auto it = eatenEntities.begin(); it != eatenEntities.end();) {
            const std::shared_ptr<ElementEntity> victim = *it;
            victim->update(tick);
            if (victim->swallowTime >= victim->swallowLength)
                it = eatenEntities.erase(it);
            else
                ++it;
        }
    }
    runControllers(tick);
    // Still at rest when no controller took charge (none woke the body, or
    // ended the entity).
    if (resting && !activeController && body && !body->IsAwake() && !dead) {
        if (deciding)
            restWithLookOwed(tick);
        else
            restAfterControllers(tick);
        rest.on = true;
        countQuietUpdates(tick);
        return;
    }
    // The look's steps still owed come before the whole update's.
    if (deciding) settleRest();
    updateOutOfBounds(tick.dt);
    timeSinceDamage += tick.dt;
    easeSettledDisplayArea(tick.dt);
    if (beingEaten) swallowStep(tick);
    if (wobble && body) wobbleStep(tick.dt);
    waterStep(tick);
    if (getAlive() && directedTravel && body) dampSideways(tick.dt);
    const double moveSpeed = chooseLook();
    updateActiveVisualRep(tick, moveSpeed);
    if (getAlive() && !loopSoundsUnheard()) updateLoopSounds(tick.host);
    updateSprite(tick.dt);
    if (tick.host && mayBeDeadlyToGoo(tick.host) && deadlyToGoo(tick.host)) tick.host->addGooEatWarning(this);
    startAnimAtRandom = false;
    beginRestIfMay(tick);
}

bool ElementEntity::loopSoundsUnheard() const {
    return !loopSound || (loopSoundVoice < 0 && (!firstLoopSound || firstLoopSoundVoice < 0) && !player &&
                          actualArea >= 0.0 && actualArea <= 4900.0);
}

void ElementEntity::easeSettledDisplayArea(double dt) {
    // The throb's area set to the actual one as the throb ends changes
    // nothing, and neither area is eased.
    if (displayArea == actualArea && std::bit_cast<uint64_t>(throbArea) == std::bit_cast<uint64_t>(actualArea))
        throbTime += dt;
    else
        easeDisplayArea(dt);
}

// ------------------------------------------------------------------- rest

void ElementEntity::restAfterControllers(const WorldTick& tick) {
    // The steps of a whole update that can still do anything: still inside
    // the level (the place has not changed); the throb's clock runs with
    // nothing to ease; not eaten, no wobble, no water (the body sleeps); no
    // speed to damp or to choose a look by (lookHoldsStill). A looping
    // sound's loudness follows the goo.
    if (!restInBounds()) updateOutOfBounds(tick.dt);
    timeSinceDamage += tick.dt;
    easeSettledDisplayArea(tick.dt);
    updateActiveVisualRep(tick, 0.0);
    if (!loopSoundsUnheard()) updateLoopSounds(tick.host);
    updateSprite(tick.dt);
    if (tick.host && mayBeDeadlyToGoo(tick.host) && deadlyToGoo(tick.host)) tick.host->addGooEatWarning(this);
    startAnimAtRandom = false;
}

bool ElementEntity::lookHoldsStill() const {
    // spinIfNeeded would not turn it over (a movement look is no action).
    if (allowSpin && std::fabs(ZGUI::angleDifference(angle, flipY ? 180.0 : 0.0)) > kSpinAngle) return false;
    if (currentVisualRep >= 0) {
        const VisualRep& current = *visualReps[size_t(currentVisualRep)];
        return current.getType() == VisualRep::movement && current.inMoveSpeedBounds(0.0);
    }
    for (const auto& look : visualReps)
        if (look->inMoveSpeedBounds(0.0)) return false;
    return true;
}

// Asked at every visit of a resting entity (stillResting): written out there.
[[gnu::always_inline]] inline bool ElementEntity::restHoldsNow() const {
    // A creature whose rules may eat rests too: the danger check runs at
    // rest as in a whole update.
    return !(body->IsAwake() || dead || beingEaten || !eatenEntities.empty() || !(appliedForce.getRSquared() == 0.0) ||
             !continuousCollision || !(displayArea == actualArea) || !(throbArea == actualArea));
}

bool ElementEntity::restHoldsKept() const {
    return !player && !activeController && !entityEmitter && !entityColourModifier && !wobble && !entityTracker &&
           !entityOnGround && !entityYumYumSound && !entityPinnedDown && outOfBoundsFor == 0.0 &&
           !(level && level->sideScroll);
}

bool ElementEntity::restInBounds() const {
    return rest.checked && rest.inBounds && pos.x == rest.pos.x && pos.y == rest.pos.y;
}

void ElementEntity::beginRestIfMay(const WorldTick& tick) {
    // A static body rests as a sleeping one does: it never wakes, and only a
    // place set moves it.
    if (!body || body->GetType() == b2_kinematicBody || !(width > 0.0) || !restHolds() || !lookHoldsStill()) return;
    // The place and angle the body would give back must be the entity's own.
    const b2Vec2 p = body->GetPosition();
    const float a = body->GetAngle();
    if (ZGUI::PhysicsUnits::box2dToSprite(p) != pos ||
        ZGUI::change0To360(ZGUI::PhysicsUnits::box2dToSpriteAngle(a)) != angle)
        return;
    rest = Rest{true, p.x, p.y, a, pos, angle, currentVisualRep, flipY, width, true, inLevelBounds()};
    countQuietUpdates(tick);
}

bool ElementEntity::mayOweSteps(const WorldTick& tick) const {
    return owed.quiet > 0 && std::bit_cast<uint64_t>(tick.dt) == std::bit_cast<uint64_t>(owed.dt) &&
           tick.host == owed.host && !hasLifeLength && !startAnimAtRandom;
}

bool ElementEntity::lookStepsMayWait() const {
    // A goo's look draws numbers as it steps, and timed sounds play as
    // their animation passes them: those step with the update.
    if (currentVisualRep < 0) return true;
    const VisualRep& look = *visualReps[size_t(currentVisualRep)];
    return !look.isGooRep() && !look.playsTimedSounds();
}

void ElementEntity::countQuietUpdates(const WorldTick& tick) {
    owed.quiet = 0;
    if (hasLifeLength || !lookStepsMayWait()) return;
    // The clocks stand where the updates so far leave them; the look owes
    // at most kMostQuietUpdates steps.
    assert(owed.clocksTaken == owed.updates);
    int quiet = kMostQuietUpdates - owed.updates;
    if (quiet <= 0) return;
    for (const auto& c : controllers) {
        quiet = std::min(quiet, c->updatesWithoutDecision(tick.dt, activeControllerIsFirst, quiet));
        if (quiet == 0) return;
    }
    owed = Owed{owed.updates, quiet, tick.dt, tick.host, owed.clocksTaken};
}

bool ElementEntity::decidesWithLookOwed(const WorldTick& tick) const {
    return owed.quiet == 0 && owed.updates > 0 && owed.updates < kMostQuietUpdates &&
           std::bit_cast<uint64_t>(tick.dt) == std::bit_cast<uint64_t>(owed.dt) && tick.host == owed.host &&
           !hasLifeLength && !startAnimAtRandom && lookStepsMayWait();
}

void ElementEntity::takeOwedClockSteps() {
    const WorldTick tick{owed.dt, owed.host};
    const int count = owed.updates - owed.clocksTaken;
    owed.clocksTaken = owed.updates;
    if (count > 0)
        for (const auto& c : controllers) c->updateTimes(tick, activeControllerIsFirst, activeController.get(), count);
}

void ElementEntity::restWithLookOwed(const WorldTick& tick) {
    // As restAfterControllers, in its order; the controllers have taken this
    // update's clock steps.
    if (!restInBounds()) updateOutOfBounds(tick.dt);
    timeSinceDamage += tick.dt;
    easeSettledDisplayArea(tick.dt);
    ++owed.updates;
    ++owed.clocksTaken;
    if (!loopSoundsUnheard()) updateLoopSounds(tick.host);
    if (tick.host && mayBeDeadlyToGoo(tick.host) && deadlyToGoo(tick.host)) tick.host->addGooEatWarning(this);
    startAnimAtRandom = false;
}

void ElementEntity::takeOwedSteps() const {
    // The entity is never a constant one: only what the owed steps would
    // have changed changes.
    auto& self = const_cast<ElementEntity&>(*this);
    const WorldTick tick{owed.dt, owed.host};
    const int count = owed.updates;
    const int clockSteps = count - owed.clocksTaken;
    owed.updates = 0;
    owed.clocksTaken = 0;
    // The controllers' clocks, the look and the sprite: none reads what
    // another changes (no clock comes round), so each takes its steps in
    // one run.
    if (clockSteps > 0)
        for (const auto& c : controllers)
            c->updateTimes(tick, activeControllerIsFirst, activeController.get(), clockSteps);
    // The first step poses the look; the later ones would pose it the same
    // way again (the same place, angle, size and speed), so a look that can
    // take them at once does.
    int lookSteps = count;
    if (lookSteps > 0) {
        self.updateActiveVisualRep(tick, 0.0);
        --lookSteps;
    }
    if (lookSteps > 0 && currentVisualRep >= 0 && !startAnimAtRandom &&
        visualReps[size_t(currentVisualRep)]->takeSteps(tick, lookSteps))
        lookSteps = 0;
    for (int i = 0; i < lookSteps; ++i) self.updateActiveVisualRep(tick, 0.0);
    if (sprite)
        for (int i = 0; i < count; ++i) self.updateSprite(tick.dt);
}

bool ElementEntity::stillResting() const {
    // The same body, where and as it was, the same look, turned the same way
    // (lookHoldsStill holds as it did), and what else the rest asks.
    // What restHoldsKept asks is asked again only after one of its setters.
    if (!body) return false;
    const b2Vec2 p = body->GetPosition();
    const auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
    if (!(same(p.x, rest.bodyX) && same(p.y, rest.bodyY) && same(body->GetAngle(), rest.bodyAngle) &&
          pos.x == rest.pos.x && pos.y == rest.pos.y && angle == rest.angle && currentVisualRep == rest.look &&
          flipY == rest.flipY && width == rest.width && restHoldsNow()))
        return false;
    assert(!rest.checked || restHoldsKept());
    return rest.checked || restHoldsKept();
}

namespace {

void fetchLines(const void* at, size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (size_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
}

}  // namespace

void ElementEntity::fetchAhead(int depth) const {
    // An update at rest that may leave its steps owed reads the body, the
    // rules and the hard turn alone.
    const bool owing = rest.on && owed.quiet > 0;
    if (depth == 1) {
        if (body) fetchLines(body, sizeof(b2Body));
        // Objects of their own, which every update reads, at rest too (an
        // entity always has its rules; a request for a null pointer, an
        // entity without the hard turn, asks the processor for nothing).
        __builtin_prefetch(entityReactions.get());
        __builtin_prefetch(entityForceHardTurn.get());
        if (owing) return;
        if (!visualReps.empty()) __builtin_prefetch(visualReps.data());
        if (!controllers.empty()) __builtin_prefetch(controllers.data());
        if (sprite) __builtin_prefetch(sprite.get());
        return;
    }
    if (owing) return;
    // The look whole: an animated one (the commonest kind, some 200 bytes)
    // reads its speed's multiplier and its held steps, near its end, at
    // every update.
    if (currentVisualRep >= 0 && size_t(currentVisualRep) < visualReps.size())
        fetchLines(visualReps[size_t(currentVisualRep)].get(), 256);
    // Each controller whole too (170 to 280 bytes): its clocks at the front,
    // its own state behind them.
    for (const auto& c : controllers) fetchLines(c.get(), 256);
    if (body) __builtin_prefetch(body->GetFixtureList());
}

void ElementEntity::updateBodyAndComponents(const WorldTick& tick) {
    if (!body) return;
    // The step consumed the forces; any applied since are taken back.
    if (appliedForce.getRSquared() > 0.0) body->ApplyForce((appliedForce * -1.0).getB2Vec2(), body->GetWorldCenter(), false);
    clearAppliedForce();
    continuousCollision = true;
    setPos(ZGUI::PhysicsUnits::box2dToSprite(body->GetPosition()));
    angle = ZGUI::change0To360(ZGUI::PhysicsUnits::box2dToSpriteAngle(body->GetAngle()));
    if (body->GetAngularVelocity() > kMaxFallingAngularVel && body->GetType() != b2_staticBody) {
        body->SetAwake(true);
        body->SetAngularVelocity(float(kMaxFallingAngularVel));
    }
    if (entityTracker) entityTracker->update(this, tick);
    if (entityOnGround) entityOnGround->update(this, tick);
    if (entityForceHardTurn) entityForceHardTurn->update(this, tick.dt);
    if (entityYumYumSound) entityYumYumSound->update(this, tick);
    if (entityPinnedDown) entityPinnedDown->update(this, tick.dt);
}

void ElementEntity::runControllers(const WorldTick& tick) {
    if (getAlive()) {
        // The walk visits the controllers the entity had when it began, in
        // order: one added meanwhile waits for the next update, and one let go
        // meanwhile is still asked (keepControllersForWalk keeps them).
        const size_t count = controllers.size();
        walkingControllers = true;
        size_t best = count;
        double bestPriority = 0.0;
        for (size_t i = 0; i < count; ++i) {
            EntityController* c = (controllersKept ? walkedControllers[i] : controllers[i]).get();
            c->update(tick, activeControllerIsFirst, activeController.get());
            const double priority = c->getPriority();
            if (priority > bestPriority) {
                best = i;
                bestPriority = priority;
            }
        }
        walkingControllers = false;
        // Most updates keep the controller in charge: its pointer is then
        // left as it is, without a copy's count taken and given back.
        if (best == count) {
            if (activeController) activeController.reset();
        } else {
            const std::shared_ptr<EntityController>& chosen = controllersKept ? walkedControllers[best] : controllers[best];
            if (activeController != chosen) activeController = chosen;
        }
        activeControllerIsFirst = activeController ? activeController->isFirst() : false;
        // Only keepControllersForWalk fills the kept list.
        if (controllersKept) {
            controllersKept = false;
            walkedControllers.clear();
        }
    } else {
        activeController.reset();
    }
    if (activeController) {
        // Steering may turn the entity: the look's owed steps come first.
        settleRest();
        activeController->doControl(tick);
    }
}

void ElementEntity::keepControllersForWalk() {
    if (!walkingControllers || controllersKept) return;
    walkedControllers = controllers;
    controllersKept = true;
}

void ElementEntity::dieQuietly() {
    stopLoopSounds();
    setRemoveFromEngine(true);
    deleteB2Body();
    setDead();
}

// ------------------------------------------------------------------ bounds

bool ElementEntity::inLevelBounds() const {
    if (!level) return true;
    const double r = diameter * 0.5;
    return !(pos.x + r < level->edgeLeft || pos.x - r > level->edgeRight || pos.y + r < level->edgeTop ||
             pos.y - r > level->edgeBottom);
}

void ElementEntity::updateOutOfBounds(double dt) {
    if (inLevelBounds()) {
        outOfBoundsFor = 0.0;
        return;
    }
    outOfBoundsFor += dt;
    rest.checked = false;
    if (outOfBoundsFor > kOutOfBoundsLength && !player && !dead) dieQuietly();
}

bool ElementEntity::isUnderwater() const { return level && level->sideScroll && pos.y > level->waterLevel; }

double ElementEntity::getDistanceUnderwater() const { return pos.y - (level ? level->waterLevel : 0.0); }

// ----------------------------------------------------------- update steps

void ElementEntity::wobbleStep(double dt) {
    const ZGUI::Vector2d vel = getVel();
    const double heading = vel.getR() > 0.0001 ? ZGUI::change0To360(vel.getTheta()) : 90.0;
    const double d0 = ZGUI::angleDifference(heading, 0.0);
    const double d180 = ZGUI::angleDifference(heading, 180.0);
    double tilt;
    if (std::fabs(d180) > std::fabs(d0)) {
        double w = 1.0 - std::fabs(d0) / 90.0;
        ZGUI::clampDouble(w, 0.0, 1.0);
        tilt = -kWobbleTilt * w;
    } else {
        double w = 1.0 - std::fabs(d180) / 90.0;
        ZGUI::clampDouble(w, 0.0, 1.0);
        tilt = kWobbleTilt * w;
    }
    const double upper = ZGUI::change0To360(tilt + kWobbleSwing);
    const double lower = ZGUI::change0To360(tilt - kWobbleSwing);
    if (wobbleTurningDown && ZGUI::angleDifference(angle, lower) < 0.0) wobbleTurningDown = false;
    if (!wobbleTurningDown && ZGUI::angleDifference(angle, upper) > 0.0) wobbleTurningDown = true;
    const double step = kWobbleRate * dt;
    const double angularVel = getAngularVel() + (wobbleTurningDown ? -step : step);
    if (body->GetType() != b2_staticBody) {
        body->SetAngularVelocity(float(ZGUI::PhysicsUnits::spriteToBox2dAngle(angularVel)));
        if (angularVel != 0.0) body->SetAwake(true);
    }
}

void ElementEntity::waterStep(const WorldTick& tick) {
    if (!getAlive() || !level || !level->sideScroll || !body || !body->IsAwake()) return;
    const bool under = isUnderwater();
    if (under) {
        if (!wasUnderwater) body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(getVel() * 0.5));
        body->SetLinearDamping(float(kWaterLinearDamping));
    } else {
        body->SetLinearDamping(float(kAirLinearDamping));
    }
    body->SetAngularDamping(float(kWaterAngularDamping));
    wasUnderwater = under;
    for (const auto& point : gravBuoyPoints) point->update(this, tick);
}

void ElementEntity::dampSideways(double dt) {
    // Into the body's frame and back: one cosine and sine serve both turns
    // (the turn back has the same cosine and the opposite sine, exactly).
    // A body that has not turned since (an asleep one above all) reuses
    // them: the same angle gives the same values.
    const float turned = body->GetAngle();
    if (!sideTurn.known || std::bit_cast<uint32_t>(turned) != std::bit_cast<uint32_t>(sideTurn.angle)) {
        const double bodyAngle = ZGUI::PhysicsUnits::box2dToSpriteAngle(turned);
        sideTurn = {true, turned, 0.0, 0.0};
        ZGUI::sinCosDeg(bodyAngle, sideTurn.sin, sideTurn.cos);
    }
    const double c = sideTurn.cos, s = sideTurn.sin;
    const ZGUI::Vector2d v = getVel();
    const double along = c * v.x - s * v.y;
    const double side = s * v.x + c * v.y;
    double y = side - side * 0.1 * width * dt;
    if (ZGUI::differentSign(y, side)) y = 0.0;
    const ZGUI::Vector2d damped(c * along - -s * y, -s * along + c * y);
    body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(damped));
}

double ElementEntity::chooseLook() {
    if (!getAlive()) return 0.0;
    const double speed = getVel().getR();
    const double spin = std::fabs(getAngularVel() / 360.0 * width * animFeetDistFromCenter * kPi);
    const double moveSpeed = std::max(speed, spin) / width;
    spinIfNeeded();
    if (currentVisualRep >= 0) {
        const VisualRep& current = *visualReps[size_t(currentVisualRep)];
        if (current.getType() != VisualRep::movement ? !current.doneAnimation() : current.inMoveSpeedBounds(moveSpeed))
            return moveSpeed;
    }
    for (size_t i = 0; i < visualReps.size(); ++i) {
        if (visualReps[i]->inMoveSpeedBounds(moveSpeed)) {
            currentVisualRep = int(i);
            break;
        }
    }
    return moveSpeed;
}

void ElementEntity::updateSprite(double dt) {
    if (!sprite) return;
    sprite->setPos(pos);
    sprite->setAngle(angle);
    sprite->setClipSource(true, clipLeft, clipTop, clipRight, clipBottom);
    sprite->setWidth(width);
    sprite->update(dt);
}

// ---------------------------------------------------------------- steering

void ElementEntity::goToPos(const WorldTick& tick, ZGUI::Vector2d target, double speedFactor, double accelFactor,
                            bool turnFirst) {
    const double dt = tick.dt;
    if (!body) return;
    // Without the force nothing is set on the body: no push and no turn.
    const bool force = !applyForceOnlyInWater || getDistanceUnderwater() >= -kForceAboveWater;
    ZGUI::Vector2d direction = target - pos;
    const double maxSpeed = speedFactor * width;
    const double accel = accelFactor * width;
    ZGUI::Vector2d v = getVel();
    double a = ZGUI::change0To360(ZGUI::PhysicsUnits::box2dToSpriteAngle(body->GetAngle()));
    const auto push = [&](double heading) {
        // As ZGUI::Vector2d::setPolar makes it.
        if (!pushTurn.known || std::bit_cast<uint64_t>(heading) != std::bit_cast<uint64_t>(pushTurn.heading)) {
            pushTurn = {true, heading, 0.0, 0.0};
            ZGUI::sinCosDeg(heading, pushTurn.sin, pushTurn.cos);
        }
        const ZGUI::Vector2d p(accel * pushTurn.cos, -accel * pushTurn.sin);
        v += p * dt;
    };
    if (!directedTravel) {
        direction.normalize();
        v += direction * accel * dt;
    } else if (!moveToTurn) {
        const double heading = ZGUI::change0To360(direction.getTheta());
        const double diff = ZGUI::angleDifference(heading, a);
        if (force) turnToAngle(tick, heading, angularAccel, maxAngularVel);
        if (!turnFirst || std::fabs(diff) < kTurnFirstAngle) push(a);
    } else {
        const double r = turnRadius * height;
        const double rate = v.getR() * 360.0 / (r * 6.28);
        if (force) {
            turnToAngle(tick, ZGUI::change0To360(direction.getTheta()), 1000.0, rate);
            a = ZGUI::change0To360(ZGUI::PhysicsUnits::box2dToSpriteAngle(body->GetAngle()));
        }
        push(a);
    }
    if (v.getR() > maxSpeed) v.setR(maxSpeed);
    if (!force) return;
    body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(v));
    body->SetAwake(true);
}

void ElementEntity::turnToAngle(const WorldTick& tick, double target, double accel, double maxVel) {
    const double dt = tick.dt;
    if (!body) return;
    const double w = getAngularVel();
    const double a = ZGUI::change0To360(ZGUI::PhysicsUnits::box2dToSpriteAngle(body->GetAngle()));
    if (entityForceHardTurn) entityForceHardTurn->updateTurning(target, a);
    if (allowTurn && std::fabs(ZGUI::angleDifference(target, a)) > kTurnRoundAngle && !getCurrentVisualRepIsAction()) {
        const double turned = ZGUI::change0To360(a + 180.0);
        body->SetTransform(body->GetPosition(), float(ZGUI::PhysicsUnits::spriteToBox2dAngle(turned)));
        setAngle(turned);
        flipY = !flipY;
        calcOtherVars();
        playLooksOfType(VisualRep::turn);
    }
    const double step = dt * accel;
    const double dNow = std::fabs(ZGUI::angleDifference(target, a));
    double next;
    if (smoothTurn && !(entityForceHardTurn && entityForceHardTurn->forceNonSmoothTurn())) {
        const double t = std::fabs(w / accel);
        const double s = ZGUI::changeToSignOf(accel, -w);
        const double stop = ZGUI::change0To360(a + w * t + 0.5 * s * t * t);
        const double dStop = ZGUI::angleDifference(target, stop);
        const bool arrives = std::fabs(step) > dNow && std::fabs(dt * maxVel) > dNow;
        if (dStop < 0.0) {
            next = std::max(-maxVel, w - step);
            if (next < 0.0 && w >= 0.0 && arrives) next = 0.0;
        } else {
            next = std::min(maxVel, w + step);
            if (next > 0.0 && w <= 0.0 && arrives) next = 0.0;
        }
    } else {
        const double d = ZGUI::angleDifference(target, a);
        const double s = dt * maxVel;
        if (d > 0.0)
            next = s > d ? d / dt : maxVel;
        else
            next = d > -s ? d / dt : -maxVel;
    }
    if (body->GetType() != b2_staticBody) {
        body->SetAngularVelocity(float(ZGUI::PhysicsUnits::spriteToBox2dAngle(next)));
        if (next != 0.0) body->SetAwake(true);
    }
    body->SetAwake(true);
}

void ElementEntity::spinIfNeeded() {
    if (!allowSpin || getCurrentVisualRepIsAction()) return;
    if (std::fabs(ZGUI::angleDifference(angle, flipY ? 180.0 : 0.0)) <= kSpinAngle) return;
    flipY = !flipY;
    calcOtherVars();
    playLooksOfType(VisualRep::spin);
}

void ElementEntity::playAttackAnimation() {
    if (!getCurrentVisualRepIsAction()) playLooksOfType(VisualRep::attack);
}

void ElementEntity::playLooksOfType(int type) {
    for (size_t i = 0; i < visualReps.size(); ++i) {
        if (visualReps[i]->getType() != type) continue;
        currentVisualRep = int(i);
        visualReps[i]->resetAnimation();
    }
}
