#pragma once
// The program's spine: the platform's configuration, the game's start-up and
// shut-down sequences and the hook through which framework events reach the
// developer switches.
class TPlatform;

namespace ZGUI {
class ZEvent;
}

void PlatformInit();
void Main(TPlatform* platform, const char* unused);
void ZGUImain();
void ZGUIinit();
void ZGUIfini();
void ZGUICallback(ZGUI::ZEvent& event);
