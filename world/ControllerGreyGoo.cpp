/*
 * Turns the stored GooInput into a velocity set directly on the goo's Box2D body. doControl first
 * ages the key hold times, then picks top-down or side-on control; both ask getDirectionVector for
 * a steer of length up to 1, taken from keys, mouse or both according to the device. Reading the
 * mouse also advances the ring of motions that detects flings, so it has a lasting effect on later
 * updates. setInput has to come before doControl, since otherwise the previous input steers again.
 */
#include "world/ControllerGreyGoo.h"

#include "world/ElementEntity.h"
#include "world/EntityOnGround.h"
#include "world/EntityTracker.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"
#include "zgui/core/PhysicsUnits.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kDeviceNames[] = {"all", "mouse", "arrows", "asdf", "keyboard"};
constexpr int kDeviceCount = int(sizeof kDeviceNames / sizeof kDeviceNames[0]);
// The values double as indices into kDeviceNames, so both lists must keep the same order.
enum Device { deviceAll, deviceMouse, deviceArrows, deviceAsdf, deviceKeyboard };

// The framework's key indices of the held keys, in the order of the hold times.
constexpr int kKeys[8] = {0, 3, 1, 2, 25, 28, 47, 43};
// One slot number indexes kKeys, GooInput::keys and keyHeldTimes alike; reordering one means
// reordering all of them.
enum KeySlot { slotLeft, slotRight, slotUp, slotDown, slotA, slotD, slotW, slotS };
// A key counts once held longer than this (seconds).
constexpr double kKeyCounts = 0.01;
// Seconds without a counted key after which the goo leaves keyboard mode.
constexpr double kKeyIdleLength = 1.5;

// The mouse: a motion this long (after the sensitivity) steers fully; a
// history entry longer than kFlingLength within kFlingSpread degrees of the
// history's direction counts toward a fling, which a steer of more than
// kFlingEndLength turned more than kFlingEndAngle counter-clockwise ends.
constexpr double kMouseFullLength = 40.0;
constexpr double kFlingLength = 120.0;
constexpr double kFlingSpread = 22.5;
constexpr double kFlingEndLength = 0.1;
constexpr double kFlingEndAngle = 30.0;

// Acceleration and speed limit by diameter, from the small to the large goo.
constexpr double kSmallDiameter = 60.0;
constexpr double kDiameterRange = 120.0;
constexpr double kAccelSmall = 5000.0, kAccelGain = 2000.0;
constexpr double kSpeedSmall = 500.0, kSpeedGain = 200.0;
// Damping factors of top-down control.
constexpr double kKeyboardDamping = 6.0;
constexpr double kMouseDamping = 3.0;

// Side-on control: the push, the speed limits (400 and 800 times the root of
// 2), the braking rate beyond them (5000 times the root of 2), the share of
// the horizontal push in the air and the jump (physics units per second).
constexpr double kSidePush = 7000.0;
constexpr double kSideLimit = 565.6854249492379;
constexpr double kFallLimit = 1131.3708498984759;
constexpr double kBrake = 7071.067811865475;
constexpr double kAirShare = 0.25;
constexpr double kJumpSpeed = 40.0;

// Returns a plain length; the comparing is done by the callers.
double longer(const ZGUI::Vector2d& v) { return v.getR(); }

}  // namespace

ControllerGreyGoo::ControllerGreyGoo() = default;

std::shared_ptr<EntityController> ControllerGreyGoo::clone() const {
    auto copy = std::shared_ptr<ControllerGreyGoo>(new ControllerGreyGoo(*this));
    copy->mouseHistory.fill(ZGUI::Vector2d());
    copy->mouseHistoryStart = 0;
    return copy;
}

str ControllerGreyGoo::inputDeviceIntToString(int device) {
    return kDeviceNames[device >= 1 && device < kDeviceCount ? device : 0];
}

int ControllerGreyGoo::inputDeviceStringToInt(str name) {
    for (int device = 0; device < kDeviceCount; ++device)
        if (name == kDeviceNames[device]) return device;
    return 0;
}

void ControllerGreyGoo::doControl(const WorldTick& tick) {
    // Runs before the body check, so hold times keep up with the keys even while the goo has no
    // body.
    updateKeyHeldTimes(tick.dt);
    if (!entity || !entity->getB2Body()) return;
    if (level && level->sideScroll)
        doControlSide(tick);
    else
        doControlTop(tick);
}

