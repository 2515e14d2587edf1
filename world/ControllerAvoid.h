#pragma once
// A creature's keeping clear: it steers round the entities its affect rules
// name while they are within its affect distance. It holds the common settings
// the entity definitions give it; it does not steer.
#include "world/EntityController.h"

class ControllerAvoid : public EntityController {
public:
    ControllerAvoid() = default;

    std::shared_ptr<EntityController> clone() const override;

protected:
    ControllerAvoid(const ControllerAvoid&) = default;
};
