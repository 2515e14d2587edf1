#include "state/Profiles.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/SavedFile.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"

#include <algorithm>
#include <set>

namespace {

// The name dialog's font.
constexpr int kNameFont = 0;
// Names of dropped profiles listed in the report, per reason, and how many
// of a name's bytes are shown.
constexpr size_t kListedNames = 3;
constexpr size_t kShownNameBytes = 24;

str quoted(const str& name) {
    return "\"" + (name.size() > kShownNameBytes ? name.substr(0, kShownNameBytes) + "..." : name) + "\"";
}

// The profiles dropped from a list file for one reason.
struct Dropped {
    const char* one;   // "an empty name"
    const char* many;  // "empty names"
    bool showNames;
    std::vector<str> names;

    str describe() const {
        if (names.empty()) return str();
        str text = names.size() == 1 ? str(one) : std::to_string(names.size()) + " " + many;
        if (!showNames) return text;
        text += " (";
        for (size_t i = 0; i < names.size() && i < kListedNames; ++i) text += (i ? ", " : "") + quoted(names[i]);
        return text + (names.size() > kListedNames ? ", ...)" : ")");
    }
};

}  // namespace

Profiles* Profiles::sInstance = nullptr;

Profiles* Profiles::instance() {
    if (!sInstance) {
        sInstance = new Profiles();
        sInstance->readXML();
        if (!sInstance->hasActiveProfile()) sInstance->forceActiveProfile();
    }
    return sInstance;
}

void Profiles::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

str Profiles::userPath(const str& stem) const { return ZGUI::Pathnames::instance()->getPreferences() + stem; }

str Profiles::getPathname() const { return userPath(Options::instance()->getInstallHash() + "p123.xml"); }

str Profiles::hashProfileName(const str& name) const { return ZGUI::stringHashDigits(name, 7); }

str Profiles::getProgressFilename(const str& name) const {
    return Options::instance()->getInstallHash() + hashProfileName(name) + "pr";
}

str Profiles::getEatenFilename(const str& name) const {
    return Options::instance()->getInstallHash() + hashProfileName(name) + "ea";
}

bool Profiles::profileNameFilesExist(const str& name) const {
    const str eaten = getEatenFilename(name) + ".xml";
    const str progress = getProgressFilename(name) + ".xml";
    bool eatenFound = false, progressFound = false;
    Options* options = Options::instance();
    options->resetIterateInstallFiles();
    while (options->hasMoreInstallFiles()) {
        const str file = options->nextInstallFile();
        eatenFound = eatenFound || file == eaten;
        progressFound = progressFound || file == progress;
    }
    return eatenFound && progressFound;
}

bool Profiles::profileExists(const str& name) const {
    return std::find(profileNames.begin(), profileNames.end(), name) != profileNames.end();
}

bool Profiles::filesCollide(const str& name, const str& except) const {
    const str hash = hashProfileName(name);
    for (const str& other : profileNames)
        if (other != except && hashProfileName(other) == hash) return true;
    return false;
}

bool Profiles::nameFits(const str& name) {
    if (name.size() > maxNameBytes) return false;
    ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(kNameFont);
    return !font || font->getStringWidth(name) <= maxNameWidth;
}

str Profiles::refusal(const str& name) const {
    // Spaces count: a name of spaces is a name.
    if (name.empty()) return "empty";
    if (!nameFits(name)) return "too long";
    if (profileExists(name)) return "listed";
    // Two names with the same hash would share, and overwrite, one pair of files.
    if (filesCollide(name, name)) return "shares files";
    return str();
}

bool Profiles::addProfile(const str& name) {
    if (int(profileNames.size()) >= getMaxProfiles() || !refusal(name).empty()) return false;
    profileNames.push_back(name);
    return true;
}

void Profiles::createDefaultProfile() { addProfile(getDefaultName()); }

void Profiles::forceActiveProfile() {
    if (profileExists(getDefaultName()))
        activeProfile = getDefaultName();
    else if (!profileNames.empty())
        activeProfile = profileNames.front();
}

void Profiles::setActiveProfile(const str& name) {
    if (name == activeProfile) return;
    LevelProgress* progress = LevelProgress::instance();
    TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
    if (progress->isInitialized()) progress->finish();
    if (eaten->isInitialized()) eaten->finish();
    activeProfile = name;
    progress->init(name, str());
    eaten->init(name, str());
}

