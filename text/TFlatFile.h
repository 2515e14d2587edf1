#pragma once
// Asset packs: a ".pfp" file beginning "PFPK" holds named entries. At start
// the packs of the asset folder register their entries, lower-cased, in the
// kit's resource map under the resource string "@pack:offset,size"; a
// TFlatFile then reads one entry as if it were a file of its own, holding its
// pack open while it is open. Read only; nothing in the game writes a pack.
//
// Pack layout (little-endian): "PFPK", entry count (int32), then per entry a
// name length (1 byte), the name, the entry's offset from the start of the
// pack and its size (int32 each). Every count, offset and size is checked
// against the pack's size: an entry that lies outside the pack is skipped,
// and a table cut short registers the entries before the cut.
#include "platform/str.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class TResourceMap;

class TFlatFile {
public:
    enum eFileMode { kBinary = 0, kText = 1 };
    enum eFileSeek { kFromCurrent = 0, kFromStart = 1, kFromEnd = 2 };

    // The registered packs' paths; a resource string's pack index points here.
    static std::vector<str> mFlatFiles;

    // Registers every pack directly in a folder (a file-system path): each
    // name containing ".pfp", in byte order, so that a later pack wins for a
    // name both hold.
    static void InitFlatFiles(const str& folder, TResourceMap& map);
    // Registers one pack (a file-system path); false when it does not open, is
    // not a pack, or its header is cut short or negative.
    static bool ReadFlatFile(TResourceMap& map, const str& packPath);
    // Forgets the registered packs (a new scan starts again at index 0).
    static void ClearFlatFiles();
    // The resource string of an entry.
    static str ResourceString(int pack, long offset, long size);

    TFlatFile() = default;
    ~TFlatFile();
    TFlatFile(const TFlatFile&) = delete;
    TFlatFile& operator=(const TFlatFile&) = delete;

    // Opens the entry a resource string names; false when the string is
    // malformed, the pack does not open or no longer holds the entry.
    bool Open(const str& resource, eFileMode mode);
    void Close();
    // Steps back one byte; false at the start.
    bool Unget();
    // A position past the end becomes the end; a negative one becomes 0.
    bool Seek(long offset, eFileSeek whence);
    // The entry's size in bytes (text mode too: CRs count).
    long Size() const { return long(mSize); }
    long Tell() const { return long(mPosition); }
    // Reads up to count bytes; a read reaching past the entry's end is cut
    // short and sets the end flag. Text mode drops CR bytes (counted against
    // the entry, not against count).
    unsigned long Read(void* buffer, unsigned long count);
    unsigned long Write(const void* buffer, unsigned long count);
    bool AtEOF() const { return mAtEnd; }

private:
    std::FILE* mPack = nullptr;
    eFileMode mMode = kBinary;
    int64_t mBase = 0;
    int64_t mSize = 0;
    int64_t mPosition = 0;
    bool mAtEnd = true;
};
