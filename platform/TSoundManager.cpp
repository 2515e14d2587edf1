#include "platform/TSoundManager.h"

#include "platform/TDebug.h"
#include "platform/TOggDecoder.h"
#include "platform/TPlatform.h"
#include "platform/TSoundData.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// How it works: every playing instance is in the core's list, in start order,
// and the core holds it until it ends or is killed, so a sound plays out even
// when the caller drops its handle. An instance either has an OpenAL source
// (its voice) or is timed on the kit's clock (silent mode, or no source could
// be had; those end in Update, on the main thread). One mutex guards the list,
// the instances' state and every OpenAL call; completions are collected under
// it and called after it is released, so a call-back may play or kill sounds.
// A Kill racing with the end of the sound on the audio thread may meet its
// completion already under way; Kill and SetCompleteAction then wait for that
// call to return (unless they are made from inside it), so once they return
// the call-back they took away is neither running nor called later, and its
// object may be deleted. Instances reach the core by a weak pointer, so they
// stay safe to use after the manager is gone.

namespace {
constexpr int kStreamBuffers = 4;
// 8192 frames: about 190 ms at 44.1 kHz per buffer, so the queue holds most of
// a second while the service runs every 10 ms.
constexpr int kStreamChunkFrames = 8192;
// Loopback renders in slices shorter than one stream buffer, with the streams
// fed between slices, so a caller may render any number of frames at once.
constexpr int kRenderSliceFrames = 1024;
constexpr auto kServicePeriod = std::chrono::milliseconds(10);

class Core;

class Instance final : public TSoundInstance {
public:
    Instance(std::weak_ptr<Core> core, std::shared_ptr<const TSoundData> data, int type, bool loop)
        : mCore(std::move(core)), mData(std::move(data)), mType(type), mLoop(loop) {}

    void Kill() override;
    bool IsPlaying() const override;
    void SetCompleteAction(TSoundCallBack* callback, std::shared_ptr<TSound> sound) override;

    // Guarded by the core's mutex while the core lives.
    const std::weak_ptr<Core> mCore;
    const std::shared_ptr<const TSoundData> mData;
    const int mType;
    const bool mLoop;
    bool mEnded = false;     // ended by itself
    bool mKilled = false;    // killed, or dropped by Shutdown
    bool mNotified = false;  // its completion was called
    // The thread running its completion call now; none when no call runs.
    std::thread::id mCallingThread;
    TSoundCallBack* mCallback = nullptr;
    std::shared_ptr<TSound> mCallbackSound;

    // The voice.
    ALuint mSource = 0;
    ALuint mBuffers[kStreamBuffers] = {};
    std::vector<ALuint> mFreeBuffers;
    std::unique_ptr<TOggDecoder> mDecoder;
    bool mExhausted = false;  // the stream has nothing more to queue

    // On the clock.
    bool mOnClock = false;
    uint32_t mStartMs = 0;
    double mLengthMs = 0;
};

using InstanceList = std::vector<std::shared_ptr<Instance>>;

class Core : public std::enable_shared_from_this<Core> {
public:
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    // Signalled when a completion call returns.
    std::condition_variable mCallDone;
    bool mStopThread = false;

    TSoundManager::Mode mMode = TSoundManager::Mode::kSilent;
    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    LPALCRENDERSAMPLESSOFT mRenderSamples = nullptr;
    PFNALCSETTHREADCONTEXTPROC mSetThreadContext = nullptr;
    PFNALCGETTHREADCONTEXTPROC mGetThreadContext = nullptr;
    bool mDirectChannels = false;

    std::map<int, float> mVolumes;
    InstanceList mPlaying;
    // Ended instances whose call-back was set only after they ended.
    InstanceList mLate;
    struct SharedBuffer {
        std::weak_ptr<const TSoundData> data;
        ALuint id = 0;
    };
    // The one buffer of each in-memory sound played on this device.
    std::map<const TSoundData*, SharedBuffer> mSharedBuffers;
    std::vector<int16_t> mScratch;

    // All below with the mutex held.
    bool HasAl() const { return mContext != nullptr; }
    void Attach(ALCdevice* device, ALCcontext* context, TSoundManager::Mode mode);
    void MakeCurrent();
    float VolumeOf(int type) const;
    std::shared_ptr<Instance> Start(std::shared_ptr<const TSoundData> data, int type, bool loop);
    void Stop(Instance& instance);
    void ServiceVoices(InstanceList& ended);
    void ServiceClock(uint32_t nowMs, InstanceList& ended);
    void TakeLate(InstanceList& ended);
    void CloseAll(InstanceList& dropped);