// -------------------------------------------------------------------- input

std::vector<ZGUI::Vector2d> ControllerGreyGoo::getMouseHistory() const {
    std::vector<ZGUI::Vector2d> history;
    history.reserve(kMouseHistoryLength);
    oldestFirst([&](const ZGUI::Vector2d& motion) { history.push_back(motion); });
    return history;
}

GooInput ControllerGreyGoo::readInput(const ZGUI::Input& from, bool consoleOpen, double mouseSensitivity) {
    GooInput in;
    in.mouseSensitivity = mouseSensitivity;
    in.pointerMotion = ZGUI::Vector2d(from.getRelMouseX(), from.getRelMouseY());
    in.leftButton = from.isLeftMouseButtonDown();
    // The console blocks only the keys; pointer motion and the left button still come through.
    for (size_t i = 0; i < in.keys.size(); ++i) in.keys[i] = !consoleOpen && from.isDown(kKeys[i]);
    return in;
}

void ControllerGreyGoo::updateKeyHeldTimes(double dt) {
    for (size_t i = 0; i < keyHeldTimes.size(); ++i) {
        if (input.keys[i])
            keyHeldTimes[i] += dt;
        else
            keyHeldTimes[i] = 0.0;
    }
}

// Opposite keys cancel to a zero vector but still set keyUsed, so they count as keyboard activity.
// Right and up together give (1, -1), cut from length 1.41 to 1, so that a diagonal steers no
// harder than a single key.
ZGUI::Vector2d ControllerGreyGoo::getKeyVector(double left, double right, double up, double down) {
    ZGUI::Vector2d v;
    const auto add = [&](double time, ZGUI::Vector2d direction) {
        if (time <= kKeyCounts) return;
        v += direction;
        keyUsed = true;
    };
    add(left, {-1, 0});
    add(right, {1, 0});
    add(up, {0, -1});
    add(down, {0, 1});
    if (v.getR() > 1.0) v.setR(1.0);
    return v;
}

ZGUI::Vector2d ControllerGreyGoo::getMouseVector(double dt) {
    // The factor runs from 0.25 at sensitivity 0 to 4 at 1; the default 0.5 gives 2.125.
    const ZGUI::Vector2d m = input.pointerMotion * (input.mouseSensitivity * 3.75 + 0.25);
    // The newest takes the oldest's place.
    mouseHistory[mouseHistoryStart] = m;
    // Moving the start past the entry just written makes it point at the oldest one again, as
    // oldestFirst expects.
    mouseHistoryStart = (mouseHistoryStart + 1) % kMouseHistoryLength;

    ZGUI::Vector2d result = m;
    // Only the steer is capped, not the history entry, which must be able to exceed kFlingLength.
    // A scaled motion of 20 steers at 0.5, one of 200 at 1.
    if (result.getR() > kMouseFullLength) result.setR(kMouseFullLength);
    result /= kMouseFullLength;

    ZGUI::Vector2d sum;
    oldestFirst([&](const ZGUI::Vector2d& entry) { sum += entry; });
    // A sum this short has no dependable angle, so 0 stands in.
    const double direction = sum.getR() > 1.0 ? ZGUI::change0To360(sum.getTheta()) : 0.0;
    int counted = 0;
    oldestFirst([&](const ZGUI::Vector2d& entry) {
        if (entry.getR() > kFlingLength &&
            std::fabs(ZGUI::angleDifference(ZGUI::change0To360(entry.getTheta()), direction)) < kFlingSpread)
            ++counted;
    });
    // Five of the seven entries must be long and agree in direction. At the default sensitivity
    // that takes more than about 56 pixels in each of those updates. While the condition holds,
    // the fling's clock and direction start afresh.
    if (counted >= flingCount) {
        flinging = true;
        flingTime = 0.0;
        flingDirection = sum;
        flingDirection.normalize();
    }
    if (flinging) {
        // Signed: only a turn counter-clockwise from the fling ends it.
        if (result.getR() > kFlingEndLength &&
            ZGUI::angleDifference(ZGUI::change0To360(result.getTheta()),
                                  ZGUI::change0To360(flingDirection.getTheta())) > kFlingEndAngle)
            flinging = false;
        flingTime += dt;
        if (flingTime > flingMaxTime) flinging = false;
    }
    return result;
}

