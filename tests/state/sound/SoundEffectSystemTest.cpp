// The registry: what "soundeffects.xml" registers, what it skips, and the
// player's effect volume.
#include "SoundFixture.h"

#include "state/Options.h"
#include "world/ElementEntity.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectLoop.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/SoundSample.h"
#include "zgui/media/SoundSampleLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class SoundEffectSystemTest : public SoundFixture {
protected:
    SoundEffectSystemTest() {
        writeTone("one");
        writeTone("two");
        setOptionVolumes(1.0, 1.0);
    }
    SoundEffectSystem* registry() { return SoundEffectSystem::instance(); }
};

TEST_F(SoundEffectSystemTest, ReadsEffectsAndLoops) {
    writeEffects(R"(<anything>
    <sound name="pop" mintimeapart="0.25">
        <sample filename="one" volume="0.5"/>
        <other filename="two"/>
        <sample filename="two"/>
    </sound>
    <sound name="plain"><sample filename="one"/></sound>
    <loopsound name="hum" filename="two" num="3" volume="0.7"/>
    <loopsound name="single" filename="one"/>
    <unknown name="ignored"/>
</anything>)");
    EXPECT_EQ(registry()->getSoundEffectNames(), (std::vector<str>{"plain", "pop"}));
    EXPECT_EQ(registry()->getSoundEffectLoopNames(), (std::vector<str>{"hum", "single"}));

    const SoundEffect* pop = registry()->getSoundEffect("pop");
    ASSERT_TRUE(pop);
    EXPECT_DOUBLE_EQ(pop->getMinTimeApart(), 0.25);
    ASSERT_EQ(pop->getNumSamples(), 2);
    EXPECT_FLOAT_EQ(pop->getSample(0)->getSampleVolume(), 0.5f);
    EXPECT_FLOAT_EQ(pop->getSample(1)->getSampleVolume(), 1.0f);
    EXPECT_EQ(pop->getSample(0)->getSound()->GetName(), "sounds/one.ogg");
    EXPECT_TRUE(pop->getSample(0)->getSound()->IsInMemory());
    EXPECT_NEAR(pop->getSample(0)->getSound()->GetSoundLength(), 0.5, 1e-9);

    const SoundEffect* plain = registry()->getSoundEffect("plain");
    ASSERT_TRUE(plain);
    EXPECT_DOUBLE_EQ(plain->getMinTimeApart(), 0.1);

    const SoundEffectLoop* hum = registry()->getSoundEffectLoop("hum");
    ASSERT_TRUE(hum);
    ASSERT_EQ(hum->getNumSamples(), 3);
    EXPECT_EQ(hum->getSample(2)->getSound()->GetName(), "sounds/two.ogg");
    ASSERT_TRUE(registry()->getSoundEffectLoop("single"));
    EXPECT_EQ(registry()->getSoundEffectLoop("single")->getNumSamples(), 1);

    // One-shot and looping names live apart; lookups register nothing.
    EXPECT_FALSE(registry()->getSoundEffect("hum"));
    EXPECT_FALSE(registry()->getSoundEffectLoop("pop"));
    EXPECT_FALSE(registry()->getSoundEffect("Pop"));
    EXPECT_FALSE(registry()->getSoundEffect(""));
    EXPECT_EQ(registry()->getSoundEffectNames().size(), 2u);
}

TEST_F(SoundEffectSystemTest, IncompleteElementsAreSkipped) {
    writeEffects(R"(<soundeffects>
    <sound><sample filename="one"/></sound>
    <sound name=""><sample filename="one"/></sound>
    <sound name="nosamples"><sample volume="0.5"/><sample filename=""/></sound>
    <loopsound name="nofile"/>
    <loopsound filename="one"/>
    <loopsound name="none" filename="one" num="0"/>
    <loopsound name="negative" filename="one" num="-4"/>
    <loopsound name="many" filename="one" num="100000000"/>
    <sound name="twice"><sample filename="one"/></sound>
    <sound name="twice"><sample filename="two"/><sample filename="two"/></sound>
</soundeffects>)");
    EXPECT_EQ(registry()->getSoundEffectNames(), (std::vector<str>{"nosamples", "twice"}));
    EXPECT_EQ(registry()->getSoundEffectLoopNames(), (std::vector<str>{"many", "negative", "none"}));
    // Registered, playing nothing.
    EXPECT_EQ(registry()->getSoundEffect("nosamples")->getNumSamples(), 0);
    // The later element replaces the earlier.
    EXPECT_EQ(registry()->getSoundEffect("twice")->getNumSamples(), 2);
    EXPECT_EQ(registry()->getSoundEffectLoop("none")->getNumSamples(), 0);
    EXPECT_EQ(registry()->getSoundEffectLoop("negative")->getNumSamples(), 0);
    EXPECT_EQ(registry()->getSoundEffectLoop("many")->getNumSamples(), 64);
}

