/*
 * Steers an entity straight away from the closest entity the level's engine reports. updateSelf
 * keeps that find as a weak pointer, getPriority bids only while it still exists, and doControl
 * locks it again before setting a goal on the opposite side.
 */
#include "world/ControllerEvade.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "zgui/core/Functions.h"

namespace {

// The controllers steer toward a point this far off in the wanted direction.
constexpr double kSteerDistance = 1000.0;

}  // namespace

ControllerEvade::ControllerEvade() { initDefaults(); }

// Leaving threat out of the initializers keeps it empty; initDefaults is not run, so the settings
// come from the base's copy.
ControllerEvade::ControllerEvade(const ControllerEvade& o) : EntityController(o) {}

std::shared_ptr<EntityController> ControllerEvade::clone() const {
    return std::shared_ptr<EntityController>(new ControllerEvade(*this));
}

void ControllerEvade::initDefaults() {
    priority = firstPriority = 0.7;
    affectDist = firstAffectDist = 200.0;
    first = false;
}

void ControllerEvade::updateSelf(const WorldTick&, EntityController* active) {
    const double distance = getEffectiveAffectDistance(active);
    // A skipped search also clears the old find, so getPriority falls to 0.
    if (level && level->getElementEngine() && !surelyFindsNothing(distance))
        threat = level->getElementEngine()->getClosestEntity(this, distance, false);
    else
        threat.reset();
}

double ControllerEvade::getPriority() { return threat.expired() ? 0.0 : getEffectivePriority(); }

void ControllerEvade::doControl(const WorldTick& tick) {
    const std::shared_ptr<ElementEntity> threat = this->threat.lock();
    if (!threat) {
        this->threat.reset();
        return;
    }
    const ZGUI::Vector2d own = entity->getPos();
    ZGUI::Vector2d away;
    // A threat at 270 degrees gives 450, wrapped to 90.
    away.setPolar(kSteerDistance, ZGUI::change0To360((threat->getPos() - own).getTheta() + 180.0));
    entity->goToPos(tick, own + away, maxSpeed, accel, true);
}