ZGUI::Vector2d ControllerGreyGoo::getDirectionVector(const WorldTick& tick) {
    ZGUI::Vector2d d;
    const auto arrows = [&] {
        return getKeyVector(keyHeldTimes[slotLeft], keyHeldTimes[slotRight], keyHeldTimes[slotUp],
                            keyHeldTimes[slotDown]);
    };
    const auto asdf = [&] {
        return getKeyVector(keyHeldTimes[slotA], keyHeldTimes[slotD], keyHeldTimes[slotW], keyHeldTimes[slotS]);
    };
    switch (inputDevice) {
    case deviceAll: {
        // All three are read even though one wins, so the mouse history gets its entry on updates
        // steered by keys too.
        const ZGUI::Vector2d m = getMouseVector(tick.dt), ar = arrows(), ws = asdf();
        // The mouse must be strictly longer than both key groups: a full mouse steer of 1 loses to
        // a held key, and a tie between the groups goes to W A S D.
        if (longer(m) > longer(ar) && longer(m) > longer(ws))
            d = m;
        else
            d = longer(ar) > longer(ws) ? ar : ws;
        break;
    }
    case deviceMouse: d = getMouseVector(tick.dt); break;
    case deviceArrows: d = arrows(); break;
    case deviceAsdf: d = asdf(); break;
    case deviceKeyboard: {
        const ZGUI::Vector2d ar = arrows(), ws = asdf();
        d = longer(ar) > longer(ws) ? ar : ws;
        break;
    }
    default: break;
    }
    // The tracker gets the direction before a level transition scales it, so it sees the full
    // steer.
    if (entity)
        if (EntityTracker* tracker = entity->getEntityTracker()) tracker->setAttemptedTravelDirection(d);
    if (tick.host)
        if (MultiLevel* multi = tick.host->getMultiLevel(); multi && multi->getTransitioningLevel())
            d *= multi->getTransitionPosition();
    return d;
}

void ControllerGreyGoo::getMaxAccelSpeed(WorldHost* host, double& accel, double& maxSpeed) {
    double diameter = entity->getDiameter();
    // The search starts from this goo's own diameter, so the shared limits can only drop below its
    // own, never rise above them.
    if (host && host->getNumGreyGoos() > 1) {
        for (int i = 0; i < host->getNumGreyGoos(); ++i) {
            const std::shared_ptr<ElementEntity> goo = host->getGreyGoo(i);
            if (goo && goo->getAlive()) diameter = std::min(diameter, goo->getDiameter());
        }
    }
    // A diameter of 120 gives t = 0.5, hence acceleration 6000 and speed limit 600.
    double t = (diameter - kSmallDiameter) / kDiameterRange;
    ZGUI::clampDouble(t, 0.0, 1.0);
    accel = kAccelSmall + kAccelGain * t;
    maxSpeed = kSpeedSmall + kSpeedGain * t;
}

// ------------------------------------------------------------------ control

void ControllerGreyGoo::doControlTop(const WorldTick& tick) {
    const double dt = tick.dt;
    // getKeyVector only ever sets this flag, so it must be cleared before the direction is read.
    keyUsed = false;
    const ZGUI::Vector2d d = getDirectionVector(tick);
    if (inputDevice == deviceArrows || inputDevice == deviceAsdf) {
        keyboardMode = true;
    } else {
        // keyIdleTime starts far above the limit, so keyboard mode stays off until a first key
        // counts. After that, 1.5 seconds without keys bring the mouse damping back.
        keyIdleTime += dt;
        if (keyUsed) {
            keyboardMode = true;
            keyIdleTime = 0.0;
        }
        if (keyIdleTime > kKeyIdleLength) keyboardMode = false;
    }
    const ZGUI::Vector2d v = entity->getVel();
    double accel, maxSpeed;
    getMaxAccelSpeed(tick.host, accel, maxSpeed);
    ZGUI::Vector2d a = d * accel;
    ZGUI::Vector2d w = v;
    // Without a real push the angle means nothing, so the velocity is left as it was.
    if (a.getR() > 1.0) {
        // The push leans toward the current travel.
        const double thetaA = ZGUI::change0To360(a.getTheta());
        const double thetaV = ZGUI::change0To360(v.getTheta());
        const double c = ZGUI::change0To360(ZGUI::getCorrectionAngle(thetaA, thetaV));
        // Only a quarter of the angle difference is applied: 40 degrees shift the push by 10.
        a.setTheta(thetaA + 0.25 * ZGUI::angleDifference(thetaA, c));
        w = v + a * dt;
    }
    if (w.getR() > maxSpeed) w.setR(maxSpeed);
    double k = kMouseDamping;
    if (keyboardMode) {
        k = kKeyboardDamping;
    } else if (flinging) {
        double share = flingTime / flingMaxTime;
        ZGUI::clampDouble(share, 0.0, 1.0);
        // Damping climbs from 1 to 3 over the fling, reaching 2 after one second. It ends at
        // kMouseDamping, so a fling that runs out of time causes no jump in damping.
        k = 1.0 + 2.0 * share;
    }
    // Damping is taken from the old velocity after the cap, so a goo at full steer settles below
    // its limit: with limit 500, dt 0.02 and mouse damping, near 500 / 1.06, about 472.
    w -= v * (k * dt);
    b2Body* body = entity->getB2Body();
    body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(w));
    // Box2D's velocity setter wakes a body only for a nonzero velocity, so it is woken explicitly.
    body->SetAwake(true);
}

