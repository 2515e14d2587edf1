#pragma once
// One recorded item of the replay file: a platform event, an update mark, a
// clock reading or the random seed.
#include "platform/TEvent.h"

#include <cstdint>

namespace ZGUI {

class BinaryFile;
class SaveReplay;

class ReplayEvent {
public:
    enum Kind : uint8_t { kindEvent = 0, kindUpdate = 1, kindTimer = 2, kindSeed = 3 };

    ReplayEvent() = default;
    ReplayEvent(Kind k, const TEvent& e, uint32_t v) : kind(k), event(e), value(v) {}

    // Writes the item's tag and payload; mouse moves and clock readings are
    // written as small differences from the encoder state of the recorder
    // when they fit.
    void writeBinary(BinaryFile& file, SaveReplay& recorder) const;

    Kind kind = kindEvent;
    TEvent event;
    uint32_t value = 0;
};

}  // namespace ZGUI
