#pragma once
// The developer switches. They see every framework event: typing "quimbar"
// switches developer mode on or off, typing "pardix" opens every level; in
// developer mode Tab with a digit key toggles debug drawing and the
// back-quote key opens and closes the console. Nothing of them is saved:
// every run starts with all of them off. Opening every level is told to
// whoever the start-up names (the screens that show which levels are open).
#include "platform/str.h"

#include <functional>

namespace ZGUI {
class ZEvent;
}

class Cheats {
public:
    static Cheats* instance();
    static void deleteInstance();

    Cheats(const Cheats&) = delete;
    Cheats& operator=(const Cheats&) = delete;

    void messageCallback(ZGUI::ZEvent& event);
    // Called each time "pardix" is typed, after the switch is on.
    void setAllLevelsOpened(std::function<void()> observer) { allLevelsOpened = std::move(observer); }

    bool getDeveloperMode() const { return developerMode; }
    bool getAllLevels() const { return allLevels; }
    bool getShowCollisionInfo() const { return showCollisionInfo; }
    bool getShowPaths() const { return showPaths; }
    bool getShowGrid() const { return showGrid; }
    // 0 off; 1 or 2: the screen outside a centred 800 x 600 area is covered
    // at alpha 0.75 or 1.
    int getDraw800By600Overlay() const { return draw800By600Overlay; }
    bool getPersonify() const { return false; }
    bool getFelinify() const { return false; }
    // Whether a finished level may be recorded in the progress; always true.
    // The progress holds it as its own flag, set when the switches are made.
    bool allowLevelToCount() const { return true; }

    const str& getTypedBuffer() const { return typedBuffer; }

private:
    Cheats();
    ~Cheats() = default;

    str typedBuffer = str(8, ' ');
    const str emptyBuffer = str(8, ' ');
    bool developerMode = false;
    bool allLevels = false;
    bool showCollisionInfo = false;
    bool showPaths = false;
    bool showGrid = false;
    int draw800By600Overlay = 0;
    std::function<void()> allLevelsOpened;

    static Cheats* sInstance;
};
