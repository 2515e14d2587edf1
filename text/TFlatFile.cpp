/*
 * Finds asset packs in a folder, enters their contents in a resource map and reads single entries
 * back as if each were a file. Registration keeps no data, only a pack's path in a shared static
 * list and a resource string per entry that holds the index into that list, the offset and the
 * size. Opening such a string looks up the path, opens the pack again and confines reading and
 * seeking to the entry's range. Strings made before the list is cleared must not be used
 * afterwards, since their index may then lead nowhere or to another pack.
 */
#include "text/TFlatFile.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "platform/TStrings.h"
#include "text/TPackEntrySource.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

std::vector<str> TFlatFile::mFlatFiles;

namespace {

// Builds the value byte by byte, lowest first, so the result does not depend on the machine's byte
// order: 10 01 00 00 in hex gives 272.
bool readInt32(std::FILE* f, int32_t& value) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

// The size of an open file; -1 when it cannot be told.
int64_t fileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

// A decimal number starting at text[pos]; false when there is none.
bool parseNumber(const str& text, size_t pos, int64_t& value) {
    // The number ends at the first character that is not a digit, so in "@0:272,64" a start at 3
    // yields 272. One too large for 64 bits counts as no number.
    if (pos >= text.size()) return false;
    const char* begin = text.data() + pos;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr != begin;
}

struct PackCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Registering packs

void TFlatFile::InitFlatFiles(const str& folder, TResourceMap& map) {
    if (folder.empty()) return;
    // Packs in sub-folders are not looked for: only the folder's own files.
    std::vector<str> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A separate error code: a file whose type cannot be told is skipped without ending the
        // scan, which stops on ec.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const str name = it->path().filename().string();
        if (name.find(".pfp") != str::npos) names.push_back(name);
    }
    // Directory order is unspecified; sorting fixes both the pack indexes and which pack is added
    // last.
    std::sort(names.begin(), names.end());
    for (const str& name : names) ReadFlatFile(map, TStrings::withSlash(folder) + name);
}

bool TFlatFile::ReadFlatFile(TResourceMap& map, const str& packPath) {
    std::unique_ptr<std::FILE, PackCloser> pack(std::fopen(packPath.c_str(), "rb"));
    if (!pack) return false;
    const int64_t packSize = fileSize(pack.get());
    if (packSize < 0) return false;
    char magic[4];
    if (std::fread(magic, 1, 4, pack.get()) != 4 || std::memcmp(magic, "PFPK", 4) != 0) return false;
    int32_t count = 0;
    if (!readInt32(pack.get(), count) || count < 0) return false;

    const int index = int(mFlatFiles.size());
    mFlatFiles.push_back(packPath);
    // Each entry takes at least 9 bytes, so a lying count ends at the end of
    // the file, where reading stops.
    for (int32_t i = 0; i < count; ++i) {
        unsigned char nameLength = 0;
        str name;
        int32_t offset = 0, size = 0;
        bool whole = std::fread(&nameLength, 1, 1, pack.get()) == 1;
        if (whole) {
            name.assign(nameLength, '\0');
            // The && order is the order of the fields in the file. Offset and size are read even
            // for an empty name, so the next entry starts at the right byte.
            whole = (!nameLength || std::fread(name.data(), 1, nameLength, pack.get()) == nameLength) &&
                    readInt32(pack.get(), offset) && readInt32(pack.get(), size);
        }
        if (!whole) {
            WriteDbg("%s: entry table cut short after %d of %d entries", packPath.c_str(), int(i), int(count));
            break;
        }
        if (name.empty() || name.find('\0') != str::npos) {
            WriteDbg("%s: entry %d has no usable name", packPath.c_str(), int(i));
            continue;
        }
        // Summed in 64 bits, since two large int32 values would overflow. In a pack of 1000 bytes
        // an entry at 990 with size 20 ends at 1010 and is skipped.
        if (offset < 0 || size < 0 || int64_t(offset) + int64_t(size) > packSize) {
            WriteDbg("%s: entry '%s' lies outside the pack", packPath.c_str(), name.c_str());
            continue;
        }
        map.Add(TStrings::lower(name), std::make_shared<TPackEntrySource>(ResourceString(index, offset, size)));
    }
    return true;
}

