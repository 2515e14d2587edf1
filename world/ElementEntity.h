#pragma once
// The one entity class of the level world. So far it carries only what the
// sound layer calls: a looping sound effect tells the entity holding one of
// its voices when it stops that voice.
class SoundEffectLoop;

class ElementEntity {
public:
    ElementEntity() = default;
    virtual ~ElementEntity() = default;

    // The looping effect stopped the voice this entity holds for it; the
    // entity forgets the voice index it keeps for that effect.
    virtual void loopSoundStopped(SoundEffectLoop* loop);
};
