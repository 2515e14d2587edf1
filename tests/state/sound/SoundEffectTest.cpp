// One-shot effects: which sample a request gets, which requests are dropped,
// how long a sample counts as playing and what volume its group gets. The
// kit runs silent on the virtual clock, so its type volumes and instances are
// the record of what would be heard.
#include "SoundFixture.h"

#include "platform/TPlatform.h"
#include "zgui/core/Random.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/SoundSample.h"
#include "zgui/media/TSoundHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class SoundEffectTest : public SoundFixture {
protected:
    SoundEffectTest() {
        writeTone("short", {.seconds = 0.25});
        writeTone("long", {.seconds = 1.0});
        setOptionVolumes(1.0, 1.0);
        // The registry's effect volume is what samples play at.
        SoundEffectSystem::instance();
    }

    // An effect of n one-second samples.
    std::unique_ptr<SoundEffect> makeEffect(int n, const char* file = "long") {
        auto e = std::make_unique<SoundEffect>();
        for (int i = 0; i < n; ++i) e->addSample(file, 1.0f);
        return e;
    }
    static int playingCount(const SoundEffect& e) {
        int n = 0;
        for (int i = 0; i < e.getNumSamples(); ++i) n += e.getSample(i)->isPlaying() ? 1 : 0;
        return n;
    }
    // The generator the effects draw from, replayed: the same seed as the
    // game's (the fixed calendar clock) and the same draws.
    static ZGUI::Random reference() {
        return ZGUI::Random(static_cast<uint32_t>(TPlatform::GetInstance()->CalendarTime()));
    }
};

