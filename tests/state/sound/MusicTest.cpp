// The jukebox and its fades, the song names, the song-end call-back from the
// audio thread, and the front-end loop. Songs are short tones; the kit runs
// silent, so songs end on the virtual clock.
#include "SoundFixture.h"

#include "platform/TPlatform.h"
#include "zgui/core/Random.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SongStreamFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class MusicTest : public SoundFixture {
protected:
    MusicTest() {
        writeSongs({2.0});
        setOptionVolumes(1.0, 1.0);
    }
    MusicSystem* music() { return MusicSystem::instance(); }
    float songVolume(int id) { return manager()->GetTypeVolume(music()->getSong(id)->getGroupID()); }
    // Ticks until the current song changes (or n ticks pass); the new song.
    int nextSong(int limit = 1000) {
        const auto before = music()->getCurrentInstance();
        for (int i = 0; i < limit; ++i) {
            tick(true);
            const auto now = music()->getCurrentInstance();
            if (now && now != before) return music()->getCurrentSong();
        }
        return -2;
    }
    void allow(const std::vector<int>& ids) {
        music()->jukeClearAllowedSongs();
        for (int id : ids) music()->jukeAddAllowedSong(id);
    }
    static ZGUI::Random reference() {
        return ZGUI::Random(static_cast<uint32_t>(TPlatform::GetInstance()->CalendarTime()));
    }
};

TEST_F(MusicTest, SongNames) {
    const char* const names[] = {"redcat", "meditation", "sparky", "2oclock", "boulangerie", "muito"};
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(MusicSystem::songIntToString(id), names[id]);
        EXPECT_EQ(MusicSystem::songStringToInt(names[id]), id);
    }
    for (int id : {-1, 6, 7, 1000}) EXPECT_EQ(MusicSystem::songIntToString(id), "none") << id;
    for (const char* name : {"Sparky", "sparky ", "", "none", "a.ogg"})
        EXPECT_EQ(MusicSystem::songStringToInt(name), -1) << name;
}

TEST_F(MusicTest, SongsHaveTheirFilesFactorsAndGroups) {
    const char* const files[] = {"sounds/a.ogg", "sounds/b.ogg", "sounds/d.ogg",
                                 "sounds/e.ogg", "sounds/f.ogg", "sounds/g.ogg"};
    const double factors[] = {0.9, 0.9, 1.0, 0.9, 1.0, 0.8};
    for (int id = 0; id < 6; ++id) {
        const SongStreamFile* song = music()->getSong(id);
        ASSERT_TRUE(song->getSound());
        EXPECT_EQ(song->getSound()->GetName(), files[id]);
        EXPECT_FALSE(song->getSound()->IsInMemory()) << "songs are streamed";
        EXPECT_EQ(song->getGroupID(), 1000 + id);
        EXPECT_DOUBLE_EQ(song->getVolume(), factors[id]);
    }
    EXPECT_FALSE(music()->getSong(6));
    // fade x music volume x the song's factor, on the current song's group.
    setOptionVolumes(0.5, 1.0);
    music()->setMusicVolumeFromOptions();
    music()->playSong(5, false);
    EXPECT_NEAR(songVolume(5), 0.4f, 1e-6);
    music()->setSDKSoundVolume(0.5);
    EXPECT_NEAR(songVolume(5), 0.2f, 1e-6);
    music()->setSDKSoundVolume(3.0);
    EXPECT_FLOAT_EQ(songVolume(5), 1.0f) << "clamped after the factors";
}

TEST_F(MusicTest, FadeOutIsLinearAndEndsWithAStop) {
    music()->playSong(2, false);  // factor 1
    const auto instance = music()->getCurrentInstance();
    ASSERT_TRUE(instance);
    EXPECT_FLOAT_EQ(songVolume(2), 1.0f);
    music()->stop(0.3);
    for (int k = 1; k <= 18; ++k) {
        tick(true);
        EXPECT_NEAR(songVolume(2), 1.0 - k * 0.016 / 0.3, 1e-6) << "update " << k;
        EXPECT_TRUE(music()->isSongPlaying()) << "a fading song still plays";
    }
    EXPECT_NEAR(songVolume(2), 0.04, 1e-6);
    tick(true);  // 0.304 s: the fade is over
    EXPECT_FLOAT_EQ(songVolume(2), 0.0f);
    EXPECT_FALSE(music()->isSongPlaying());
    EXPECT_FALSE(music()->getCurrentInstance());
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_EQ(music()->getCurrentSong(), 2) << "stopping keeps the song last started";
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
}

