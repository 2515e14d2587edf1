#pragma once
// One in-memory sample of a one-shot sound effect, with a volume group of its
// own. It counts as playing from a play request until the sound's length has
// passed in game time (its countdown runs on the fixed step), or until it is
// stopped or taken over by a louder request. Owned by its SoundEffect.
#include "platform/TSound.h"
#include "platform/str.h"
#include "zgui/core/EggTimer.h"

#include <memory>

class SoundSample : public ZGUI::EggTimer {
public:
    // Loads the sounds folder's filename + ".ogg" into memory. A file that
    // does not load gives a silent sample whose length counts as 0.
    SoundSample(const str& filename, float sampleVolume);
    // Releases the playing instance, if any, without killing it: a sound
    // that has started plays out.
    ~SoundSample() override = default;

    // volume 0..1; pan -1..1 is only recorded. Restarts a playing sample.
    void play(float volume, float pan);
    void stop();
    // The countdown ended: the sound has ended by itself.
    void onComplete() override;

    bool isPlaying() const { return playing; }
    // The volume and pan of the last play request.
    float getVolume() const { return volume; }
    float getPan() const { return pan; }
    float getSampleVolume() const { return sampleVolume; }
    int getGroupID() const { return groupID; }
    const std::shared_ptr<TSound>& getSound() const { return sound; }
    const std::shared_ptr<TSoundInstance>& getSoundInstance() const { return soundInstance; }

private:
    std::shared_ptr<TSound> sound;
    int groupID;
    std::shared_ptr<TSoundInstance> soundInstance;
    bool playing = false;
    float volume = 1.0f;
    float pan = 0.0f;
    float sampleVolume;
};
