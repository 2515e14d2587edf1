#include "world/WorldHost.h"

#include <cassert>

WorldHost* WorldHost::sCurrent = nullptr;

WorldHost* WorldHost::current() { return sCurrent; }

void WorldHost::setCurrent(WorldHost* host) { sCurrent = host; }

WorldHost* WorldHost::required() {
    assert(sCurrent && "the world needs a host here");
    return sCurrent;
}

WorldHost::~WorldHost() {
    if (sCurrent == this) sCurrent = nullptr;
}
