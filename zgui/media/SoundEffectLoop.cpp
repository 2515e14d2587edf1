#include "zgui/media/SoundEffectLoop.h"

#include "zgui/media/SoundSampleLoop.h"

namespace {
// A voice quieter than this is not worth keeping.
constexpr float kMinLoudness = 0.1f;
}  // namespace

SoundEffectLoop::SoundEffectLoop(const str& filename, int count, float volume) {
    for (int i = 0; i < count; ++i) addSample(filename, volume);
}

SoundEffectLoop::~SoundEffectLoop() = default;

void SoundEffectLoop::addSample(const str& filename, float volume) {
    samples.push_back(std::make_unique<SoundSampleLoop>(filename, volume, this));
}

SoundSampleLoop* SoundEffectLoop::getSample(int index) const {
    return index >= 0 && index < getNumSamples() ? samples[size_t(index)].get() : nullptr;
}

int SoundEffectLoop::play(float volume, float pan, int index, LoopSoundHolder* entity) {
    const float loudness = SoundSampleLoop::loudness(volume, pan);
    // The voice the entity names is its own only while it plays for it: a
    // voice taken over by a louder entity keeps its index, and the entity
    // that lost it still holds that index until this request.
    SoundSampleLoop* held = getSample(index);
    const bool owns = held && held->isHeldBy(entity);
    if (loudness < kMinLoudness) {
        if (owns) held->stop();
        return -1;
    }
    if (owns) {
        held->setVolume(volume);
        held->setPan(pan);
        return index;
    }
    // A voice being stopped is out of the choice: it is silenced as soon as
    // its holder has been told, which may be what led to this request.
    for (int i = 0; i < getNumSamples(); ++i)
        if (!samples[size_t(i)]->isPlaying() && !samples[size_t(i)]->isStopping()) {
            samples[size_t(i)]->play(volume, pan, entity);
            return i;
        }
    int quietest = -1;
    for (int i = 0; i < getNumSamples(); ++i) {
        const SoundSampleLoop& s = *samples[size_t(i)];
        if (s.isStopping()) continue;
        if (quietest < 0 || s.getLoudness() < samples[size_t(quietest)]->getLoudness()) quietest = i;
    }
    if (quietest < 0 || !(loudness > samples[size_t(quietest)]->getLoudness())) return -1;
    // The entity that held it is not told; its next request finds it gone.
    samples[size_t(quietest)]->play(volume, pan, entity);
    return quietest;
}

void SoundEffectLoop::stop(int index, LoopSoundHolder* entity) {
    SoundSampleLoop* s = getSample(index);
    if (s && s->isHeldBy(entity)) s->stop();
}

void SoundEffectLoop::stopAllSamples() {
    for (const auto& s : samples) s->stop();
}

void SoundEffectLoop::release(const LoopSoundHolder* entity) {
    if (!entity) return;
    for (const auto& s : samples)
        if (s->getEntity() == entity) s->release();
}
