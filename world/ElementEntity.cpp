#include "world/ElementEntity.h"

#include "zgui/media/SoundEffectSystem.h"

// A looping voice keeps a plain pointer to its holder; an entity that goes
// away while it holds one silences it, so nothing is told through a pointer
// to a dead entity later (the pause screen stops every loop).
ElementEntity::~ElementEntity() { SoundEffectSystem::releaseEntity(this); }

// The entity keeps no voice indices, so there is nothing to forget.
void ElementEntity::loopSoundStopped(SoundEffectLoop*) {}
