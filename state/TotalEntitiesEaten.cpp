/*
 * Keeps a count per kind of eaten entity for the active profile, stores it as XML and feeds the
 * snapshot the gallery shows. The life object calls back into the lambdas given to it in the
 * constructor, and these create, load, save and free the active record. Counts are keyed by kind
 * name in memory and on disk, while callers add by eaten index, so additions go through the
 * catalogue to turn an index into a name. The active record is null before it is started and after
 * it is freed, and the methods that count, save or copy check for that.
 */
#include "state/TotalEntitiesEaten.h"

#include "defs/EatenEntityDefs.h"
#include "state/Profiles.h"
#include "state/SavedFile.h"
#include "state/ValueReader.h"
#include "world/ElementEntity.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"

#include <algorithm>
#include <climits>
#include <cstdint>

TotalEntitiesEaten* TotalEntitiesEaten::sInstance = nullptr;

TotalEntitiesEaten* TotalEntitiesEaten::instance() {
    if (!sInstance) sInstance = new TotalEntitiesEaten();
    return sInstance;
}

void TotalEntitiesEaten::deleteInstance() {
    delete sInstance;
    // Cleared so that the next instance() builds a new object instead of returning the deleted
    // one.
    sInstance = nullptr;
}

// Building the gallery snapshot here fixes its set of kinds, so a kind added to the catalogue
// later would have no entry in it. The lambdas keep this, which is sound because the object cannot
// be copied. The profile members are declared before life, so they are set before it receives the
// callbacks.
TotalEntitiesEaten::TotalEntitiesEaten()
    : galleryProfile(new TotalEntitiesEatenProfile()),
      life({
          .startRecord =
              [this] {
                  delete profile;
                  profile = new TotalEntitiesEatenProfile();
              },
          // Read whenever something is there, whatever became of the
          // progress file: an unread file would be overwritten by the next
          // save. A profile without the file reads nothing, so the gallery's
          // snapshot stays as it was taken.
          .readProfile =
              [this](const str& name) {
                  const str stem = Profiles::instance()->getEatenFilename(name);
                  if (SavedFile::isPresent(ZGUI::Pathnames::instance()->getPreferences() + stem + ".xml"))
                      load(stem);
              },
          .load = [this](const str& stem) { return load(stem); },
          .save = [this](const str& stem) { return save(stem); },
          .stemOf = [](const str& name) { return Profiles::instance()->getEatenFilename(name); },
          .freeRecord =
              [this] {
                  delete profile;
                  profile = nullptr;
              },
          .consoleSuffix = "ea",
      }) {}

TotalEntitiesEaten::~TotalEntitiesEaten() {
    // Must come before the deletes, since saving needs the active record. The delete that follows
    // covers a record still held afterwards; on null it does nothing.
    finish();
    delete profile;
    delete galleryProfile;
}

void TotalEntitiesEaten::init(const str& profileName, const str& fileStem) { life.init(profileName, fileStem); }

void TotalEntitiesEaten::finish() { life.finish(); }

bool TotalEntitiesEaten::load(const str& stem) { return readXML(stem + ".xml"); }

bool TotalEntitiesEaten::save(const str& stem) { return writeXML(stem + ".xml"); }

bool TotalEntitiesEaten::saveActive() { return life.saveActive(); }

bool TotalEntitiesEaten::readXML(const str& fileName) {
    ZGUI::XmlDocument doc;
    const str path = ZGUI::Pathnames::instance()->getPreferences() + fileName;
    // The root element is read whatever its name.
    const bool loaded = SavedFile::load(doc, path, "") == SavedFile::Load::Loaded;
    if (loaded) {
        ZGUI::XmlElement root = doc.getRoot();
        ValueReader values(path);
        // The old record is dropped only once the file has loaded, so a missing or damaged file
        // leaves the current counts standing. Starting from a new one gives 0 to kinds the file
        // does not mention.
        delete profile;
        profile = new TotalEntitiesEatenProfile();
        for (ZGUI::XmlElement child = root.iterateChildren("eatenentity"); child.isValid();
             child = root.iterateChildren("eatenentity")) {
            str name;
            if (child.queryStringAttribute("name", name) != 0) continue;
            int num = 0;
            values.readInt(child, "eatenentity", "num", num, 0, 0, INT_MAX);
            // A name the catalogue lacks is ignored and so is gone after the next save. If a name
            // occurs twice, the later count wins.
            const auto found = profile->entityNums.find(name);
            if (found != profile->entityNums.end()) found->second->num = num;
        }
        values.report();
    }
    // Runs after a failed load too; the snapshot then takes the counts still held.
    copyActiveToGallery();
    return loaded;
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

void TotalEntitiesEaten::addEatenEntities(const std::list<std::unique_ptr<EntityNum>>& eaten) {
    for (const auto& record : eaten)
        if (record) addToKind(record->eatenIndex, record->num);
}

void TotalEntitiesEaten::addEntities(std::shared_ptr<ElementEntity> entity, int count) {
    if (entity) addToKind(entity->getEatenEntityIndex(), count);
}

void TotalEntitiesEaten::addToKind(int eatenIndex, int count) {
    if (!profile) return;
    const auto def = EatenEntityDefs::instance()->getDef(eatenIndex);
    if (!def) return;
    const auto found = profile->entityNums.find(def->getName());
    // Looked up with find because operator[] would add a null entry that later loops would
    // dereference.
    if (found == profile->entityNums.end()) return;
    // The same range as a count read from the file.
    const int64_t sum = int64_t(found->second->num) + count;
    // The sum is made in 64 bits and then clamped: 2147483647 + 5 stays 2147483647, and 3 + -10
    // gives 0.
    found->second->num = int32_t(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

int TotalEntitiesEaten::getTotalEntitiesEaten() const {
    if (!profile) return 0;
    // Counts come from a file a player can edit: the sum must not overflow.
    int64_t total = 0;
    for (const auto& entry : profile->entityNums) total += entry.second->num;
    return int(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

// Copies numbers into the existing entries rather than swapping records, so pointers to those
// entries stay valid. Without an active record the snapshot keeps its last counts.
void TotalEntitiesEaten::copyActiveToGallery() {
    if (!profile) return;
    for (auto& [name, entityNum] : galleryProfile->entityNums) {
        const auto found = profile->entityNums.find(name);
        if (found != profile->entityNums.end()) entityNum->num = found->second->num;
    }
}
