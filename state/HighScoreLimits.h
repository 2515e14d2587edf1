#pragma once
// The online time limits per level, kept in "highscorelimits.xml": the
// singleton, holding no limits.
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
