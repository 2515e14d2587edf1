#pragma once
// What the active profile has achieved: per level variant won, the completed
// flag and the best time in milliseconds, plus the profile's online id and
// name. Kept in the profile's progress file, where a check value guards each
// best time against editing. Singleton; holds a record between init and
// finish.
//
// Time modes: 1 timed, 0 untimed. Medal counts come from the catalogue's
// medal rating of the best times (LevelDefinitions).
#include "platform/str.h"
#include "state/LevelProgressItem.h"
#include "state/LevelProgressProfile.h"
#include "state/ProfileDataLife.h"

class LevelProgress {
public:
    static LevelProgress* instance();
    // Finishes (saves) first when still initialised.
    static void deleteInstance();

    LevelProgress(const LevelProgress&) = delete;
    LevelProgress& operator=(const LevelProgress&) = delete;

    bool isInitialized() const { return life.isInitialized(); }
    // Starts an empty record and loads the profile's progress file when it
    // exists; with an empty profile name and a stem, loads stem + "pr".
    void init(const str& profileName, const str& fileStem);
    // Saves to the active profile's file and frees the record.
    void finish();
    // A record begun without a profile name (the developer console's "load"
    // of another file stem) is never saved over the active profile's files,
    // until the next init for a profile.
    bool isReadOnly() const { return life.isReadOnly(); }

    // Reads stem + ".xml" of the per-user folder. False when nothing was read;
    // the record then stays as it was. Numbers are brought into their range:
    // players 1 or 2, a best time from 0 to "no time" (else "no time"), an
    // online id of -1 or more.
    bool load(const str& stem);
    // Writes the record to stem + ".xml" of the per-user folder. False when it
    // could not be written (reported; the old file stays whole).
    bool save(const str& stem);
    // Saves to the active profile's progress file; nothing without one.
    bool saveActive();
    // Back to what the active profile's file holds (ProfileDataLife).
    void revertToSaved() { life.revertToSaved(); }

    // The profile has no play clock: the manager calls this on every update
    // and nothing advances.
    void update() {}

    // The record; null while not initialised. Callers may change it in place.
    LevelProgressProfile* getLevelProgressProfile() const { return profile; }
    // The first item of that key; null when none.
    LevelProgressItem* getLevelProgressItem(int timeMode, const str& name, int numPlayers, bool deadly) const;
    // The item's completed flag and best time; false and 0 when there is none.
    void getProgressVars(int timeMode, const str& name, int numPlayers, bool deadly, bool& completed,
                         int& bestTimeMs) const;
    // Whether won levels are recorded; the developer switches set it (true
    // unless they say otherwise).
    void setLevelsCount(bool count) { levelsCount = count; }
    bool getLevelsCount() const { return levelsCount; }
    // Records a won level while levels count: creates the item when needed,
    // sets its completed flag and keeps the time when it beats the best one.
    void setProgressVars(int timeMode, const str& name, int numPlayers, bool deadly, bool completed, int timeMs);

    // Recounts the eight counts over the timed items.
    void calcLevelCompletionStats();
    int getNumSingleTimedCompleted() const;
    int getNumSingleBronzeTimed() const;
    int getNumSingleSilverTimed() const;
    int getNumSingleGoldTimed() const;
    int getNumTwoTimedCompleted() const;
    int getNumTwoBronzeTimed() const;
    int getNumTwoSilverTimed() const;
    int getNumTwoGoldTimed() const;

    // The last main level ("futurefull", not deadly) was won in that time
    // mode by that many players.
    bool getCompletedMainGame(int timeMode, int numPlayers) const;

    // An online level type ("one", "two", with "_deadly" for the deadly
    // variants) as players and deadly flag.
    static void HSTypeToInGame(const str& type, int& numPlayers, bool& deadly);
    // The check value of a best time and its level name.
    static int intCheck(int timeMs, const str& name);

    // The version this game stamps on the best times it records.
    static constexpr int gameVersion = 8;

private:
    LevelProgress();
    ~LevelProgress();

    LevelProgressProfile* profile = nullptr;
    ProfileDataLife life;
    bool levelsCount = true;

    static LevelProgress* sInstance;
};
