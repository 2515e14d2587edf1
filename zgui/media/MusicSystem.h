#pragma once
// The in-game music: the six songs and a jukebox that, while a level is
// played, chooses song after song from the songs the level allows, with a
// repeat option and linear fade-outs. Advanced once per update with the fixed
// step, so fades run in game time. Singleton; owns its songs.
//
// Threads: the platform calls OnComplete from its audio thread when a song
// ends by itself. The current song's instance and the song-playing flag are
// shared with that thread and only touched under songMutex; everything else
// is the main thread's.
#include "platform/TSound.h"
#include "platform/str.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class SongStreamFile;

class MusicSystem : public TSoundCallBack {
public:
    static constexpr int kNumSongs = 6;

    // Made on first use: the music volume from the settings and the six
    // songs opened for streaming.
    static MusicSystem* instance();
    static void deleteInstance();

    // The scripts' names of the songs: "none" for an id that is no song, -1
    // for a name that is none (names match exactly).
    static str songIntToString(int id);
    static int songStringToInt(const str& name);

    void setMusicVolumeFromOptions();
    // Sets the current song's group to fade (0..1) x the music volume x the
    // song's own factor.
    void setSDKSoundVolume(double fade);

    // Starts the song (ids 0..5) at full volume, cancelling any fade; nothing
    // when that song is already playing. A playing other song is not stopped.
    void playSong(int id, bool loop);
    // Stops the song at once.
    void stop();
    // Fades the song out linearly over the seconds, then stops it; 0 or less
    // stops at once.
    void stop(double seconds);
    // Once per update with the fixed step (seconds).
    void update(double dt);

    void setJukeboxOn(bool on) { jukeboxOn = on; }
    void setRepeatSameSong(bool on) { repeatSameSong = on; }
    bool getRepeatSameSong() const { return repeatSameSong; }
    void setIgnoreRepeatOnNextSong(bool on) { ignoreRepeatOnNextSong = on; }
    void jukeClearAllowedSongs() { allowedSongs.clear(); }
    // Ids outside 0..5 are not added; duplicates are.
    void jukeAddAllowedSong(int id);
    // The position of the song in the jukebox order, -1 when absent.
    int getSongJukeNum(int id) const;
    // The jukebox number of the next song after the one at jukeNum (-1: none
    // yet): never the position of the song that ended unless it is allowed
    // twice. -1 when no song is allowed.
    int pickAvailableJukeSong(int jukeNum) const;

    // The platform's call-back: a song instance ended by itself.
    void OnComplete(std::shared_ptr<TSoundInstance> instance, std::shared_ptr<TSound> sound) override;

    int getCurrentSong() const { return currentSong; }
    bool isSongPlaying() const;
    std::shared_ptr<TSoundInstance> getCurrentInstance() const;
    const std::vector<int>& getAllowedSongs() const { return allowedSongs; }
    bool isJukeboxOn() const { return jukeboxOn; }
    bool getIgnoreRepeatOnNextSong() const { return ignoreRepeatOnNextSong; }
    const SongStreamFile* getSong(int id) const;
    double getMusicVolume() const { return musicVolume; }

private:
    MusicSystem();
    ~MusicSystem() override;

    void updateJukebox();

    // Shared with the audio thread, under songMutex.
    mutable std::mutex songMutex;
    std::shared_ptr<TSoundInstance> currentInstance;
    bool songPlaying = false;

    // Read by the audio thread, written by the main thread.
    std::atomic<int> currentSong{-1};
    int currentJukeIndex = -1;
    std::vector<std::unique_ptr<SongStreamFile>> songs;
    std::vector<int> jukeboxSongs;
    double musicVolume = 1.0;
    double fadeTime = 0.0;
    double fadeElapsed = 0.0;
    std::vector<int> allowedSongs;
    bool jukeboxOn = false;
    bool ignoreRepeatOnNextSong = false;
    bool repeatSameSong = false;

    static MusicSystem* sInstance;
};