    // Without the mutex: calls the completions of the ended instances.
    void Dispatch(const InstanceList& ended);
    // With the mutex held by lock: returns once no other thread runs the
    // instance's completion.
    void WaitForCall(std::unique_lock<std::mutex>& lock, const Instance& in);

private:
    bool startVoice(Instance& in);
    void releaseVoice(Instance& in);
    void refill(Instance& in);
    bool fillBuffer(Instance& in, ALuint buffer);
    ALuint sharedBuffer(const std::shared_ptr<const TSoundData>& data);
    void endAt(size_t index, InstanceList& ended);
};

template <class F>
F alcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

// The manager TSound::Play uses: the one started last and still running.
std::mutex gActiveMutex;
std::weak_ptr<Core> gActive;

void setActive(const std::shared_ptr<Core>& core) {
    std::lock_guard lock(gActiveMutex);
    gActive = core;
}

void clearActive(const std::shared_ptr<Core>& core) {
    std::lock_guard lock(gActiveMutex);
    if (gActive.lock() == core) gActive.reset();
}

std::shared_ptr<Core> activeCore() {
    std::lock_guard lock(gActiveMutex);
    return gActive.lock();
}

// ---------------------------------------------------------------------------
// Instance

void Instance::Kill() {
    const auto self = shared_from_this();  // outlives its removal from the list
    const auto core = mCore.lock();
    if (!core) {
        mKilled = true;
        return;
    }
    std::unique_lock lock(core->mMutex);
    if (!mKilled) {
        mKilled = true;
        if (!mEnded) core->Stop(*this);
    }
    core->WaitForCall(lock, *this);
}

bool Instance::IsPlaying() const {
    const auto core = mCore.lock();
    if (!core) return false;
    std::lock_guard lock(core->mMutex);
    return !mEnded && !mKilled;
}

void Instance::SetCompleteAction(TSoundCallBack* callback, std::shared_ptr<TSound> sound) {
    const auto core = mCore.lock();
    if (!core) {
        mCallback = callback;
        mCallbackSound = std::move(sound);
        return;
    }
    std::unique_lock lock(core->mMutex);
    mCallback = callback;
    mCallbackSound = std::move(sound);
    // A very short sound may end before its call-back is set: it is still told.
    if (mEnded && !mKilled && !mNotified && callback)
        core->mLate.push_back(std::static_pointer_cast<Instance>(shared_from_this()));
    // The call-back replaced here may be running on the audio thread; its
    // owner may delete it as soon as this returns.
    core->WaitForCall(lock, *this);
}

// ---------------------------------------------------------------------------
// Core

void Core::Attach(ALCdevice* device, ALCcontext* context, TSoundManager::Mode mode) {
    mDevice = device;
    mContext = context;
    mMode = mode;
    // Each thread names its own current context when the library allows it,
    // so two managers on two threads never swap each other's.
    if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context")) {
        mSetThreadContext = alcFunction<PFNALCSETTHREADCONTEXTPROC>(nullptr, "alcSetThreadContext");
        mGetThreadContext = alcFunction<PFNALCGETTHREADCONTEXTPROC>(nullptr, "alcGetThreadContext");
        if (!mSetThreadContext || !mGetThreadContext) mSetThreadContext = nullptr, mGetThreadContext = nullptr;
    }
    MakeCurrent();
    // Stereo files play as they are, not re-panned around the listener.
    mDirectChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
}

void Core::MakeCurrent() {
    if (!mContext) return;
    if (mSetThreadContext) {
        if (mGetThreadContext() != mContext) mSetThreadContext(mContext);
    } else if (alcGetCurrentContext() != mContext) {
        alcMakeContextCurrent(mContext);
    }
}

float Core::VolumeOf(int type) const {
    const auto found = mVolumes.find(type);
    return found == mVolumes.end() ? 1.0f : found->second;
}

std::shared_ptr<Instance> Core::Start(std::shared_ptr<const TSoundData> data, int type, bool loop) {
    auto in = std::make_shared<Instance>(weak_from_this(), std::move(data), type, loop);
    in->mLengthMs = in->mData->GetSeconds() * 1000.0;
    if (HasAl()) MakeCurrent();
    if (!HasAl() || !startVoice(*in)) {
        // The clock is read only here: with a voice, Play may come from the
        // audio thread (a completion call-back), where the kit's clock is not
        // to be read.
        in->mOnClock = true;
        in->mStartMs = TPlatform::GetInstance()->Timer();
    }
    mPlaying.push_back(in);
    return in;
}

