// Looping effects: voices handed to the entities that ask for them, their
// loudness from volume and pan, take-overs by louder entities, and which
// entity is told when a voice stops.
#include "SoundFixture.h"

#include "world/ElementEntity.h"
#include "zgui/media/SoundEffectLoop.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/SoundSampleLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An entity that records what the looping effects tell it, and may act on
// it at once.
struct RecordingEntity : ElementEntity {
    void loopSoundStopped(SoundEffectLoop* loop) override {
        told.push_back(loop);
        if (onStopped) onStopped(loop);
    }
    std::vector<SoundEffectLoop*> told;
    std::function<void(SoundEffectLoop*)> onStopped;
};

class SoundLoopTest : public SoundFixture {
protected:
    SoundLoopTest() {
        writeTone("hum", {.seconds = 0.5});
        setOptionVolumes(1.0, 1.0);
        SoundEffectSystem::instance();
    }
    // Voices of one second-long hum, at the sample factor.
    std::unique_ptr<SoundEffectLoop> makeLoop(int voices, float sampleVolume = 1.0f) {
        return std::make_unique<SoundEffectLoop>("hum", voices, sampleVolume);
    }
    float groupVolume(const SoundEffectLoop& loop, int index) const {
        return manager()->GetTypeVolume(loop.getSample(index)->getGroupID());
    }
    RecordingEntity a, b, c;
};

