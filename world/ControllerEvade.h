#pragma once
// A creature's flight from the nearest entity it may affect within its
// affect distance (defaults: priority 0.7, distance 200); its priority is 0
// while nothing threatens it.
#include "world/EntityController.h"

class ControllerEvade : public EntityController {
public:
    ControllerEvade();

    void updateSelf(EntityController* active) override;
    double getPriority() override;
    // Away from the threat, 1000 units off.
    void doControl() override;
    // The copy starts without a threat.
    std::shared_ptr<EntityController> clone() const override;

    void initDefaults();
    std::shared_ptr<ElementEntity> getThreat() const { return threat; }

protected:
    ControllerEvade(const ControllerEvade& other);

private:
    std::shared_ptr<ElementEntity> threat;
};
