#pragma once
// A creature's flight from the nearest entity it may affect within its
// affect distance (defaults: priority 0.7, distance 200); its priority is 0
// while nothing threatens it.
#include "world/EntityController.h"

class ControllerEvade : public EntityController {
public:
    ControllerEvade();

    void updateSelf(const WorldTick& tick, EntityController* active) override;
    double getPriority() override;
    // Away from the threat, 1000 units off; a threat that has gone since
    // the decision is dropped and nothing is steered.
    void doControl(const WorldTick& tick) override;
    // The copy starts without a threat.
    std::shared_ptr<EntityController> clone() const override;

    void initDefaults();
    // Null once the threat has gone.
    std::shared_ptr<ElementEntity> getThreat() const { return threat.lock(); }

protected:
    ControllerEvade(const ControllerEvade& other);

private:
    // Not owned: the threat may leave the level at any time.
    std::weak_ptr<ElementEntity> threat;
};
