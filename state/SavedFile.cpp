/*
 * Loads and saves XML files with care for what already stands on disk. A load first reads the raw
 * bytes, then lets the document parse the path, and on a parse or root failure hands those bytes
 * to a limited set of rescue names beside the file. A save first checks that nothing unreadable is
 * in its place. Failed saves gather in a static list until takeFailures empties it, and an
 * optional observer hears of reads and completed writes.
 */
#include "state/SavedFile.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace {

// Held inside a function so that it is constructed on first use, whatever the order of static
// initialisation; until one is set, it is empty and tell does nothing.
std::function<void(const str&, bool)>& observer() {
    static std::function<void(const str&, bool)> f;
    return f;
}

void tell(const str& path, bool written) {
    if (observer()) observer()(path, written);
}

std::vector<SavedFile::Failure>& failures() {
    static std::vector<SavedFile::Failure> list;
    return list;
}

void keepFailure(const str& path, const str& reason) {
    const std::filesystem::path disk(SavedFile::shown(path));
    failures().push_back({disk.string(), disk.parent_path().string(), reason});
}

// Anything at all under the name on disk, a broken link included.
bool presentOnDisk(const str& path) {
    const str disk = TFile::ResolvePath(path);
    if (disk.empty()) return false;
    // The error code keeps this from throwing; a status that cannot be determined counts as not
    // present.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(disk, ec));
}

// Says once per run and file that it is left alone: load and every later
// save would otherwise repeat it.
void reportUnreadable(const str& path) {
    static std::set<str> reported;
    // Keyed by the resolved path, so two spellings of one file give one report.
    if (!reported.insert(TFile::ResolvePath(path)).second) return;
    WriteDbg("%s: there but cannot be read; starting from defaults, and it is never saved over",
             SavedFile::shown(path).c_str());
}

// Index 0 has no number: "options.xml" gives "options.xml.bad", then "options.xml.bad1",
// "options.xml.bad2".
str rescueName(const str& path, int index) { return path + ".bad" + (index == 0 ? str() : std::to_string(index)); }

// The rescue that already holds these bytes; empty for none.
str rescueHolding(const str& path, const std::string& bytes) {
    // Looks through every slot, past gaps and unreadable ones, so that loading the same damaged
    // file at each start does not use up another slot.
    for (int i = 0; i < SavedFile::kRescues; ++i) {
        std::string kept;
        if (TFile::ReadWholeFile(rescueName(path, i), kept) && kept == bytes) return rescueName(path, i);
    }
    return str();
}

// The first free rescue name, else the one written longest ago (the lowest
// of equally old ones).
str nextRescue(const str& path) {
    str oldest;
    std::filesystem::file_time_type oldestTime = std::filesystem::file_time_type::max();
    for (int i = 0; i < SavedFile::kRescues; ++i) {
        const str name = rescueName(path, i);
        if (!presentOnDisk(name)) return name;
        std::error_code ec;
        const auto written = std::filesystem::last_write_time(TFile::ResolvePath(name), ec);
        // A slot whose time cannot be read is passed over. The strict comparison keeps the earlier
        // slot on a tie: times 30, 10, 10 choose index 1.
        if (!ec && written < oldestTime) {
            oldestTime = written;
            oldest = name;
        }
    }
    // Only folders or unreadable things stand there: try the first name,
    // which fails and is reported.
    return oldest.empty() ? rescueName(path, 0) : oldest;
}

}  // namespace

bool SavedFile::isPresent(const str& path) { return presentOnDisk(path); }

bool SavedFile::isUnreadable(const str& path) {
    std::string bytes;
    // A missing file fails the read too; only the presence test tells it from an unreadable one.
    return !TFile::ReadWholeFile(path, bytes) && presentOnDisk(path);
}

str SavedFile::shown(const str& path) {
    const str disk = TFile::ResolvePath(path);
    return disk.empty() ? path : disk;
}

void SavedFile::setObserver(std::function<void(const str& path, bool written)> f) { observer() = std::move(f); }

// Returns the path that holds the bytes, or empty when the copy failed. Once all slots are taken,
// a new copy overwrites the oldest.
str SavedFile::keepAside(const str& path, const std::string& bytes) {
    if (str kept = rescueHolding(path, bytes); !kept.empty()) return kept;
    const str rescue = nextRescue(path);
    if (TFile::WriteWholeFile(rescue, bytes)) return rescue;
    WriteErr("%s: could not keep a copy as %s", shown(path).c_str(), shown(rescue).c_str());
    return str();
}

SavedFile::Load SavedFile::load(ZGUI::XmlDocument& doc, const str& path, const str& rootName) {
    std::string bytes;
    if (!TFile::ReadWholeFile(path, bytes)) {
        if (!presentOnDisk(path)) return Load::Missing;
        // Taking it for missing would let the next save replace it unseen.
        reportUnreadable(path);
        return Load::Unreadable;
    }
    // Told before parsing, so an empty or damaged file also counts as read.
    tell(path, false);
    // There are no bytes to rescue here, so no slot is spent.
    if (bytes.empty()) {
        WriteDbg("%s: empty; starting from defaults", shown(path).c_str());
        return Load::Damaged;
    }
    doc.loadFile(path);
    // An empty rootName accepts any root element, as the profile list's load does.
    const bool rooted = rootName.empty() ? doc.getRoot().isValid() : doc.getRoot(rootName).isValid();
    if (doc.isLoadOkay() && rooted) return Load::Loaded;

    const str problem = !doc.isLoadOkay()  ? str("does not parse")
                        : rootName.empty() ? str("no root element")
                                           : "no root element \"" + rootName + "\"";
    const str rescue = keepAside(path, bytes);
    // An empty rescue means that keepAside has already reported the failure; the result is Damaged
    // either way.
    if (!rescue.empty())
        WriteDbg("%s: %s; starting from defaults, the old file is kept as %s", shown(path).c_str(), problem.c_str(),
                 shown(rescue).c_str());
    return Load::Damaged;
}

bool SavedFile::save(ZGUI::XmlDocument& doc, const str& path) {
    // Tested at each save, not remembered from the load, so it also covers files that were never
    // loaded.
    if (isUnreadable(path)) {
        reportUnreadable(path);
        keepFailure(path, "something that cannot be read stands in its place");
        return false;
    }
    if (doc.saveFile(path)) {
        tell(path, true);
        return true;
    }
    const str reason = TFile::LastWriteError().empty() ? str("the write failed") : TFile::LastWriteError();
    WriteErr("%s: could not be saved (%s); %s", shown(path).c_str(), reason.c_str(),
             presentOnDisk(path) ? "the previous file is unchanged" : "there was no previous file");
    keepFailure(path, reason);
    return false;
}

std::vector<SavedFile::Failure> SavedFile::takeFailures() {
    // The swap leaves the static list empty, so each failure is handed out once.
    std::vector<Failure> taken;
    taken.swap(failures());
    return taken;
}

void SavedFile::removeStaleTemporaries(const str& folder) {
    // The call removes the files and returns their names; the loop only logs them.
    for (const str& name : TFile::RemoveStaleTemporaries(folder))
        WriteDbg("%s: removed, left behind by an interrupted save", shown(name).c_str());
}