TEST_F(SoundEffectSystemTest, FileThatDoesNotLoadLeavesTheRegistryEmpty) {
    const char* const files[] = {nullptr, "", "<soundeffects><sound name=\"pop\"", "not xml at all"};
    for (const char* file : files) {
        SCOPED_TRACE(file ? file : "no file");
        if (file) writeEffects(file);
        EXPECT_TRUE(registry()->getSoundEffectNames().empty());
        EXPECT_TRUE(registry()->getSoundEffectLoopNames().empty());
        EXPECT_FALSE(registry()->getSoundEffect("pop"));
        SoundEffectSystem::deleteInstance();
    }
}

TEST_F(SoundEffectSystemTest, EffectVolumeComesFromTheOptions) {
    setOptionVolumes(1.0, 0.3);
    EXPECT_DOUBLE_EQ(registry()->getGlobalEffectVolume(), 0.3);
    Options::instance()->setSoundEffectVolume(0.9);
    EXPECT_DOUBLE_EQ(registry()->getGlobalEffectVolume(), 0.3) << "read only when asked";
    registry()->setSoundEffectVolumeFromOptions();
    EXPECT_DOUBLE_EQ(registry()->getGlobalEffectVolume(), 0.9);
}

TEST_F(SoundEffectSystemTest, StopLoopSoundsSilencesEveryLoop) {
    writeEffects(R"(<soundeffects>
    <loopsound name="hum" filename="one" num="2"/>
    <loopsound name="buzz" filename="two" num="1"/>
    <sound name="pop"><sample filename="one"/></sound>
</soundeffects>)");
    struct Entity : ElementEntity {
        void loopSoundStopped(SoundEffectLoop*) override { ++told; }
        int told = 0;
    } a, b, c;
    SoundEffectLoop* hum = registry()->getSoundEffectLoop("hum");
    SoundEffectLoop* buzz = registry()->getSoundEffectLoop("buzz");
    hum->play(1, 0, -1, &a);
    hum->play(1, 0, -1, &b);
    buzz->play(1, 0, -1, &c);
    registry()->getSoundEffect("pop")->play(1, 0);
    EXPECT_EQ(manager()->GetPlayingCount(), 4);
    registry()->stopLoopSounds();
    EXPECT_EQ(a.told + b.told + c.told, 3);
    EXPECT_EQ(manager()->GetPlayingCount(), 1) << "one-shot effects play on";
    EXPECT_TRUE(registry()->getSoundEffect("pop")->isPlaying());
}

TEST_F(SoundEffectSystemTest, EntityGoingAwaySilencesTheVoicesItHolds) {
    writeEffects(R"(<soundeffects>
    <loopsound name="hum" filename="one" num="2"/>
    <loopsound name="buzz" filename="two" num="1"/>
</soundeffects>)");
    struct Entity : ElementEntity {
        void loopSoundStopped(SoundEffectLoop*) override { ++told; }
        int told = 0;
    } kept;
    SoundEffectLoop* hum = registry()->getSoundEffectLoop("hum");
    SoundEffectLoop* buzz = registry()->getSoundEffectLoop("buzz");
    auto gone = std::make_unique<Entity>();
    ASSERT_EQ(hum->play(1, 0, -1, gone.get()), 0);
    ASSERT_EQ(hum->play(1, 0, -1, &kept), 1);
    ASSERT_EQ(buzz->play(1, 0, -1, gone.get()), 0);
    gone.reset();
    EXPECT_FALSE(hum->getSample(0)->isPlaying());
    EXPECT_EQ(hum->getSample(0)->getEntity(), nullptr);
    EXPECT_EQ(buzz->getSample(0)->getEntity(), nullptr);
    EXPECT_EQ(hum->getSample(1)->getEntity(), &kept);
    EXPECT_EQ(manager()->GetPlayingCount(), 1);
    // Pausing later tells only the entity still there.
    registry()->stopLoopSounds();
    EXPECT_EQ(kept.told, 1);
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
}

}  // namespace
