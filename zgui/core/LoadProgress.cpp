/*
 * Keeps one callback for the whole program that each load step calls; setHook() returns the
 * previous one so that a caller can put it back.
 */
#include "zgui/core/LoadProgress.h"

namespace ZGUI {

namespace {
LoadProgress::Hook gHook = nullptr;
}  // namespace

LoadProgress::Hook LoadProgress::setHook(Hook hook) {
    const Hook before = gHook;
    gHook = hook;
    return before;
}

void LoadProgress::step() {
    if (gHook) gHook();
}

}  // namespace ZGUI
