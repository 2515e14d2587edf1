#pragma once
// ZXML containers and PFPK packs built byte by byte, for the data-format
// tests and the fuzz targets' seeds.
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

std::string int32le(int32_t value);
// A zlib stream of the text; empty when zlib fails.
std::string deflate(const std::string& text);
// A container with the given header fields in front of a stream.
std::string zxmlRaw(int32_t packed, int32_t unpacked, const std::string& stream);
// A well-formed container of the text.
std::string zxml(const std::string& text);

struct PackEntry {
    std::string name;
    std::string bytes;
};
// A well-formed pack: the entry table, then the entries' bytes in order.
std::string pack(const std::vector<PackEntry>& entries);
// One record of an entry table.
std::string tableEntry(const std::string& name, int32_t offset, int32_t size);

}  // namespace fixtures
