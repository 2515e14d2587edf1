#pragma once
// An entity's wandering: it travels in a heading of its own, drawn at random
// within a spread around a base direction (degrees counter-clockwise, 0
// right, 90 up) and, when periods are set, drawn again every so many seconds
// of the time it steers. While in charge it steers toward the point 100
// world units ahead in its heading. Made from a level's "movedir" settings
// (defaults: priority 0.5 and 0.5 in first mode).
#include "world/EntityController.h"
#include "zgui/core/Vector2d.h"

class ControllerMoveDirection : public EntityController {
public:
    ControllerMoveDirection();

    // The first heading and, with a minimum period of 0 or more, the first
    // period.
    void postAddElement() override;
    void updateSelf(const WorldTick&, EntityController*) override {}
    double getPriority() override { return getEffectivePriority(); }
    // Counts the period down (a new heading and period once it runs out),
    // then steers toward the point 100 units ahead in the heading.
    void doControl(const WorldTick& tick) override;
    std::shared_ptr<EntityController> clone() const override;

    // The own fields to their initial values.
    virtual void init();
    // Priorities 0.5, affect distances 1, not first.
    virtual void initDefaults();
    virtual void setDirection(double degrees) { direction = degrees; }
    virtual void setBaseDirection(double degrees) { baseDirection = degrees; }
    virtual void setDirectionVariation(double degrees) { directionVariation = degrees; }
    // Seconds; a negative minimum: the heading never changes after the start.
    virtual void setChangeDirectionMinPeriod(double seconds) { changeDirectionMinPeriod = seconds; }
    virtual void setChangeDirectionMaxPeriod(double seconds) { changeDirectionMaxPeriod = seconds; }

    // The base direction moved by a random amount within the variation,
    // wrapped into 0..360; one random draw on every call.
    double calcNewDirection();

    double getDirection() const { return direction; }
    double getBaseDirection() const { return baseDirection; }
    double getDirectionVariation() const { return directionVariation; }
    double getChangeDirectionMinPeriod() const { return changeDirectionMinPeriod; }
    double getChangeDirectionMaxPeriod() const { return changeDirectionMaxPeriod; }
    double getTimeToNextChange() const { return timeToNextChange; }

protected:
    ControllerMoveDirection(const ControllerMoveDirection& other) = default;

private:
    double direction = 0.0;
    double baseDirection = 0.0;
    double directionVariation = 0.0;
    double changeDirectionMinPeriod = -1.0;
    double changeDirectionMaxPeriod = -1.0;
    double timeToNextChange = 0.0;
    // The point ahead of the entity, relative, for the heading it was made
    // for: the heading holds for many updates.
    double aheadFor = 0.0;
    bool aheadKnown = false;
    ZGUI::Vector2d ahead;
};
