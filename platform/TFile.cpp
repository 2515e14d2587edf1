#include "platform/TFile.h"

#include "platform/TStrings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TFolders gFolders;
TResourceMap gResources;
std::function<void(const str&, TResourceMap&)> gPackScanner;

struct Prefix {
    const char* text;
    str TFolders::*folder;
};
constexpr Prefix kPrefixes[] = {
    {"user:", &TFolders::user},
    {"common:", &TFolders::common},
    {"desktop:", &TFolders::desktop},
};

bool startsWith(const str& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// The folder a prefixed name lives in and the rest of the name; false for an
// asset name.
bool splitPrefix(const str& name, str& folder, str& rest) {
    for (const Prefix& p : kPrefixes) {
        if (startsWith(name, p.text)) {
            folder = gFolders.*p.folder;
            rest = name.substr(std::strlen(p.text));
            return true;
        }
    }
    return false;
}

// Temporary files are "." + target name + kTempMark + writer's process id +
// "-" + six random characters.
constexpr const char* kTempMark = ".tmp-";

// A name the writer gives its temporary files, with the id of the process
// that made it (0 when a writer of old made it without one).
bool isTemporaryName(const str& name, int& writer) {
    writer = 0;
    const size_t mark = name.rfind(kTempMark);
    if (name.size() < 2 || name[0] != '.' || mark == str::npos || mark < 2) return false;
    const str tail = name.substr(mark + std::strlen(kTempMark));
    const size_t dash = tail.find('-');
    const str random = dash == str::npos ? tail : tail.substr(dash + 1);
    if (random.size() != 6) return false;
    if (dash == str::npos) return true;
    if (dash == 0 || dash > 9) return false;
    for (size_t i = 0; i < dash; ++i) {
        if (tail[i] < '0' || tail[i] > '9') return false;
        writer = writer * 10 + (tail[i] - '0');
    }
    return true;
}

bool processRuns(int pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Reads a whole file from disk; false, with the reason in why when asked,
// when it does not open, is no regular file (a folder, a FIFO, a device),
// holds more than TFile::kMaxFileBytes or a read fails. A FIFO is opened
// without waiting for a writer, so refusing it never blocks.
bool readDiskFile(const str& path, std::string& bytes, str* why = nullptr) {
    bytes.clear();
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        bytes.clear();
        return false;
    };
    if (path.empty()) return refuse("has no name");
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT ? "does not exist" : "cannot be opened");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("is not a regular file");
    }
    if (info.st_size > TFile::kMaxFileBytes) {
        ::close(fd);
        return refuse("is larger than the 64 MiB a data file may hold");
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.append(buffer, size_t(got));
        // A file that grows while it is read (or reports no size) is held to
        // the same cap.
        if (int64_t(bytes.size()) > TFile::kMaxFileBytes) {
            ::close(fd);
            return refuse("is larger than the 64 MiB a data file may hold");
        }
    }
    ::close(fd);
    if (!ok) return refuse("cannot be read");
    return true;
}

// An asset that is a file of its own under the data root; read at open time,
// so the content is whatever is on disk then.
class TLooseFileSource : public TResourceSource {
public:
    explicit TLooseFileSource(str path) : mPath(std::move(path)) {}
    bool ReadAll(std::string& bytes) const override { return readDiskFile(mPath, bytes); }
    const str& Path() const { return mPath; }

private:
    str mPath;
};

// The source of an asset name: exact first, then the lower-cased name under
// which packs register their entries.
std::shared_ptr<TResourceSource> findAsset(const str& name) {
    if (auto source = gResources.Find(name)) return source;
    const str folded = TStrings::lower(name);
    if (folded != name) return gResources.Find(folded);
    return nullptr;
}

// Names are relative to the folders; an empty folder means "not set", and
// nothing is then read from or written to the working directory by accident.
str assetDiskPath(const str& name) {
    if (gFolders.data.empty() || name.empty()) return {};
    return TStrings::withSlash(gFolders.data) + name;
}

}  // namespace

// ---------------------------------------------------------------------------
// TResourceMap

