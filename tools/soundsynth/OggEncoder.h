#pragma once
// Encodes float samples (-1..1) as an Ogg Vorbis file with libvorbisenc. The
// output depends only on the samples, the rate, the quality and the stream
// serial number, so the data set builds the same bytes every time. The tests
// make their sounds with it too.
#include <string>
#include <vector>

class OggEncoder {
public:
    // Mono samples. quality: libvorbisenc's VBR quality, -0.1 .. 1. Empty on
    // failure.
    static std::string encode(const std::vector<float>& samples, int rate, float quality, int serial);
    // Interleaved samples of the given number of channels.
    static std::string encode(const std::vector<float>& samples, int channels, int rate, float quality, int serial);
};
