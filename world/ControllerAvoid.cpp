#include "world/ControllerAvoid.h"

#include "world/Element.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/EntityForceHardTurn.h"
#include "world/Level.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"

#include <cmath>

namespace {

// The controllers steer toward a point this far off in the wanted direction.
constexpr double kSteerDistance = 1000.0;
// Stuck: within this many units of the recorded place for more than
// kStuckTime seconds of game time; hard mode then lasts kHardTime seconds.
constexpr double kStuckDistance = 30.0;
constexpr double kStuckTime = 5.0;
constexpr double kHardTime = 4.0;
// Game-time differences are held within 0 .. this.
constexpr double kLongestWait = 100000.0;
// An obstacle at least twice as wide as the entity is followed along its
// surface when the hit point lies within this many degrees of the heading.
constexpr double kStraightAhead = 2.0;

double since(double now, double then) {
    double t = now - then;
    ZGUI::clampDouble(t, 0.0, kLongestWait);
    return t;
}

}  // namespace

ControllerAvoid::ControllerAvoid() {
    initDefaults();
    init();
}

ControllerAvoid::ControllerAvoid(const ControllerAvoid& o) : EntityController(o) {}

std::shared_ptr<EntityController> ControllerAvoid::clone() const {
    return std::shared_ptr<EntityController>(new ControllerAvoid(*this));
}

void ControllerAvoid::initDefaults() {
    priority = firstPriority = 0.8;
    affectDist = firstAffectDist = 1.0;
    first = false;
}

void ControllerAvoid::init() {
    obstacle.reset();
    hitPoint = hitNormal = recordedPos = ZGUI::Vector2d();
    positionRecorded = false;
    recordTime = 0.0;
    hardAvoid = false;
    hardAvoidStart = 0.0;
}

void ControllerAvoid::updateSelf(const WorldTick& tick, EntityController* active) {
    if (!active || !active->allowAvoid()) {
        hardAvoid = false;
        obstacle.reset();
        return;
    }
    const double now = tick.host ? tick.host->getGameTime() : 0.0;
    if (hardAvoid) {
        // The obstacle and hit data of the start stay.
        if (since(now, hardAvoidStart) > kHardTime) hardAvoid = false;
    } else {
        std::shared_ptr<Element> found;
        if (level && level->getElementEngine())
            level->getElementEngine()->intersectFuture(this, getEffectiveAffectDistance(active), 0.0, found,
                                                       hitPoint, hitNormal);
        obstacle = found;
        const ZGUI::Vector2d own = entity->getPos();
        if (!found) {
            positionRecorded = false;
        } else if (!positionRecorded || (own - recordedPos).getR() > kStuckDistance) {
            positionRecorded = true;
            recordedPos = own;
            recordTime = now;
        } else if (since(now, recordTime) > kStuckTime) {
            hardAvoid = true;
            hardAvoidStart = now;
        }
    }
    const std::shared_ptr<Element> ahead = obstacle.lock();
    if (!ahead && !hardAvoid) return;
    // Creatures of one kind crowding the same static prey do not avoid each other.
    const ElementEntity* prey = active->getAttackingEntity();
    if (prey && prey->getStaticBody() && ahead && ahead->getElementType() == elementEntity &&
        static_cast<const ElementEntity&>(*ahead).getAICategory() == entity->getAICategory()) {
        hardAvoid = false;
        obstacle.reset();
    }
}

double ControllerAvoid::getPriority() { return !obstacle.expired() || hardAvoid ? getEffectivePriority() : 0.0; }

void ControllerAvoid::doControl(const WorldTick& tick) {
    const std::shared_ptr<Element> ahead = obstacle.lock();
    if (!ahead) {
        obstacle.reset();
        return;
    }
    const ZGUI::Vector2d own = entity->getPos();
    const auto steer = [&](double heading) {
        ZGUI::Vector2d far;
        far.setPolar(kSteerDistance, ZGUI::change0To360(heading));
        entity->goToPos(tick, own + far, maxSpeed, accel, false);
    };
    if (hardAvoid) {
        if (EntityForceHardTurn* hardTurn = entity->getEntityForceHardTurn()) hardTurn->setOverrideForceHardTurn(true);
        steer((hitPoint - own).getTheta() + 180.0);
        return;
    }
    const double a = entity->getAngle();
    // d > 0: the point lies clockwise of the heading; steer the other way.
    const auto side = [&](ZGUI::Vector2d point) {
        return ZGUI::angleDifference(0.0, ZGUI::change0To360((point - own).getTheta() - a));
    };
    if (2.0 * entity->getDiameter() > ahead->getDiameter()) {
        const double d = side(ahead->getPos());
        if (d > 0.0) steer(a + 90.0);
        if (d < 0.0) steer(a - 90.0);
        return;
    }
    const double d = side(hitPoint);
    if (std::fabs(d) < kStraightAhead) {
        ZGUI::Vector2d n = hitNormal;
        n.normalize();
        entity->goToPos(tick, own + n * kSteerDistance, maxSpeed, accel, false);
    } else if (d > 0.0) {
        steer(a + 90.0);
    } else {
        steer(a - 90.0);
    }
}
