/*
 * Plays one sample through its own volume group and uses the inherited timer, set to the sound's
 * length, to know when it has ended. The countdown clears the playing state through onComplete(),
 * and stop() does so early.
 */
#include "zgui/media/SoundSample.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

SoundSample::SoundSample(const str& filename, float sampleVolume_)
    : groupID(TSoundHelper::instance()->getSoundEffectGroupID()), sampleVolume(sampleVolume_) {
    sound = TSound::Get(ZGUI::Pathnames::instance()->getSound() + filename + ".ogg", true, groupID);
    setTimerLength(sound ? sound->GetSoundLength() : 0.0);
}

void SoundSample::play(float volume_, float pan_) {
    if (playing) stop();
    volume = volume_;
    pan = pan_;
    const float global = float(SoundEffectSystem::instance()->getGlobalEffectVolume());
    float effective = ZGUI::normalizeVolume(global * (volume * sampleVolume));
    ZGUI::clampFloat(effective, 0.0f, 1.0f);
    // Set before the sound starts, so that it begins at the right level. Effect volume 0.5,
    // request 0.8 and sample factor 1 give 0.4 before normalizeVolume().
    TSoundHelper::setGroupVolume(groupID, effective);
    soundInstance = sound ? sound->Play(false) : nullptr;
    playing = true;
    resetTimer();
    startTimer();
}

void SoundSample::stop() {
    if (soundInstance) soundInstance->Kill();
    playing = false;
    stopTimer();
    soundInstance.reset();
}

void SoundSample::onComplete() {
    playing = false;
    soundInstance.reset();
}
