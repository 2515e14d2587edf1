#pragma once
// The four sounds of one player's goo (dying, getting hurt, winning, saying
// yum-yum) and which may cut off which: die and victory are never blocked
// and stop a playing yum-yum and hurt; hurt waits while hurt or die plays
// and stops yum-yum; yum-yum waits while victory or die plays and stops
// hurt. Nothing plays before a sound set is bound. The effects belong to the
// sound registry and the goo to the level; neither is owned.
#include "platform/str.h"

class ElementEntity;
class SoundEffect;
class WorldHost;

class EntityGooSounds {
public:
    EntityGooSounds() = default;

    // Binds the goo and the effects of set 1 ("goodie1", "goohurt1",
    // "goovictory1", "gooyumyum1") or set 2 (the same ending in 2); an
    // unregistered name leaves that sound empty.
    void setGoo1Sounds(ElementEntity* goo);
    void setGoo2Sounds(ElementEntity* goo);

    // The goo is being eaten. The sounds at the goo are placed against the
    // host's goos (null: none).
    void playEatenSound(WorldHost* host);
    // The goo takes damage.
    void playDamageSound(WorldHost* host);
    // The level is won: at full volume, in the middle.
    void playVictorySound();
    // After a burst of eating.
    void playYumYumSound(WorldHost* host);

    ElementEntity* getGoo() const { return goo; }
    SoundEffect* getDieSound() const { return dieSound; }
    SoundEffect* getHurtSound() const { return hurtSound; }
    SoundEffect* getVictorySound() const { return victorySound; }
    SoundEffect* getYumYumSound() const { return yumYumSound; }

private:
    void bind(ElementEntity* g, const str& set);
    // At the goo's volume and pan.
    void playAtGoo(SoundEffect* sound, WorldHost* host);

    ElementEntity* goo = nullptr;
    SoundEffect* dieSound = nullptr;
    SoundEffect* hurtSound = nullptr;
    SoundEffect* victorySound = nullptr;
    SoundEffect* yumYumSound = nullptr;
};
