#pragma once
// A creature's flight: it steers away from the entities its affect rules name
// while they are within its affect distance. It holds the common settings the
// entity definitions give it; it does not steer.
#include "world/EntityController.h"

class ControllerEvade : public EntityController {
public:
    ControllerEvade() = default;

    std::shared_ptr<EntityController> clone() const override;

protected:
    ControllerEvade(const ControllerEvade&) = default;
};
