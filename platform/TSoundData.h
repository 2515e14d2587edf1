#pragma once
// What a sound is made of, shared by every TSound of one file: the decoded
// samples of an in-memory sound, or the undecoded bytes of a streamed one, and
// the layout. Immutable once made, so any thread may read it. Kit-internal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSoundData {
public:
    // Decodes the bytes (whole when inMemory, only the header and a first
    // block otherwise); empty when they are not a playable Ogg Vorbis file.
    static std::shared_ptr<const TSoundData> Decode(std::string bytes, bool inMemory);

    bool IsInMemory() const { return !mBytes; }
    // In memory: interleaved 16-bit samples.
    const std::vector<int16_t>& GetSamples() const { return mSamples; }
    // Streamed: the file's bytes, decoded while playing.
    const std::shared_ptr<const std::string>& GetBytes() const { return mBytes; }
    int GetChannels() const { return mChannels; }
    int GetRate() const { return mRate; }
    int64_t GetFrames() const { return mFrames; }
    double GetSeconds() const { return mRate > 0 ? double(mFrames) / double(mRate) : 0.0; }

private:
    std::vector<int16_t> mSamples;
    std::shared_ptr<const std::string> mBytes;
    int mChannels = 0;
    int mRate = 0;
    int64_t mFrames = 0;
};
