#pragma once
// Sounds: Ogg Vorbis files decoded into memory when first played (effects)
// or streamed (music), cached by name. Each sound has a type; TSoundManager::SetTypeVolume sets the
// volume of every sound of a type, also of those playing. A file that does not
// decode gives an empty pointer.
#include "platform/str.h"

#include <memory>

class TSoundData;
class TSoundInstance;

class TSound : public std::enable_shared_from_this<TSound> {
public:
    // Cached by name, in-memory flag and type; the file is read through TFile.
    // Sounds of one file share their decoded data, whatever their types.
    static std::shared_ptr<TSound> Get(const str& name, bool inMemory, int type);
    // A sound made from a file's bytes already read, not cached.
    static std::shared_ptr<TSound> FromBytes(const str& name, std::string bytes, bool inMemory, int type);

    virtual ~TSound() = default;

    // Starts a new playing instance; empty when it cannot play.
    std::shared_ptr<TSoundInstance> Play(bool loop);
    // The length in seconds, as the file's header gives it.
    double GetSoundLength() const { return mLength; }
    // Whether an in-memory sound's samples were decoded: that happens when a
    // voice first plays it, never while the kit is silent.
    bool IsDecoded() const;
    int GetType() const { return mType; }
    bool IsInMemory() const { return mInMemory; }
    const str& GetName() const { return mName; }

protected:
    TSound() = default;
    friend class TSoundManager;
    str mName;
    bool mInMemory = true;
    int mType = 0;
    double mLength = 0;

private:
    static std::shared_ptr<TSound> make(const str& name, bool inMemory, int type,
                                        std::shared_ptr<const TSoundData> data);
    std::shared_ptr<const TSoundData> mData;
};

// Told when a playing instance ends by itself (not when it is killed). With a
// sound device it is called from the kit's audio thread; without one, from the
// main thread on the game clock.
class TSoundCallBack {
public:
    virtual ~TSoundCallBack() = default;
    virtual void OnComplete(std::shared_ptr<TSoundInstance> instance, std::shared_ptr<TSound> sound) = 0;
};

class TSoundInstance : public std::enable_shared_from_this<TSoundInstance> {
public:
    virtual ~TSoundInstance() = default;
    // Stops the instance for good; no completion call follows. A completion
    // already running on another thread is waited for.
    virtual void Kill() = 0;
    virtual bool IsPlaying() const = 0;
    // callback->OnComplete(this instance, sound) when the instance ends by
    // itself. Returns only once the call-back it replaces is not running on
    // another thread, so that call-back's object may then be deleted; the
    // caller must not hold a lock that call-back takes.
    virtual void SetCompleteAction(TSoundCallBack* callback, std::shared_ptr<TSound> sound) = 0;
};
