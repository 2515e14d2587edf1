// Placeholder until the sound layer lands.
#include "platform/TSound.h"
#include "platform/TSoundManager.h"
std::shared_ptr<TSound> TSound::Get(const str&, bool, int) { return nullptr; }
std::shared_ptr<TSoundInstance> TSound::Play(bool) { return nullptr; }
