#pragma once
// The program's spine: the platform's configuration, the game's start-up and
// shut-down sequences and the hook through which framework events reach the
// developer switches.
#include "platform/str.h"

#include <functional>
#include <vector>

class SaveNotice;
class TPlatform;

namespace ZGUI {
class Window;
class ZEvent;
}

void PlatformInit();
// The data files the start cannot do without, as asset names: the string
// table, the picture registry and the standard fonts. main hands them to the
// platform, which refuses to start without them.
std::vector<str> startupAssets();
void Main(TPlatform* platform, const char* unused);
// What Main sets before the game starts: the platform's settings from the
// data's, the vertical sync and no frame-rate cap. A program that runs the
// game's start and event loop itself (the levels' recorder) sets the same.
void applyProgramSettings();
void ZGUImain();
void ZGUIinit();
void ZGUIfini();
void ZGUICallback(ZGUI::ZEvent& event);
// The notice of failed saves, above every screen while the screens exist;
// null otherwise.
SaveNotice* saveNotice();

// Told of each screen right after ZGUIinit made it (made true) and right
// before ZGUIfini deletes it (made false); empty for none. For tests that
// check what the start-up and shut-down do when.
void setScreenObserver(std::function<void(ZGUI::Window* screen, bool made)> observer);