bool Core::startVoice(Instance& in) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    in.mSource = source;
    alSourcef(source, AL_GAIN, VolumeOf(in.mType));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    if (mDirectChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    const TSoundData& data = *in.mData;
    if (data.IsInMemory()) {
        const ALuint buffer = sharedBuffer(in.mData);
        if (!buffer) {
            releaseVoice(in);
            return false;
        }
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcei(source, AL_LOOPING, in.mLoop ? AL_TRUE : AL_FALSE);
    } else {
        in.mDecoder = std::make_unique<TOggDecoder>();
        if (!in.mDecoder->Open(data.GetBytes())) {
            releaseVoice(in);
            return false;
        }
        alGenBuffers(kStreamBuffers, in.mBuffers);
        if (alGetError() != AL_NO_ERROR) {
            std::fill(std::begin(in.mBuffers), std::end(in.mBuffers), 0);
            releaseVoice(in);
            return false;
        }
        in.mFreeBuffers.assign(std::begin(in.mBuffers), std::end(in.mBuffers));
        refill(in);
    }
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        releaseVoice(in);
        return false;
    }
    return true;
}

void Core::releaseVoice(Instance& in) {
    in.mDecoder.reset();
    in.mFreeBuffers.clear();
    if (!in.mSource && !in.mBuffers[0]) return;
    if (in.mSource) {
        alSourceStop(in.mSource);
        alSourcei(in.mSource, AL_BUFFER, 0);
        alDeleteSources(1, &in.mSource);
        in.mSource = 0;
    }
    if (in.mBuffers[0]) {
        alDeleteBuffers(kStreamBuffers, in.mBuffers);
        std::fill(std::begin(in.mBuffers), std::end(in.mBuffers), 0);
    }
    alGetError();
}

ALuint Core::sharedBuffer(const std::shared_ptr<const TSoundData>& data) {
    // Buffers of sounds nobody holds any more are freed first; no source can
    // be using them, since every instance holds its sound's data.
    for (auto it = mSharedBuffers.begin(); it != mSharedBuffers.end();) {
        if (it->second.data.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = mSharedBuffers.erase(it);
        } else {
            ++it;
        }
    }
    if (auto found = mSharedBuffers.find(data.get()); found != mSharedBuffers.end()) return found->second.id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& samples = data->GetSamples();
    if (samples.empty()) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    alBufferData(id, data->GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(int16_t)), data->GetRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        alGetError();
        return 0;
    }
    mSharedBuffers[data.get()] = SharedBuffer{data, id};
    return id;
}

bool Core::fillBuffer(Instance& in, ALuint buffer) {
    const int channels = in.mData->GetChannels();
    mScratch.resize(size_t(kStreamChunkFrames) * size_t(channels));
    int frames = 0;
    bool rewound = false;
    while (frames < kStreamChunkFrames) {
        int16_t* at = mScratch.data() + size_t(frames) * size_t(channels);
        const int got = in.mDecoder->Read(at, kStreamChunkFrames - frames);
        if (got > 0) {
            frames += got;
            rewound = false;
            continue;
        }
        // The end of the file (or damaged data): a loop starts over, once in a
        // row, so a file that yields nothing cannot spin here.
        if (!in.mLoop || rewound || !in.mDecoder->Rewind()) {
            in.mExhausted = true;
            break;
        }
        rewound = true;
    }
    if (frames == 0) return false;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, mScratch.data(),
                 ALsizei(size_t(frames) * size_t(channels) * sizeof(int16_t)), in.mData->GetRate());
    return alGetError() == AL_NO_ERROR;
}

void Core::refill(Instance& in) {
    ALint processed = 0;
    alGetSourcei(in.mSource, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(in.mSource, 1, &buffer);
        if (alGetError() != AL_NO_ERROR) break;
        in.mFreeBuffers.push_back(buffer);
    }
    while (!in.mExhausted && !in.mFreeBuffers.empty()) {
        ALuint buffer = in.mFreeBuffers.back();
        if (!fillBuffer(in, buffer)) {
            in.mExhausted = true;
            break;
        }
        in.mFreeBuffers.pop_back();
        alSourceQueueBuffers(in.mSource, 1, &buffer);
    }
}

void Core::endAt(size_t index, InstanceList& ended) {
    Instance& in = *mPlaying[index];
    in.mEnded = true;
    releaseVoice(in);
    ended.push_back(std::move(mPlaying[index]));
    mPlaying.erase(mPlaying.begin() + std::ptrdiff_t(index));
}

