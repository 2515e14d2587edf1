/*
 * Chases a target and fires shots at it. updateSelf chooses the target, getPriority gives a
 * priority above 0 only while that target exists, and doControl steers toward it, counts the shot
 * timer and calls shoot, which hands the projectile to the host. The target is held weakly and
 * locked afresh in each method that needs the entity, so it may vanish between those calls.
 * Backing off suspends both steering and the shot timer.
 */
#include "world/ControllerAttack.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/PrototypeSource.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffect.h"

#include <cmath>

namespace {

// A candidate replaces the target only when it is this much nearer.
constexpr double kSwitchNearer = 50.0;
// A directed traveller shoots only facing its target within this many degrees.
constexpr double kShootFacing = 15.0;
// Seconds an attacker backs off after touching a static target.
constexpr double kBackOffLength = 2.0;
// The controllers steer toward a point this far off in the wanted direction.
constexpr double kSteerDistance = 1000.0;
// A target nearer than this gives no direction to shoot in.
constexpr double kSamePlace = 0.01;

}  // namespace

ControllerAttack::ControllerAttack() {
    initDefaults();
    init();
}

// target is left out of the list, so a copy begins without one, while the shot timer and the
// back-off state are carried over.
ControllerAttack::ControllerAttack(const ControllerAttack& o)
    : EntityController(o),
      shotName(o.shotName),
      shotWidth(o.shotWidth),
      shotSpeed(o.shotSpeed),
      shotPosX(o.shotPosX),
      shotPosY(o.shotPosY),
      shotPeriod(o.shotPeriod),
      maxShootDist(o.maxShootDist),
      affectBiggestEdible(o.affectBiggestEdible),
      shotTimer(o.shotTimer),
      backingOff(o.backingOff),
      backOffTime(o.backOffTime) {}

std::shared_ptr<EntityController> ControllerAttack::clone() const {
    return std::shared_ptr<EntityController>(new ControllerAttack(*this));
}

void ControllerAttack::initDefaults() {
    priority = firstPriority = 0.6;
    affectDist = firstAffectDist = 300.0;
    first = false;
}

void ControllerAttack::init() {
    shotName.clear();
    shotWidth = shotSpeed = shotPosX = shotPosY = shotPeriod = 0.0;
    maxShootDist = 100000.0;
    affectBiggestEdible = false;
    shotTimer = 1000.0;
    backingOff = false;
    backOffTime = 0.0;
}

void ControllerAttack::setNeededImages() {
    if (shotName.empty()) return;
    if (const PrototypeSource* source = PrototypeSource::current())
        if (const std::shared_ptr<ElementEntity> shot = source->getDef(shotName)) shot->setNeededImages();
}

// The biggest-edible search runs in the host's level and widens its range by the entity's own
// radius, so without a host it yields no candidate; the other search uses the controller's level
// and the plain distance.
void ControllerAttack::updateSelf(const WorldTick& tick, EntityController* active) {
    std::shared_ptr<ElementEntity> current = target.lock();
    if (current && current->getDead()) current.reset();
    std::shared_ptr<ElementEntity> candidate;
    if (affectBiggestEdible) {
        Level* played = tick.host ? tick.host->getLevel() : nullptr;
        if (played && played->getElementEngine())
            candidate = played->getElementEngine()->getClosestEntityWithArea(
                this, entity->getRadius() + getEffectiveAffectDistance(active), played, entity->getActualArea());
    } else if (level && level->getElementEngine()) {
        const double distance = getEffectiveAffectDistance(active);
        if (!surelyFindsNothing(distance)) candidate = level->getElementEngine()->getClosestEntity(this, distance, true);
    }
    if (current && candidate) {
        const ZGUI::Vector2d own = entity->getTurningPoint();
        // The margin stops the target from flipping between two entities at similar distances:
        // with the current one 200 units away, a candidate at 149 takes over and one at 150 does
        // not.
        if ((candidate->getTurningPoint() - own).getR() < (current->getTurningPoint() - own).getR() - kSwitchNearer)
            current = candidate;
    } else {
        // With no live target the candidate is taken as it is; with no candidate a live target is
        // let go as well.
        current = candidate;
    }
    target = current;
}

double ControllerAttack::getPriority() { return target.expired() ? 0.0 : getEffectivePriority(); }

