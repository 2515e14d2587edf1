#pragma once
// One voice of a looping sound effect: an in-memory sample that loops while
// an entity holds it, with a volume group of its own. Its loudness weighs
// the volume by the pan (a voice at either side counts half as loud as a
// centred one); no pan reaches the sound output. Owned by its
// SoundEffectLoop; the entity it plays for is not owned.
#include "platform/TSound.h"
#include "platform/str.h"

#include <memory>

class LoopSoundHolder;
class SoundEffectLoop;

class SoundSampleLoop {
public:
    // Loads the sounds folder's filename + ".ogg" into memory; a file that
    // does not load gives a silent voice.
    SoundSampleLoop(const str& filename, float sampleVolume, SoundEffectLoop* owner);
    // Kills a playing loop (it would never end by itself); the entity
    // holding it is not told.
    ~SoundSampleLoop();
    SoundSampleLoop(const SoundSampleLoop&) = delete;
    SoundSampleLoop& operator=(const SoundSampleLoop&) = delete;

    // Starts the loop afresh for the entity, at volume 0..1 and pan -1..1.
    void play(float volume, float pan, LoopSoundHolder* entity);
    // volume 0..1, times the sample's factor and the player's effect volume.
    void setVolume(float volume);
    void setPan(float pan);
    // Tells the holding entity, then silences the voice. While the holder is
    // being told the voice is out of reach: no request gets it, and a stop
    // asked for from the call-back is the one already under way.
    void stop();
    // Silences the voice without telling its holder, for a holder that is
    // going away.
    void release();

    // volume x (2 - |pan|) / 2.
    static float loudness(float volume, float pan);
    float getLoudness() const { return loudness(volume, pan); }

    bool isPlaying() const { return playing; }
    bool isStopping() const { return stopping; }
    // Whether the voice plays for the entity and is not being stopped.
    bool isHeldBy(const LoopSoundHolder* e) const { return e && entity == e && !stopping; }
    float getVolume() const { return volume; }
    float getPan() const { return pan; }
    LoopSoundHolder* getEntity() const { return entity; }
    int getGroupID() const { return groupID; }
    const std::shared_ptr<TSound>& getSound() const { return sound; }
    const std::shared_ptr<TSoundInstance>& getSoundInstance() const { return soundInstance; }

private:
    std::shared_ptr<TSound> sound;
    int groupID;
    std::shared_ptr<TSoundInstance> soundInstance;
    bool playing = false;
    bool stopping = false;
    SoundEffectLoop* owner;
    float volume = 1.0f;
    float pan = 0.0f;
    float sampleVolume;
    LoopSoundHolder* entity = nullptr;
};