void Core::ServiceVoices(InstanceList& ended) {
    if (!HasAl()) return;
    MakeCurrent();
    for (size_t i = 0; i < mPlaying.size();) {
        Instance& in = *mPlaying[i];
        if (!in.mSource) {
            ++i;
            continue;
        }
        if (in.mDecoder) refill(in);
        ALint state = AL_STOPPED;
        alGetSourcei(in.mSource, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && in.mDecoder && !in.mExhausted) {
            // The stream ran dry before it was fed (the service was late):
            // feed it and let it go on.
            refill(in);
            ALint queued = 0;
            alGetSourcei(in.mSource, AL_BUFFERS_QUEUED, &queued);
            if (queued > 0) {
                alSourcePlay(in.mSource);
                ++i;
                continue;
            }
        }
        if (state == AL_STOPPED)
            endAt(i, ended);
        else
            ++i;
    }
}

void Core::ServiceClock(uint32_t nowMs, InstanceList& ended) {
    for (size_t i = 0; i < mPlaying.size();) {
        const Instance& in = *mPlaying[i];
        // The difference as a signed number: a clock value older than the
        // start time ends nothing.
        if (in.mOnClock && !in.mLoop && double(int32_t(nowMs - in.mStartMs)) >= in.mLengthMs)
            endAt(i, ended);
        else
            ++i;
    }
}

void Core::TakeLate(InstanceList& ended) {
    ended.insert(ended.end(), mLate.begin(), mLate.end());
    mLate.clear();
}

void Core::Stop(Instance& in) {
    if (in.mSource) {
        MakeCurrent();
        releaseVoice(in);
    }
    const auto it = std::find_if(mPlaying.begin(), mPlaying.end(), [&](const auto& p) { return p.get() == &in; });
    if (it != mPlaying.end()) mPlaying.erase(it);
}

void Core::CloseAll(InstanceList& dropped) {
    MakeCurrent();
    for (auto& in : mPlaying) {
        in->mKilled = true;
        releaseVoice(*in);
    }
    dropped.insert(dropped.end(), mPlaying.begin(), mPlaying.end());
    dropped.insert(dropped.end(), mLate.begin(), mLate.end());
    mPlaying.clear();
    mLate.clear();
    if (mContext) {
        for (auto& [key, buffer] : mSharedBuffers) alDeleteBuffers(1, &buffer.id);
        if (mSetThreadContext && mGetThreadContext() == mContext) mSetThreadContext(nullptr);
        if (alcGetCurrentContext() == mContext) alcMakeContextCurrent(nullptr);
        alcDestroyContext(mContext);
    }
    mSharedBuffers.clear();
    if (mDevice) alcCloseDevice(mDevice);
    mContext = nullptr;
    mDevice = nullptr;
    mRenderSamples = nullptr;
    mSetThreadContext = nullptr;
    mGetThreadContext = nullptr;
    mMode = TSoundManager::Mode::kSilent;
}

void Core::Dispatch(const InstanceList& ended) {
    for (const auto& in : ended) {
        TSoundCallBack* callback = nullptr;
        std::shared_ptr<TSound> sound;
        {
            std::lock_guard lock(mMutex);
            if (in->mKilled || in->mNotified || !in->mCallback) continue;
            in->mNotified = true;
            in->mCallingThread = std::this_thread::get_id();
            callback = in->mCallback;
            sound = in->mCallbackSound;
        }
        // Marked done however the call leaves, or a Kill would wait forever.
        struct CallDone {
            Core& core;
            Instance& in;
            ~CallDone() {
                {
                    std::lock_guard lock(core.mMutex);
                    in.mCallingThread = std::thread::id();
                }
                core.mCallDone.notify_all();
            }
        } done{*this, *in};
        callback->OnComplete(in, std::move(sound));
    }
}

void Core::WaitForCall(std::unique_lock<std::mutex>& lock, const Instance& in) {
    // A call-back that kills its own instance or changes its own action must
    // not wait for itself.
    const auto self = std::this_thread::get_id();
    mCallDone.wait(lock, [&] { return in.mCallingThread == std::thread::id() || in.mCallingThread == self; });
}

void serviceThread(std::shared_ptr<Core> core) {
    std::unique_lock lock(core->mMutex);
    while (!core->mStopThread) {
        InstanceList ended;
        core->ServiceVoices(ended);
        core->TakeLate(ended);
        if (!ended.empty()) {
            lock.unlock();
            core->Dispatch(ended);
            ended.clear();
            lock.lock();
        }
        core->mWake.wait_for(lock, kServicePeriod, [&] { return core->mStopThread; });
    }
    if (core->mSetThreadContext && core->mGetThreadContext()) core->mSetThreadContext(nullptr);
}
}  // namespace

