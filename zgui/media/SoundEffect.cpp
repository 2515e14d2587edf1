#include "zgui/media/SoundEffect.h"

#include "zgui/core/Random.h"
#include "zgui/media/SoundSample.h"

#include <cmath>

namespace {
// Requests quieter than this are not worth a voice.
constexpr float kMinVolume = 0.05f;
// Two requests closer in volume than this count as the same sound.
constexpr float kSameVolume = 0.1f;
}  // namespace

SoundEffect::SoundEffect() = default;
SoundEffect::~SoundEffect() = default;

void SoundEffect::addSample(const str& filename, float volume) {
    samples.push_back(std::make_unique<SoundSample>(filename, volume));
}

SoundSample* SoundEffect::getSample(int index) const {
    return index >= 0 && index < getNumSamples() ? samples[size_t(index)].get() : nullptr;
}

void SoundEffect::play(float volume, float pan) {
    if (volume < kMinVolume || samples.empty()) return;
    // A sample that started moments ago at about this volume already says it.
    for (const auto& s : samples)
        if (s->isPlaying() && s->getTime() < minTimeApart && std::fabs(s->getVolume() - volume) < kSameVolume) return;
    const int n = getNumSamples();
    const int start = ZGUI::randomInt(0, n);
    for (int i = 0; i < n; ++i) {
        SoundSample* s = samples[size_t((start + i) % n)].get();
        if (!s->isPlaying()) {
            s->play(volume, pan);
            return;
        }
    }
    SoundSample* quietest = samples.front().get();
    for (const auto& s : samples)
        if (s->getVolume() < quietest->getVolume()) quietest = s.get();
    if (volume > quietest->getVolume()) quietest->play(volume, pan);
}

bool SoundEffect::isPlaying() const {
    for (const auto& s : samples)
        if (s->isPlaying()) return true;
    return false;
}

void SoundEffect::stopAllSamples() {
    for (const auto& s : samples) s->stop();
}
