#pragma once
// The one entity class of the level world. So far it carries what the sound
// layer and the front end call: a looping sound effect tells the entity
// holding one of its voices when it stops that voice, and the two-player
// controls reach a goo's controller.
#include <memory>

class EntityController;
class SoundEffectLoop;

class ElementEntity {
public:
    ElementEntity() = default;
    // Silences the looping voices it still holds.
    virtual ~ElementEntity();

    // The looping effect stopped the voice this entity holds for it; the
    // entity forgets the voice index it keeps for that effect.
    virtual void loopSoundStopped(SoundEffectLoop* loop);
    // The controller the entity runs; empty when none.
    virtual std::shared_ptr<EntityController> getActiveController() { return activeController; }

protected:
    std::shared_ptr<EntityController> activeController;
};