void TResourceMap::Add(const str& name, std::shared_ptr<TResourceSource> source) {
    if (!source) return;
    mEntries[name] = std::move(source);
}

std::shared_ptr<TResourceSource> TResourceMap::Find(const str& name) const {
    auto it = mEntries.find(name);
    return it == mEntries.end() ? nullptr : it->second;
}

std::vector<str> TResourceMap::List(const str& folder) const {
    std::vector<str> names;
    for (auto it = mEntries.lower_bound(folder); it != mEntries.end(); ++it) {
        const str& name = it->first;
        if (name.compare(0, folder.size(), folder) != 0) break;
        if (name.size() == folder.size()) continue;
        if (name.find('/', folder.size()) != str::npos) continue;
        names.push_back(name);
    }
    return names;
}

// ---------------------------------------------------------------------------
// TFile

namespace {
str gLastWriteError;
}  // namespace

bool TFile::writeFailed(const str& why) {
    gLastWriteError = why;
    return false;
}

const str& TFile::LastWriteError() { return gLastWriteError; }

TFile::~TFile() { Close(); }

bool TFile::Open(const str& name, int mode) {
    Close();
    mMode = -1;
    mValid = false;
    mData.clear();
    mPos = 0;
    mWritten = 0;
    mWriteFailed = false;

    if (mode == kReadBinary || mode == kReadText) {
        str folder, rest;
        bool ok = false;
        if (splitPrefix(name, folder, rest)) {
            ok = !folder.empty() && !rest.empty() && readDiskFile(TStrings::withSlash(folder) + rest, mData);
        } else if (auto source = findAsset(name)) {
            ok = mode == kReadText ? source->ReadText(mData) : source->ReadAll(mData);
        } else {
            // Not scanned (written after the scan, or no scan yet): a loose
            // file that exists is still an asset.
            ok = readDiskFile(assetDiskPath(name), mData);
        }
        if (!ok) {
            mData.clear();
            return false;
        }
        mMode = mode;
        mValid = true;
        return true;
    }

    if (mode != kWriteBinary && mode != kWriteText) return false;
    const str target = ResolvePath(name);
    if (target.empty()) return writeFailed("it names no file");
    const fs::path targetPath(target);
    if (!targetPath.has_filename()) return writeFailed("it names a folder");
    std::error_code ec;
    const fs::path dir = targetPath.parent_path();
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) return writeFailed(ec.message());
    }

    // A hidden, unique temporary beside the target: the rename that commits
    // it stays within one file system, and a leftover from a crash neither
    // shadows nor matches the game's own file names. It carries the writer's
    // process id, so that a leftover can be told from a write in progress.
    str temp = (dir / ("." + targetPath.filename().string() + kTempMark + std::to_string(::getpid()) + "-XXXXXX"))
                   .string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return writeFailed(std::strerror(errno));
    // Keep the permissions of the file being replaced; new files get the
    // usual mode (mkstemp's 0600 would hide saved files from other tools).
    struct stat old {};
    const mode_t perms = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    (void)::fchmod(fd, perms);
    mOut = ::fdopen(fd, "wb");
    if (!mOut) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return writeFailed(std::strerror(error));
    }
    mTempPath = temp;
    mTargetPath = target;
    mMode = mode;
    mValid = true;
    return true;
}

bool TFile::IsValid() const { return mValid; }

int64_t TFile::Size() const {
    if (!mValid) return 0;
    return mOut ? mWritten : int64_t(mData.size());
}

uint32_t TFile::Read(void* buffer, uint32_t bytes) {
    if (!mValid || mOut || !buffer) return 0;
    const size_t left = mPos < mData.size() ? mData.size() - mPos : 0;
    const size_t n = std::min<size_t>(bytes, left);
    if (n) std::memcpy(buffer, mData.data() + mPos, n);
    mPos += n;
    return uint32_t(n);
}

uint32_t TFile::Write(const void* buffer, uint32_t bytes) {
    if (!mValid || !mOut || mWriteFailed || (!buffer && bytes)) return 0;
    if (bytes == 0) return 0;
    const size_t n = std::fwrite(buffer, 1, bytes, mOut);
    if (n != bytes && !mWriteFailed) {
        mWriteFailed = true;
        writeFailed(std::strerror(errno));
    }
    mWritten += int64_t(n);
    return uint32_t(n);
}

