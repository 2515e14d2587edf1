// Without a sound device the kit keeps every sound's length and end on the
// game clock, so a headless run hears nothing but does the same: the same
// songs in the same order, the same samples chosen, the same random draws.
// One scripted run is made silent and once more on the loopback device,
// which really mixes the sounds and ends them when their samples run out.
#include "SoundFixture.h"

#include "zgui/core/EggTimers.h"
#include "zgui/core/Random.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/SoundSample.h"
#include "zgui/media/TSoundHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SoundHeadlessTest : public SoundFixture {
protected:
    SoundHeadlessTest() {
        // Song lengths end half-way through a 16 ms tick, so neither clock
        // can round them to another tick.
        writeSongs({0.504, 0.712, 0.44, 0.616, 0.552, 0.328});
        writeTone("p1", {.seconds = 0.1, .frequency = 2000});
        writeTone("p2", {.seconds = 0.15, .frequency = 2100});
        writeTone("p3", {.seconds = 0.2, .frequency = 2200});
        writeTone("q1", {.seconds = 0.3, .frequency = 2500});
        writeEffects(R"(<soundeffects>
    <sound name="pop"><sample filename="p1"/><sample filename="p2"/><sample filename="p3"/></sound>
    <sound name="ping" mintimeapart="0.2"><sample filename="q1"/><sample filename="q1"/></sound>
</soundeffects>)");
        setOptionVolumes(1.0, 1.0);
    }

    struct Run {
        std::vector<std::string> events;
        uint32_t nextRandom = 0;
    };

    // The script: the front-end loop fades in and out, the jukebox plays
    // every song, and two effects are asked for in a steady pattern.
    Run run() {
        Run r;
        SoundEffect* pop = SoundEffectSystem::instance()->getSoundEffect("pop");
        SoundEffect* ping = SoundEffectSystem::instance()->getSoundEffect("ping");
        const auto request = [&](const char* name, SoundEffect* e, float volume, float pan) {
            std::vector<std::shared_ptr<TSoundInstance>> before;
            for (int i = 0; i < e->getNumSamples(); ++i) before.push_back(e->getSample(i)->getSoundInstance());
            e->play(volume, pan);
            std::string what = std::string(name) + " dropped";
            for (int i = 0; i < e->getNumSamples(); ++i)
                if (e->getSample(i)->getSoundInstance() != before[size_t(i)])
                    what = std::string(name) + " on " + std::to_string(i);
            r.events.push_back(what);
        };
        IntroLoop::instance()->playFade(0.5);
        MusicSystem* music = MusicSystem::instance();
        for (int id = 0; id < 6; ++id) music->jukeAddAllowedSong(id);
        music->setJukeboxOn(true);
        std::shared_ptr<TSoundInstance> song;
        for (int t = 0; t < 400; ++t) {
            tick(true);
            if (t == 100) IntroLoop::instance()->stopFade(0.3);
            if (music->getCurrentInstance() && music->getCurrentInstance() != song) {
                song = music->getCurrentInstance();
                r.events.push_back("tick " + std::to_string(t) + ": song " + std::to_string(music->getCurrentSong()));
            }
            if (t % 5 == 0) request("pop", pop, 0.2f + 0.15f * float((t / 5) % 5), 0.5f);
            if (t % 7 == 3) request("ping", ping, 0.5f + 0.1f * float(t % 3), -0.5f);
        }
        r.nextRandom = ZGUI::Random::instance()->getRand32();
        return r;
    }

    // Back to a fresh start for the second run: no sound singletons, the
    // countdowns empty, the random source seeded again.
    void reset() {
        SoundEffectSystem::deleteInstance();
        MusicSystem::deleteInstance();
        IntroLoop::deleteInstance();
        TSoundHelper::deleteInstance();
        ZGUI::EggTimers::deleteInstance();
        ZGUI::Random::deleteInstance();
    }
};

TEST_F(SoundHeadlessTest, HeadlessRunMatchesARunWithSound) {
    ASSERT_EQ(manager()->GetMode(), TSoundManager::Mode::kSilent);
    const Run silent = run();
    reset();
    ASSERT_TRUE(useLoopback());
    const Run mixed = run();

    EXPECT_EQ(silent.events, mixed.events);
    EXPECT_EQ(silent.nextRandom, mixed.nextRandom);
    int songs = 0, plays = 0;
    for (const auto& e : silent.events) {
        songs += e.find(": song ") != std::string::npos ? 1 : 0;
        plays += e.find(" on ") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(songs, 8) << "songs ended and the jukebox went on";
    EXPECT_GE(plays, 60);

    // The loopback run was heard: the first song's tone sounds in the mix.
    int first = -1;
    for (const auto& e : mixed.events)
        if (const size_t at = e.find(": song "); at != std::string::npos) {
            first = std::stoi(e.substr(at + 7));
            break;
        }
    ASSERT_GE(first, 0);
    EXPECT_GT(level(size_t(kFramesPerTick) * 4, size_t(kFramesPerTick) * 20, songFrequency(first)), 0.02);
}

}  // namespace
