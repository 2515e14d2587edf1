#pragma once
// What a sound is made of, shared by every TSound of one file: the layout
// read from the file's header, and the samples of an in-memory sound
// (decoded when first asked for) or the undecoded bytes of a streamed one.
// Its fields do not change once made, and the one decoding is guarded, so any
// thread may read it. Kit-internal.
#include "platform/str.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TSoundData {
public:
    // Reads the header (and, streamed, decodes a first block); empty when the
    // bytes are not a playable Ogg Vorbis file. name is for messages.
    static std::shared_ptr<const TSoundData> Decode(std::string bytes, bool inMemory, const str& name = "");

    bool IsInMemory() const { return mInMemory; }
    // In memory: interleaved 16-bit samples, decoded from the bytes at the
    // first call, which then go. Empty when the audio does not decode (said
    // once): the sound then plays silent for its length.
    const std::vector<int16_t>& GetSamples() const;
    // Streamed: the file's bytes, decoded while playing.
    const std::shared_ptr<const std::string>& GetBytes() const { return mBytes; }
    int GetChannels() const { return mChannels; }
    int GetRate() const { return mRate; }
    // The length the header gives.
    int64_t GetFrames() const { return mFrames; }
    double GetSeconds() const { return mRate > 0 ? double(mFrames) / double(mRate) : 0.0; }
    // Whether the samples of an in-memory sound have been decoded (or tried).
    bool IsDecoded() const;

private:
    str mName;
    bool mInMemory = true;
    int mChannels = 0;
    int mRate = 0;
    int64_t mFrames = 0;
    mutable std::shared_ptr<const std::string> mBytes;
    mutable std::once_flag mDecodeOnce;
    mutable std::vector<int16_t> mSamples;
    mutable std::atomic<bool> mDecoded{false};
};