bool Profiles::changeProfileName(const str& oldName, const str& newName) {
    if (oldName == newName) return true;
    if (!profileExists(oldName) || newName.empty() || !nameFits(newName) || profileExists(newName) ||
        filesCollide(newName, oldName))
        return false;
    const str oldEaten = userPath(getEatenFilename(oldName) + ".xml");
    const str oldProgress = userPath(getProgressFilename(oldName) + ".xml");
    // What cannot be read cannot move to the new name, and the old file
    // would be deleted behind it.
    if (SavedFile::isUnreadable(oldEaten) || SavedFile::isUnreadable(oldProgress)) return false;

    // Memory holds the renamed profile's own, newest data only while it is
    // active and the data came from its own files. Otherwise the current
    // data is finished (saved, unless it is read-only: data the developer
    // console loaded from another stem never reaches the player's files) and
    // the renamed profile's files are read, to be saved under the new name.
    LevelProgress* progress = LevelProgress::instance();
    TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
    const bool active = oldName == activeProfile;
    const bool readEaten = !active || !eaten->isInitialized() || eaten->isReadOnly();
    const bool readProgress = !active || !progress->isInitialized() || progress->isReadOnly();
    if (readEaten && eaten->isInitialized()) eaten->finish();
    if (readProgress && progress->isInitialized()) progress->finish();
    if (readEaten) eaten->init(oldName, str());
    if (readProgress) progress->init(oldName, str());

    activeProfile = newName;
    const bool eatenMoved = eaten->save(getEatenFilename(newName));
    const bool progressMoved = progress->save(getProgressFilename(newName));
    std::replace(profileNames.begin(), profileNames.end(), oldName, newName);
    const bool listWritten = writeXML();

    // The old files go only once everything that finds their content under
    // the new name is on disk. Names with equal hashes share their files:
    // deleting the old ones would delete what was just written.
    if (eatenMoved && progressMoved && listWritten && hashProfileName(oldName) != hashProfileName(newName)) {
        ZGUI::deleteFile(oldEaten);
        ZGUI::deleteFile(oldProgress);
    }
    return true;
}

void Profiles::removeProfile(const str& name) {
    if (name == activeProfile) {
        LevelProgress* progress = LevelProgress::instance();
        TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
        if (progress->isInitialized()) progress->finish();
        if (eaten->isInitialized()) eaten->finish();
        activeProfile.clear();
    }
    profileNames.erase(std::remove(profileNames.begin(), profileNames.end(), name), profileNames.end());
    writeXML();
    // A hand-edited list may hold two names that share files; those files
    // still belong to the profile that stays.
    if (filesCollide(name, name)) return;
    ZGUI::deleteFile(userPath(getEatenFilename(name) + ".xml"));
    ZGUI::deleteFile(userPath(getProgressFilename(name) + ".xml"));
}

bool Profiles::writeXML() const {
    ZGUI::XmlElement root("profiles");
    root.setAttribute("active", activeProfile);
    for (const str& name : profileNames) {
        ZGUI::XmlElement profile("profile");
        profile.setAttribute("name", name);
        root.insertEndChild(profile);
    }
    ZGUI::XmlDocument doc;
    doc.setRoot(root);
    return SavedFile::save(doc, getPathname());
}

void Profiles::readXML() {
    activeProfile.clear();
    profileNames.clear();

    ZGUI::XmlDocument doc;
    const str path = getPathname();
    // The root element is read whatever its name.
    if (SavedFile::load(doc, path, "") != SavedFile::Load::Loaded) return;
    ZGUI::XmlElement root = doc.getRoot();
    str active;
    root.queryStringAttribute("active", active);

    // The rules of addProfile, with sets: a list file may hold any number
    // of names.
    Dropped empty{"an empty name", "empty names", false, {}};
    Dropped tooLong{"a name too long", "names too long", true, {}};
    Dropped repeated{"a repeated name", "repeated names", true, {}};
    Dropped sharing{"a name sharing another's save files", "names sharing another's save files", true, {}};
    Dropped beyond{"a profile beyond seven", "profiles beyond seven", true, {}};
    std::vector<str> valid;
    std::set<str> names, hashes;
    for (ZGUI::XmlElement child = root.iterateChildren(); child.isValid(); child = root.iterateChildren()) {
        str name;
        child.queryStringAttribute("name", name);
        if (name.empty())
            empty.names.push_back(name);
        else if (!nameFits(name))
            tooLong.names.push_back(name);
        else if (names.count(name))
            repeated.names.push_back(name);
        else if (!hashes.insert(hashProfileName(name)).second)
            sharing.names.push_back(name);
        else {
            names.insert(name);
            valid.push_back(name);
        }
    }
    // The first seven, but the active profile keeps its place over later
    // names: the player goes on as the same profile.
    const size_t keep = size_t(getMaxProfiles());
    const auto firstBeyond = valid.begin() + std::ptrdiff_t(std::min(keep, valid.size()));
    const bool activeBeyond = std::find(firstBeyond, valid.end(), active) != valid.end();
    const size_t others = activeBeyond ? keep - 1 : keep;
    for (const str& name : valid) {
        if (profileNames.size() < others || name == active)
            profileNames.push_back(name);
        else
            beyond.names.push_back(name);
    }
    if (profileExists(active))
        activeProfile = active;
    else if (!profileNames.empty())
        activeProfile = profileNames.front();

    str what;
    for (const Dropped* d : {&beyond, &empty, &tooLong, &repeated, &sharing}) {
        const str text = d->describe();
        if (!text.empty()) what += (what.empty() ? "" : ", ") + text;
    }
    if (what.empty()) return;
    std::string bytes;
    const str rescue = TFile::ReadWholeFile(path, bytes) ? SavedFile::keepAside(path, bytes) : str();
    WriteDbg("%s: dropped %s, as a profile could not be added so; the old list is kept as %s",
             SavedFile::shown(path).c_str(), what.c_str(),
             rescue.empty() ? "nothing (it could not be copied)" : SavedFile::shown(rescue).c_str());
}
