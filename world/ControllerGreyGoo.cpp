#include "world/ControllerGreyGoo.h"

namespace {

constexpr const char* kDeviceNames[] = {"all", "mouse", "arrows", "asdf", "keyboard"};
constexpr int kDeviceCount = int(sizeof kDeviceNames / sizeof kDeviceNames[0]);

}  // namespace

std::shared_ptr<EntityController> ControllerGreyGoo::clone() const {
    return std::shared_ptr<EntityController>(new ControllerGreyGoo(*this));
}

str ControllerGreyGoo::inputDeviceIntToString(int device) {
    return kDeviceNames[device >= 1 && device < kDeviceCount ? device : 0];
}

int ControllerGreyGoo::inputDeviceStringToInt(str name) {
    for (int device = 0; device < kDeviceCount; ++device)
        if (name == kDeviceNames[device]) return device;
    return 0;
}
