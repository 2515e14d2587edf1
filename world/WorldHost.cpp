/*
 * Holds the registered host; a dying host unregisters itself only if still current.
 */
#include "world/WorldHost.h"

WorldHost* WorldHost::sCurrent = nullptr;

WorldHost* WorldHost::current() { return sCurrent; }

void WorldHost::setCurrent(WorldHost* host) { sCurrent = host; }

WorldHost::~WorldHost() {
    if (sCurrent == this) sCurrent = nullptr;
}
