#pragma once
// The life cycle the per-profile saved state shares (the level progress and
// the eaten totals): init starts a fresh record and reads the profile's file,
// finish saves the record to the active profile's file and frees it.
//
// A record begun without a profile name (the developer console's "load" of
// another file stem, which reads stem + the owner's suffix) is read-only: it
// is never saved over the active profile's files, until the next init for a
// profile. The owner keeps the record; this keeps the two flags.
#include "platform/str.h"

#include <functional>

class ProfileDataLife {
public:
    // What the owner does at each step.
    struct Steps {
        std::function<void()> startRecord;                      // a fresh, empty record
        std::function<void(const str& profileName)> readProfile;  // the profile's own file
        std::function<bool(const str& stem)> load;              // stem + ".xml" of the per-user folder
        std::function<bool(const str& stem)> save;
        std::function<str(const str& profileName)> stemOf;      // the profile's file stem
        std::function<void()> freeRecord;
        str consoleSuffix;                                      // "pr", "ea"
    };

    explicit ProfileDataLife(Steps steps) : steps(std::move(steps)) {}

    bool isInitialized() const { return initialized; }
    bool isReadOnly() const { return readOnly; }

    // A fresh record, then the profile's file; with an empty profile name and
    // a stem, stem + the suffix. Initialised afterwards, read or not.
    void init(const str& profileName, const str& fileStem);
    // When initialised: saveActive, free the record, uninitialised.
    void finish();
    // Saves to the active profile's file; false without an active profile,
    // while not initialised or read-only, or when the save failed.
    bool saveActive() const;
    // Back to what the active profile's file holds, as the next start reads
    // it (after a save that failed); nothing while not initialised or
    // read-only.
    void revertToSaved();

private:
    Steps steps;
    bool initialized = false;
    bool readOnly = false;
};
