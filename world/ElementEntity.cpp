#include "world/ElementEntity.h"

// The entity keeps no voice indices yet; the world's entity sounds add them.
void ElementEntity::loopSoundStopped(SoundEffectLoop*) {}
