#pragma once
// The score server's time limits per level variant: results recorded by a
// game version older than a limit's may keep no best time faster than the
// limit's time. Fetched from the server at most once per run, kept in
// "highscorelimits.xml" in the per-user folder. Singleton, made only by the
// online flow: a run that never opens it neither reads nor writes the file.
// Times in milliseconds.
#include "platform/str.h"

#include <vector>

class LevelProgress;

struct HighScoreLimit {
    str levelName;
    int numPlayers = 1;
    bool deadly = false;
    // The limit applies to results of a game version below this one.
    int beforeGameVersion = 0;
    int limitTimeMs = 0;
};

class HighScoreLimits {
public:
    // Made on the first call, from the file.
    static HighScoreLimits* instance();
    // Saves the list and deletes it; nothing when it was never made.
    static void deleteInstance();
    static bool exists() { return sInstance != nullptr; }

    HighScoreLimits(const HighScoreLimits&) = delete;
    HighScoreLimits& operator=(const HighScoreLimits&) = delete;

    // True until doneFetching in this run.
    bool shouldFetchNewLimits() const { return !fetched; }
    void doneFetching() { fetched = true; }

    void addLimit(str levelName, int numPlayers, bool deadly, int beforeGameVersion, int limitTimeMs);
    void resetLimits() { limits.clear(); }
    const std::vector<HighScoreLimit>& getLimits() const { return limits; }

    // Appends the file's limits. A missing file adds none; a damaged one is
    // kept aside (said once) and adds none; players are brought to 1 or 2.
    void load();
    // Replaces the file with the list; a failure is reported, not returned.
    void save();

    // Raises each limited best time of the progress's active profile's timed
    // results to its limit, in list order, in memory; without an argument,
    // the game's progress.
    void runLimiter(const LevelProgress& progress);
    void runLimiter();

    // The file's name in the per-user folder.
    static constexpr const char* kFilename = "highscorelimits.xml";

private:
    HighScoreLimits();
    ~HighScoreLimits();

    str filename = kFilename;
    bool fetched = false;
    std::vector<HighScoreLimit> limits;

    static HighScoreLimits* sInstance;
};