int64_t TFile::Tell() const {
    if (!mValid) return 0;
    return mOut ? mWritten : int64_t(mPos);
}

bool TFile::Seek(int64_t offset, int whence) {
    if (!mValid || mOut) return false;
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = int64_t(mPos); break;
    case SEEK_END: base = int64_t(mData.size()); break;
    default: return false;
    }
    const int64_t target = base + offset;
    if (target < 0) return false;
    mPos = std::min<size_t>(size_t(target), mData.size());
    return true;
}

bool TFile::AtEnd() const {
    if (!mValid || mOut) return true;
    return mPos >= mData.size();
}

bool TFile::Close() {
    if (!mValid) return false;
    bool ok = true;
    if (mOut) {
        ok = !mWriteFailed;
        // The first failure's reason is the one kept.
        auto step = [&ok](bool done) {
            if (!done && ok) writeFailed(std::strerror(errno));
            ok = ok && done;
        };
        step(std::fflush(mOut) == 0);
        step(::fsync(::fileno(mOut)) == 0);
        step(std::fclose(mOut) == 0);
        mOut = nullptr;
        if (ok) step(std::rename(mTempPath.c_str(), mTargetPath.c_str()) == 0);
        if (!ok) ::unlink(mTempPath.c_str());
        mTempPath.clear();
        mTargetPath.clear();
    }
    mData.clear();
    mData.shrink_to_fit();
    mPos = 0;
    mWritten = 0;
    mWriteFailed = false;
    mValid = false;
    mMode = -1;
    return ok;
}

std::vector<str> TFile::RemoveStaleTemporaries(const str& folder) {
    std::vector<str> removed;
    str disk, rest;
    if (!splitPrefix(folder, disk, rest) || disk.empty()) return removed;
    const str base = TStrings::withSlash(TStrings::withSlash(disk) + rest);
    const str shownFolder = rest.empty() ? folder : TStrings::withSlash(folder);
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const str name = it->path().filename().string();
        int writer = 0;
        if (!isTemporaryName(name, writer)) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // This process writes nothing while it cleans up, so its own id (an
        // id used again after a crash, as in a fresh container) is stale too.
        if (writer > 0 && writer != ::getpid() && processRuns(writer)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) removed.push_back(shownFolder + name);
    }
    return removed;
}

bool TFile::DeleteFile(const str& name) {
    const str path = ResolvePath(name);
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    return fs::remove(path, ec) && !ec;
}

bool TFile::GetNextFile(const str& folder, str* name, bool) {
    if (!name) return false;
    // "sounds" and "sounds/" are the same folder; a prefix is a folder as it is.
    str base = folder;
    if (!base.empty() && base.back() != '/' && base.back() != ':') base += '/';
    str previous = *name;
    if (startsWith(previous, base.c_str())) previous = previous.substr(base.size());

    std::vector<str> files;
    str dirFolder, rest;
    if (splitPrefix(base, dirFolder, rest)) {
        if (dirFolder.empty()) return false;
        std::error_code ec;
        fs::directory_iterator it(TStrings::withSlash(dirFolder) + rest, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code typeEc;
            if (it->is_regular_file(typeEc)) files.push_back(it->path().filename().string());
        }
        std::sort(files.begin(), files.end());
    } else {
        for (const str& full : gResources.List(base)) files.push_back(full.substr(base.size()));
    }

    auto next = previous.empty() ? files.begin() : std::upper_bound(files.begin(), files.end(), previous);
    if (next == files.end()) return false;
    *name = base + *next;
    return true;
}

void TFile::SetFolders(const TFolders& folders) { gFolders = folders; }

const TFolders& TFile::GetFolders() { return gFolders; }

str TFile::ResolvePath(const str& name) {
    str folder, rest;
    if (splitPrefix(name, folder, rest)) {
        if (folder.empty() || rest.empty()) return {};
        return TStrings::withSlash(folder) + rest;
    }
    if (auto source = findAsset(name)) {
        auto loose = std::dynamic_pointer_cast<TLooseFileSource>(source);
        return loose ? loose->Path() : str();
    }
    return assetDiskPath(name);
}

