#include "world/ControllerPathFollow.h"

#include "world/ElementEntity.h"
#include "world/ElementPath.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/Path.h"
#include "zgui/media/Shapes.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace {

// Within this many world units of the end of a path that does not loop the
// follower gives up.
constexpr double kEndDistance = 40.0;
// Type 0 never sets a speed above this many times its own.
constexpr double kCarryOvershoot = 1.5;
// Type 0 turns the body at most this many degrees per second.
constexpr double kMaxCarrySpin = 400.0;
// The search refines until one step covers at most this much path (world units).
constexpr double kSearchResolution = 1.0;
constexpr int kSamplesPerStep = 10;
// The scan reaches a hair past the window's end, so that the last sample is
// not lost to the rounding of the running sum.
constexpr double kSearchLimitMargin = 1.001;

}  // namespace

ControllerPathFollow::ControllerPathFollow() {
    init();
    initDefaults();
}

ControllerPathFollow::~ControllerPathFollow() = default;

std::shared_ptr<EntityController> ControllerPathFollow::clone() const {
    return std::shared_ptr<EntityController>(new ControllerPathFollow(*this));
}

void ControllerPathFollow::init() {
    position = 0.0;
    sideOffset = 0.0;
    finished = false;
    aimAhead = 1.0;
    loop = false;
    type = 0;
}

void ControllerPathFollow::initDefaults() {
    priority = 0.0;
    firstPriority = 0.55;
    affectDist = firstAffectDist = 1.0;
    first = false;
}

const ZGUI::Path* ControllerPathFollow::usablePath() const {
    if (!path) return nullptr;
    const ZGUI::Path* curve = path->getPath();
    return curve && curve->getLength() > 0.0 && std::isfinite(curve->getLength()) ? curve : nullptr;
}

double ControllerPathFollow::wrap(double f) const {
    if (!loop || f < 1.0) return f;
    f -= std::floor(f);
    ZGUI::clampDouble(f, 0.0, 1.0);
    return f;
}

void ControllerPathFollow::wrapOrEndTest(const ZGUI::Path& curve) {
    if (loop)
        position = wrap(position);
    else if ((1.0 - position) * curve.getLength() < kEndDistance)
        finished = true;
}

double ControllerPathFollow::findClosestPosOnPath() const {
    const ZGUI::Path* curve = usablePath();
    if (!curve || !entity) return 0.0;
    const ZGUI::Vector2d tp = entity->getTurningPoint();
    const double length = curve->getLength();
    double lo = 0.0, window = 1.0, limit = kSearchLimitMargin;
    double best = std::numeric_limits<double>::max();
    double result = 0.0;
    double stepLength = length * 0.1;
    while (stepLength > kSearchResolution) {
        const double step = window / kSamplesPerStep;
        stepLength = step * length;
        for (double d = lo; d <= limit; d += step) {
            // On a loop a sample at or below 0 stands for one at the end.
            double p = d;
            if (loop) p = d >= 1.0 ? d - std::trunc(d) : d > 0.0 ? d : d + 1.0;
            // Plain arithmetic: the search is the follower's main cost.
            const ZGUI::Vector2d q = curve->getPos(p);
            const double dx = tp.x - q.x, dy = tp.y - q.y;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (best > distance) {
                best = distance;
                result = p;
            }
        }
        double hi = result + step;
        lo = result - step;
        if (!loop) {
            ZGUI::clampDouble(lo, 0.0, 1.0);
            ZGUI::clampDouble(hi, 0.0, 1.0);
        }
        window = hi - lo;
        limit = hi * kSearchLimitMargin;
    }
    return result;
}

void ControllerPathFollow::postAddElement() {
    const ZGUI::Path* curve = usablePath();
    if (!curve || !entity) return;
    // Wrapped like every later step: a follower placed at its loop's start,
    // whose search gives the end point 1, starts at 0 instead of stalling.
    position = wrap(findClosestPosOnPath());
    if (type == 2) {
        ZGUI::Vector2d v = entity->getTurningPoint() - curve->getPos(position);
        v.rotatePoint(90.0 - curve->getDirectionAtPos(position));
        sideOffset = v.x;
    }
}

double ControllerPathFollow::getPriority() {
    if (finished || !(position < 1.0) || !usablePath()) return 0.0;
    return getEffectivePriority();
}

void ControllerPathFollow::doControl(const WorldTick& tick) {
    const ZGUI::Path* curve = usablePath();
    if (curve && entity) {
        if (type == 0)
            carryBody(*curve, tick.dt);
        else if (type == 1 || type == 2)
            aimAlong(*curve, tick);
    }
    EntityController::doControl(tick);
}

void ControllerPathFollow::carryBody(const ZGUI::Path& curve, double dt) {
    b2Body* body = entity->getB2Body();
    if (!body) return;
    const double speed = maxSpeed * entity->getWidth();
    position += speed / curve.getLength() * dt;
    wrapOrEndTest(curve);

    const ZGUI::Vector2d target = curve.getPos(position);
    const ZGUI::Vector2d here = ZGUI::PhysicsUnits::box2dToSprite(body->GetWorldCenter());
    ZGUI::Vector2d velocity = (target - here) * (1.0 / dt);
    if (velocity.getR() > speed * kCarryOvershoot) velocity.setR(speed * kCarryOvershoot);

    const double heading = ZGUI::change0To360(ZGUI::PhysicsUnits::box2dToSpriteAngle(body->GetAngle()));
    double spin = ZGUI::angleDifference(curve.getDirectionAtPos(position), heading) / dt;
    ZGUI::clampDouble(spin, -kMaxCarrySpin, kMaxCarrySpin);

    // Box2D's setters leave a static body alone and wake a moving one.
    body->SetAngularVelocity(float(ZGUI::PhysicsUnits::spriteToBox2dAngle(spin)));
    body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(velocity));
}

void ControllerPathFollow::aimAlong(const ZGUI::Path& curve, const WorldTick& tick) {
    position = findClosestPosOnPath();
    wrapOrEndTest(curve);
    const double aim = wrap(position + aimAhead * entity->getWidth() / curve.getLength());
    ZGUI::Vector2d target = curve.getPos(aim);
    if (type == 2) {
        ZGUI::Vector2d offset(sideOffset, 0.0);
        offset.rotatePoint(curve.getDirectionAtPos(aim) - 90.0);
        target += offset;
    }
    entity->goToPos(tick, target, maxSpeed, accel, true);
    if (tick.host && tick.host->getShowPaths()) {
        const ZGUI::Vector2d from = entity->getTurningPoint();
        ZGUI::Shapes::instance()->addDrawLine(true, from.x, from.y, target.x, target.y, 0, 0.5, 0, 1);
    }
}
