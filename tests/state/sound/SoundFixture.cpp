#include "SoundFixture.h"

#include "platform/TPlatform.h"
#include "state/Options.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

#include "OggEncoder.h"

#include <cmath>
#include <numbers>

std::string EncodeTone(const Tone& tone) {
    const int frames = int(std::lround(tone.seconds * tone.rate));
    std::vector<float> samples(size_t(std::max(frames, 0)));
    const double step = 2 * std::numbers::pi * tone.frequency / tone.rate;
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = tone.amplitude * float(std::sin(step * double(i)));
    std::string out = OggEncoder::encode(samples, tone.rate, 0.4f, 77);
    if (out.empty()) ADD_FAILURE() << "vorbisenc refused the format";
    return out;
}

SoundFixture::SoundFixture() {
    // Fresh singletons: the random source seeded from the fixed calendar
    // clock, the group counter at 1000.
    ZGUI::Random::deleteInstance();
    TSoundHelper::deleteInstance();
}

SoundFixture::~SoundFixture() {
    SoundEffectSystem::deleteInstance();
    MusicSystem::deleteInstance();
    IntroLoop::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::EggTimers::deleteInstance();
    ZGUI::Timer::deleteInstance();
    ZGUI::Random::deleteInstance();
    Options::deleteInstance();
    ZGUI::Pathnames::deleteInstance();
}

void SoundFixture::writeTone(const std::string& stem, const Tone& tone) {
    data.write("sounds/" + stem + ".ogg", EncodeTone(tone));
}

void SoundFixture::writeEffects(const std::string& xml) { data.write("sounds/soundeffects.xml", xml); }

void SoundFixture::writeSongs(const std::vector<double>& seconds, double loopSeconds) {
    const char* const files[] = {"a", "b", "d", "e", "f", "g"};
    for (int id = 0; id < 6; ++id)
        writeTone(files[id], {.seconds = seconds[size_t(id) % seconds.size()], .frequency = songFrequency(id)});
    writeTone("alwaysloop", {.seconds = loopSeconds, .frequency = kLoopFrequency});
}

void SoundFixture::setOptionVolumes(double music, double effects) {
    Options::instance()->setMusicVolume(music);
    Options::instance()->setSoundEffectVolume(effects);
}

TSoundManager* SoundFixture::manager() const { return TPlatform::GetInstance()->GetSoundManager(); }

void SoundFixture::tick(bool music) {
    TPlatform* p = TPlatform::GetInstance();
    p->AdvanceVirtualClock(16);
    if (manager()->GetMode() == TSoundManager::Mode::kLoopback) {
        const size_t at = mix.size();
        mix.resize(at + size_t(kFramesPerTick) * 2);
        EXPECT_TRUE(manager()->RenderLoopback(mix.data() + at, kFramesPerTick));
    } else {
        manager()->Update(p->Timer());
    }
    ZGUI::EggTimers::instance()->update();
    if (music) {
        const double dt = ZGUI::Timer::instance()->getDeltaT();
        MusicSystem::instance()->update(dt);
        IntroLoop::instance()->update(dt);
    }
}

bool SoundFixture::useLoopback() { return manager()->InitLoopback(kLoopbackRate); }

double SoundFixture::level(size_t fromFrame, size_t frames, double frequency) const {
    double s = 0, c = 0;
    const double step = 2 * std::numbers::pi * frequency / kLoopbackRate;
    for (size_t i = 0; i < frames && (fromFrame + i) * 2 < mix.size(); ++i) {
        const double x = mix[(fromFrame + i) * 2];
        s += x * std::sin(step * double(i));
        c += x * std::cos(step * double(i));
    }
    return 2 * std::hypot(s, c) / double(frames);
}
