#include "zgui/media/IntroLoop.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Settings.h"
#include "zgui/media/TSoundHelper.h"

IntroLoop* IntroLoop::sInstance = nullptr;

IntroLoop* IntroLoop::instance() {
    if (!sInstance) sInstance = new IntroLoop();
    return sInstance;
}

void IntroLoop::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

IntroLoop::IntroLoop() : groupID(TSoundHelper::instance()->getMusicGroupID()) {
    musicVolume = ZGUI::Settings::current().musicVolume;
    sound = TSound::Get(ZGUI::Pathnames::instance()->getSound() + "alwaysloop.ogg", false, groupID);
}

// A loop released without a kill would never end.
IntroLoop::~IntroLoop() {
    if (soundInstance) soundInstance->Kill();
}

void IntroLoop::play() {
    fadeOutRunning = false;
    fadeInRunning = false;
    setSDKSoundVolume(1.0);
    if (!playing) {
        soundInstance = sound ? sound->Play(true) : nullptr;
        playing = true;
    }
}

void IntroLoop::playFade(double seconds) {
    fadeTime = seconds;
    if (seconds <= 0) {
        play();
        return;
    }
    fadeInRunning = true;
    fadeOutRunning = false;
    fadeElapsed = 0.0;
    setSDKSoundVolume(0.0);
    if (!playing) {
        soundInstance = sound ? sound->Play(true) : nullptr;
        playing = true;
    }
}

void IntroLoop::stop() {
    fadeOutRunning = false;
    if (soundInstance) soundInstance->Kill();
    playing = false;
    soundInstance.reset();
}

void IntroLoop::stopFade(double seconds) {
    fadeTime = seconds;
    if (seconds <= 0) {
        stop();
        return;
    }
    fadeOutRunning = true;
    fadeInRunning = false;
    fadeElapsed = 0.0;
}

void IntroLoop::update(double dt) {
    if (fadeOutRunning) {
        fadeElapsed += dt;
        double fade = 1.0 - fadeElapsed / fadeTime;
        ZGUI::clampDouble(fade, 0.0, 1.0);
        setSDKSoundVolume(fade);
        if (fadeElapsed >= fadeTime) stop();
    } else if (fadeInRunning) {
        fadeElapsed += dt;
        double fade = fadeElapsed / fadeTime;
        ZGUI::clampDouble(fade, 0.0, 1.0);
        setSDKSoundVolume(fade);
        if (fadeElapsed >= fadeTime) fadeInRunning = false;
    }
}

void IntroLoop::setMusicVolumeFromOptions() {
    musicVolume = ZGUI::Settings::current().musicVolume;
    setSDKSoundVolume(1.0);
}

void IntroLoop::setSDKSoundVolume(double fade) {
    double v = ZGUI::normalizeVolume(fade * musicVolume);
    ZGUI::clampDouble(v, 0.0, 1.0);
    TSoundHelper::setGroupVolume(groupID, float(v));
}
