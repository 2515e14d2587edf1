#include "state/Profiles.h"

#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/SavedFile.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"

#include <algorithm>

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

bool Profiles::addProfile(const str& name) {
    if (int(profileNames.size()) >= getMaxProfiles() || name.empty() || profileExists(name)) return false;
    // Two names with the same hash would share, and overwrite, one pair of files.
    if (filesCollide(name, name)) return false;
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
    if (!profileExists(oldName) || newName.empty() || profileExists(newName) || filesCollide(newName, oldName))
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
    if (SavedFile::load(doc, getPathname()) != SavedFile::Load::Loaded) return;
    ZGUI::XmlElement root = doc.getRoot();
    if (!root.isValid()) return;
    for (ZGUI::XmlElement child = root.iterateChildren(); child.isValid(); child = root.iterateChildren()) {
        str name;
        child.queryStringAttribute("name", name);
        profileNames.push_back(name);
    }
    str active;
    root.queryStringAttribute("active", active);
    if (profileExists(active))
        activeProfile = active;
    else if (!profileNames.empty())
        activeProfile = profileNames.front();
}
