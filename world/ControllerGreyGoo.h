#pragma once
// The controller of a player's goo: turns the player's input into the goo's
// velocity once per update, top-down (free swimming with a size-dependent
// acceleration and speed limit, damping, and a fling after a quick mouse
// flick) or side-on in a side-scrolling level (pushed along the ground, a
// quarter of it in the air, falls and rises braked, a jump on the left mouse
// button). Its priority is always 1, so it wins over every controller of
// priority 1 or less that follows it. The input devices, by which the
// options file stores each player's device: 0 "all" (mouse, arrows or W A S
// D, whichever steers furthest), 1 "mouse", 2 "arrows", 3 "asdf" (the W, A,
// S and D keys), 4 "keyboard" (arrows or W A S D).
//
// The controller reads no device itself: the screen that plays the goo (or
// an automatic player) hands it each update's input.
//
// Units: world units per second and per second squared; directions of
// length 0 to 1.
#include "platform/str.h"
#include "world/EntityController.h"
#include "zgui/core/Vector2d.h"

#include <array>
#include <vector>

namespace ZGUI {
class Input;
}

// One update's input for a goo: the pointer's motion (pixels), the left
// button, which steering keys are down, in the order left, right, up and
// down arrows, then A, D, W, S, and the player's mouse sensitivity (0..1)
// the motion is scaled by.
struct GooInput {
    ZGUI::Vector2d pointerMotion;
    bool leftButton = false;
    std::array<bool, 8> keys{};
    double mouseSensitivity = 0.5;
};

class ControllerGreyGoo : public EntityController {
public:
    ControllerGreyGoo();

    // Nothing: the goo decides nothing on its own.
    void updateSelf(const WorldTick&, EntityController*) override {}
    double getPriority() override { return 1.0; }
    // The key hold times, then side-on control in a side-scrolling level,
    // else top-down control, from the input last handed in.
    void doControl(const WorldTick& tick) override;
    // The input of the updates from now on.
    void setInput(const GooInput& in) { input = in; }
    const GooInput& getInput() const { return input; }
    // What the framework's input says this update, with the player's mouse
    // sensitivity; with the console open no steering key counts as down.
    static GooInput readInput(const ZGUI::Input& from, bool consoleOpen, double mouseSensitivity);
    // Every field copied; the copy's mouse history starts from zero vectors.
    std::shared_ptr<EntityController> clone() const override;

    // Each key's hold time grows by dt while the input has it down;
    // otherwise it restarts from 0.
    virtual void updateKeyHeldTimes(double dt);
    virtual void doControlTop(const WorldTick& tick);
    virtual void doControlSide(const WorldTick& tick);
    // The device that steers the goo from now on.
    virtual void setInputDevice(int device) { inputDevice = device; }
    virtual int getInputDevice() const { return inputDevice; }

    // The unit directions of the keys held longer than 0.01 s, cut to length 1.
    ZGUI::Vector2d getKeyVector(double left, double right, double up, double down);
    // This update's pointer motion scaled by the sensitivity, cut to 40 and
    // divided by it; it also feeds the history that starts and ends a fling
    // (which lasts at most 2 s, counted in dt).
    ZGUI::Vector2d getMouseVector(double dt);
    // The device's direction, told to the anti-stuck tracker, scaled while
    // the host's multi-level moves between levels.
    ZGUI::Vector2d getDirectionVector(const WorldTick& tick);
    // 5000 and 500 up to a diameter of 60, 7000 and 700 from 180; with more
    // than one of the host's goos, the smallest living goo's diameter counts.
    void getMaxAccelSpeed(WorldHost* host, double& accel, double& maxSpeed);

    // The name of a device number; any number outside 1..4 is "all".
    static str inputDeviceIntToString(int device);
    // The number 0..4 whose name equals the text exactly; 0 ("all") when none
    // does.
    static int inputDeviceStringToInt(str name);

    // The controller's state, for its tests and the screens.
    bool getKeyboardMode() const { return keyboardMode; }
    bool getFlinging() const { return flinging; }
    double getFlingTime() const { return flingTime; }
    ZGUI::Vector2d getFlingDirection() const { return flingDirection; }
    // The last updates' scaled motions, the oldest first.
    std::vector<ZGUI::Vector2d> getMouseHistory() const;
    double getKeyHeldTime(int slot) const { return keyHeldTimes[size_t(slot)]; }

protected:
    ControllerGreyGoo(const ControllerGreyGoo&) = default;

private:
    bool keyboardMode = false;
    bool keyUsed = false;
    double keyIdleTime = 10000.0;
    bool mouseWasDown = false;
    // Left, right, up and down arrows, then A, D, W, S.
    std::array<double, 8> keyHeldTimes{};
    int inputDevice = 0;
    static constexpr size_t kMouseHistoryLength = 7;
    int flingCount = 5;
    double flingMaxTime = 2.0;
    bool flinging = false;
    double flingTime = 0.0;
    // The history's motions, the oldest first.
    template <class Visit>
    void oldestFirst(Visit&& visit) const {
        for (size_t i = mouseHistoryStart; i < kMouseHistoryLength; ++i) visit(mouseHistory[i]);
        for (size_t i = 0; i < mouseHistoryStart; ++i) visit(mouseHistory[i]);
    }

    // A ring: the oldest motion at mouseHistoryStart, the newest before it.
    std::array<ZGUI::Vector2d, kMouseHistoryLength> mouseHistory{};
    size_t mouseHistoryStart = 0;
    ZGUI::Vector2d flingDirection;
    GooInput input;
};
