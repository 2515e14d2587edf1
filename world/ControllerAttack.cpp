#include "world/ControllerAttack.h"

std::shared_ptr<EntityController> ControllerAttack::clone() const {
    return std::shared_ptr<EntityController>(new ControllerAttack(*this));
}
