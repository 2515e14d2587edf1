#include "zgui/media/MusicSystem.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/core/Settings.h"
#include "zgui/media/SongStreamFile.h"
#include "zgui/media/TSoundHelper.h"

#include <algorithm>
#include <utility>

namespace {

// The songs by id: the scripts' name, the file in the sounds folder and the
// song's volume factor.
struct SongRow {
    const char* name;
    const char* file;
    double volume;
};
constexpr SongRow kSongs[] = {
    {.name = "redcat", .file = "a.ogg", .volume = 0.9},
    {.name = "meditation", .file = "b.ogg", .volume = 0.9},
    {.name = "sparky", .file = "d.ogg", .volume = 1.0},
    {.name = "2oclock", .file = "e.ogg", .volume = 0.9},
    {.name = "boulangerie", .file = "f.ogg", .volume = 1.0},
    {.name = "muito", .file = "g.ogg", .volume = 0.8},
};
static_assert(std::size(kSongs) == MusicSystem::kNumSongs);

}  // namespace

MusicSystem* MusicSystem::sInstance = nullptr;

MusicSystem* MusicSystem::instance() {
    if (!sInstance) sInstance = new MusicSystem();
    return sInstance;
}

void MusicSystem::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

MusicSystem::MusicSystem() {
    musicVolume = ZGUI::Settings::current().musicVolume;
    for (const SongRow& row : kSongs) songs.push_back(std::make_unique<SongStreamFile>(row.file, row.volume));
    for (int id = 0; id < kNumSongs; ++id) jukeboxSongs.push_back(id);
}

MusicSystem::~MusicSystem() {
    // The platform must not call back into a music system that is gone: the
    // song's call-back is taken away (which waits out a call already under
    // way on the audio thread) before it is silenced. A song stopped before
    // was killed, and one replaced had its call-back cleared, which wait
    // the same way.
    std::shared_ptr<TSoundInstance> instance;
    {
        std::lock_guard lock(songMutex);
        instance = std::move(currentInstance);
        songPlaying = false;
    }
    if (instance) {
        instance->SetCompleteAction(nullptr, nullptr);
        instance->Kill();
    }
}

str MusicSystem::songIntToString(int id) { return id >= 0 && id < kNumSongs ? kSongs[id].name : "none"; }

int MusicSystem::songStringToInt(const str& name) {
    for (int id = 0; id < kNumSongs; ++id)
        if (name == kSongs[id].name) return id;
    return -1;
}

void MusicSystem::setMusicVolumeFromOptions() {
    musicVolume = ZGUI::Settings::current().musicVolume;
    setSDKSoundVolume(1.0);
}

void MusicSystem::setSDKSoundVolume(double fade) {
    const int id = currentSong;
    if (id < 0 || id >= kNumSongs) return;
    const SongStreamFile& song = *songs[size_t(id)];
    double v = ZGUI::normalizeVolume(fade * musicVolume * song.getVolume());
    ZGUI::clampDouble(v, 0.0, 1.0);
    TSoundHelper::setGroupVolume(song.getGroupID(), float(v));
}

const SongStreamFile* MusicSystem::getSong(int id) const {
    return id >= 0 && id < kNumSongs ? songs[size_t(id)].get() : nullptr;
}

void MusicSystem::playSong(int id, bool loop) {
    if (id < 0 || id >= kNumSongs) return;
    {
        std::lock_guard lock(songMutex);
        if (currentSong != -1 && songPlaying && id == currentSong) return;
    }
    currentSong = id;
    currentJukeIndex = getSongJukeNum(id);
    setSDKSoundVolume(1.0);
    const SongStreamFile& song = *songs[size_t(id)];
    std::shared_ptr<TSoundInstance> instance = song.getSound() ? song.getSound()->Play(loop) : nullptr;
    std::shared_ptr<TSoundInstance> previous;
    {
        std::lock_guard lock(songMutex);
        previous = std::exchange(currentInstance, instance);
        songPlaying = true;
    }
    // Set once the instance is the current one, so that a song ending at
    // once is still recognised.
    if (instance) instance->SetCompleteAction(this, nullptr);
    // A song still playing is not stopped, but its end means nothing now;
    // only the current song's call-back is left to clear at shut-down.
    if (previous && previous != instance) previous->SetCompleteAction(nullptr, nullptr);
    fadeTime = 0.0;
    fadeElapsed = 0.0;
}

