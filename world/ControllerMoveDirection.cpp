/*
 * Keeps an entity travelling in a randomly drawn heading by giving it a goal that moves along with
 * it. postAddElement draws the first heading and period; doControl then counts the period down,
 * redraws when it runs out and steers, so time passes only on updates in which it is called.
 */
#include "world/ControllerMoveDirection.h"

#include "world/ElementEntity.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"

#include <bit>
#include <cstdint>

namespace {

// The wanderer steers toward a point this far ahead in its heading.
constexpr double kAheadDistance = 100.0;

}  // namespace

ControllerMoveDirection::ControllerMoveDirection() {
    init();
    initDefaults();
}

std::shared_ptr<EntityController> ControllerMoveDirection::clone() const {
    return std::shared_ptr<EntityController>(new ControllerMoveDirection(*this));
}

void ControllerMoveDirection::init() {
    direction = 0.0;
    baseDirection = 0.0;
    directionVariation = 0.0;
    changeDirectionMinPeriod = -1.0;
    changeDirectionMaxPeriod = -1.0;
    timeToNextChange = 0.0;
}

void ControllerMoveDirection::initDefaults() {
    priority = firstPriority = 0.5;
    affectDist = firstAffectDist = 1.0;
    first = false;
}

double ControllerMoveDirection::calcNewDirection() {
    // Base 350 with variation 30 draws from 320 to 380; a draw of 370 wraps to 10.
    return ZGUI::change0To360(baseDirection + ZGUI::randomDouble(-directionVariation, directionVariation));
}

void ControllerMoveDirection::postAddElement() {
    // Replaces a heading set earlier through setDirection.
    direction = calcNewDirection();
    if (changeDirectionMinPeriod >= 0.0)
        timeToNextChange = ZGUI::randomDouble(changeDirectionMinPeriod, changeDirectionMaxPeriod);
}

void ControllerMoveDirection::doControl(const WorldTick& tick) {
    if (!entity) return;
    if (changeDirectionMinPeriod >= 0.0) {
        timeToNextChange -= tick.dt;
        if (timeToNextChange <= 0.0) {
            direction = calcNewDirection();
            // A fresh period: the overshoot is dropped.
            timeToNextChange = ZGUI::randomDouble(changeDirectionMinPeriod, changeDirectionMaxPeriod);
        }
    }
    // aheadKnown covers the first call, when a heading of 0 would match the initial aheadFor
    // although ahead is not yet computed.
    if (!aheadKnown || std::bit_cast<uint64_t>(aheadFor) != std::bit_cast<uint64_t>(direction)) {
        ahead.setPolar(kAheadDistance, direction);
        aheadFor = direction;
        aheadKnown = true;
    }
    // The goal is relative to the current position, so the entity never arrives.
    entity->goToPos(tick, entity->getPos() + ahead, maxSpeed, accel, true);
    EntityController::doControl(tick);
}
