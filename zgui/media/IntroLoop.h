#pragma once
// The front end's music: one looping file of the sounds folder,
// "alwaysloop.ogg", streamed, with linear fade-in and fade-out in game time
// and a volume group of its own. A fade never starts a second copy of the
// loop. Main thread only. Singleton.
#include "platform/TSound.h"

#include <memory>

class IntroLoop {
public:
    // Made on first use: the music volume from the settings, the sound opened,
    // not playing.
    static IntroLoop* instance();
    static void deleteInstance();

    // Full volume at once, cancelling any fade; starts the loop when it is
    // not playing.
    void play();
    // Fades in from silence over the seconds (0 or less: play()); a loop that
    // is playing keeps playing and fades in from silence.
    void playFade(double seconds);
    void stop();
    // Fades out over the seconds, then stops (0 or less: stop()).
    void stopFade(double seconds);
    // Once per update with the fixed step (seconds).
    void update(double dt);

    void setMusicVolumeFromOptions();
    // Sets the loop's group to fade (0..1) x the music volume.
    void setSDKSoundVolume(double fade);

    bool isPlaying() const { return playing; }
    bool isFadingIn() const { return fadeInRunning; }
    bool isFadingOut() const { return fadeOutRunning; }
    int getGroupID() const { return groupID; }
    const std::shared_ptr<TSound>& getSound() const { return sound; }
    const std::shared_ptr<TSoundInstance>& getSoundInstance() const { return soundInstance; }

private:
    IntroLoop();
    ~IntroLoop();

    std::shared_ptr<TSound> sound;
    int groupID;
    std::shared_ptr<TSoundInstance> soundInstance;
    bool playing = false;
    double musicVolume = 1.0;
    bool fadeOutRunning = false;
    bool fadeInRunning = false;
    double fadeTime = 0.0;
    double fadeElapsed = 0.0;

    static IntroLoop* sInstance;
};
