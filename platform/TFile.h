#pragma once
// Files by name. A name with the prefix "user:" (the per-user folder),
// "common:" (shared by all users) or "desktop:" is a file in that folder; any
// other name is an asset of the data root, found in the resource map (loose
// files and the entries of asset packs; a loose file wins). Writing goes to a
// temporary file beside the target and replaces it on Close, creating missing
// folders, so a failed write leaves the old file whole.
#include "platform/str.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Where the bytes of one asset come from: a loose file or an entry of a pack.
class TResourceSource {
public:
    virtual ~TResourceSource() = default;
    // The whole content; false when it cannot be read.
    virtual bool ReadAll(std::string& bytes) const = 0;
    // The content as a file opened in a text mode reads it. The same bytes,
    // unless a source changes line ends in text mode.
    virtual bool ReadText(std::string& bytes) const { return ReadAll(bytes); }
};

// Asset name (lower case as stored, '/' separated, relative to the data root)
// to its source.
class TResourceMap {
public:
    void Add(const str& name, std::shared_ptr<TResourceSource> source);
    std::shared_ptr<TResourceSource> Find(const str& name) const;
    bool Contains(const str& name) const { return mEntries.count(name) != 0; }
    // Names of the assets directly in a folder ("sounds/"; "" for the data
    // root), with their folder part, in name order.
    std::vector<str> List(const str& folder) const;
    void Clear() { mEntries.clear(); }
    size_t Size() const { return mEntries.size(); }

private:
    std::map<str, std::shared_ptr<TResourceSource>> mEntries;
};

struct TFolders {
    str data;     // the data root
    str user;     // "user:"
    str common;   // "common:"
    str desktop;  // "desktop:"
};

class TFile {
public:
    // Text modes move the same bytes as binary ones (no line-end changes),
    // except where an asset's source reads otherwise in text (ReadText).
    enum Mode { kReadBinary = 0, kReadText = 1, kWriteBinary = 2, kWriteText = 3 };

    TFile() = default;
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool Open(const str& name, int mode);
    bool IsValid() const;
    // Bytes in a file open for reading; bytes written so far otherwise.
    int64_t Size() const;
    uint32_t Read(void* buffer, uint32_t bytes);
    uint32_t Write(const void* buffer, uint32_t bytes);
    int64_t Tell() const;
    // Reading only; whence is SEEK_SET, SEEK_CUR or SEEK_END. A position past
    // the end becomes the end; a negative one fails.
    bool Seek(int64_t offset, int whence);
    // Reading: the position has reached the end.
    bool AtEnd() const;
    // Closes the file; for a write, flushes and replaces the target. False
    // when anything failed (the target is then untouched).
    bool Close();

    static bool DeleteFile(const str& name);
    // Removes the temporary files that interrupted writes left in a folder
    // (a prefix such as "user:"; not its sub-folders): those of processes that
    // no longer run, and this process's own, so call it only while this
    // process writes nothing. Returns the removed files' names.
    static std::vector<str> RemoveStaleTemporaries(const str& folder);
    // Walks the names in a folder in name order: start with an empty name,
    // pass the previous one back; false after the last. Names come with their
    // folder part, as they are opened.
    static bool GetNextFile(const str& folder, str* name, bool unused = false);

    // Where the folders lie (set by the platform at start).
    static void SetFolders(const TFolders& folders);
    static const TFolders& GetFolders();
    // The file-system path of a prefixed name, or of a loose asset; empty
    // when the name is an asset that is not a loose file.
    static str ResolvePath(const str& name);

    // The assets: Scan fills the map from the data root (the hook first, so
    // packs can register; then the loose files, which win).
    static TResourceMap& GetResourceMap();
    static void ScanFolderForResources(const str& folder);
    static void SetPackScanner(std::function<void(const str& folder, TResourceMap& map)> scanner);

    // Reads a whole file by name; false when it does not open. Only regular
    // files of at most kMaxFileBytes are read, whatever the name: a folder,
    // FIFO or device, or a larger file, does not open.
    static bool ReadWholeFile(const str& name, std::string& bytes);
    static constexpr int64_t kMaxFileBytes = int64_t(64) << 20;
    // Why a name does not open for reading ("does not exist", "is not a
    // regular file", ...); empty when it opens.
    static str WhyUnreadable(const str& name);
    // A file by its path on disk, with the same rules; why says what kept it
    // from being read.
    static bool ReadDiskFile(const str& path, std::string& bytes, str& why);
    // Writes a whole file by name atomically.
    static bool WriteWholeFile(const str& name, const std::string& bytes);
    // Why the last write that failed failed ("Read-only file system", "No
    // space left on device" ...).
    static const str& LastWriteError();

private:
    // Keeps why a write failed; false.
    static bool writeFailed(const str& why);

    int mMode = -1;
    bool mValid = false;
    // Reading: the content in memory.
    std::string mData;
    size_t mPos = 0;
    // Writing: the temporary file and the target path.
    std::FILE* mOut = nullptr;
    str mTempPath, mTargetPath;
    int64_t mWritten = 0;
    bool mWriteFailed = false;
};

// Byte-by-byte reading of files by name, C style (mode "r" or "rb"; seek
// whence as fseek). pf_eof is true once a read has hit the end, as feof.
struct PFILE;
PFILE* pf_open(const char* name, const char* mode);
int pf_getc(PFILE* file);
int pf_eof(PFILE* file);
int pf_seek(PFILE* file, long offset, int whence);
long pf_tell(PFILE* file);
size_t pf_read(void* buffer, size_t size, size_t count, PFILE* file);
int pf_close(PFILE* file);
