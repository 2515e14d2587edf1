#pragma once
// A started test platform on a data root of the test's own, where a test
// writes Ogg sine tones and a "soundeffects.xml"; the fixed update tick that
// drives the kit's clock, the countdowns and the music; and the removal of
// every singleton the sound classes touch.
#include "platform/TSoundManager.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Tone {
    int rate = 22050;
    double seconds = 0.5;
    double frequency = 440;
    float amplitude = 0.5f;
};

// An Ogg Vorbis file of a mono sine wave.
std::string EncodeTone(const Tone& tone);

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture();
    ~SoundFixture() override;

    // Writes "sounds/<stem>.ogg".
    void writeTone(const std::string& stem, const Tone& tone = {});
    void writeEffects(const std::string& xml);
    // The six songs ("a.ogg" .. "g.ogg") and "alwaysloop.ogg", each a tone of
    // its own frequency lasting the given seconds.
    void writeSongs(const std::vector<double>& seconds, double loopSeconds = 2.0);
    // The songs' tone frequencies by id, and the front-end loop's.
    static double songFrequency(int id) { return 300.0 + 100.0 * id; }
    static constexpr double kLoopFrequency = 1100.0;

    // The player's volumes, set before the sound singletons read them.
    void setOptionVolumes(double music, double effects);

    TSoundManager* manager() const;
    // One update tick: the kit's clock (16 ms) and its silent sounds or, on
    // the loopback device, 16 ms of rendered mix; then the countdowns; then
    // the music, when asked to.
    void tick(bool music = false);
    void ticks(int n, bool music = false) {
        for (int i = 0; i < n; ++i) tick(music);
    }
    // Switches the platform's sound manager to the loopback device at 48 kHz
    // (768 frames a tick); every rendered frame is kept in mix.
    bool useLoopback();
    static constexpr int kLoopbackRate = 48000;
    static constexpr int kFramesPerTick = 768;
    // The amplitude of one frequency in the left channel over frames of the
    // mix (a single-bin Fourier transform).
    double level(size_t fromFrame, size_t frames, double frequency) const;

    TempDir data;
    TestPlatform platform{data.str()};
    std::vector<float> mix;  // interleaved stereo, loopback only
};
