/*
 * Turns framework events into switches that other code polls through getters. An event first meets
 * the debug keys, which need developer mode, then the text matcher, which works in either mode.
 * The matcher compares a sliding window of the last eight accepted characters with the two
 * sequences, so a sequence may follow other typing.
 */
#include "play/Cheats.h"

#include "state/LevelProgress.h"
#include "zgui/core/Input.h"
#include "zgui/core/ZEvent.h"
#include "zgui/ui/Manager.h"

namespace {

constexpr const char* kDeveloperSequence = "quimbar";
constexpr const char* kAllLevelsSequence = "pardix";

// Key indices of the framework's key table.
constexpr int kTabKey = 23;
constexpr int kKey2 = 53, kKey3 = 54, kKey4 = 55, kKey6 = 57;
constexpr int kBackQuoteKey = 101;

}  // namespace

Cheats* Cheats::sInstance = nullptr;

Cheats* Cheats::instance() {
    if (!sInstance) sInstance = new Cheats;
    return sInstance;
}

// The progress asks nobody whether won levels count: it is told here.
Cheats::Cheats() { LevelProgress::instance()->setLevelsCount(allowLevelToCount()); }

void Cheats::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void Cheats::messageCallback(ZGUI::ZEvent& event) {
    const bool tabHeld = ZGUI::Input::instance()->isDown(kTabKey);
    if (developerMode && event.type == ZGUI::eventKeyDown) {
        if (tabHeld) {
            switch (event.keyIndex) {
                case kKey2: showCollisionInfo = !showCollisionInfo; break;
                case kKey3: showPaths = !showPaths; break;
                case kKey4: showGrid = !showGrid; break;
                case kKey6: draw800By600Overlay = (draw800By600Overlay + 1) % 3; break;
                default: break;
            }
        }
        if (event.keyIndex == kBackQuoteKey) {
            ZGUI::Manager* manager = ZGUI::Manager::instance();
            manager->setConsolePromptOpen(!manager->getConsolePromptOpen());
            typedBuffer = emptyBuffer;
        }
    }
    if (event.type == ZGUI::eventChar && event.code >= '0' && event.code <= 'z') {
        // The length stays at eight: the oldest character drops off and the new one joins the end.
        // With " xquimba" in the buffer, 'r' gives "xquimbar", where find() returns 1.
        typedBuffer = typedBuffer.substr(1) + static_cast<char>(event.code);
        if (typedBuffer.find(kDeveloperSequence) != str::npos) {
            developerMode = !developerMode;
            // Without this reset the seven letters would still fit in the window after one more
            // character, and the mode would flip straight back.
            typedBuffer = emptyBuffer;
        }
        if (typedBuffer.find(kAllLevelsSequence) != str::npos) {
            allLevels = true;
            if (allLevelsOpened) allLevelsOpened();
            typedBuffer = emptyBuffer;
        }
    }
}
