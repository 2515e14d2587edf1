#pragma once
// A creature's look-ahead: rays along its travel find the nearest obstacle
// it may affect and it steers round it; stuck within 30 units of one place
// for more than 5 s of game time with an obstacle ahead, it drives straight
// away from the hit point for 4 s (hard mode, with instant turning). Its
// priority is its effective priority while it has an obstacle or is in hard
// mode (defaults 0.8; the affect distance, 1, is the look-ahead time in
// seconds). It stands down while the controller in charge does not allow
// avoiding, and creatures of one kind crowding the same static prey do not
// avoid each other. The obstacle is held weakly: one gone from the level is
// dropped and steers nothing.
#include "world/EntityController.h"
#include "zgui/core/Vector2d.h"

class Element;

class ControllerAvoid : public EntityController {
public:
    ControllerAvoid();

    void updateSelf(const WorldTick& tick, EntityController* active) override;
    double getPriority() override;
    void doControl(const WorldTick& tick) override;
    // The copy starts with its look-ahead state cleared.
    std::shared_ptr<EntityController> clone() const override;

    void initDefaults();
    // Clears the look-ahead state.
    void init();

    std::shared_ptr<Element> getObstacle() const { return obstacle.lock(); }
    bool getHardAvoid() const { return hardAvoid; }
    ZGUI::Vector2d getHitPoint() const { return hitPoint; }

protected:
    ControllerAvoid(const ControllerAvoid& other);

private:
    std::weak_ptr<Element> obstacle;
    ZGUI::Vector2d hitPoint, hitNormal;
    bool positionRecorded = false;
    ZGUI::Vector2d recordedPos;
    double recordTime = 0.0;
    bool hardAvoid = false;
    double hardAvoidStart = 0.0;
};
