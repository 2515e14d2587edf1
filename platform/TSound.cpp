/*
 * Turns a name or raw bytes into a playable sound. Get looks first for a live sound, then for live
 * decoded data, and only then reads and decodes the file; FromBytes skips the cache. Both finish
 * in make, and Play hands the result to TSoundManager.
 */
#include "platform/TSound.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "platform/TSoundData.h"
#include "platform/TSoundManager.h"

#include <map>
#include <mutex>
#include <tuple>

namespace {
// Sounds by (name, in memory, type), and their data by (name, in memory), so
// a file used with several types is decoded once. Entries die with the last
// holder of the sound; expired ones are swept when a sound is added.
struct SoundCache {
    std::mutex mutex;
    std::map<std::tuple<str, bool, int>, std::weak_ptr<TSound>> sounds;
    std::map<std::pair<str, bool>, std::weak_ptr<const TSoundData>> data;

    template <class Map>
    static void sweep(Map& map) {
        for (auto it = map.begin(); it != map.end();) it = it->second.expired() ? map.erase(it) : std::next(it);
    }
};

SoundCache& cache() {
    static SoundCache instance;
    return instance;
}
}  // namespace

// The lock is held through reading and decoding, so two threads asking for one file cannot both
// load it. A failure stores nothing, so the next call tries again.
std::shared_ptr<TSound> TSound::Get(const str& name, bool inMemory, int type) {
    SoundCache& c = cache();
    std::lock_guard lock(c.mutex);
    if (auto found = c.sounds.find({name, inMemory, type}); found != c.sounds.end())
        if (auto sound = found->second.lock()) return sound;

    std::shared_ptr<const TSoundData> data;
    // With type 1 of a file still held, asking for type 2 misses above but finds the data here and
    // reads nothing.
    if (auto found = c.data.find({name, inMemory}); found != c.data.end()) data = found->second.lock();
    if (!data) {
        std::string bytes;
        if (!TFile::ReadWholeFile(name, bytes)) {
            WriteDbg("sound: cannot read %s", name.c_str());
            return nullptr;
        }
        data = TSoundData::Decode(std::move(bytes), inMemory, name);
        if (!data) {
            WriteDbg("sound: %s is not a playable Ogg Vorbis file", name.c_str());
            return nullptr;
        }
    }
    auto sound = make(name, inMemory, type, data);
    SoundCache::sweep(c.sounds);
    SoundCache::sweep(c.data);
    c.sounds[{name, inMemory, type}] = sound;
    c.data[{name, inMemory}] = data;
    return sound;
}

std::shared_ptr<TSound> TSound::FromBytes(const str& name, std::string bytes, bool inMemory, int type) {
    auto data = TSoundData::Decode(std::move(bytes), inMemory, name);
    return data ? make(name, inMemory, type, std::move(data)) : nullptr;
}

std::shared_ptr<TSound> TSound::make(const str& name, bool inMemory, int type,
                                     std::shared_ptr<const TSoundData> data) {
    // The constructor is protected, so std::make_shared cannot call it; shared ownership is also
    // what lets Play use shared_from_this.
    auto sound = std::shared_ptr<TSound>(new TSound);
    sound->mName = name;
    sound->mInMemory = inMemory;
    sound->mType = type;
    // Must come before data is moved from below.
    sound->mLength = data->GetSeconds();
    sound->mData = std::move(data);
    return sound;
}

bool TSound::IsDecoded() const { return mData && mData->IsDecoded(); }

std::shared_ptr<TSoundInstance> TSound::Play(bool loop) {
    if (!mData) return nullptr;
    // The playing instance keeps the data, not this TSound, so the caller may drop the sound
    // meanwhile.
    return TSoundManager::playSound(shared_from_this(), loop);
}