TEST_F(MusicTest, StopWithoutAFadeIsImmediate) {
    for (double seconds : {0.0, -1.0}) {
        SCOPED_TRACE(seconds);
        music()->playSong(1, false);
        const auto instance = music()->getCurrentInstance();
        music()->stop(seconds);
        EXPECT_FALSE(music()->isSongPlaying());
        EXPECT_FALSE(instance->IsPlaying());
    }
    // A new song cancels a running fade at full volume.
    music()->playSong(2, false);
    music()->stop(0.3);
    ticks(5, true);
    music()->playSong(3, false);
    ticks(30, true);
    EXPECT_TRUE(music()->isSongPlaying());
    EXPECT_NEAR(songVolume(3), 0.9f, 1e-6);
}

TEST_F(MusicTest, PlayingTheSameSongAgainDoesNothing) {
    music()->playSong(4, false);
    const auto instance = music()->getCurrentInstance();
    music()->playSong(4, false);
    EXPECT_EQ(music()->getCurrentInstance(), instance);
    EXPECT_EQ(manager()->GetPlayingCount(), 1);
    music()->stop();
    music()->playSong(4, false);
    EXPECT_NE(music()->getCurrentInstance(), instance);
    EXPECT_EQ(manager()->GetPlayingCount(), 1);
    // Ids that are no song are ignored.
    music()->playSong(6, false);
    music()->playSong(-1, false);
    EXPECT_EQ(music()->getCurrentSong(), 4);
}

TEST_F(MusicTest, AllowedSongs) {
    music()->jukeAddAllowedSong(2);
    music()->jukeAddAllowedSong(-1);  // a name that is no song
    music()->jukeAddAllowedSong(6);
    music()->jukeAddAllowedSong(2);
    music()->jukeAddAllowedSong(0);
    EXPECT_EQ(music()->getAllowedSongs(), (std::vector<int>{2, 2, 0}));
    music()->jukeClearAllowedSongs();
    EXPECT_TRUE(music()->getAllowedSongs().empty());
    for (int id = 0; id < 6; ++id) EXPECT_EQ(music()->getSongJukeNum(id), id);
    EXPECT_EQ(music()->getSongJukeNum(6), -1);
    // No allowed song: the jukebox starts nothing and draws nothing.
    const uint32_t next = reference().getRand32();
    music()->setJukeboxOn(true);
    ticks(10, true);
    EXPECT_EQ(music()->getCurrentSong(), -1);
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
    EXPECT_EQ(ZGUI::Random::instance()->getRand32(), next);
}

