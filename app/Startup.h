#pragma once
// The program's spine: the platform's configuration, the game's start-up and
// shut-down sequences and the hook through which framework events reach the
// developer switches.
#include <functional>

class TPlatform;

namespace ZGUI {
class Window;
class ZEvent;
}

void PlatformInit();
void Main(TPlatform* platform, const char* unused);
void ZGUImain();
void ZGUIinit();
void ZGUIfini();
void ZGUICallback(ZGUI::ZEvent& event);

// Told of each screen right after ZGUIinit made it (made true) and right
// before ZGUIfini deletes it (made false); empty for none. For tests that
// check what the start-up and shut-down do when.
void setScreenObserver(std::function<void(ZGUI::Window* screen, bool made)> observer);
