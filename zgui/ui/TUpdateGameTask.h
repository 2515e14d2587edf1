#pragma once
// The platform task that runs one game tick every 16 ms on a fixed schedule
// with catching up (the kit runs a late task repeatedly until it has caught
// up, and restarts the schedule when it is more than a second late).
#include "platform/TAnimTask.h"

namespace ZGUI {

class ZGame;

class TUpdateGameTask : public TAnimTask {
public:
    explicit TUpdateGameTask(ZGame* game);
    bool Animate() override;
    bool isNormalFrameRate() const { return delay == 16; }
    bool isLowFrameRate() const { return delay == 32; }

private:
    ZGame* game;
    int delay;
};

}  // namespace ZGUI