TEST_F(MusicTest, NextSongIsAnotherAllowedSong) {
    const struct {
        const char* what;
        std::vector<int> allowed;
        int ended;
        std::vector<int> possible;
    } cases[] = {
        {"two songs", {2, 4}, 2, {4}},
        {"the only song", {2}, 2, {2}},
        {"three songs", {3, 5, 1}, 3, {5, 1}},
        {"the ended song is not allowed", {0, 1}, 4, {0, 1}},
        {"allowed twice: the last place counts", {1, 3, 1}, 1, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        allow(c.allowed);
        std::vector<int> seen;
        for (int draw = 0; draw < 40; ++draw) {
            const int next = music()->pickAvailableJukeSong(music()->getSongJukeNum(c.ended));
            ASSERT_NE(std::find(c.possible.begin(), c.possible.end(), next), c.possible.end()) << next;
            if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
        }
        EXPECT_EQ(seen.size(), c.possible.size()) << "every possible song comes up";
    }
    // The draws: one random position, or the position after the ended song
    // plus 1..n-1.
    allow({3, 5, 1});
    ZGUI::Random::deleteInstance();
    ZGUI::Random ref = reference();
    EXPECT_EQ(music()->pickAvailableJukeSong(-1), (std::vector<int>{3, 5, 1})[ref.getRand32() % 3u]);
    EXPECT_EQ(music()->pickAvailableJukeSong(3), (std::vector<int>{3, 5, 1})[(0 + 1 + ref.getRand32() % 2u) % 3u]);
    allow({});
    EXPECT_EQ(music()->pickAvailableJukeSong(-1), -1);
}

TEST_F(MusicTest, JukeboxPlaysTheNextSongWhenOneEnds) {
    writeSongs({0.5, 0.7, 0.4, 0.6, 0.5, 0.3});
    allow({0, 1});
    music()->setJukeboxOn(true);
    tick(true);
    const int first = music()->getCurrentSong();
    ASSERT_TRUE(first == 0 || first == 1);
    std::vector<int> order = {first};
    for (int i = 0; i < 5; ++i) order.push_back(nextSong());
    // With two songs allowed the next is always the other one.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], 1 - order[i - 1]);
    // Switched off, an ended song is followed by nothing.
    music()->setJukeboxOn(false);
    EXPECT_EQ(nextSong(100), -2);
    EXPECT_FALSE(music()->isSongPlaying());
}

TEST_F(MusicTest, RepeatPlaysTheSameSongExceptOnceAfterALevelStart) {
    writeSongs({0.4});
    allow({1, 3, 5});
    music()->setRepeatSameSong(true);
    music()->setJukeboxOn(true);
    tick(true);
    const int first = music()->getCurrentSong();
    EXPECT_EQ(nextSong(), first);
    EXPECT_EQ(nextSong(), first);
    // A level start: new allowed songs, the repeat skipped once.
    allow({3, 5});
    music()->setIgnoreRepeatOnNextSong(true);
    const int second = nextSong();
    EXPECT_TRUE(second == 3 || second == 5);
    EXPECT_NE(second, first == 3 || first == 5 ? first : -1) << "never the place of the song that ended";
    EXPECT_EQ(nextSong(), second);
    EXPECT_EQ(nextSong(), second);
}

TEST_F(MusicTest, LevelChangeWaitsForTheFadingSong) {
    writeSongs({5.0});
    allow({2});
    music()->setJukeboxOn(true);
    tick(true);
    ASSERT_EQ(music()->getCurrentSong(), 2);
    // The level ends: a 0.3 s fade with the jukebox off; the next level
    // starts at once with new songs.
    music()->setJukeboxOn(false);
    music()->stop(0.3);
    allow({2, 4});
    music()->setIgnoreRepeatOnNextSong(true);
    music()->setJukeboxOn(true);
    ticks(18, true);
    EXPECT_EQ(music()->getCurrentSong(), 2) << "still fading out";
    tick(true);  // the fade stops the song; the jukebox then picks
    EXPECT_EQ(music()->getCurrentSong(), 4);
    EXPECT_TRUE(music()->isSongPlaying());
    EXPECT_NEAR(songVolume(4), 1.0f, 1e-6);
}

TEST_F(MusicTest, SongEndCallBackFromTheAudioThread) {
    music()->playSong(0, false);
    const auto first = music()->getCurrentInstance();
    music()->stop();
    music()->playSong(1, false);
    const auto second = music()->getCurrentInstance();
    // A song the main thread has stopped or replaced ends late: ignored.
    std::thread([&] { music()->OnComplete(first, nullptr); }).join();
    EXPECT_TRUE(music()->isSongPlaying());
    EXPECT_EQ(music()->getCurrentInstance(), second);
    std::thread([&] { music()->OnComplete(nullptr, nullptr); }).join();
    EXPECT_TRUE(music()->isSongPlaying());
    // The current song's end clears the instance; the main thread acts on
    // it at its next update.
    std::thread([&] { music()->OnComplete(second, nullptr); }).join();
    EXPECT_FALSE(music()->isSongPlaying());
    EXPECT_FALSE(music()->getCurrentInstance());
    allow({1, 2});
    music()->setJukeboxOn(true);
    tick(true);
    EXPECT_EQ(music()->getCurrentSong(), 2);
}

TEST_F(MusicTest, SongEndsRacingWithTheMainThread) {
    // The audio thread reports every song's end while the main thread starts
    // and stops songs: each report either finds its song current and ends
    // it, or finds it replaced and leaves the new one alone.
    std::vector<std::shared_ptr<TSoundInstance>> started;
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::thread audio([&] {
        size_t seen = 0;
        while (!done) {
            std::shared_ptr<TSoundInstance> report;
            {
                std::lock_guard lock(mutex);
                if (seen < started.size()) report = started[seen++];
            }
            if (report) music()->OnComplete(report, nullptr);
            else std::this_thread::yield();
        }
    });
    for (int i = 0; i < 300; ++i) {
        music()->playSong(i % 6, false);
        {
            std::lock_guard lock(mutex);
            started.push_back(music()->getCurrentInstance());
        }
        if (i % 3 == 0) music()->stop();
    }
    done = true;
    audio.join();
    // Whatever the interleaving: an instance is current exactly while its
    // song counts as playing, and a late report of an old song changes
    // nothing.
    EXPECT_EQ(bool(music()->getCurrentInstance()), music()->isSongPlaying());
    const auto current = music()->getCurrentInstance();
    for (const auto& s : started)
        if (s != current) music()->OnComplete(s, nullptr);
    EXPECT_EQ(music()->getCurrentInstance(), current);
    EXPECT_EQ(bool(current), music()->isSongPlaying());
}

TEST_F(MusicTest, NoSongCallsBackAfterTheMusicIsGone) {
    // A song replaced while it still plays goes on to its end; by then the
    // music system may be gone (shut-down), and its end must reach nothing.
    music()->playSong(0, false);
    ticks(10);
    music()->playSong(1, false);
    ASSERT_EQ(manager()->GetPlayingCount(), 2);
    MusicSystem::deleteInstance();
    EXPECT_EQ(manager()->GetPlayingCount(), 1) << "the current song is killed";
    ticks(200);
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
}

TEST_F(MusicTest, MissingSongPlaysSilentlyUntilStopped) {
    data.write("sounds/d.ogg", "not an ogg file");
    EXPECT_FALSE(music()->getSong(2)->getSound());
    allow({2});
    music()->setJukeboxOn(true);
    ticks(200, true);
    EXPECT_EQ(music()->getCurrentSong(), 2);
    EXPECT_TRUE(music()->isSongPlaying());
    EXPECT_EQ(manager()->GetPlayingCount(), 0);
    music()->stop(0.1);
    ticks(7, true);
    EXPECT_TRUE(music()->isSongPlaying()) << "the one allowed song again";
}

// ---------------------------------------------------------------------------
// The front-end loop.

class IntroLoopTest : public MusicTest {
protected:
    IntroLoop* loop() { return IntroLoop::instance(); }
    float volume() { return manager()->GetTypeVolume(loop()->getGroupID()); }
};

TEST_F(IntroLoopTest, FadeInFromSilenceToFull) {
    ASSERT_TRUE(loop()->getSound());
    EXPECT_EQ(loop()->getSound()->GetName(), "sounds/alwaysloop.ogg");
    EXPECT_FALSE(loop()->getSound()->IsInMemory());
    EXPECT_FALSE(loop()->isPlaying());
    loop()->playFade(0.5);
    EXPECT_TRUE(loop()->isPlaying());
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    for (int k = 1; k <= 31; ++k) {
        tick(true);
        EXPECT_NEAR(volume(), k * 0.016 / 0.5, 1e-6) << "update " << k;
    }
    EXPECT_TRUE(loop()->isFadingIn());
    tick(true);
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    EXPECT_FALSE(loop()->isFadingIn());
    ticks(300, true);  // loops on past its two seconds
    EXPECT_TRUE(loop()->getSoundInstance()->IsPlaying());
    EXPECT_EQ(manager()->GetPlayingCount(), 1);
}

TEST_F(IntroLoopTest, FadesNeverStartASecondLoop) {
    loop()->play();
    const auto instance = loop()->getSoundInstance();
    // Every way the screens drive it while it plays.
    loop()->playFade(0.5);
    EXPECT_FLOAT_EQ(volume(), 0.0f) << "a playing loop fades in from silence";
    ticks(10, true);
    loop()->stopFade(0.3);
    ticks(5, true);
    loop()->playFade(1.5);
    ticks(3, true);
    loop()->play();
    loop()->playFade(0);
    EXPECT_EQ(loop()->getSoundInstance(), instance);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_EQ(manager()->GetPlayingCount(), 1);
}

TEST_F(IntroLoopTest, PlayDuringAFadeOutCancelsItAtFullVolume) {
    setOptionVolumes(0.5, 1.0);
    loop()->play();
    const auto instance = loop()->getSoundInstance();
    EXPECT_FLOAT_EQ(volume(), 0.5f);
    loop()->stopFade(0.3);
    ticks(9, true);
    EXPECT_NEAR(volume(), 0.5 * (1 - 9 * 0.016 / 0.3), 1e-6);
    loop()->play();
    EXPECT_FLOAT_EQ(volume(), 0.5f);
    EXPECT_FALSE(loop()->isFadingOut());
    ticks(30, true);
    EXPECT_FLOAT_EQ(volume(), 0.5f);
    EXPECT_EQ(loop()->getSoundInstance(), instance);
    EXPECT_TRUE(instance->IsPlaying());
}

TEST_F(IntroLoopTest, FadeOutStopsTheLoop) {
    for (double seconds : {0.3, 0.0, -2.0}) {
        SCOPED_TRACE(seconds);
        loop()->play();
        const auto instance = loop()->getSoundInstance();
        loop()->stopFade(seconds);
        ticks(seconds > 0 ? 18 : 0, true);
        EXPECT_EQ(loop()->isPlaying(), seconds > 0);
        tick(true);
        EXPECT_FALSE(loop()->isPlaying());
        EXPECT_FALSE(instance->IsPlaying());
        EXPECT_EQ(manager()->GetPlayingCount(), 0);
        // Started again afterwards: a fresh loop.
        loop()->playFade(0.5);
        EXPECT_TRUE(loop()->getSoundInstance()->IsPlaying());
        EXPECT_EQ(manager()->GetPlayingCount(), 1);
        loop()->stop();
    }
}

TEST_F(IntroLoopTest, MusicVolumeFromTheOptions) {
    setOptionVolumes(0.4, 1.0);
    loop()->play();
    EXPECT_NEAR(volume(), 0.4f, 1e-6);
    setOptionVolumes(0.8, 1.0);
    loop()->setMusicVolumeFromOptions();
    EXPECT_NEAR(volume(), 0.8f, 1e-6);
}

}  // namespace
