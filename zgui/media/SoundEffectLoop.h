#pragma once
// A named looping sound effect with a fixed number of identical voices,
// handed out to the entities that ask for them every update. An entity keeps
// the index of the voice it holds and passes it back on its next request; a
// louder request takes over the quietest voice when all are busy. Owns its
// voices; owned by SoundEffectSystem.
#include "platform/str.h"

#include <memory>
#include <vector>

class LoopSoundHolder;
class SoundSampleLoop;

class SoundEffectLoop {
public:
    // count voices of the sounds folder's filename + ".ogg".
    SoundEffectLoop(const str& filename, int count, float volume);
    ~SoundEffectLoop();
    SoundEffectLoop(const SoundEffectLoop&) = delete;
    SoundEffectLoop& operator=(const SoundEffectLoop&) = delete;

    // The request of an entity that holds the voice at index (-1: none), at
    // volume 0..1 and pan -1..1. Returns the index of the voice now playing
    // for the entity, or -1 when it has none.
    int play(float volume, float pan, int index, LoopSoundHolder* entity);
    // The entity's stop of the voice at the index. Nothing unless that voice
    // plays for the entity: a voice taken over since keeps its index, and the
    // entity that lost it must not silence the new holder.
    void stop(int index, LoopSoundHolder* entity);
    // Stops every voice, telling each holder.
    void stopAllSamples();
    // Silences the voices the entity holds without telling it: the entity is
    // going away.
    void release(const LoopSoundHolder* entity);

    int getNumSamples() const { return int(samples.size()); }
    SoundSampleLoop* getSample(int index) const;

private:
    void addSample(const str& filename, float volume);

    std::vector<std::unique_ptr<SoundSampleLoop>> samples;
};
