#pragma once
// What holds a voice of a looping sound effect (the world's entities): it
// keeps the voice's index for its next request and is told when the effect
// stops that voice. Voices keep a plain pointer to their holder; a holder
// going away releases its voices (SoundEffectSystem::releaseEntity).
class SoundEffectLoop;

class LoopSoundHolder {
public:
    virtual ~LoopSoundHolder() = default;
    // The looping effect stopped the voice held for it; the holder forgets
    // the voice index it keeps for that effect.
    virtual void loopSoundStopped(SoundEffectLoop* loop) = 0;
};
