#include "state/TotalEntitiesEaten.h"

#include "defs/EatenEntityDefs.h"
#include "state/Profiles.h"
#include "state/SavedFile.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"

#include <algorithm>
#include <cstdint>

TotalEntitiesEaten* TotalEntitiesEaten::sInstance = nullptr;

TotalEntitiesEaten* TotalEntitiesEaten::instance() {
    if (!sInstance) sInstance = new TotalEntitiesEaten();
    return sInstance;
}

void TotalEntitiesEaten::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

TotalEntitiesEaten::TotalEntitiesEaten() : galleryProfile(new TotalEntitiesEatenProfile()) {}

TotalEntitiesEaten::~TotalEntitiesEaten() {
    if (initialized) finish();
    delete profile;
    delete galleryProfile;
}

void TotalEntitiesEaten::init(const str& profileName, const str& fileStem) {
    delete profile;
    profile = new TotalEntitiesEatenProfile();
    // Only totals begun for a profile may be saved over the active profile's
    // file: ones read from another stem, or begun for no one, would replace
    // the player's own.
    readOnly = profileName.empty();
    if (!profileName.empty()) {
        // Read whenever something is there, whatever became of the progress
        // file: an unread file would be overwritten by the next save. A
        // profile without the file reads nothing, so the gallery's snapshot
        // stays as it was taken.
        const str stem = Profiles::instance()->getEatenFilename(profileName);
        if (SavedFile::isPresent(ZGUI::Pathnames::instance()->getPreferences() + stem + ".xml")) load(stem);
    } else if (!fileStem.empty()) {
        load(fileStem + "ea");
    }
    initialized = true;
}

void TotalEntitiesEaten::finish() {
    if (!initialized) return;
    saveActive();
    delete profile;
    profile = nullptr;
    initialized = false;
}

bool TotalEntitiesEaten::load(const str& stem) { return readXML(stem + ".xml"); }

bool TotalEntitiesEaten::save(const str& stem) { return writeXML(stem + ".xml"); }

bool TotalEntitiesEaten::saveActive() {
    Profiles* profiles = Profiles::instance();
    if (!profile || !profiles->hasActiveProfile() || readOnly) return false;
    return save(profiles->getEatenFilename(profiles->activeProfile));
}

bool TotalEntitiesEaten::readXML(const str& fileName) {
    ZGUI::XmlDocument doc;
    const bool loaded = SavedFile::load(doc, ZGUI::Pathnames::instance()->getPreferences() + fileName) ==
                        SavedFile::Load::Loaded;
    ZGUI::XmlElement root = loaded ? doc.getRoot() : ZGUI::XmlElement();
    if (root.isValid()) {
        delete profile;
        profile = new TotalEntitiesEatenProfile();
        for (ZGUI::XmlElement child = root.iterateChildren("eatenentity"); child.isValid();
             child = root.iterateChildren("eatenentity")) {
            str name;
            if (child.queryStringAttribute("name", name) != 0) continue;
            int num = 0;
            child.queryIntAttribute("num", num);
            const auto found = profile->entityNums.find(name);
            if (found != profile->entityNums.end()) found->second->num = num;
        }
    }
    copyActiveToGallery();
    return root.isValid();
}

bool TotalEntitiesEaten::writeXML(const str& fileName) {
    if (!profile) return false;
    const EatenEntityDefs* catalogue = EatenEntityDefs::instance();
    ZGUI::XmlElement root("eatenentities");
    for (const auto& [key, entityNum] : profile->entityNums) {
        const auto def = catalogue->getDef(entityNum->eatenIndex);
        if (!def) continue;
        ZGUI::XmlElement child("eatenentity");
        child.setAttribute("name", def->getName());
        child.setAttribute("num", entityNum->num);
        root.insertEndChild(child);
    }
    ZGUI::XmlDocument doc;
    doc.setRoot(root);
    return SavedFile::save(doc, ZGUI::Pathnames::instance()->getPreferences() + fileName);
}

int TotalEntitiesEaten::getTotalEntitiesEaten() const {
    if (!profile) return 0;
    // Counts come from a file a player can edit: the sum must not overflow.
    int64_t total = 0;
    for (const auto& entry : profile->entityNums) total += entry.second->num;
    return int(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void TotalEntitiesEaten::copyActiveToGallery() {
    if (!profile) return;
    for (auto& [name, entityNum] : galleryProfile->entityNums) {
        const auto found = profile->entityNums.find(name);
        if (found != profile->entityNums.end()) entityNum->num = found->second->num;
    }
}
