#pragma once
// Small fixtures for the data-format tests: ZXML containers and PFPK packs
// built byte by byte, string-table files, and a platform started on folders
// the test fills first (with the text engine's start hooks installed).
#include "support/TempDir.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

std::string int32le(int32_t value);
// A zlib stream of the text.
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

// A string-table file with one row of a key and a text per pair (written
// into the cells as given, so escapes stay escapes).
std::string stringsFile(const std::vector<std::pair<std::string, std::string>>& rows);

// The platform started headless and silent on folders of the test's own; the
// data root is scanned and the string table loaded as the game's start does.
class StartedPlatform {
public:
    StartedPlatform(const TempDir& data, const TempDir& user, const TempDir& common, bool stringTest = false);
    ~StartedPlatform();
    StartedPlatform(const StartedPlatform&) = delete;
    StartedPlatform& operator=(const StartedPlatform&) = delete;
    bool started() const { return mStarted; }

private:
    bool mStarted = false;
};

}  // namespace fixtures
