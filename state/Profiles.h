#pragma once
// The player profiles: at most seven names, one of which may be active, kept
// in the profile list file of the per-user folder. Names the two save files
// of every profile (progress and eaten totals) and drives their saving and
// loading when the active profile changes, is renamed or removed. Singleton.
//
// File names, all in the per-user folder, with H the install hash and D(N)
// the 7-digit hash of the profile name N: the list is H + "p123.xml", the
// progress file H + D(N) + "pr.xml", the eaten totals H + D(N) + "ea.xml".
#include "platform/str.h"

#include <vector>

class Profiles {
public:
    // Made on first use: reads the list, then activates a profile when the
    // list named none.
    static Profiles* instance();
    // Deletes it without saving.
    static void deleteInstance();

    Profiles(const Profiles&) = delete;
    Profiles& operator=(const Profiles&) = delete;

    bool hasActiveProfile() const { return !activeProfile.empty(); }
    int getMaxProfiles() const { return maxProfiles; }
    str getDefaultName() const { return "Player 1"; }
    void setFirstTimePlayingGame(bool firstTime) { firstTimePlayingGame = firstTime; }

    // The whole path of the list file.
    str getPathname() const;
    // The profile name's djb2 hash as exactly seven digits.
    str hashProfileName(const str& name) const;
    // File stems without folder and ".xml".
    str getProgressFilename(const str& name) const;
    str getEatenFilename(const str& name) const;

    // Both save files of the name are in the per-user folder.
    bool profileNameFilesExist(const str& name) const;
    bool profileExists(const str& name) const;

    // The name is no wider than the name dialog's input holds (in the
    // dialog's font, once the fonts are loaded), and no longer than any name
    // that input can hold.
    static bool nameFits(const str& name);

    // Appends the name; false, with nothing changed, when the list is full,
    // the name is empty after trimming its spaces, does not fit the name
    // dialog or is listed, or its save files would be those of a listed
    // profile. Neither saves the list nor activates the name.
    bool addProfile(const str& name);
    void createDefaultProfile();
    // "Player 1" when listed, else the first name; loads nothing.
    void forceActiveProfile();
    // Saves the old profile's progress and eaten totals and loads the new
    // one's. The list file is not written.
    void setActiveProfile(const str& name);
    // Renames a listed profile, which is active afterwards: its data is saved
    // under the new name and the list is written; the old files are deleted
    // only when both new files and the list were written. Data the developer
    // console loaded stays out of it: the profile's own files are read again.
    // False, with nothing changed, when the old name is not listed, the new
    // name is empty after trimming its spaces, does not fit or is listed, the new files would be another profile's, or
    // a file of the profile is there but cannot be read.
    bool changeProfileName(const str& oldName, const str& newName);
    // Removes a profile and deletes its save files (not files another listed
    // profile uses). Removing the active one leaves no profile active.
    void removeProfile(const str& name);

    // False when the list file could not be written (reported; the old file
    // stays whole).
    bool writeXML() const;
    // Reads the list file with the rules of adding a profile: at most seven,
    // none empty, too wide, repeated or sharing another's save files; the
    // active profile among them (it keeps its place over later names), else
    // the first. What was dropped is said once, and the file as it was is
    // kept as a rescue. The file needs the root "profiles".
    void readXML();

    // The name dialog's input: 150 pixels wide less its 3-pixel margins.
    static constexpr int maxNameWidth = 144;
    // Longer than any name of letters, digits and spaces that fits that
    // width: a name longer than this is never measured.
    static constexpr size_t maxNameBytes = 64;

    // Set at start-up: no profile was active after the list was read.
    bool firstTimePlayingGame = false;
    // Empty when no profile is active.
    str activeProfile;
    // In list order; names compare exactly.
    std::vector<str> profileNames;

private:
    Profiles() = default;
    ~Profiles() = default;

    static constexpr int maxProfiles = 7;

    str userPath(const str& stem) const;
    // Another listed profile than except has the same save files as name.
    bool filesCollide(const str& name, const str& except) const;
    // Why the name cannot join the list, for the list file's report; empty
    // when it can.
    str refusal(const str& name) const;

    static Profiles* sInstance;
};
