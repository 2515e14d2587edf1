#pragma once
// The one entity class of the level world: the player's goo and every
// creature and object. It holds looping sound voices (the effect tells it
// when it stops one) and runs one controller at a time.
#include "zgui/media/LoopSoundHolder.h"

#include <memory>

class EntityController;
class SoundEffectLoop;

class ElementEntity : public LoopSoundHolder {
public:
    ElementEntity() = default;
    // Silences the looping voices it still holds.
    virtual ~ElementEntity();

    // The looping effect stopped the voice this entity holds for it; the
    // entity forgets the voice index it keeps for that effect.
    void loopSoundStopped(SoundEffectLoop* loop) override;
    // The controller the entity runs; empty when none.
    virtual std::shared_ptr<EntityController> getActiveController() { return activeController; }

protected:
    std::shared_ptr<EntityController> activeController;
};