TResourceMap& TFile::GetResourceMap() { return gResources; }

void TFile::ScanFolderForResources(const str& folder) {
    gResources.Clear();
    if (gPackScanner) gPackScanner(folder, gResources);
    if (folder.empty()) return;

    const fs::path root(folder);
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const fs::path relative = it->path().lexically_relative(root);
        if (relative.empty()) continue;
        gResources.Add(relative.generic_string(), std::make_shared<TLooseFileSource>(it->path().string()));
    }
}

void TFile::SetPackScanner(std::function<void(const str& folder, TResourceMap& map)> scanner) {
    gPackScanner = std::move(scanner);
}

bool TFile::ReadDiskFile(const str& path, std::string& bytes, str& why) { return readDiskFile(path, bytes, &why); }

str TFile::WhyUnreadable(const str& name) {
    std::string bytes;
    str why;
    str folder, rest;
    if (splitPrefix(name, folder, rest)) {
        if (folder.empty() || rest.empty()) return "has no folder";
        return readDiskFile(TStrings::withSlash(folder) + rest, bytes, &why) ? str() : why;
    }
    if (auto source = findAsset(name)) {
        if (auto loose = std::dynamic_pointer_cast<TLooseFileSource>(source))
            return readDiskFile(loose->Path(), bytes, &why) ? str() : why;
        return source->ReadAll(bytes) ? str() : "cannot be read from its pack";
    }
    return readDiskFile(assetDiskPath(name), bytes, &why) ? str() : why;
}

bool TFile::ReadWholeFile(const str& name, std::string& bytes) {
    bytes.clear();
    TFile file;
    if (!file.Open(name, kReadBinary)) return false;
    bytes.swap(file.mData);
    file.Close();
    return true;
}

bool TFile::WriteWholeFile(const str& name, const std::string& bytes) {
    TFile file;
    if (!file.Open(name, kWriteBinary)) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const uint32_t chunk = uint32_t(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (file.Write(bytes.data() + done, chunk) != chunk) break;
        done += chunk;
    }
    const bool closed = file.Close();
    return closed && done == bytes.size();
}

// ---------------------------------------------------------------------------
// pf_*

struct PFILE {
    TFile file;
    bool eof = false;
};

PFILE* pf_open(const char* name, const char* mode) {
    if (!name || !mode || mode[0] != 'r' || std::strchr(mode, '+')) return nullptr;
    const int fileMode = std::strchr(mode, 'b') ? TFile::kReadBinary : TFile::kReadText;
    auto* file = new PFILE;
    if (!file->file.Open(name, fileMode)) {
        delete file;
        return nullptr;
    }
    return file;
}

int pf_getc(PFILE* file) {
    if (!file) return EOF;
    unsigned char c = 0;
    if (file->file.Read(&c, 1) != 1) {
        file->eof = true;
        return EOF;
    }
    return c;
}

int pf_eof(PFILE* file) { return !file || file->eof ? 1 : 0; }

int pf_seek(PFILE* file, long offset, int whence) {
    if (!file || !file->file.Seek(offset, whence)) return -1;
    file->eof = false;
    return 0;
}

long pf_tell(PFILE* file) { return file ? long(file->file.Tell()) : -1L; }

size_t pf_read(void* buffer, size_t size, size_t count, PFILE* file) {
    if (!file || !buffer || size == 0 || count == 0) return 0;
    const size_t want = count > SIZE_MAX / size ? SIZE_MAX : size * count;
    // As fread: a partial last item is consumed but not counted.
    size_t got = 0;
    while (got < want) {
        const uint32_t chunk = uint32_t(std::min<size_t>(want - got, 1u << 30));
        const uint32_t n = file->file.Read(static_cast<char*>(buffer) + got, chunk);
        got += n;
        if (n < chunk) break;
    }
    if (got < want) file->eof = true;
    return got / size;
}

int pf_close(PFILE* file) {
    if (!file) return EOF;
    delete file;
    return 0;
}
