#pragma once
// The program's spine: the platform's configuration, the game's start-up and
// shut-down sequences and the hook through which framework events reach the
// developer switches.
class TPlatform;

void PlatformInit();
void Main(TPlatform* platform, const char* unused);
void ZGUImain();