void ControllerAttack::doControl(const WorldTick& tick) {
    const std::shared_ptr<ElementEntity> prey = target.lock();
    if (!prey) target.reset();
    if (tick.host && tick.host->getShowPaths()) {
        const ZGUI::Vector2d shot = getWorldShotPos();
        ZGUI::Shapes::instance()->addDelayDrawCircleEdge(true, ZGUI::roundToInt(shot.x), ZGUI::roundToInt(shot.y), 5,
                                                         0, 0, 1, 1);
        if (prey) {
            const ZGUI::Vector2d a = entity->getTurningPoint(), b = prey->getTurningPoint();
            ZGUI::Shapes::instance()->addDrawLine(true, a.x, a.y, b.x, b.y, 1, 0.2, 0.2, 1);
        }
    }
    if (!prey) return;
    const double dt = tick.dt;
    if (prey->getStaticBody() && entity->isContactingElement(prey.get())) {
        // Restarted on every call that finds the contact still there, so the two seconds run from
        // the last touch, not the first.
        backingOff = true;
        backOffTime = 0.0;
    }
    if (backingOff) {
        backOffTime += dt;
        if (backOffTime > kBackOffLength) backingOff = false;
    }
    if (backingOff) return;
    const ZGUI::Vector2d own = entity->getPos();
    const ZGUI::Vector2d toTarget = prey->getPos() - own;
    const double heading = ZGUI::change0To360(toTarget.getTheta());
    ZGUI::Vector2d far;
    // Only the direction counts: a target 30 units away still gives a steering point 1000 units
    // off.
    far.setPolar(kSteerDistance, heading);
    entity->goToPos(tick, own + far, maxSpeed, accel, true);
    if (shotName.empty()) return;
    shotTimer += dt;
    // The timer starts at 1000, so the first shot need not wait out a shorter period. Below it
    // goes back to 0 only when facing and range allow a shot, so one held back by either leaves on
    // the first later call that permits it.
    if (!(shotTimer > shotPeriod)) return;
    const bool facing = !entity->getDirectedTravel() ||
                        std::fabs(ZGUI::angleDifference(ZGUI::change0To360(entity->getAngle()), heading)) <= kShootFacing;
    if (facing && toTarget.getR() <= maxShootDist) {
        shotTimer = 0.0;
        shoot(tick.host);
    }
}

ZGUI::Vector2d ControllerAttack::getWorldShotPos() const {
    const ZGUI::Vector2d own = entity->getPos();
    ZGUI::Vector2d o(entity->getWidth() * shotPosX, entity->getWidth() * shotPosY);
    if (entity->getDirectedTravel()) {
        o.rotatePoint(entity->getAngle());
        return own + o;
    }
    // Without directed travel only the length of the offset matters: a width of 40 and a shot
    // position of (0.3, 0.4) give (12, 16), so the shot leaves 20 units from the entity toward its
    // target.
    const std::shared_ptr<ElementEntity> prey = target.lock();
    if (!prey) return own;
    ZGUI::Vector2d toward = prey->getPos() - own;
    toward.normalize();
    return own + toward * o.getR();
}

void ControllerAttack::shoot(WorldHost* host) {
    ElementEngine* engine = level ? level->getElementEngine() : nullptr;
    const int layer = engine ? engine->findElementLayer(entity) : -1;
    // An entity in no layer of its level has nowhere to put its shot.
    if (layer < 0) return;
    if (SoundEffect* sound = entity->getAttackSound()) {
        float volume = 1.0f, pan = 0.0f;
        entity->getVolumePan(volume, pan, host);
        sound->play(volume, 0.0f);
    }
    const ZGUI::Vector2d own = entity->getPos();
    const std::shared_ptr<ElementEntity> prey = target.lock();
    double angle = entity->getAngle();
    if (!entity->getDirectedTravel() && prey && (prey->getPos() - own).getR() > kSamePlace)
        angle = ZGUI::change0To360((prey->getPos() - own).getTheta());
    // Without a host no shot is made, yet the animation below still plays.
    if (host)
        host->shoot(shotName, level, layer, entity->getDrawPriority() + 1, getWorldShotPos(), angle,
                    shotWidth * entity->getWidth(), shotSpeed);
    entity->playAttackAnimation();
}
