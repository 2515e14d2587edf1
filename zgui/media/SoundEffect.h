#pragma once
// A named one-shot sound effect: a few samples and the rules that choose one
// for each play request (quiet requests and near-duplicates are dropped, a
// free sample is chosen at random, else the quietest busy one is taken over
// by a louder request). Owns its samples; owned by SoundEffectSystem.
#include "platform/str.h"

#include <memory>
#include <vector>

class SoundSample;

class SoundEffect {
public:
    SoundEffect();
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // Appends a sample of the sounds folder's filename + ".ogg".
    void addSample(const str& filename, float volume);
    // How long (seconds) a playing sample blocks a request of about its volume.
    void setMinTimeApart(double seconds) { minTimeApart = seconds; }
    double getMinTimeApart() const { return minTimeApart; }

    // volume 0..1, pan -1..1.
    void play(float volume, float pan);
    bool isPlaying() const;
    void stopAllSamples();

    int getNumSamples() const { return int(samples.size()); }
    SoundSample* getSample(int index) const;

private:
    std::vector<std::unique_ptr<SoundSample>> samples;
    double minTimeApart = 0.1;
};
