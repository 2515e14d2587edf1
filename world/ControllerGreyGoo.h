#pragma once
// The controller of a player's goo: turns the player's input into the goo's
// velocity. Its priority is always 1, so it wins over every controller of
// priority 1 or less that follows it. The input devices, by which the
// options file stores each player's device: 0 "all", 1 "mouse", 2 "arrows",
// 3 "asdf" (the W, A, S and D keys), 4 "keyboard".
#include "platform/str.h"
#include "world/EntityController.h"

class ControllerGreyGoo : public EntityController {
public:
    ControllerGreyGoo() = default;

    double getPriority() override { return 1.0; }
    std::shared_ptr<EntityController> clone() const override;

    // The device that steers the goo from now on.
    void setInputDevice(int device) { inputDevice = device; }
    int getInputDevice() const { return inputDevice; }

    // The name of a device number; any number outside 1..4 is "all".
    static str inputDeviceIntToString(int device);
    // The number 0..4 whose name equals the text exactly; 0 ("all") when none
    // does.
    static int inputDeviceStringToInt(str name);

protected:
    ControllerGreyGoo(const ControllerGreyGoo&) = default;

private:
    int inputDevice = 0;
};
