// An --events file: parsed; every event it gives, clamped as the kit hands
// it over, has its pointer position within the kit's limit.
#include "platform/TPlatform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TPlatform::ScriptedEvent> events;
    std::string error;
    const bool ok = TPlatform::ParseEventScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz",
                                                events, error);
    if (!ok && (error.empty() || !events.empty())) __builtin_trap();
    uint64_t tick = 0;
    for (TPlatform::ScriptedEvent& e : events) {
        if (e.tick < tick) __builtin_trap();  // sorted by tick
        tick = e.tick;
        const TEvent before = e.event;
        TPlatform::ClampPointer(e.event);
        if (std::abs(int64_t(e.event.mX)) > TPlatform::kPointerLimit ||
            std::abs(int64_t(e.event.mY)) > TPlatform::kPointerLimit) {
            const bool pointer = before.mType == TEvent::kMouseDown || before.mType == TEvent::kMouseUp ||
                                 before.mType == TEvent::kMouseMove || before.mType == TEvent::kOtherButton;
            if (pointer) __builtin_trap();
        }
    }
    return 0;
}
