#include "world/ControllerEvade.h"

std::shared_ptr<EntityController> ControllerEvade::clone() const {
    return std::shared_ptr<EntityController>(new ControllerEvade(*this));
}
