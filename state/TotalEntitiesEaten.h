#pragma once
// The active profile's eaten totals: how many entities of every eatable kind
// it has eaten over all levels played, kept in the profile's eaten-totals
// file, plus the snapshot the entity gallery shows. Singleton; holds the
// active totals between init and finish. The eatable-kind catalogue must be
// complete before the first instance().
#include "platform/str.h"
#include "state/ProfileDataLife.h"
#include "state/TotalEntitiesEatenProfile.h"

#include <list>
#include <memory>

class ElementEntity;

class TotalEntitiesEaten {
public:
    static TotalEntitiesEaten* instance();
    // Finishes (saves) first when still initialised.
    static void deleteInstance();

    TotalEntitiesEaten(const TotalEntitiesEaten&) = delete;
    TotalEntitiesEaten& operator=(const TotalEntitiesEaten&) = delete;

    bool isInitialized() const { return life.isInitialized(); }
    // Starts every count at 0 and loads the profile's eaten-totals file when
    // it exists; with an empty profile name and a stem, loads stem + "ea".
    void init(const str& profileName, const str& fileStem);
    // Saves to the active profile's file and frees the totals.
    void finish();
    // Totals begun without a profile name (the developer console's "load"
    // of another file stem) are never saved over the active profile's
    // files, until the next init for a profile.
    bool isReadOnly() const { return life.isReadOnly(); }

    // Reads stem + ".xml" of the per-user folder; false when nothing was read.
    bool load(const str& stem);
    // Writes the totals to stem + ".xml" of the per-user folder. False when it
    // could not be written (reported; the old file stays whole).
    bool save(const str& stem);
    // Saves to the active profile's eaten-totals file; nothing without one.
    bool saveActive();
    // Back to what the active profile's file holds (ProfileDataLife).
    void revertToSaved() { life.revertToSaved(); }
    // Needs the root "eatenentities"; counts are brought into 0 .. INT_MAX.
    bool readXML(const str& fileName);
    bool writeXML(const str& fileName);

    // Adds a level's eaten list (one record per kind, the list of the
    // gameplay screen's EatenEntities) to the active counts. A record whose
    // index is outside the catalogue (-1 included) adds nothing.
    void addEatenEntities(const std::list<std::unique_ptr<EntityNum>>& eaten);
    // Adds count to the kind of the entity (its eaten index); nothing for an
    // entity outside the catalogue. Counts stay within 0 .. INT_MAX.
    void addEntities(std::shared_ptr<ElementEntity> entity, int count);

    // The sum of the active counts; 0 while not initialised.
    int getTotalEntitiesEaten() const;
    TotalEntitiesEatenProfile* getGalleryEatenNumProfile() const { return galleryProfile; }
    // Copies the active counts into the snapshot's entries, in place.
    void copyActiveToGallery();

private:
    TotalEntitiesEaten();
    ~TotalEntitiesEaten();

    void addToKind(int eatenIndex, int count);

    TotalEntitiesEatenProfile* profile = nullptr;
    TotalEntitiesEatenProfile* galleryProfile;
    ProfileDataLife life;

    static TotalEntitiesEaten* sInstance;
};