void TFlatFile::ClearFlatFiles() { mFlatFiles.clear(); }

str TFlatFile::ResourceString(int pack, long offset, long size) {
    char text[64];
    std::snprintf(text, sizeof text, "@%d:%ld,%ld", pack, offset, size);
    return text;
}

// ---------------------------------------------------------------------------
// Reading one entry

TFlatFile::~TFlatFile() { Close(); }

bool TFlatFile::Open(const str& resource, eFileMode mode) {
    Close();
    if (resource.empty() || resource[0] != '@') return false;
    const size_t colon = resource.find(':');
    const size_t comma = resource.find(',');
    if (colon == str::npos || comma == str::npos) return false;
    int64_t index = 0, base = 0, size = 0;
    if (!parseNumber(resource, 1, index) || !parseNumber(resource, colon + 1, base) ||
        !parseNumber(resource, comma + 1, size))
        return false;
    if (index < 0 || index >= int64_t(mFlatFiles.size()) || base < 0 || size < 0) return false;

    std::FILE* pack = std::fopen(mFlatFiles[size_t(index)].c_str(), "rb");
    if (!pack) return false;
    // The pack may have changed since it was registered.
    const int64_t packSize = fileSize(pack);
    if (packSize < 0 || base + size > packSize || std::fseek(pack, long(base), SEEK_SET) != 0) {
        std::fclose(pack);
        return false;
    }
    // Set only after every check has passed; as Close ran first, a failed Open leaves the object
    // closed.
    mPack = pack;
    mMode = mode == kText ? kText : kBinary;
    mBase = base;
    mSize = size;
    mPosition = 0;
    mAtEnd = false;
    return true;
}

void TFlatFile::Close() {
    if (mPack) std::fclose(mPack);
    mPack = nullptr;
    mSize = 0;
    mPosition = 0;
    mAtEnd = true;
}

bool TFlatFile::Unget() {
    if (!mPack || mPosition <= 0) return false;
    --mPosition;
    mAtEnd = false;
    return std::fseek(mPack, long(mBase + mPosition), SEEK_SET) == 0;
}

bool TFlatFile::Seek(long offset, eFileSeek whence) {
    if (!mPack) return false;
    int64_t position = 0;
    switch (whence) {
    case kFromStart: position = offset; break;
    case kFromEnd: position = mSize + offset; break;
    case kFromCurrent: position = mPosition + offset; break;
    default: return false;
    }
    if (position < 0) position = 0;
    // Only a position beyond the end leaves the end flag as it was. With a size of 100, seeking to
    // 100 clears it, while 150 lands on 100 too but does not touch it.
    if (position > mSize)
        position = mSize;
    else
        mAtEnd = false;
    mPosition = position;
    return std::fseek(mPack, long(mBase + mPosition), SEEK_SET) == 0;
}

unsigned long TFlatFile::Read(void* buffer, unsigned long count) {
    if (!mPack || !buffer) return 0;
    const uint64_t left = uint64_t(mSize - mPosition);  // the position never passes the size
    // Asking for exactly what is left does not set the flag: with 10 bytes left, 10 leaves it
    // clear and 11 returns at most 10 and sets it.
    if (uint64_t(count) > left) {
        mAtEnd = true;
        count = (unsigned long)left;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    if (mMode == kBinary) {
        const size_t got = count ? std::fread(out, 1, count, mPack) : 0;
        mPosition += int64_t(got);
        return got;
    }
    unsigned long kept = 0;
    // The position counts raw bytes, kept only stored ones. From the four bytes a, CR, LF, b three
    // are stored and the position moves by 4.
    while (kept < count && mPosition < mSize) {
        const int c = std::fgetc(mPack);
        if (c == EOF) break;
        ++mPosition;
        if (c != '\r') out[kept++] = static_cast<unsigned char>(c);
    }
    return kept;
}

unsigned long TFlatFile::Write(const void*, unsigned long) { return 0; }