void ControllerGreyGoo::doControlSide(const WorldTick& tick) {
    const double dt = tick.dt;
    ZGUI::Vector2d a = getDirectionVector(tick) * kSidePush;
    const bool under = entity->isUnderwater();
    EntityOnGround* ground = entity->getEntityOnGround();
    const bool onGround = ground && ground->getVirtualOnGround();
    // Underwater neither branch applies, and the push acts whole in both axes.
    if (!under && onGround) {
        // Along the ground: the push's share along it, or the horizontal push
        // laid along it, whichever is longer.
        const double theta = ZGUI::change0To360(ground->getGroundNormal().getTheta() + 90.0);
        // Turning by -theta, dropping y and turning back projects the push onto the ground line.
        ZGUI::Vector2d along = a;
        along.rotatePoint(-theta);
        along.y = 0.0;
        along.rotatePoint(theta);
        double lay = theta;
        ZGUI::setNeg180To180(lay);
        ZGUI::Vector2d laid(a.x, 0.0);
        // Turning by less than a quarter turn keeps a push to the right pointing right. A ground
        // normal at 120 degrees gives theta 210, lay -150 and a turn of -330, which equals 30.
        laid.rotatePoint(std::fabs(lay) < 90.0 ? lay : lay - 180.0);
        // On that slope a full horizontal push keeps 7000 when laid, against 6062 projected; a
        // purely vertical push lays to zero, so its projection of 3500 wins.
        a = along.getR() > laid.getR() ? along : laid;
    } else if (!under) {
        a = ZGUI::Vector2d(kAirShare * a.x, 0.0);
    }
    b2Body* body = entity->getB2Body();
    ZGUI::Vector2d w = entity->getVel() + a * dt;
    // Excess speed is worn down rather than cut, and the max and min stop it exactly at the limit.
    // With dt 0.02 the brake is about 141: 900 becomes 759, while 600 stops at 566.
    const double brake = kBrake * dt;
    if (w.x > kSideLimit) w.x = std::max(kSideLimit, w.x - brake);
    if (w.x < -kSideLimit) w.x = std::min(-kSideLimit, w.x + brake);
    // Positive y is downward, so only a fall through open air gets the higher limit.
    const double fallLimit = under || onGround ? kSideLimit : kFallLimit;
    if (w.y > fallLimit) w.y = std::max(fallLimit, w.y - brake);
    if (w.y < -kSideLimit) w.y = std::min(-kSideLimit, w.y + brake);
    body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(w));
    body->SetAwake(true);

    // The jump takes the left button whatever the device, once per press.
    const bool mouseDown = input.leftButton;
    if (mouseDown && !mouseWasDown && !under && ground && ground->getVirtualOnGround()) {
        ground->jumped();
        // Clearing the vertical speed first makes the jump equally strong whether the goo was
        // rising or sinking.
        w.y = 0.0;
        body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(w));
        // Scaling by mass makes the change in speed kJumpSpeed for a goo of any size.
        body->ApplyLinearImpulse(b2Vec2(0.0f, float(-kJumpSpeed) * body->GetMass()), body->GetWorldCenter(), true);
    }
    // Updated even when no jump happened, so a press made in the air and held through the landing
    // does not jump.
    mouseWasDown = mouseDown;
}
