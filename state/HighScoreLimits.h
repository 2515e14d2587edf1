#pragma once
// The online time limits per level, fetched once per run and kept in
// "highscorelimits.xml". So far the singleton alone; the online issue fills it.
class HighScoreLimits {
public:
    static HighScoreLimits* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    HighScoreLimits(const HighScoreLimits&) = delete;
    HighScoreLimits& operator=(const HighScoreLimits&) = delete;

private:
    HighScoreLimits() = default;
    ~HighScoreLimits() = default;

    static HighScoreLimits* sInstance;
};