void MusicSystem::stop() {
    std::shared_ptr<TSoundInstance> instance;
    {
        std::lock_guard lock(songMutex);
        instance = std::move(currentInstance);
        currentInstance.reset();
        // Also without an instance (a song whose file did not load plays
        // silently until stopped), so the jukebox can go on.
        songPlaying = false;
    }
    if (instance) instance->Kill();
}

void MusicSystem::stop(double seconds) {
    if (seconds > 0) {
        fadeTime = seconds;
        fadeElapsed = 0.0;
    } else {
        stop();
    }
}

void MusicSystem::update(double dt) {
    if (fadeTime > 0) {
        fadeElapsed += dt;
        double fade = 1.0 - fadeElapsed / fadeTime;
        ZGUI::clampDouble(fade, 0.0, 1.0);
        setSDKSoundVolume(fade);
        if (fadeElapsed >= fadeTime) stop();
    }
    if (jukeboxOn) updateJukebox();
}

void MusicSystem::updateJukebox() {
    if (allowedSongs.empty()) return;
    if (currentSong == -1) {
        const int jukeNum = pickAvailableJukeSong(-1);
        if (jukeNum < 0) return;
        currentSong = jukeboxSongs[size_t(jukeNum)];
        playSong(currentSong, false);
        ignoreRepeatOnNextSong = false;
        return;
    }
    if (isSongPlaying()) return;
    if (repeatSameSong && !ignoreRepeatOnNextSong) {
        playSong(currentSong, false);
        return;
    }
    const int jukeNum = pickAvailableJukeSong(currentJukeIndex);
    if (jukeNum < 0) return;
    currentSong = jukeboxSongs[size_t(jukeNum)];
    playSong(currentSong, false);
    ignoreRepeatOnNextSong = false;
}

void MusicSystem::jukeAddAllowedSong(int id) {
    if (id >= 0 && id < kNumSongs) allowedSongs.push_back(id);
}

int MusicSystem::getSongJukeNum(int id) const {
    const auto found = std::find(jukeboxSongs.begin(), jukeboxSongs.end(), id);
    return found == jukeboxSongs.end() ? -1 : int(found - jukeboxSongs.begin());
}

int MusicSystem::pickAvailableJukeSong(int jukeNum) const {
    const int n = int(allowedSongs.size());
    if (n == 0) return -1;
    if (n == 1) return getSongJukeNum(allowedSongs[0]);
    if (jukeNum == -1) return getSongJukeNum(allowedSongs[size_t(ZGUI::randomInt(0, n))]);
    int last = -1;
    for (int i = 0; i < n; ++i)
        if (getSongJukeNum(allowedSongs[size_t(i)]) == jukeNum) last = i;
    if (last == -1) return getSongJukeNum(allowedSongs[size_t(ZGUI::randomInt(0, n))]);
    return getSongJukeNum(allowedSongs[size_t((last + ZGUI::randomInt(1, n)) % n)]);
}

void MusicSystem::OnComplete(std::shared_ptr<TSoundInstance> instance, std::shared_ptr<TSound>) {
    // The comparison and the clearing are one step against the main thread:
    // a song the main thread has already stopped or replaced is left alone.
    std::lock_guard lock(songMutex);
    if (currentSong != -1 && instance && instance == currentInstance) {
        currentInstance.reset();
        songPlaying = false;
    }
}

bool MusicSystem::isSongPlaying() const {
    std::lock_guard lock(songMutex);
    return songPlaying;
}

std::shared_ptr<TSoundInstance> MusicSystem::getCurrentInstance() const {
    std::lock_guard lock(songMutex);
    return currentInstance;
}
