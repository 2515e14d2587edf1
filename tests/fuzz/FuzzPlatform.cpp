/*
 * Gives a fuzz process four temporary folders, starts the kit over them and carries bytes between
 * inputs and disk. The first call of get does all the setup in the constructor, so a hook set
 * after it has no effect. Writes go through writeFile, which reports no failure; writeData also
 * has the kit scan its data folder when the file is new. Files stay from one input to the next
 * until rewritten or, in the per-user folder, cleared.
 */
#include "FuzzPlatform.h"

#include "platform/TFile.h"
#include "platform/TPlatform.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// mkdtemp fills in the X's inside pattern itself, so the string returned names the folder made.
std::string makeTempDir(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("nomlix-fuzz-") + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

std::function<void(const std::string&)>& beforeStart() {
    static std::function<void(const std::string&)> prepare;
    return prepare;
}

// Plain reads and writes with no stream buffers: a target reads and writes
// files for every input.
std::string readFile(const fs::path& path) {
    std::string bytes;
    str why;
    TFile::ReadDiskFile(path.string(), bytes, why);
    return bytes;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // Folders are made only when this open fails, so rewriting a file costs one open. O_TRUNC
    // keeps the tail of a longer earlier input out of a shorter one.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) return;
    for (size_t done = 0; done < bytes.size();) {
        // write may take fewer bytes than asked, so done advances by what it took.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += size_t(wrote);
    }
    ::close(fd);
}

}  // namespace

FuzzPlatform& FuzzPlatform::get() {
    static FuzzPlatform platform;
    return platform;
}

FuzzPlatform::FuzzPlatform()
    : data(makeTempDir("data")), user(makeTempDir("user")), common(makeTempDir("common")),
      desktop(makeTempDir("desktop")) {
    // The platform's destructor is registered only once this constructor ends, so it runs before
    // the exit handler and its strings are gone by then. These copies, constructed before the
    // atexit call, outlive the handler.
    static std::string folders[4];
    folders[0] = data, folders[1] = user, folders[2] = common, folders[3] = desktop;
    std::atexit([] {
        std::error_code ec;
        for (const std::string& folder : folders) fs::remove_all(folder, ec);
    });
    userListing = ::opendir(user.c_str());
    // The hook is handed the path because calling get from it would re-enter the static's
    // unfinished initialisation.
    if (beforeStart()) beforeStart()(data);
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    options.dataDir = data;
    options.userDir = user;
    options.commonDir = common;
    options.desktopDir = desktop;
    std::string error;
    // Starting the kit has SDL take SIGINT and SIGTERM and turn them into a
    // quit event, which no target reads: a run would go on through Ctrl-C
    // and timeout's signal. The handlers from before are put back
    // (libFuzzer's, or none yet, and libFuzzer installs its own later), so
    // either signal stops the run with libFuzzer's statistics.
    struct sigaction interrupt {}, terminate {};
    ::sigaction(SIGINT, nullptr, &interrupt);
    ::sigaction(SIGTERM, nullptr, &terminate);
    if (!TPlatform::GetInstance()->Start(options, error)) {
        std::fprintf(stderr, "the kit did not start: %s\n", error.c_str());
        std::abort();
    }
    ::sigaction(SIGINT, &interrupt, nullptr);
    ::sigaction(SIGTERM, &terminate, nullptr);
}

void FuzzPlatform::setBeforeStart(std::function<void(const std::string& dataDir)> prepare) {
    beforeStart() = std::move(prepare);
}

void FuzzPlatform::writeData(const std::string& relative, const std::string& bytes) const {
    const fs::path path = fs::path(data) / relative;
    std::error_code ec;
    // Asked before the write, after which the path would exist either way and no scan would run.
    const bool known = fs::exists(path, ec);
    writeFile(path, bytes);
    if (!known) TFile::ScanFolderForResources(TFile::GetFolders().data);
}

void FuzzPlatform::writeLevel(const std::string& name, const uint8_t* bytes, size_t size) const {
    uint32_t split = 0;
    if (size >= 4) std::memcpy(&split, bytes, 4);
    const size_t skipped = std::min<size_t>(size, 4);
    const std::string rest = asText(bytes + skipped, size - skipped);
    // The length is capped to the bytes after it: 10 bytes starting 3 0 0 0 give 3 of XML and 3 of
    // binary, while a length of 200 would put all 6 in the XML. Under 4 bytes, both files come out
    // empty.
    const size_t xmlSize = std::min<size_t>(split, rest.size());
    writeData("levels/" + name + ".xml", rest.substr(0, xmlSize));
    writeData("levels/" + name + ".bin", rest.substr(xmlSize));
}

void FuzzPlatform::writeUser(const std::string& relative, const std::string& bytes) const {
    writeFile(fs::path(user) / relative, bytes);
}

std::string FuzzPlatform::readUser(const std::string& relative) const { return readFile(fs::path(user) / relative); }

std::vector<std::string> FuzzPlatform::userFiles() const {
    std::vector<std::string> names;
    if (!userListing) return names;
    ::rewinddir(userListing);
    while (const dirent* entry = ::readdir(userListing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    }
    return names;
}

void FuzzPlatform::clearUser() const {
    for (const std::string& name : userFiles()) {
        const fs::path path = fs::path(user) / name;
        // unlink takes a plain file in one call; it fails on a folder, which remove_all then
        // removes with its contents.
        if (::unlink(path.c_str()) != 0) {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    }
}

std::string FuzzPlatform::dataSetFile(const std::string& relative) {
    const char* root = std::getenv("NOMLIX_FUZZ_DATA");
    // An empty value counts as unset, or the path would be looked up from the working directory.
    if (!root || !*root) return std::string();
    return readFile(fs::path(root) / relative);
}
