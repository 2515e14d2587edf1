// The shipped data set: every sound effect the code and its tables ask for
// is in "sounds/soundeffects.xml", every sample file it names decodes whole
// to the length its header gives (the length a silent game counts), and
// the six songs and the front-end loop decode whole and last a minute or
// more. Reads the built data set.
#include "platform/TPlatform.h"
#include "state/Options.h"
#include "support/EntityRowNames.h"
#include "support/TestPlatform.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Pathnames.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SongStreamFile.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectLoop.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/SoundSample.h"
#include "zgui/media/SoundSampleLoop.h"
#include "zgui/media/TSoundHelper.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <string>

namespace {

// Every one-shot effect asked for by name: the entities' eaten, death,
// attack and footstep sounds, the goos' two sound sets, a goo's meal, the
// gameplay clock and buzzer and the victory window's counting click. Later
// code that names an effect adds it here.
const char* const kOneShotEffects[] = {
    // Entity table: eaten, death, attack and walk sounds.
    "ballistahit", "bambiraptor", "bigstepa", "boltshoot", "bone", "brain", "bread", "caliper", "cat", "chalk",
    "clay", "cow", "crunch", "death", "dinobigcarna", "dinobigherba", "dinosmallcarna", "dinosmallherba", "dog",
    "drip", "electric", "explosion", "frog", "glass", "goblet", "goodie1", "hippo", "horse", "hotplate",
    "ladydeath", "laser", "lion", "metalcrunch", "microscope", "mouse", "oyster", "paper", "plastic",
    "plasticlarge", "rip", "salt", "sizzle", "smallsquish", "snake", "stonea", "stonesmalla", "sword",
    "tinysquish", "tree", "woodlarge", "woodsmall",
    // The goos' sound sets.
    "goohurt1", "goovictory1", "gooyumyum1", "goodie2", "goohurt2", "goovictory2", "gooyumyum2",
    // A goo's meal; the gameplay screen; the victory window.
    "puff", "clock", "buzz", "click",
};
static_assert(std::size(kOneShotEffects) == 62);

// Every looping effect asked for by name (the machines of the future world).
const char* const kLoopingEffects[] = {"hovercar", "tanktreads", "ufo", "vacuum"};

constexpr double kMinimumSongSeconds = 60.0;

class SoundManifestTest : public ::testing::Test {
protected:
    ~SoundManifestTest() override {
        SoundEffectSystem::deleteInstance();
        MusicSystem::deleteInstance();
        IntroLoop::deleteInstance();
        TSoundHelper::deleteInstance();
        ZGUI::EggTimers::deleteInstance();
        Options::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }
    // Decodes a song file of the data set whole; its length in seconds, or
    // -1 when it does not decode.
    static double decodeWhole(const std::string& file) {
        const std::string path = std::string(NOMLIX_DATA_DIR) + "/sounds/" + file;
        OggVorbis_File vf;
        if (ov_fopen(path.c_str(), &vf) != 0) return -1;
        const vorbis_info* info = ov_info(&vf, -1);
        const long rate = info ? info->rate : 0;
        const ogg_int64_t expected = ov_pcm_total(&vf, -1);
        ogg_int64_t frames = 0;
        int section = 0;
        for (;;) {
            float** pcm = nullptr;
            const long n = ov_read_float(&vf, &pcm, 4096, &section);
            if (n < 0) {
                frames = -1;
                break;
            }
            if (n == 0) break;
            frames += n;
        }
        ov_clear(&vf);
        if (frames <= 0 || frames != expected || rate <= 0) return -1;
        return double(frames) / double(rate);
    }

    // A sound's file, within the sounds folder.
    static std::string fileOf(const TSound& sound) {
        const std::string& name = sound.GetName();
        const size_t at = name.rfind("sounds/");
        return at == std::string::npos ? name : name.substr(at + 7);
    }

    TestPlatform platform;
};

TEST_F(SoundManifestTest, EveryEffectAskedForIsShipped) {
    SoundEffectSystem* registry = SoundEffectSystem::instance();
    for (const char* name : kOneShotEffects) {
        SCOPED_TRACE(name);
        const SoundEffect* effect = registry->getSoundEffect(name);
        ASSERT_TRUE(effect);
        EXPECT_GE(effect->getNumSamples(), 1);
    }
    for (const char* name : kLoopingEffects) {
        SCOPED_TRACE(name);
        const SoundEffectLoop* loop = registry->getSoundEffectLoop(name);
        ASSERT_TRUE(loop);
        EXPECT_GE(loop->getNumSamples(), 1);
    }
    // The entity rows built so far, as their list names them.
    const std::vector<EntityRowName> rowSounds = entityRowNames("sound");
    EXPECT_FALSE(rowSounds.empty());
    for (const EntityRowName& n : rowSounds) EXPECT_TRUE(registry->getSoundEffect(n.name)) << n.name << ": row " << n.row;
}

TEST_F(SoundManifestTest, EverySampleOfTheTableDecodes) {
    SoundEffectSystem* registry = SoundEffectSystem::instance();
    ASSERT_FALSE(registry->getSoundEffectNames().empty());
    for (const str& name : registry->getSoundEffectNames()) {
        const SoundEffect* effect = registry->getSoundEffect(name);
        for (int i = 0; i < effect->getNumSamples(); ++i) {
            SCOPED_TRACE(name + " sample " + std::to_string(i));
            const auto& sound = effect->getSample(i)->getSound();
            ASSERT_TRUE(sound) << "its header reads";
            EXPECT_GT(sound->GetSoundLength(), 0.01);
            EXPECT_LT(sound->GetSoundLength(), 5.0) << "effects are short";
            EXPECT_EQ(decodeWhole(fileOf(*sound)), sound->GetSoundLength()) << "decodes whole to its header's length";
        }
    }
    for (const str& name : registry->getSoundEffectLoopNames()) {
        const SoundEffectLoop* loop = registry->getSoundEffectLoop(name);
        for (int i = 0; i < loop->getNumSamples(); ++i) {
            SCOPED_TRACE(name + " voice " + std::to_string(i));
            const auto& sound = loop->getSample(i)->getSound();
            ASSERT_TRUE(sound);
            EXPECT_GT(sound->GetSoundLength(), 0.5);
            EXPECT_EQ(decodeWhole(fileOf(*sound)), sound->GetSoundLength()) << "decodes whole to its header's length";
        }
    }
}

TEST_F(SoundManifestTest, SongsAndTheFrontEndLoopDecodeWholeAndLastAMinute) {
    const char* const files[] = {"a.ogg", "b.ogg", "d.ogg", "e.ogg", "f.ogg", "g.ogg"};
    MusicSystem* music = MusicSystem::instance();
    for (int id = 0; id < MusicSystem::kNumSongs; ++id) {
        SCOPED_TRACE(files[id]);
        ASSERT_TRUE(music->getSong(id)->getSound());
        EXPECT_GE(music->getSong(id)->getSound()->GetSoundLength(), kMinimumSongSeconds);
        EXPECT_GE(decodeWhole(files[id]), kMinimumSongSeconds);
    }
    ASSERT_TRUE(IntroLoop::instance()->getSound());
    EXPECT_GE(decodeWhole("alwaysloop.ogg"), kMinimumSongSeconds);
}

}  // namespace
