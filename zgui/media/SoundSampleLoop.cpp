/*
 * Runs one looping voice: play() binds it to an entity and starts the sound, and stop() or
 * release() unbinds and silences it. Volume and pan are kept clamped for the loudness comparison
 * between voices, while only the volume reaches the group.
 */
#include "zgui/media/SoundSampleLoop.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/media/LoopSoundHolder.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

#include <cmath>

SoundSampleLoop::SoundSampleLoop(const str& filename, float sampleVolume_, SoundEffectLoop* owner_)
    : groupID(TSoundHelper::instance()->getSoundEffectGroupID()), owner(owner_), sampleVolume(sampleVolume_) {
    sound = TSound::Get(ZGUI::Pathnames::instance()->getSound() + filename + ".ogg", true, groupID);
}

SoundSampleLoop::~SoundSampleLoop() {
    if (soundInstance) soundInstance->Kill();
}

// Volume 0.8 gives 0.8 when centred, and 0.8 * (2 - 1) / 2 = 0.4 at pan -1 or 1.
float SoundSampleLoop::loudness(float volume, float pan) { return volume * (2.0f - std::fabs(pan)) / 2.0f; }

void SoundSampleLoop::play(float volume_, float pan_, LoopSoundHolder* entity_) {
    // A previous holder is overwritten without a call-back; isHeldBy() then turns false for it.
    entity = entity_;
    setVolume(volume_);
    setPan(pan_);
    if (soundInstance) soundInstance->Kill();
    soundInstance = sound ? sound->Play(true) : nullptr;
    playing = true;
}

void SoundSampleLoop::setVolume(float volume_) {
    volume = volume_;
    ZGUI::clampFloat(volume, 0.0f, 1.0f);
    double effective = double(volume) * double(sampleVolume) * SoundEffectSystem::instance()->getGlobalEffectVolume();
    ZGUI::clampDouble(effective, 0.0, 1.0);
    TSoundHelper::setGroupVolume(groupID, float(ZGUI::normalizeVolume(effective)));
}

void SoundSampleLoop::setPan(float pan_) {
    pan = pan_;
    ZGUI::clampFloat(pan, -1.0f, 1.0f);
}

void SoundSampleLoop::stop() {
    if (stopping) return;
    stopping = true;
    // The holder is told while the voice is still its own; it may ask the
    // effect for another voice from the call-back, and this one is kept out
    // of that choice until it is silent.
    if (entity) entity->loopSoundStopped(owner);
    entity = nullptr;
    if (soundInstance) soundInstance->Kill();
    playing = false;
    soundInstance.reset();
    stopping = false;
}

void SoundSampleLoop::release() {
    // This may run inside the call-back of stop(), when the holder goes away there; stop() then
    // finds no instance left to kill and finishes normally.
    entity = nullptr;
    if (soundInstance) soundInstance->Kill();
    playing = false;
    soundInstance.reset();
}
