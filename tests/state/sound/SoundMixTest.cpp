// The mix on the loopback device: each sample's and voice's volume group
// scales what is heard of it alone, the pan reaches no channel, and the
// music's fades are heard as they are set.
#include "SoundFixture.h"

#include "platform/TSound.h"
#include "world/ElementEntity.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectLoop.h"
#include "zgui/media/SoundEffectSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class SoundMixTest : public SoundFixture {
protected:
    static constexpr size_t kTick = kFramesPerTick;
    SoundMixTest() {
        writeTone("low", {.seconds = 2.0, .frequency = 440});
        writeTone("high", {.seconds = 2.0, .frequency = 660});
        writeSongs({3.0});
        EXPECT_TRUE(useLoopback());
    }
    // The level of a tone file played raw at full volume, for reference.
    double referenceLevel(const char* stem, double frequency) {
        const auto sound = TSound::Get(std::string("sounds/") + stem + ".ogg", true, 99);
        manager()->SetTypeVolume(99, 1.0f);
        const auto instance = sound->Play(false);
        const size_t from = mix.size() / 2;
        ticks(10);
        instance->Kill();
        return level(from + 4 * kTick, 6 * kTick, frequency);
    }
    // The level of a frequency over the last n ticks.
    double lastTicks(int n, double frequency) const {
        const size_t frames = mix.size() / 2;
        return level(frames - size_t(n) * kTick, size_t(n) * kTick, frequency);
    }
    double lastTicksRight(int n, double frequency) const {
        const size_t frames = mix.size() / 2;
        double s = 0, c = 0;
        const double step = 2 * std::numbers::pi * frequency / kLoopbackRate;
        const size_t from = frames - size_t(n) * kTick;
        for (size_t i = 0; i < size_t(n) * kTick; ++i) {
            s += mix[(from + i) * 2 + 1] * std::sin(step * double(i));
            c += mix[(from + i) * 2 + 1] * std::cos(step * double(i));
        }
        return 2 * std::hypot(s, c) / double(size_t(n) * kTick);
    }
};

TEST_F(SoundMixTest, EachSampleIsHeardAtItsOwnVolume) {
    const double full = referenceLevel("low", 440);
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(referenceLevel("high", 660), full, full * 0.05);

    setOptionVolumes(1.0, 0.8);
    SoundEffect a, b;
    a.addSample("low", 1.0f);
    b.addSample("high", 0.5f);
    a.play(1.0f, -1.0f);  // 0.8
    b.play(0.5f, 1.0f);   // 0.8 x 0.25
    ticks(8);
    EXPECT_NEAR(lastTicks(4, 440), 0.8 * full, full * 0.04);
    EXPECT_NEAR(lastTicks(4, 660), 0.2 * full, full * 0.04);
    // No pan reaches the channels.
    EXPECT_NEAR(lastTicksRight(4, 440), lastTicks(4, 440), full * 0.02);
    EXPECT_NEAR(lastTicksRight(4, 660), lastTicks(4, 660), full * 0.02);
    // A louder request restarts b alone at its new volume.
    ticks(7);
    b.play(1.0f, 0);
    ticks(8);
    EXPECT_NEAR(lastTicks(4, 660), 0.4 * full, full * 0.04);
    EXPECT_NEAR(lastTicks(4, 440), 0.8 * full, full * 0.04);
}

TEST_F(SoundMixTest, LoopVoicesAreHeardAtTheirVolumeWhateverThePan) {
    const double full = referenceLevel("low", 440);
    setOptionVolumes(1.0, 1.0);
    SoundEffectSystem::instance();
    SoundEffectLoop loop("low", 2, 0.5f);
    ElementEntity a, b;
    ASSERT_EQ(loop.play(0.6f, 1.0f, -1, &a), 0);   // 0.3
    ASSERT_EQ(loop.play(0.8f, -0.5f, -1, &b), 1);  // 0.4, in step with the first
    ticks(8);
    EXPECT_NEAR(lastTicks(4, 440), (0.3 + 0.4) * full, full * 0.05);
    EXPECT_NEAR(lastTicksRight(4, 440), lastTicks(4, 440), full * 0.02);
    // The loops play on past the file's two seconds.
    ticks(150);
    EXPECT_NEAR(lastTicks(4, 440), 0.7 * full, full * 0.05);
    loop.stop(1, &b);
    ticks(4);
    EXPECT_NEAR(lastTicks(3, 440), 0.3 * full, full * 0.05);
    loop.stopAllSamples();
    ticks(4);
    EXPECT_LT(lastTicks(3, 440), full * 0.01);
}

TEST_F(SoundMixTest, MusicFadesAreHeard) {
    setOptionVolumes(1.0, 1.0);
    MusicSystem* music = MusicSystem::instance();
    music->playSong(2, false);  // factor 1
    ticks(6, true);
    const double full = lastTicks(4, songFrequency(2));
    ASSERT_GT(full, 0.1);
    music->stop(0.32);  // 20 ticks
    ticks(10, true);
    // Each tick is heard at the gain the previous update set: 1 - 9 x 0.05.
    EXPECT_NEAR(lastTicks(1, songFrequency(2)), 0.55 * full, full * 0.05);
    ticks(11, true);
    EXPECT_LT(lastTicks(1, songFrequency(2)), full * 0.01);

    // The front-end loop fades in from silence.
    IntroLoop::instance()->playFade(0.32);
    ticks(1, true);
    EXPECT_LT(lastTicks(1, kLoopFrequency), full * 0.15);
    ticks(26, true);
    EXPECT_NEAR(lastTicks(4, kLoopFrequency), full, full * 0.08);
}

}  // namespace
