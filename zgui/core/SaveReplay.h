#pragma once
// Records the input of a run (platform events, update marks, the clock
// readings of the updates and the random seed) while a script has switched
// recording on, and writes it at quit to the desktop file "nomlixreplay".
// The game never reads the file back.
#include "platform/str.h"
#include "zgui/core/ReplayEvent.h"

#include <cstdint>
#include <vector>

struct lua_State;
struct TEvent;

namespace ZGUI {

class SaveReplay {
public:
    static SaveReplay* instance();
    static void deleteInstance();
    // Whether recording is on without making the recorder.
    static bool isRecordingOn();

    bool isSaving() const { return saving; }
    bool isActive() const { return saving; }
    void setSaving(bool on) { saving = on; }

    // Script function "setReplaySaving"(on).
    int luaSetSaving(lua_State* L);

    // Codes 3 to 9, 11 to 13, 18 and 19 only; the idle event is never recorded.
    void addTEvent(const TEvent& event);
    void addUpdateEvent();
    void addTimerSave(unsigned long reading);
    void addRandomSeed(unsigned long seed);

    // Writes the file; false when it cannot be opened for writing.
    bool writeBinary();

    const str& getFileName() const { return fileName; }
    const std::vector<ReplayEvent>& getEvents() const { return events; }

    // The encoder's running state.
    uint32_t getLastTime() const { return lastTime; }
    void setLastTime(unsigned long t) { lastTime = uint32_t(t); }
    int getLastMouseX() const { return lastMouseX; }
    int getLastMouseY() const { return lastMouseY; }
    void setLastMouse(int x, int y) {
        lastMouseX = x;
        lastMouseY = y;
    }

private:
    SaveReplay();

    str fileName;
    bool saving = false;
    std::vector<ReplayEvent> events;
    uint32_t lastTime = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;

    static SaveReplay* sInstance;
};

}  // namespace ZGUI
