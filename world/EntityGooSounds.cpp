/*
 * Looks up a goo's four effects by set number and plays them under a fixed precedence. Each play
 * method checks its blockers first, starts its own sound, then stops the weaker ones.
 */
#include "world/EntityGooSounds.h"

#include "world/ElementEntity.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"

namespace {

// An unbound effect counts as not playing, so callers need no null check.
bool playing(const SoundEffect* s) { return s && s->isPlaying(); }

void stopIfPlaying(SoundEffect* s) {
    if (playing(s)) s->stopAllSamples();
}

}  // namespace

void EntityGooSounds::setGoo1Sounds(ElementEntity* g) { bind(g, "1"); }

void EntityGooSounds::setGoo2Sounds(ElementEntity* g) { bind(g, "2"); }

// Rebinding replaces the goo and all four effects together, without stopping what is playing.
void EntityGooSounds::bind(ElementEntity* g, const str& set) {
    SoundEffectSystem* sounds = SoundEffectSystem::instance();
    goo = g;
    dieSound = sounds->getSoundEffect("goodie" + set);
    hurtSound = sounds->getSoundEffect("goohurt" + set);
    victorySound = sounds->getSoundEffect("goovictory" + set);
    yumYumSound = sounds->getSoundEffect("gooyumyum" + set);
}

// Callers must have checked both the goo and the sound for null.
void EntityGooSounds::playAtGoo(SoundEffect* sound, WorldHost* host) {
    float volume = 1.0f, pan = 0.0f;
    goo->getVolumePan(volume, pan, host);
    sound->play(volume, pan);
}

void EntityGooSounds::playEatenSound(WorldHost* host) {
    if (!goo || !dieSound) return;
    playAtGoo(dieSound, host);
    stopIfPlaying(yumYumSound);
    stopIfPlaying(hurtSound);
}

void EntityGooSounds::playDamageSound(WorldHost* host) {
    // A repeated hit lets the current hurt sound finish instead of restarting it.
    if (!goo || !hurtSound || playing(hurtSound) || playing(dieSound)) return;
    playAtGoo(hurtSound, host);
    stopIfPlaying(yumYumSound);
}

void EntityGooSounds::playVictorySound() {
    if (!goo || !victorySound) return;
    victorySound->play(1.0f, 0.0f);
    stopIfPlaying(yumYumSound);
    stopIfPlaying(hurtSound);
}

void EntityGooSounds::playYumYumSound(WorldHost* host) {
    if (!goo || !yumYumSound || playing(victorySound) || playing(dieSound)) return;
    playAtGoo(yumYumSound, host);
    stopIfPlaying(hurtSound);
}