TEST_F(SoundEffectTest, QuietRequestsAreDropped) {
    const struct {
        float volume;
        bool plays;
    } cases[] = {{0.0f, false}, {0.04f, false}, {0.0499f, false}, {0.05f, true}, {0.5f, true}, {1.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        auto e = makeEffect(1);
        e->play(c.volume, 0);
        EXPECT_EQ(e->isPlaying(), c.plays);
        EXPECT_EQ(bool(e->getSample(0)->getSoundInstance()), c.plays);
        e->stopAllSamples();
    }
}

TEST_F(SoundEffectTest, NearDuplicatesWithinTheMinimumTimeAreDropped) {
    // Two samples; the second request comes some ticks after the first.
    const struct {
        const char* what;
        float first, second;
        int ticksBetween;
        double minTimeApart;
        int sounds;
    } cases[] = {
        {"same moment, close volume", 0.5f, 0.55f, 0, 0.1, 1},
        {"same moment, quieter close volume", 0.5f, 0.45f, 0, 0.1, 1},
        {"same moment, volume apart", 0.5f, 0.65f, 0, 0.1, 2},
        {"inside the time (96 ms)", 0.5f, 0.55f, 6, 0.1, 1},
        {"past the time (112 ms)", 0.5f, 0.55f, 7, 0.1, 2},
        {"a longer time from the file", 0.5f, 0.55f, 7, 0.5, 1},
        {"no minimum time", 0.5f, 0.5f, 0, 0.0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = makeEffect(2);
        e->setMinTimeApart(c.minTimeApart);
        e->play(c.first, 0);
        ticks(c.ticksBetween);
        e->play(c.second, 0);
        EXPECT_EQ(playingCount(*e), c.sounds);
        EXPECT_EQ(manager()->GetPlayingCount(), c.sounds);
        e->stopAllSamples();
    }
}

TEST_F(SoundEffectTest, FreeSampleIsChosenAtRandomAndBusyOnesAreSkipped) {
    auto e = makeEffect(4);
    ZGUI::Random ref = reference();
    std::vector<bool> busy(4, false);
    // Eight requests far enough apart in volume never to be duplicates; the
    // first four fill the samples, the rest take over the quietest.
    const float volumes[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (float v : volumes) {
        const int start = int(ref.getRand32() % 4u);
        int expected = start;
        while (busy[size_t(expected)]) expected = (expected + 1) % 4;
        busy[size_t(expected)] = true;
        e->play(v, 0.25f);
        const SoundSample* s = e->getSample(expected);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->getVolume(), v) << "sample " << expected;
        EXPECT_FLOAT_EQ(s->getPan(), 0.25f);
        EXPECT_EQ(s->getTime(), 0.0);
    }
    EXPECT_EQ(playingCount(*e), 4);
    // A request that reaches the choice draws once even when every sample is
    // busy; a dropped one draws nothing.
    e->play(0.01f, 0);  // too quiet: no draw
    e->play(0.61f, 0);  // duplicate of the 0.6 sample: no draw
    ticks(7);
    e->play(0.9f, 0);  // all busy: draws, then takes over the 0.2 sample
    ref.getRand32();
    EXPECT_EQ(ZGUI::Random::instance()->getRand32(), ref.getRand32());
}

TEST_F(SoundEffectTest, QuietestBusySampleIsTakenOverOnlyByALouderRequest) {
    const struct {
        const char* what;
        std::vector<float> playing;
        float request;
        int takenOver;  // -1: dropped
    } cases[] = {
        {"louder than the quietest", {0.3f, 0.6f}, 0.4f, 0},
        {"as loud as the quietest", {0.3f, 0.6f}, 0.3f, -1},
        {"quieter than all", {0.3f, 0.6f}, 0.2f, -1},
        {"quietest second", {0.6f, 0.3f}, 0.45f, 1},
        {"a tie goes to the earliest", {0.3f, 0.3f, 0.5f}, 0.9f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = int(c.playing.size());
        auto e = makeEffect(n);
        // Start each sample at its volume, past the minimum time apart.
        for (int i = 0; i < n; ++i) e->getSample(i)->play(c.playing[size_t(i)], 0);
        ticks(7);
        std::vector<std::shared_ptr<TSoundInstance>> before;
        for (int i = 0; i < n; ++i) before.push_back(e->getSample(i)->getSoundInstance());
        e->play(c.request, 0);
        for (int i = 0; i < n; ++i) {
            const SoundSample* s = e->getSample(i);
            EXPECT_TRUE(s->isPlaying());
            if (i == c.takenOver) {
                EXPECT_FLOAT_EQ(s->getVolume(), c.request);
                EXPECT_EQ(s->getTime(), 0.0) << "restarted";
                EXPECT_NE(s->getSoundInstance(), before[size_t(i)]);
                EXPECT_FALSE(before[size_t(i)]->IsPlaying()) << "the old sound is killed";
            } else {
                EXPECT_FLOAT_EQ(s->getVolume(), c.playing[size_t(i)]);
                EXPECT_EQ(s->getSoundInstance(), before[size_t(i)]);
            }
        }
        EXPECT_EQ(manager()->GetPlayingCount(), n);
        e->stopAllSamples();
    }
}

TEST_F(SoundEffectTest, SampleCountsAsPlayingForItsLengthInGameTime) {
    auto e = makeEffect(1, "short");  // 0.25 s: 16 ticks of 16 ms
    e->play(1, 0);
    const auto instance = e->getSample(0)->getSoundInstance();
    ticks(15);
    EXPECT_TRUE(e->isPlaying());
    tick();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_FALSE(e->getSample(0)->getSoundInstance());
    EXPECT_FALSE(instance->IsPlaying()) << "the kit's silent sound ended on the same clock";
    // Free again: the next request plays at once.
    e->play(1, 0);
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(SoundEffectTest, StopAllSamplesKillsEverySound) {
    auto e = makeEffect(3);
    e->play(0.2f, 0);
    e->play(0.5f, 0);
    e->play(0.8f, 0);
    EXPECT_EQ(manager()->GetPlayingCount(), 3);
    e->stopAllSamples();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
    ticks(100);  // stopped countdowns complete nothing later
    EXPECT_FALSE(e->isPlaying());
}

TEST_F(SoundEffectTest, EffectWithoutSamplesOrFilesPlaysNothing) {
    SoundEffect empty;
    const uint32_t next = reference().getRand32();
    empty.play(1, 0);
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(ZGUI::Random::instance()->getRand32(), next) << "an empty effect draws nothing";

    // A file that does not load gives a silent sample of length 0.
    SoundEffect missing;
    missing.addSample("nosuchfile", 1.0f);
    EXPECT_FALSE(missing.getSample(0)->getSound());
    missing.play(1, 0);
    EXPECT_TRUE(missing.isPlaying());
    EXPECT_FALSE(missing.getSample(0)->getSoundInstance());
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
    tick();
    EXPECT_FALSE(missing.isPlaying());
}

TEST_F(SoundEffectTest, EverySampleHasAVolumeGroupOfItsOwn) {
    // The groups come from one counter from 1000, shared with the music.
    EXPECT_EQ(TSoundHelper::instance()->getMusicGroupID(), 1000);
    auto e = makeEffect(2);
    EXPECT_EQ(e->getSample(0)->getGroupID(), 1001);
    EXPECT_EQ(e->getSample(1)->getGroupID(), 1002);
    EXPECT_EQ(TSoundHelper::instance()->getSoundEffectGroupID(), 1003);
    EXPECT_EQ(e->getSample(0)->getSound()->GetType(), 1001);

    // effect volume x (request x sample factor), clamped to 0..1.
    const struct {
        double global;
        float sampleVolume, request, expected;
    } cases[] = {
        {1.0, 1.0f, 0.5f, 0.5f},  {0.5, 0.8f, 0.5f, 0.2f}, {0.65, 1.0f, 1.0f, 0.65f},
        {1.0, 2.0f, 0.9f, 1.0f},  {0.0, 1.0f, 1.0f, 0.0f}, {1.0, 0.0f, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.global << " x " << c.request << " x " << c.sampleVolume);
        setOptionVolumes(1.0, c.global);
        SoundEffectSystem::instance()->setSoundEffectVolumeFromOptions();
        SoundEffect one;
        one.addSample("long", c.sampleVolume);
        SoundEffect other;
        other.addSample("long", 1.0f);
        manager()->SetTypeVolume(other.getSample(0)->getGroupID(), 0.77f);
        one.play(c.request, -0.5f);
        EXPECT_NEAR(manager()->GetTypeVolume(one.getSample(0)->getGroupID()), c.expected, 1e-6);
        EXPECT_FLOAT_EQ(manager()->GetTypeVolume(other.getSample(0)->getGroupID()), 0.77f) << "other groups keep theirs";
        one.stopAllSamples();
    }
}

TEST_F(SoundEffectTest, PlayingSampleKeepsItsVolumeWhenTheOptionChanges) {
    auto e = makeEffect(1);
    e->play(0.5f, 0);
    const int group = e->getSample(0)->getGroupID();
    setOptionVolumes(1.0, 0.2);
    SoundEffectSystem::instance()->setSoundEffectVolumeFromOptions();
    EXPECT_DOUBLE_EQ(SoundEffectSystem::instance()->getGlobalEffectVolume(), 0.2);
    EXPECT_FLOAT_EQ(manager()->GetTypeVolume(group), 0.5f);
    ticks(7);
    e->play(0.9f, 0);  // the next play takes the new volume
    EXPECT_NEAR(manager()->GetTypeVolume(group), 0.18f, 1e-6);
}

}  // namespace
