#pragma once
// Sound output over OpenAL Soft. When no device opens (no sound card, CI, or
// the --silent option) the manager runs silent: instances still last their
// sound's length on the kit's clock and still complete, so the game behaves the
// same. Tests render the mix through OpenAL Soft's loopback device instead.
#include "platform/TSound.h"
#include "platform/str.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSoundManager {
public:
    enum class Mode { kSilent, kDevice, kLoopback };

    TSoundManager();
    ~TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    // Opens the default device (falling back to silence) or runs silent.
    void Init(bool silent);
    // Opens OpenAL Soft's loopback device: nothing plays until RenderLoopback.
    bool InitLoopback(int sampleRate);
    void Shutdown();
    Mode GetMode() const;

    void SetTypeVolume(int type, float volume);
    float GetTypeVolume(int type) const;

    // Main thread, once per idle event: silent instances end on the clock
    // (nowMs is TPlatform::Timer()) and their completions are called.
    void Update(uint32_t nowMs);

    // Loopback only: renders frames of interleaved stereo float samples,
    // feeding streams and reporting completions on the calling thread.
    bool RenderLoopback(float* samples, int frames);

    // Instances playing now.
    int GetPlayingCount() const;

    struct Impl;
    Impl* GetImpl() const { return mImpl.get(); }

private:
    friend class TSound;
    // Starts an instance on the manager that was started last and is still
    // running, else on the platform's.
    static std::shared_ptr<TSoundInstance> playSound(std::shared_ptr<TSound> sound, bool loop);

    std::unique_ptr<Impl> mImpl;
};
