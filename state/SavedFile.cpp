#include "state/SavedFile.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace {

std::function<void(const str&, bool)>& observer() {
    static std::function<void(const str&, bool)> f;
    return f;
}

void tell(const str& path, bool written) {
    if (observer()) observer()(path, written);
}

// Anything at all under the name on disk, a broken link included.
bool presentOnDisk(const str& path) {
    const str disk = TFile::ResolvePath(path);
    if (disk.empty()) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(disk, ec));
}

// Says once per run and file that it is left alone: load and every later
// save would otherwise repeat it.
void reportUnreadable(const str& path) {
    static std::set<str> reported;
    if (!reported.insert(TFile::ResolvePath(path)).second) return;
    WriteDbg("%s: there but cannot be read; starting from defaults, and it is never saved over", path.c_str());
}

}  // namespace

bool SavedFile::isPresent(const str& path) { return presentOnDisk(path); }

bool SavedFile::isUnreadable(const str& path) {
    std::string bytes;
    return !TFile::ReadWholeFile(path, bytes) && presentOnDisk(path);
}

void SavedFile::setObserver(std::function<void(const str& path, bool written)> f) { observer() = std::move(f); }

SavedFile::Load SavedFile::load(ZGUI::XmlDocument& doc, const str& path, const str& rootName) {
    std::string bytes;
    if (!TFile::ReadWholeFile(path, bytes)) {
        if (!presentOnDisk(path)) return Load::Missing;
        // Taking it for missing would let the next save replace it unseen.
        reportUnreadable(path);
        return Load::Unreadable;
    }
    tell(path, false);
    if (bytes.empty()) {
        WriteDbg("%s: empty; starting from defaults", path.c_str());
        return Load::Damaged;
    }
    doc.loadFile(path);
    if (doc.isLoadOkay() && (rootName.empty() || doc.getRoot(rootName).isValid())) return Load::Loaded;

    const str aside = path + ".bad";
    if (TFile::WriteWholeFile(aside, bytes))
        WriteDbg("%s: %s; starting from defaults, the old file is kept as %s", path.c_str(),
                 doc.isLoadOkay() ? ("no root element \"" + rootName + "\"").c_str() : "does not parse",
                 aside.c_str());
    else
        WriteErr("%s: unusable, and the copy %s could not be written", path.c_str(), aside.c_str());
    return Load::Damaged;
}

bool SavedFile::save(ZGUI::XmlDocument& doc, const str& path) {
    if (isUnreadable(path)) {
        reportUnreadable(path);
        return false;
    }
    if (doc.saveFile(path)) {
        tell(path, true);
        return true;
    }
    WriteErr("%s: could not be saved; the previous file is unchanged", path.c_str());
    return false;
}