// ---------------------------------------------------------------------------
// TSoundManager

struct TSoundManager::Impl {
    std::shared_ptr<Core> core = std::make_shared<Core>();
    std::thread thread;
};

TSoundManager::TSoundManager() : mImpl(std::make_unique<Impl>()) {}

TSoundManager::~TSoundManager() { Shutdown(); }

void TSoundManager::Init(bool silent) {
    Shutdown();
    Core& core = *mImpl->core;
    if (!silent) {
        ALCdevice* device = alcOpenDevice(nullptr);
        ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (context) {
            std::lock_guard lock(core.mMutex);
            core.Attach(device, context, Mode::kDevice);
        } else {
            if (device) alcCloseDevice(device);
            WriteDbg("sound: no audio device opened; running silent");
        }
    }
    setActive(mImpl->core);
    if (GetMode() == Mode::kDevice) mImpl->thread = std::thread(serviceThread, mImpl->core);
}

bool TSoundManager::InitLoopback(int sampleRate) {
    Shutdown();
    if (sampleRate <= 0 || !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    const auto openLoopback = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    const auto formatSupported =
        alcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    const auto renderSamples = alcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (!openLoopback || !formatSupported || !renderSamples) return false;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return false;
    if (!formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return false;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    {
        Core& core = *mImpl->core;
        std::lock_guard lock(core.mMutex);
        core.Attach(device, context, Mode::kLoopback);
        core.mRenderSamples = renderSamples;
    }
    setActive(mImpl->core);
    return true;
}

void TSoundManager::Shutdown() {
    Core& core = *mImpl->core;
    if (mImpl->thread.joinable()) {
        {
            std::lock_guard lock(core.mMutex);
            core.mStopThread = true;
        }
        core.mWake.notify_all();
        mImpl->thread.join();
    }
    InstanceList dropped;  // released after the lock
    {
        std::lock_guard lock(core.mMutex);
        core.mStopThread = false;
        core.CloseAll(dropped);
    }
    clearActive(mImpl->core);
}

TSoundManager::Mode TSoundManager::GetMode() const {
    std::lock_guard lock(mImpl->core->mMutex);
    return mImpl->core->mMode;
}

void TSoundManager::SetTypeVolume(int type, float volume) {
    if (!(volume >= 0)) volume = 0;  // also NaN
    if (volume > 1) volume = 1;
    Core& core = *mImpl->core;
    std::lock_guard lock(core.mMutex);
    core.mVolumes[type] = volume;
    if (!core.HasAl()) return;
    core.MakeCurrent();
    for (const auto& in : core.mPlaying)
        if (in->mSource && in->mType == type) alSourcef(in->mSource, AL_GAIN, volume);
}

float TSoundManager::GetTypeVolume(int type) const {
    std::lock_guard lock(mImpl->core->mMutex);
    return mImpl->core->VolumeOf(type);
}

void TSoundManager::Update(uint32_t nowMs) {
    Core& core = *mImpl->core;
    InstanceList ended;
    {
        std::lock_guard lock(core.mMutex);
        core.ServiceClock(nowMs, ended);
        if (core.mMode == Mode::kSilent) core.TakeLate(ended);
    }
    core.Dispatch(ended);
}

bool TSoundManager::RenderLoopback(float* samples, int frames) {
    if (!samples || frames < 0) return false;
    Core& core = *mImpl->core;
    InstanceList ended;
    {
        std::lock_guard lock(core.mMutex);
        if (core.mMode != Mode::kLoopback) return false;
        for (int done = 0; done < frames;) {
            const int slice = std::min(kRenderSliceFrames, frames - done);
            core.ServiceVoices(ended);
            core.mRenderSamples(core.mDevice, samples + size_t(done) * 2, slice);
            done += slice;
        }
        core.ServiceVoices(ended);
        core.TakeLate(ended);
    }
    core.Dispatch(ended);
    return true;
}

int TSoundManager::GetPlayingCount() const {
    std::lock_guard lock(mImpl->core->mMutex);
    return int(mImpl->core->mPlaying.size());
}

std::shared_ptr<TSoundInstance> TSoundManager::playSound(std::shared_ptr<TSound> sound, bool loop) {
    if (!sound || !sound->mData) return nullptr;
    std::shared_ptr<Core> core = activeCore();
    if (!core) core = TPlatform::GetInstance()->GetSoundManager()->mImpl->core;
    std::lock_guard lock(core->mMutex);
    return core->Start(sound->mData, sound->mType, loop);
}
