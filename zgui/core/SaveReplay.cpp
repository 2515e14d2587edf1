/*
 * Gathers the input of a run in memory and writes it out in one pass. The add functions append to
 * one vector, which keeps the order of the run; they do not look at the saving flag, so callers
 * must check it first. writeBinary() has each event encode itself, with this object holding the
 * values that differences are taken from.
 */
#include "zgui/core/SaveReplay.h"

#include "zgui/core/BinaryFile.h"
#include "zgui/core/Pathnames.h"

#include <lua.h>

namespace ZGUI {

SaveReplay* SaveReplay::sInstance = nullptr;

SaveReplay* SaveReplay::instance() {
    if (!sInstance) sInstance = new SaveReplay;
    return sInstance;
}

void SaveReplay::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

bool SaveReplay::isRecordingOn() { return sInstance && sInstance->saving; }

SaveReplay::SaveReplay() : fileName(Pathnames::instance()->getDesktop() + "nomlixreplay") {}

int SaveReplay::luaSetSaving(lua_State* L) {
    saving = lua_toboolean(L, 1) != 0;
    return 0;
}

void SaveReplay::addTEvent(const TEvent& event) {
    const int c = event.mType;
    const bool recorded = (c >= 3 && c <= 9) || (c >= 11 && c <= 13) || c == 18 || c == 19;
    if (recorded) events.emplace_back(ReplayEvent::kindEvent, event, 0u);
}

void SaveReplay::addUpdateEvent() { events.emplace_back(ReplayEvent::kindUpdate, TEvent{}, 0u); }

void SaveReplay::addTimerSave(unsigned long reading) {
    // The reading is cut to 32 bits, the width of lastTime and of the differences taken from it.
    events.emplace_back(ReplayEvent::kindTimer, TEvent{}, uint32_t(reading));
}

void SaveReplay::addRandomSeed(unsigned long seed) {
    events.emplace_back(ReplayEvent::kindSeed, TEvent{}, uint32_t(seed));
}

bool SaveReplay::writeBinary() {
    // Differences start from zero; without this reset a second write would begin from where the
    // first one ended.
    lastTime = 0;
    lastMouseX = 0;
    lastMouseY = 0;
    BinaryFile file;
    if (!file.openWriteFile(fileName)) return false;
    file.writeInt(0);
    // The count precedes the items, and each event writes exactly one item.
    file.writeInt(int(events.size()));
    for (const ReplayEvent& e : events) e.writeBinary(file, *this);
    return file.close();
}

}  // namespace ZGUI
