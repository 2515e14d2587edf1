// Placeholder until the sound layer lands.
#include "platform/TSoundManager.h"
struct TSoundManager::Impl {};
TSoundManager::TSoundManager() : mImpl(new Impl) {}
TSoundManager::~TSoundManager() = default;
void TSoundManager::Init(bool) {}
bool TSoundManager::InitLoopback(int) { return false; }
void TSoundManager::Shutdown() {}
TSoundManager::Mode TSoundManager::GetMode() const { return Mode::kSilent; }
void TSoundManager::SetTypeVolume(int, float) {}
float TSoundManager::GetTypeVolume(int) const { return 1; }
void TSoundManager::Update(uint32_t) {}
bool TSoundManager::RenderLoopback(float*, int) { return false; }
int TSoundManager::GetPlayingCount() const { return 0; }
