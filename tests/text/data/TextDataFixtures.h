#pragma once
// Small fixtures for the data-format tests: ZXML containers and PFPK packs
// built byte by byte (FormatImages.h), string-table files, and a platform
// started on folders the test fills first (with the text engine's start
// hooks installed).
#include "FormatImages.h"
#include "support/TempDir.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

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
