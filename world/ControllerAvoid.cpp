#include "world/ControllerAvoid.h"

std::shared_ptr<EntityController> ControllerAvoid::clone() const {
    return std::shared_ptr<EntityController>(new ControllerAvoid(*this));
}