TEST_F(SoundLoopTest, FreeVoicesGoOutInOrderAndStayWithTheirEntity) {
    auto loop = makeLoop(2);
    EXPECT_EQ(loop->play(0.5f, 0, -1, &a), 0);
    EXPECT_EQ(loop->play(0.5f, 0, -1, &b), 1);
    EXPECT_EQ(loop->getSample(0)->getEntity(), &a);
    EXPECT_EQ(loop->getSample(1)->getEntity(), &b);
    EXPECT_EQ(manager()->GetPlayingCount(), 2);
    const auto instance = loop->getSample(0)->getSoundInstance();

    // The holder's later requests keep its voice going at the new volume and
    // pan, without restarting it.
    EXPECT_EQ(loop->play(0.8f, -0.5f, 0, &a), 0);
    EXPECT_EQ(loop->getSample(0)->getSoundInstance(), instance);
    EXPECT_FLOAT_EQ(loop->getSample(0)->getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(loop->getSample(0)->getPan(), -0.5f);
    EXPECT_FLOAT_EQ(groupVolume(*loop, 0), 0.8f);
    // A pan outside -1..1 is clamped once the request is loud enough
    // (1 x (2 - 1.5) / 2 = 0.25).
    EXPECT_EQ(loop->play(1.0f, 1.5f, 0, &a), 0);
    EXPECT_FLOAT_EQ(loop->getSample(0)->getPan(), 1.0f);

    // A loop plays on past its length.
    ticks(200);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_TRUE(a.told.empty());
    EXPECT_TRUE(b.told.empty());
}

TEST_F(SoundLoopTest, LoudnessWeighsVolumeByPan) {
    // loudness = volume x (2 - |pan|) / 2; below 0.1 a request holds no voice.
    const struct {
        float volume, pan, loudness;
        bool plays;
    } cases[] = {
        {0.15f, 1.0f, 0.075f, false}, {0.15f, -1.0f, 0.075f, false}, {0.2f, 1.0f, 0.1f, true},
        {0.1f, 0.0f, 0.1f, true},     {0.09f, 0.0f, 0.09f, false},   {0.19f, 0.2f, 0.171f, true},
        {1.0f, 0.5f, 0.75f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.volume << " at pan " << c.pan);
        EXPECT_NEAR(SoundSampleLoop::loudness(c.volume, c.pan), c.loudness, 1e-6);
        auto loop = makeLoop(1, 0.5f);
        const int got = loop->play(c.volume, c.pan, -1, &a);
        EXPECT_EQ(got, c.plays ? 0 : -1);
        if (c.plays) {
            // The pan only weighs the choice: the voice's group gets the
            // volume times the sample factor times the effect volume.
            EXPECT_NEAR(groupVolume(*loop, 0), c.volume * 0.5f, 1e-6);
            // A held voice that turns quiet is stopped and its holder told.
            EXPECT_EQ(loop->play(0.15f, 1.0f, got, &a), -1);
            EXPECT_FALSE(loop->getSample(0)->isPlaying());
            ASSERT_EQ(a.told.size(), 1u);
            EXPECT_EQ(a.told[0], loop.get());
        }
        a.told.clear();
    }
}

TEST_F(SoundLoopTest, LouderEntityTakesTheQuietestVoice) {
    auto loop = makeLoop(2);
    ASSERT_EQ(loop->play(0.3f, 0, -1, &a), 0);    // loudness 0.3
    ASSERT_EQ(loop->play(0.8f, 1.0f, -1, &b), 1);  // loudness 0.4
    // Quieter than both, or as loud as the quietest: nothing.
    EXPECT_EQ(loop->play(0.25f, 0, -1, &c), -1);
    EXPECT_EQ(loop->play(0.3f, 0, -1, &c), -1);
    // Louder: takes the quietest voice (a's), restarted for c; a is not told.
    const auto before = loop->getSample(0)->getSoundInstance();
    EXPECT_EQ(loop->play(0.35f, 0, -1, &c), 0);
    EXPECT_EQ(loop->getSample(0)->getEntity(), &c);
    EXPECT_NE(loop->getSample(0)->getSoundInstance(), before);
    EXPECT_FALSE(before->IsPlaying());
    EXPECT_TRUE(a.told.empty());
    // a's next request finds its voice gone and is a new request: louder
    // than the quietest voice (c's, 0.35) it takes that one back.
    EXPECT_EQ(loop->play(0.34f, 0, 0, &a), -1);
    EXPECT_EQ(loop->getSample(0)->getEntity(), &c) << "a stale index is no claim";
    EXPECT_EQ(loop->play(0.9f, 0, 0, &a), 0);
    EXPECT_EQ(loop->getSample(0)->getEntity(), &a);
    EXPECT_TRUE(c.told.empty());
    EXPECT_EQ(manager()->GetPlayingCount(), 2);
}

TEST_F(SoundLoopTest, EntityWithAStaleIndexLeavesAnotherEntitysVoiceAlone) {
    // b takes a's only voice; a is not told and still holds index 0. Nothing
    // a does with that index may silence b or tell anyone.
    const struct {
        const char* what;
        std::function<void(SoundEffectLoop&, RecordingEntity&)> act;
    } cases[] = {
        {"turns quiet", [](SoundEffectLoop& loop, RecordingEntity& e) { EXPECT_EQ(loop.play(0.05f, 0, 0, &e), -1); }},
        {"stops its loop", [](SoundEffectLoop& loop, RecordingEntity& e) { loop.stop(0, &e); }},
        {"names no entity", [](SoundEffectLoop& loop, RecordingEntity&) { loop.stop(0, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto loop = makeLoop(1);
        ASSERT_EQ(loop->play(0.3f, 0, -1, &a), 0);
        ASSERT_EQ(loop->play(0.9f, 0, -1, &b), 0);
        const auto instance = loop->getSample(0)->getSoundInstance();
        c.act(*loop, a);
        EXPECT_TRUE(instance->IsPlaying());
        EXPECT_EQ(loop->getSample(0)->getEntity(), &b);
        EXPECT_TRUE(b.told.empty());
        EXPECT_TRUE(a.told.empty());
        EXPECT_EQ(loop->play(0.9f, 0, 0, &b), 0);
        EXPECT_EQ(loop->getSample(0)->getSoundInstance(), instance);
        // The holder's own stop still works.
        loop->stop(0, &b);
        EXPECT_FALSE(instance->IsPlaying());
        EXPECT_EQ(b.told, std::vector<SoundEffectLoop*>{loop.get()});
        b.told.clear();
    }
}

TEST_F(SoundLoopTest, StoppingTellsTheHolderOnly) {
    auto loop = makeLoop(3);
    auto other = makeLoop(1);
    ASSERT_EQ(loop->play(0.5f, 0, -1, &a), 0);
    ASSERT_EQ(loop->play(0.5f, 0, -1, &b), 1);
    ASSERT_EQ(other->play(0.5f, 0, -1, &c), 0);
    loop->stop(1, &b);
    EXPECT_TRUE(a.told.empty());
    ASSERT_EQ(b.told.size(), 1u);
    EXPECT_EQ(b.told[0], loop.get());
    EXPECT_FALSE(loop->getSample(1)->isPlaying());
    EXPECT_EQ(loop->getSample(1)->getEntity(), nullptr);
    // Stopping a free voice or an index that is no voice tells nobody.
    loop->stop(1, &b);
    loop->stop(2, &b);
    loop->stop(-1, &b);
    loop->stop(3, &b);
    EXPECT_EQ(b.told.size(), 1u);
    // The told entity asks again with -1 and gets a free voice.
    EXPECT_EQ(loop->play(0.5f, 0, -1, &b), 1);
    // Stopping every voice tells each holder once, with its own effect.
    loop->stopAllSamples();
    EXPECT_EQ(a.told, std::vector<SoundEffectLoop*>{loop.get()});
    EXPECT_EQ(b.told, (std::vector<SoundEffectLoop*>{loop.get(), loop.get()}));
    EXPECT_TRUE(c.told.empty());
    EXPECT_TRUE(other->getSample(0)->isPlaying());
    EXPECT_EQ(manager()->GetPlayingCount(), 1);
}

TEST_F(SoundLoopTest, HolderToldOfAStopMayAskAgainAtOnce) {
    // The holder of voice 0 is told while the voice is still its own; from
    // the call-back it asks for a voice again (with -1, or with the index it
    // held). The voice being stopped is never the answer: whatever it gets
    // plays on for it once the stop is done.
    enum class Trigger { kStop, kQuiet };
    const struct {
        const char* what;
        int voices;
        bool otherBusy;  // voice 1 held by c at 0.2
        int askIndex;
        float askVolume;
        Trigger trigger;
        int expected;
    } cases[] = {
        {"only voice", 1, false, -1, 0.9f, Trigger::kStop, -1},
        {"only voice, stale index", 1, false, 0, 0.9f, Trigger::kStop, -1},
        {"a free voice", 2, false, -1, 0.9f, Trigger::kStop, 1},
        {"a free voice, stale index", 2, false, 0, 0.9f, Trigger::kStop, 1},
        {"takes over a quieter voice", 2, true, -1, 0.9f, Trigger::kStop, 1},
        {"no quieter voice", 2, true, -1, 0.15f, Trigger::kStop, -1},
        {"after turning quiet", 2, false, -1, 0.9f, Trigger::kQuiet, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto loop = makeLoop(k.voices);
        RecordingEntity holder;
        ASSERT_EQ(loop->play(0.5f, 0, -1, &holder), 0);
        if (k.otherBusy) {
            ASSERT_EQ(loop->play(0.2f, 0, -1, &c), 1);
        }
        const auto stopped = loop->getSample(0)->getSoundInstance();
        int got = -2;
        holder.onStopped = [&](SoundEffectLoop* told) {
            EXPECT_EQ(loop->getSample(0)->getEntity(), &holder) << "told before the voice is cleared";
            got = told->play(k.askVolume, 0, k.askIndex, &holder);
        };
        if (k.trigger == Trigger::kStop) loop->stop(0, &holder);
        if (k.trigger == Trigger::kQuiet) {
            EXPECT_EQ(loop->play(0.05f, 0, 0, &holder), -1);
        }
        EXPECT_EQ(got, k.expected);
        EXPECT_EQ(holder.told.size(), 1u);
        EXPECT_FALSE(stopped->IsPlaying());
        EXPECT_FALSE(loop->getSample(0)->isPlaying());
        EXPECT_EQ(loop->getSample(0)->getEntity(), nullptr);
        if (got >= 0) {
            EXPECT_EQ(loop->getSample(got)->getEntity(), &holder);
            EXPECT_TRUE(loop->getSample(got)->getSoundInstance()->IsPlaying());
        }
        // No voice plays for nobody, and none is held while silent.
        for (int i = 0; i < loop->getNumSamples(); ++i)
            EXPECT_EQ(loop->getSample(i)->isPlaying(), loop->getSample(i)->getEntity() != nullptr) << i;
        holder.onStopped = nullptr;
        loop->stopAllSamples();
        c.told.clear();
    }
}

TEST_F(SoundLoopTest, StopAllFromACallBackTellsEachHolderOnce) {
    auto loop = makeLoop(3);
    ASSERT_EQ(loop->play(0.5f, 0, -1, &a), 0);
    ASSERT_EQ(loop->play(0.5f, 0, -1, &b), 1);
    ASSERT_EQ(loop->play(0.5f, 0, -1, &c), 2);
    // a, told first, silences the whole effect (as the pause screen would);
    // the stop already under way is not started again.
    a.onStopped = [&](SoundEffectLoop* told) { told->stopAllSamples(); };
    loop->stopAllSamples();
    EXPECT_EQ(a.told.size(), 1u);
    EXPECT_EQ(b.told.size(), 1u);
    EXPECT_EQ(c.told.size(), 1u);
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loop->getSample(i)->getEntity(), nullptr);
}

TEST_F(SoundLoopTest, EffectVolumeReachesLoopsAtTheirNextRequest) {
    auto loop = makeLoop(1, 0.8f);
    ASSERT_EQ(loop->play(0.5f, 0, -1, &a), 0);
    EXPECT_NEAR(groupVolume(*loop, 0), 0.4f, 1e-6);
    setOptionVolumes(1.0, 0.5);
    SoundEffectSystem::instance()->setSoundEffectVolumeFromOptions();
    EXPECT_NEAR(groupVolume(*loop, 0), 0.4f, 1e-6);
    loop->play(0.5f, 0, 0, &a);
    EXPECT_NEAR(groupVolume(*loop, 0), 0.2f, 1e-6);
    // Volumes above 1 are clamped before they are weighed.
    loop->play(3.0f, 0, 0, &a);
    EXPECT_FLOAT_EQ(loop->getSample(0)->getVolume(), 1.0f);
    EXPECT_NEAR(groupVolume(*loop, 0), 0.4f, 1e-6);
}

TEST_F(SoundLoopTest, VoicesHaveGroupsOfTheirOwn) {
    auto loop = makeLoop(3);
    std::vector<int> groups;
    for (int i = 0; i < 3; ++i) groups.push_back(loop->getSample(i)->getGroupID());
    EXPECT_EQ(groups, (std::vector<int>{1000, 1001, 1002}));
    loop->play(0.2f, 0, -1, &a);
    loop->play(0.7f, 0, -1, &b);
    EXPECT_NEAR(groupVolume(*loop, 0), 0.2f, 1e-6);
    EXPECT_NEAR(groupVolume(*loop, 1), 0.7f, 1e-6);
}

TEST_F(SoundLoopTest, LoopWithoutVoicesOrFileHoldsNothing) {
    auto none = makeLoop(0);
    EXPECT_EQ(none->play(1, 0, -1, &a), -1);
    EXPECT_EQ(none->play(1, 0, 0, &a), -1);
    // A file that does not load gives silent voices that are still handed out.
    SoundEffectLoop missing("nosuchfile", 1, 1.0f);
    EXPECT_EQ(missing.play(1, 0, -1, &a), 0);
    EXPECT_FALSE(missing.getSample(0)->getSoundInstance());
    missing.stop(0, &a);
    EXPECT_EQ(a.told.size(), 1u);
}

}  // namespace
