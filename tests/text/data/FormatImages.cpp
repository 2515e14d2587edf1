/*
 * Composes the test images from small pieces. Numbers go through int32le, zxml puts a header in
 * front of a deflated text, and pack joins tableEntry records with the bytes they point to.
 */
#include "FormatImages.h"

#include <zlib.h>

namespace fixtures {

std::string int32le(int32_t value) {
    // Shifting an unsigned copy is well defined for negative values too: -1 gives four 0xff bytes.
    const auto v = uint32_t(value);
    const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    return std::string(bytes, 4);
}

std::string deflate(const std::string& text) {
    // compress needs the worst-case size up front and then sets length to the bytes really used.
    uLongf length = compressBound(uLong(text.size()));
    std::string out(length, '\0');
    const int result = compress(reinterpret_cast<Bytef*>(out.data()), &length,
                                reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()));
    if (result != Z_OK) return std::string();
    out.resize(length);
    return out;
}

std::string zxmlRaw(int32_t packed, int32_t unpacked, const std::string& stream) {
    return "ZXML" + int32le(packed) + int32le(unpacked) + stream;
}

std::string zxml(const std::string& text) {
    const std::string stream = deflate(text);
    return zxmlRaw(int32_t(stream.size()), int32_t(text.size()), stream);
}

std::string tableEntry(const std::string& name, int32_t offset, int32_t size) {
    return std::string(1, char(name.size())) + name + int32le(offset) + int32le(size);
}

std::string pack(const std::vector<PackEntry>& entries) {
    // Offsets count from the start of the file, so the table's full length must be known before
    // the first record is written.
    size_t tableSize = 8;
    for (const PackEntry& e : entries) tableSize += 1 + e.name.size() + 8;
    std::string table = "PFPK" + int32le(int32_t(entries.size()));
    std::string body;
    for (const PackEntry& e : entries) {
        table += tableEntry(e.name, int32_t(tableSize + body.size()), int32_t(e.bytes.size()));
        body += e.bytes;
    }
    return table + body;
}

}  // namespace fixtures
