#pragma once
// Reads Ogg Vorbis held in memory as interleaved 16-bit samples in native byte
// order. Each decoder has its own read position over bytes it shares, so many
// instances of one streamed sound decode independently. Kit-internal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

class TOggDecoder {
public:
    TOggDecoder();
    ~TOggDecoder();
    TOggDecoder(const TOggDecoder&) = delete;
    TOggDecoder& operator=(const TOggDecoder&) = delete;

    // False when the bytes are not Ogg Vorbis of one or two channels with one
    // rate throughout, or the length is unknown.
    bool Open(std::shared_ptr<const std::string> bytes);
    int GetChannels() const { return mChannels; }
    int GetRate() const { return mRate; }
    // Frames (samples per channel) in the whole file.
    int64_t GetFrames() const { return mFrames; }

    // Decodes up to `frames` frames into out (frames x channels samples).
    // Returns the frames written: 0 at the end, -1 when the data is damaged.
    int Read(int16_t* out, int frames);
    // Back to the first frame.
    bool Rewind();

    // The whole file decoded; false when it does not decode or holds no
    // frames.
    static bool DecodeAll(std::shared_ptr<const std::string> bytes, std::vector<int16_t>& pcm, int& channels,
                          int& rate);

private:
    void close();

    std::shared_ptr<const std::string> mBytes;
    size_t mPos = 0;
    std::unique_ptr<OggVorbis_File> mFile;
    bool mOpen = false;
    int mChannels = 0;
    int mRate = 0;
    int64_t mFrames = 0;

    friend struct TOggDecoderIo;
};
