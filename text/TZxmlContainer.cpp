#include "text/TZxmlContainer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

int32_t readInt32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// Deflate never expands more than about 1032 to 1; a claim beyond that (plus
// slack for tiny streams) cannot be met, so the buffer need not be that big.
constexpr size_t kMaxRatio = 1032;
constexpr size_t kSlack = 1024;

}  // namespace

bool TZxmlContainer::IsContainer(const char* bytes, size_t length) {
    return bytes && length >= 4 && std::memcmp(bytes, "ZXML", 4) == 0;
}

bool TZxmlContainer::Inflate(const char* bytes, size_t length, std::string& text) {
    text.clear();
    if (!IsContainer(bytes, length) || length < kHeaderSize) return false;
    const int32_t packed = readInt32(bytes + 4);
    const int32_t unpacked = readInt32(bytes + 8);
    if (packed < 0 || unpacked < 0 || size_t(unpacked) > kMaxInflatedSize) return false;

    const size_t available = length - kHeaderSize;
    const size_t sourceLength = std::min(size_t(packed), available);
    const size_t capacity = std::min(size_t(unpacked), sourceLength * kMaxRatio + kSlack);

    text.resize(capacity);
    uLongf produced = uLongf(capacity);
    // zlib wants a real pointer even for an empty output.
    char dummy = 0;
    Bytef* out = capacity ? reinterpret_cast<Bytef*>(text.data()) : reinterpret_cast<Bytef*>(&dummy);
    const int result =
        uncompress(out, &produced, reinterpret_cast<const Bytef*>(bytes + kHeaderSize), uLong(sourceLength));
    if (result != Z_OK) {
        text.clear();
        return false;
    }
    text.resize(size_t(produced));
    return true;
}
