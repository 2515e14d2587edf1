#pragma once
// The "ZXML" container: XML text compressed with zlib behind a 12-byte header
// (magic "ZXML", compressed length, uncompressed length; little-endian signed
// 32-bit). Read only; nothing in the game writes one.
#include "platform/str.h"

#include <cstddef>
#include <string>

class TZxmlContainer {
public:
    static constexpr size_t kHeaderSize = 12;
    // Larger claimed texts are refused: no data file of the game comes near.
    static constexpr size_t kMaxInflatedSize = 64u << 20;

    // The bytes begin with the magic.
    static bool IsContainer(const char* bytes, size_t length);

    // Inflates a whole container into text. False (text empty) when the header
    // is short or negative, the claimed size is over the limit, or the stream
    // does not inflate completely into the claimed size. A compressed length
    // past the end of the bytes is cut to the bytes there are.
    static bool Inflate(const char* bytes, size_t length, std::string& text);
};
